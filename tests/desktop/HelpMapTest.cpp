// The help map: every context the windows ask for has a page of its own, every page and anchor
// it names exists in each language shipped, links between pages resolve, and the pages are found
// beside a program in the build folder and in an installed prefix, with English for a language
// without pages.

#include "app/data/MapaAjuda.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Compares the answers of the help map functions with the pages in the source tree and with the
// context numbers found in the program's own C++ text. These files are read through Le, which
// turns a file that cannot be opened into an empty text, so existence is checked separately. The
// HelpFolder tests leave the real pages aside: they build small trees in a temporary folder, and
// the address EnderecoAjuda gives then depends on which files the test made.
const QString kFonteAjuda = QStringLiteral(MIRELO_SOURCE_DIR "/help");

// Languages with pages of their own; each must hold every page and anchor of the map.
const char *const kIdiomas[] = {"en", "pt"};

QString Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString PastaIdioma(const char *idioma)
{
    return kFonteAjuda + QLatin1Char('/') + QLatin1String(idioma);
}

// Looks for the attribute as literal text, so a page must write it as id="start", in double quotes
// and without spaces. A missing page counts as one without the anchor.
bool TemAncora(const char *idioma, const QString &pagina, const QString &ancora)
{
    return Le(PastaIdioma(idioma) + QLatin1Char('/') + pagina)
        .contains(QStringLiteral("id=\"%1\"").arg(ancora));
}

