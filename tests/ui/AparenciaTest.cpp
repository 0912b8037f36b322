// The program's face offscreen: tool-bar icons from the theme or the built-in set, the about
// box and the document banners in the palette's colours.
#include "tests/ui/Ambiente.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/ui/Icones.h"
#include "app/data/ui/JanelaAjuda.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroGraficos.h"
#include "app/textos/Textos.h"
#include "app/main/UAbout.h"
#include "app/views/UDados.h"
#include "app/views/UGrafico.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>

namespace {

// Points the program at a settings file in the test's own folder and puts the icon theme back
// afterwards. Both the environment and the theme belong to the whole process, so a change left
// behind would reach later tests.
class Look : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        ini = Caminho(QStringLiteral("MIRELO_II.INI")).toStdString();
        // getenv gives null for an unset variable, and its pointer may not survive setenv, so the
        // value is copied into a string first.
        const char *antes = std::getenv("MIRELO_II_INI");
        iniAntes = antes ? antes : "";
        setenv("MIRELO_II_INI", ini.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("MIRELO_II_INI", iniAntes.c_str(), 1);
        QIcon::setThemeName(temaAntes);
        TesteJanelas::TearDown();
    }
    std::string ini, iniAntes;
    // Read while the fixture is being built, before SetUp or the test body can change the theme.
    const QString temaAntes = QIcon::themeName();
};

// With a theme that has none of the names (a bare system) and with the system's own theme,
// every tool-bar button shows an icon.
TEST_F(Look, EveryToolBarButtonHasAnIconFromTheThemeOrTheBuiltInSet)
{
    // The missing theme forces the built-in set; the second round lets the system's theme supply
    // what it has.
    for (const QString &tema : {QStringLiteral("tema-inexistente"), temaAntes}) {
        QIcon::setThemeName(tema);
        // A new window in each round, built after the theme is set, so its icons are looked up
        // under that theme.
        TFormPrinc principal;
        const auto *barra = principal.findChild<QToolBar *>(QStringLiteral("PanelFerramentas"));
        ASSERT_NE(barra, nullptr);
        const auto botoes = barra->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
        int comandos = 0;
        for (const QToolButton *b : botoes) {
            if (b->objectName().isEmpty())
                continue; // the tool bar's own extension button
            ++comandos;
            EXPECT_FALSE(b->icon().isNull()) << tema.toStdString() << ": " << b->objectName().toStdString();
            // An icon that is not null can still render to nothing, so a pixmap is asked for too.
            EXPECT_FALSE(b->icon().pixmap(24, 24).isNull()) << b->objectName().toStdString();
        }
        EXPECT_GE(comandos, 19) << tema.toStdString(); // 18 commands and the debug button
    }
}

TEST_F(Look, BuiltInIconsAreTintedWithThePalette)
{
    QIcon::setThemeName(QStringLiteral("tema-inexistente"));
    // Two colours are needed: an image with nothing drawn leaves maisOpaco at rgb 0, which equals
    // black but not 0xE6E6E6.
    for (const QColor &cor : {QColor(Qt::black), QColor(230, 230, 230)}) {
        QPalette paleta = QApplication::palette();
        paleta.setColor(QPalette::WindowText, cor);
        QApplication::setPalette(paleta);
        const QImage imagem = IconeTema({QStringLiteral("document-open")})
                                  .pixmap(24, 24)
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        // Antialiased edges are partly transparent, so the tint is read from the most opaque
        // pixel. ARGB32 is not premultiplied, so its colour is not scaled by alpha.
        QColor maisOpaco(0, 0, 0, 0);
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                if (imagem.pixelColor(x, y).alpha() > maisOpaco.alpha())
                    maisOpaco = imagem.pixelColor(x, y);
        EXPECT_EQ(maisOpaco.rgb() & 0xFFFFFF, cor.rgb() & 0xFFFFFF) << cor.name().toStdString();
    }
    // The palette is shared by the whole process; without this the light grey text would stay for
    // later tests.
    QApplication::setPalette(QPalette());
    EXPECT_TRUE(IconeTema({QStringLiteral("nome-que-nao-existe")}).isNull());
    EXPECT_FALSE(IconePrograma().pixmap(64, 64).isNull());
}

