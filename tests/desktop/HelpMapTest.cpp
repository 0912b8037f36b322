// The help map: every context the windows ask for has a page of its own, every page and anchor
// it names exists, links between pages resolve, and the pages are found beside a program in
// the build folder and in an installed prefix, with English for a language without pages.

#include "MapaAjuda.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kFonteAjuda = QStringLiteral(MIRELO_SOURCE_DIR "/help");

QString Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool TemAncora(const QString &pagina, const QString &ancora)
{
    return Le(kFonteAjuda + QStringLiteral("/en/") + pagina)
        .contains(QStringLiteral("id=\"%1\"").arg(ancora));
}

// Help contexts the program's sources give to widgets or open directly.
QSet<int> ContextosNoCodigo()
{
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
    for (int forma : {200, 300, 500, 400, 600})
        esperados << forma << forma + 3 << forma + 4 << forma + 5 << forma + 6;
    esperados << 407 << 507 << 607;
    const QList<int> mapa = ContextosAjuda();
    for (int contexto : esperados)
        EXPECT_TRUE(mapa.contains(contexto)) << "context " << contexto;
}

TEST(HelpMap, EveryContextUsedInTheCodeHasAnEntryOfItsOwn)
{
    const QSet<int> usados = ContextosNoCodigo();
    ASSERT_TRUE(usados.contains(100)) << "the main window's context was not found in the sources";
    const QList<int> mapa = ContextosAjuda();
    for (int contexto : usados)
        EXPECT_TRUE(mapa.contains(contexto)) << "context " << contexto << " is used but has no page";
}

TEST(HelpMap, EveryEntryNamesAnEnglishPageAndAnchorThatExist)
{
    for (int contexto : ContextosAjuda()) {
        const PaginaAjuda p = PaginaDoContexto(contexto);
        EXPECT_TRUE(QFile::exists(kFonteAjuda + QStringLiteral("/en/") + p.arquivo))
            << "context " << contexto << ": " << qPrintable(p.arquivo);
        if (!p.secao.isEmpty())
            EXPECT_TRUE(TemAncora(p.arquivo, p.secao))
                << "context " << contexto << ": " << qPrintable(p.arquivo) << "#" << qPrintable(p.secao);
    }
}

TEST(HelpMap, LinksAndPicturesOfThePagesResolve)
{
    static const QRegularExpression link(QStringLiteral(R"((?:href|src)="([^"#:]+)(?:#([^"]+))?")"));
    const QDir pasta(kFonteAjuda + QStringLiteral("/en"));
    const QStringList paginas = pasta.entryList({QStringLiteral("*.html")});
    ASSERT_GE(paginas.size(), 10);
    for (const QString &pagina : paginas) {
        for (const auto &m : link.globalMatch(Le(pasta.filePath(pagina)))) {
            const QString alvo = m.captured(1);
            EXPECT_TRUE(pasta.exists(alvo)) << qPrintable(pagina) << " links to " << qPrintable(alvo);
            if (!m.captured(2).isEmpty())
                EXPECT_TRUE(TemAncora(alvo, m.captured(2)))
                    << qPrintable(pagina) << " links to " << qPrintable(alvo + "#" + m.captured(2));
        }
    }
}

TEST(HelpMap, AContextWithoutAnEntryFallsBackToItsWindowThenToTheContents)
{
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
        {1234, "index.html", ""},
    };
    for (const auto &c : casos) {
        const PaginaAjuda p = PaginaDoContexto(c.contexto);
        EXPECT_EQ(p.arquivo, QString::fromLatin1(c.arquivo)) << "context " << c.contexto;
        EXPECT_EQ(p.secao, QString::fromLatin1(c.secao)) << "context " << c.contexto;
    }
}

TEST(HelpMap, LanguageFolderFollowsTheInterfaceLanguage)
{
    const QStringList esperado{"en", "pt", "en", "hu", "fr", "es", "en", "en"};
    const int idiomas[] = {-1, 0, 1, 2, 3, 4, 5, 255};
    for (int i = 0; i < static_cast<int>(std::size(idiomas)); ++i)
        EXPECT_EQ(PastaIdiomaAjuda(idiomas[i]), esperado.at(i)) << "language " << idiomas[i];
}

class HelpFolder : public testing::Test {
protected:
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
    EXPECT_TRUE(EnderecoAjuda(900, 1, Pasta(QStringLiteral("bin"))).isEmpty()) << "export page absent";
}

} // namespace