// Gives the anchors in page order, repeated ones included, so comparing two of these lists also
// compares order and number.
QStringList Ancoras(const QString &caminho)
{
    static const QRegularExpression id(QStringLiteral(R"re(\bid="([^"]+)")re"));
    QStringList ancoras;
    for (const auto &m : id.globalMatch(Le(caminho)))
        ancoras << m.captured(1);
    return ancoras;
}

// Help contexts the program's sources give to widgets or open directly.
QSet<int> ContextosNoCodigo()
{
    // Only a number written out in the call is found: DefineContextoAjuda(&grupo, 204) gives 204
    // and AbreAjuda(100, ...) gives 100, while a named constant gives nothing. The part before the
    // comma may span lines but stops at a semicolon, so a match cannot reach into the next
    // statement.
    static const QRegularExpression uso(
        QStringLiteral(R"((?:DefineContextoAjuda\s*\([^;]*?,\s*|AbreAjuda\s*\(\s*)(\d+))"));
    QSet<int> contextos;
    QDirIterator it(QStringLiteral(MIRELO_SOURCE_DIR "/app"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString texto = Le(it.next());
        for (const auto &m : uso.globalMatch(texto))
            contextos << m.captured(1).toInt();
    }
    return contextos;
}

TEST(HelpMap, EveryContextOfTheWindowsHasAnEntryOfItsOwn)
{
    // Main window, the five configuration dialog families with their groups, the general
    // information group of the two-channel analog dialog, formula, formula button, zoom range,
    // export.
    QList<int> esperados{100, 201, 202, 602, 700, 750, 800, 900};
    // For 200 this adds 200, 203, 204, 205 and 206; the five families give 25 numbers.
    for (int forma : {200, 300, 500, 400, 600})
        esperados << forma << forma + 3 << forma + 4 << forma + 5 << forma + 6;
    esperados << 407 << 507 << 607;
    // The document windows: chart, table, information with its statistics, junction.
    esperados << ContextoAjudaGrafico << ContextoAjudaTabela << ContextoAjudaInformacao
              << ContextoAjudaEstatistica << ContextoAjudaJuncao;
    // The records' windows: the archive, the audit trail, the signature dialog.
    esperados << ContextoAjudaArquivoColetas << ContextoAjudaTrilha << ContextoAjudaAssinatura;
    // The list of entries is asked, not PaginaDoContexto, because that falls back to another page
    // for a number without an entry and would hide the gap.
    const QList<int> mapa = ContextosAjuda();
    for (int contexto : esperados)
        EXPECT_TRUE(mapa.contains(contexto)) << "context " << contexto;
}

TEST(HelpMap, EveryContextUsedInTheCodeHasAnEntryOfItsOwn)
{
    const QSet<int> usados = ContextosNoCodigo();
    // Without this, an expression that no longer matches or a wrong folder would give an empty
    // set, and the loop below would pass without checking a thing.
    ASSERT_TRUE(usados.contains(100)) << "the main window's context was not found in the sources";
    const QList<int> mapa = ContextosAjuda();
    for (int contexto : usados)
        EXPECT_TRUE(mapa.contains(contexto)) << "context " << contexto << " is used but has no page";
}

TEST(HelpMap, EveryEntryNamesAPageAndAnchorThatExistInEveryLanguage)
{
    for (const char *idioma : kIdiomas) {
        for (int contexto : ContextosAjuda()) {
            const PaginaAjuda p = PaginaDoContexto(contexto);
            EXPECT_TRUE(QFile::exists(PastaIdioma(idioma) + QLatin1Char('/') + p.arquivo))
                << idioma << ", context " << contexto << ": " << qPrintable(p.arquivo);
            if (!p.secao.isEmpty()) {
                EXPECT_TRUE(TemAncora(idioma, p.arquivo, p.secao))
                    << idioma << ", context " << contexto << ": " << qPrintable(p.arquivo) << "#"
                    << qPrintable(p.secao);
            }
        }
    }
}

TEST(HelpMap, LinksAndPicturesOfThePagesResolve)
{
    // Splits href="zoom.html#top" into zoom.html and top. The first group allows no colon and
    // needs at least one character, so addresses with a scheme, such as https:, and links of the
    // form #top within the same page do not match.
    static const QRegularExpression link(QStringLiteral(R"((?:href|src)="([^"#:]+)(?:#([^"]+))?")"));
    for (const char *idioma : kIdiomas) {
        const QDir pasta(PastaIdioma(idioma));
        const QStringList paginas = pasta.entryList({QStringLiteral("*.html")});
        ASSERT_GE(paginas.size(), 10) << idioma;
        for (const QString &pagina : paginas) {
            for (const auto &m : link.globalMatch(Le(pasta.filePath(pagina)))) {
                const QString alvo = m.captured(1);
                // Targets are resolved from the language's own folder: a Portuguese page linking
                // to zoom.html needs the Portuguese zoom.html, even if the English one exists.
                EXPECT_TRUE(pasta.exists(alvo))
                    << idioma << "/" << qPrintable(pagina) << " links to " << qPrintable(alvo);
                if (!m.captured(2).isEmpty()) {
                    EXPECT_TRUE(TemAncora(idioma, alvo, m.captured(2)))
                        << idioma << "/" << qPrintable(pagina) << " links to "
                        << qPrintable(alvo + "#" + m.captured(2));
                }
            }
        }
    }
}

// A translation that drops a page or renames an anchor would send F1 to English or to the top
// of the page without a word.
TEST(HelpMap, EveryLanguageHasTheEnglishPagesWithTheirAnchors)
{
    const QDir ingles(PastaIdioma("en"));
    const QStringList arquivos =
        ingles.entryList({QStringLiteral("*.html"), QStringLiteral("*.css")}, QDir::Files);
    for (const char *idioma : kIdiomas) {
        const QDir pasta(PastaIdioma(idioma));
        for (const QString &arquivo : arquivos) {
            // Stops here because a missing file would read as empty and pass for a page without
            // anchors in the comparison below.
            ASSERT_TRUE(pasta.exists(arquivo)) << idioma << "/" << qPrintable(arquivo) << " missing";
            EXPECT_EQ(Ancoras(pasta.filePath(arquivo)), Ancoras(ingles.filePath(arquivo)))
                << idioma << "/" << qPrintable(arquivo);
        }
    }
}

TEST(HelpMap, AContextWithoutAnEntryFallsBackToItsWindowThenToTheContents)
{
    // Covers the steps in turn: 403 and 606 have entries and keep their own section; 899 has none
    // and gets zoom.html, the page of 800; 0, -5, 50 and 4321 find no window either and end at the
    // contents.
    const struct {
        int contexto;
        const char *arquivo;
        const char *secao;
    } casos[] = {
        {100, "index.html", ""},
        {0, "index.html", ""},
        {-5, "index.html", ""},
        {50, "index.html", ""},
        {207, "config-pulse.html", ""},
        {606, "config-analog.html", "channel1"},
        {403, "configuration.html", "acquisition"},
        {899, "zoom.html", ""},
        {1234, "information.html", ""},
        {1210, "information.html", "statistics"},
        {4321, "index.html", ""},
    };
    for (const auto &c : casos) {
        const PaginaAjuda p = PaginaDoContexto(c.contexto);
        EXPECT_EQ(p.arquivo, QString::fromLatin1(c.arquivo)) << "context " << c.contexto;
        EXPECT_EQ(p.secao, QString::fromLatin1(c.secao)) << "context " << c.contexto;
    }
}

TEST(HelpMap, LanguageFolderFollowsTheInterfaceLanguage)
{
    // Paired by position with the numbers below, so both lists must keep the same length. Numbers
    // 2 to 4 give folder names for languages without pages of their own; going over to English for
    // those is the work of EnderecoAjuda.
    const QStringList esperado{"en", "pt", "en", "hu", "fr", "es", "en", "en"};
    const int idiomas[] = {-1, 0, 1, 2, 3, 4, 5, 255};
    for (int i = 0; i < static_cast<int>(std::size(idiomas)); ++i)
        EXPECT_EQ(PastaIdiomaAjuda(idiomas[i]), esperado.at(i)) << "language " << idiomas[i];
}

class HelpFolder : public testing::Test {
protected:
    // Creates a page together with its parent folders. An ASSERT that fails here ends only this
    // helper, and the calling test goes on.
    void Pagina(const QString &relativo)
    {
        const QString caminho = raiz.filePath(relativo);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).path()));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    QString Pasta(const QString &relativo)
    {
        const QString caminho = raiz.filePath(relativo);
        QDir().mkpath(caminho);
        return caminho;
    }
    QTemporaryDir raiz;
};

TEST_F(HelpFolder, BuildFolderKeepsThePagesBesideTheProgram)
{
    Pagina(QStringLiteral("bin/help/en/index.html"));
    Pagina(QStringLiteral("bin/help/en/zoom.html"));
    const QUrl url = EnderecoAjuda(800, 1, Pasta(QStringLiteral("bin")));
    EXPECT_EQ(url.toLocalFile(), raiz.filePath(QStringLiteral("bin/help/en/zoom.html")));
}

TEST_F(HelpFolder, InstalledProgramFindsThePagesUnderShare)
{
    Pagina(QStringLiteral("usr/share/mirelo-ii/help/en/index.html"));
    Pagina(QStringLiteral("usr/share/mirelo-ii/help/en/configuration.html"));
    const QUrl url = EnderecoAjuda(204, 1, Pasta(QStringLiteral("usr/lib/mirelo-ii")));
    EXPECT_EQ(url.toLocalFile(),
              raiz.filePath(QStringLiteral("usr/share/mirelo-ii/help/en/configuration.html")));
    EXPECT_EQ(url.fragment(), QStringLiteral("start"));
}

TEST_F(HelpFolder, APageOfTheInterfaceLanguageWinsAndEnglishFillsTheGaps)
{
    Pagina(QStringLiteral("bin/help/en/index.html"));
    Pagina(QStringLiteral("bin/help/en/export.html"));
    Pagina(QStringLiteral("bin/help/pt/index.html"));
    const QString bin = Pasta(QStringLiteral("bin"));
    EXPECT_EQ(EnderecoAjuda(100, 0, bin).toLocalFile(),
              raiz.filePath(QStringLiteral("bin/help/pt/index.html")));
    // The Portuguese folder exists but has no export.html: the language is chosen page by page,
    // not once for the folder.
    EXPECT_EQ(EnderecoAjuda(900, 0, bin).toLocalFile(),
              raiz.filePath(QStringLiteral("bin/help/en/export.html")));
    EXPECT_EQ(EnderecoAjuda(100, 3, bin).toLocalFile(),
              raiz.filePath(QStringLiteral("bin/help/en/index.html")));
}

TEST_F(HelpFolder, MissingPagesGiveNoAddress)
{
    EXPECT_TRUE(EnderecoAjuda(100, 1, Pasta(QStringLiteral("vazia"))).isEmpty());
    EXPECT_TRUE(EnderecoAjuda(100, 1, QString()).isEmpty());
    Pagina(QStringLiteral("bin/help/en/index.html"));
    // The index exists, but it is not offered in place of the page asked for; the fallback changes
    // the language, not the page.
    EXPECT_TRUE(EnderecoAjuda(900, 1, Pasta(QStringLiteral("bin"))).isEmpty()) << "export page absent";
}

} // namespace