TEST_F(Look, AboutBoxNamesVersionBuildLicenceAndTheSettingsFile)
{
    TFormAbout sobre(QStringLiteral("2.27"));
    // A label that is not found gives an empty text, so the checks below fail instead of following
    // a null pointer.
    const auto texto = [&](const char *nome) {
        const auto *l = sobre.findChild<QLabel *>(QLatin1String(nome));
        return l ? l->text() : QString();
    };
    EXPECT_EQ(texto("lblVersao"), Texto(T4::Versao) + QStringLiteral("2.27"));
    EXPECT_FALSE(texto("lblCompilacao").isEmpty());
    EXPECT_TRUE(texto("lblLicenca").contains(QStringLiteral("GPL")));
    // The label holds rich text, so the path is escaped the same way before it is searched for.
    EXPECT_TRUE(texto("lblConfiguracao").contains(QString::fromStdString(ini).toHtmlEscaped()))
        << texto("lblConfiguracao").toStdString();
}

// The table's banner takes the palette's highlight, light or dark.
TEST_F(Look, DocumentBannersFollowThePalette)
{
    TFormPrinc principal;
    principal.Arquivos().NovoGrafico(QStringLiteral("Banner"), ColetaExemplo(10, true), false);
    ASSERT_NE(principal.Documentos().Ativo(), nullptr);
    const QLabel *painel =
        principal.Documentos().Companheiras(principal.Documentos().Ativo()).Dados->Painel();
    // The roles are compared, not colours, so the check holds for whatever palette is in use.
    EXPECT_EQ(painel->backgroundRole(), QPalette::Highlight);
    EXPECT_EQ(painel->foregroundRole(), QPalette::HighlightedText);
    // Taken as saved, so the main window can go at the end of the test without a question about
    // this document.
    principal.Documentos().Ativo()->ArquivoSalvo(true);
}

// Each language's page shows its own pictures, never wider than the window; Escape closes it.
TEST_F(Look, HelpPicturesFitTheWindowAndEscapeCloses)
{
    for (const char *idioma : {"pt", "en"}) {
        const QUrl pagina =
            QUrl::fromLocalFile(QStringLiteral(MIRELO_BIN_DIR "/help/%1/index.html").arg(idioma));
        JanelaAjuda *ajuda = JanelaAjuda::Mostra(pagina, pagina, nullptr);
        ASSERT_NE(ajuda, nullptr);
        // The window is made small so that wide pictures have to shrink, and the events are run so
        // the new size is in force before widths are read.
        ajuda->resize(500, 400);
        ProcessaPendentes();
        int imagens = 0;
        const QTextDocument *doc = ajuda->texto->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                // A text fragment gives an invalid image format and is skipped.
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                if (!f.isValid())
                    continue;
                ++imagens;
                EXPECT_TRUE(f.name().contains(QStringLiteral("images/%1/").arg(idioma)))
                    << f.name().toStdString();
                // A picture with no width set reports 0, which would pass the upper limit below
                // unnoticed.
                EXPECT_GT(f.width(), 0);
                EXPECT_LE(f.width(), ajuda->texto->viewport()->width()) << idioma;
            }
        // Without this a page that lost its pictures would pass, the loop having checked nothing.
        EXPECT_GT(imagens, 0) << idioma;
        QTest::keyClick(ajuda->texto, Qt::Key_Escape);
        // Lets a window closed with deleteLater really go before the next language opens its own.
        ProcessaPendentes();
        EXPECT_EQ(JanelaAjuda::Aberta(), nullptr) << idioma;
    }
}

} // namespace
