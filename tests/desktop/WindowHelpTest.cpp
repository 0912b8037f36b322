// Help and file opening in the running program (offscreen): F1 opens the page of the nearest
// help context in the help window, "Conteúdo" the main window's, and an acquisition file handed
// over by the file manager opens whatever the case of its extension. Addresses handed to the
// desktop are caught by a URL handler instead of a browser.

#include "app/data/ui/Ajuda.h"
#include "app/data/ui/JanelaAjuda.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroGraficos.h"
#include "app/views/UDados.h"
#include "app/views/UEstatistica.h"
#include "app/views/UGrafico.h"
#include "app/views/UInform.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <qcustomplot.h>

#include <gtest/gtest.h>

// Drives a real main window with simulated keys and clicks and reads back which page the help
// window shows. The MainWindow fixture builds a new TFormPrinc for each test, with messages going
// to InterceptaMensagens and file addresses to this receiver, so a test can also tell that neither
// was used. The help window, the URL handlers and the message interception belong to the process
// and not to the fixture, which is why TearDown ends them before the next test.
class ReceptorEnderecos : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertos;
public slots:
    // QDesktopServices finds this by the name "Abre" given as text, so a rename or a move out of
    // the slots still compiles but no longer receives anything.
    void Abre(const QUrl &url) { abertos << url; }
};

namespace {

// QApplication keeps references to argc and argv for its whole life, hence the static variables.
// One instance serves all the tests and is left alive at the end.
void GaranteAplicacao()
{
    static int argc = 1;
    static char nome[] = "test_desktop_window";
    static char *argv[] = {nome, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        InterceptaMensagens::Liga();
        InterceptaMensagens::Limpa();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &receptor, "Abre");
        // Language 1 leads to the English pages.
        DefineIdiomaAjuda(1);
        principal = std::make_unique<TFormPrinc>();
        principal->show();
        principal->activateWindow();
        QApplication::setActiveWindow(principal.get());
    }
    void TearDown() override
    {
        // Aberta gives null when no help window is open, and deleting null does nothing.
        delete JanelaAjuda::Aberta();
        // Goes from the last document to the first, so that one leaving the list does not shift
        // those still to come. Without a main window the index starts at -1 and the loop does not
        // run.
        for (int i = principal ? principal->Documentos().Quantidade() - 1 : -1; i >= 0; --i)
            if (TFormGrafico *g = principal->Documentos().Grafico(i))
                g->ArquivoSalvo(true), g->close();
        principal.reset();
        // The handler points to receptor, a member of this fixture, and must not outlive it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        InterceptaMensagens::Desliga();
    }
    // Gives an empty address when no help window is open, so a comparison fails instead of
    // following a null pointer.
    static QUrl PaginaAberta() { return JanelaAjuda::Aberta() ? JanelaAjuda::Aberta()->Pagina() : QUrl(); }
    static QString UltimaPagina() { return PaginaAberta().fileName(); }

    ReceptorEnderecos receptor;
    std::unique_ptr<TFormPrinc> principal;
};

TEST_F(MainWindow, F1OpensTheMainWindowPage)
{
    QTest::keyClick(principal.get(), Qt::Key_F1);
    ASSERT_NE(JanelaAjuda::Aberta(), nullptr);
    EXPECT_TRUE(JanelaAjuda::Aberta()->isVisible());
    EXPECT_EQ(UltimaPagina(), QStringLiteral("index.html"));
    EXPECT_TRUE(QFile::exists(PaginaAberta().toLocalFile()));
    EXPECT_TRUE(JanelaAjuda::Aberta()->texto->toPlainText().contains(QStringLiteral("Mirelo II")));
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    EXPECT_TRUE(receptor.abertos.isEmpty());
}

TEST_F(MainWindow, F1InsideAWidgetWithAContextOpensThatContextsPage)
{
    // A dialog's group with its own context, a field inside it without one: the group's page.
    QWidget dialogo(principal.get(), Qt::Dialog);
    DefineContextoAjuda(&dialogo, 800);
    QWidget grupo(&dialogo);
    DefineContextoAjuda(&grupo, 204);
    auto *campo = new QLineEdit(&grupo);
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    campo->setFocus();
    // The field has no context, so the search climbs to its parent: 204 of the group wins over 800
    // of the dialog.
    QTest::keyClick(campo, Qt::Key_F1);
    EXPECT_EQ(UltimaPagina(), QStringLiteral("configuration.html"));
    EXPECT_EQ(PaginaAberta().fragment(), QStringLiteral("start"));

    // 0 takes the group's context away, and the climb goes on to the dialog's 800, which is
    // zoom.html.
    DefineContextoAjuda(&grupo, 0);
    QTest::keyClick(campo, Qt::Key_F1);
    EXPECT_EQ(UltimaPagina(), QStringLiteral("zoom.html"));
}

TEST_F(MainWindow, ContentsCommandOpensTheMainWindowPage)
{
    const auto acoes = principal->findChildren<QAction *>(QStringLiteral("ItemConteudo"));
    ASSERT_FALSE(acoes.isEmpty());
    acoes.first()->trigger();
    EXPECT_EQ(UltimaPagina(), QStringLiteral("index.html"));
}

TEST_F(MainWindow, TheHelpWindowFollowsItsLinksAndGoesBack)
{
    ASSERT_TRUE(AbreAjuda(100, principal.get()));
    JanelaAjuda *janela = JanelaAjuda::Aberta();
    ASSERT_NE(janela, nullptr);
    EXPECT_FALSE(janela->btnVoltar->isEnabled());
    // Emits what a click on a link would, with a relative address that the window has to resolve
    // against the page shown.
    emit janela->texto->anchorClicked(QUrl(QStringLiteral("export.html")));
    EXPECT_EQ(UltimaPagina(), QStringLiteral("export.html"));
    ASSERT_TRUE(janela->btnVoltar->isEnabled());
    janela->btnVoltar->click();
    EXPECT_EQ(UltimaPagina(), QStringLiteral("index.html"));
    janela->btnAvancar->click();
    EXPECT_EQ(UltimaPagina(), QStringLiteral("export.html"));
    janela->btnConteudo->click();
    EXPECT_EQ(UltimaPagina(), QStringLiteral("index.html"));
    // An address that is not a page of ours goes to the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receptor, "Abre");
    emit janela->texto->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    // Removed at once, because TearDown only takes back the handler for file addresses.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(receptor.abertos.size(), 1);
    EXPECT_EQ(receptor.abertos[0].host(), QStringLiteral("example.org"));
    EXPECT_EQ(UltimaPagina(), QStringLiteral("index.html"));
    // One window: asking again shows the new page in it.
    EXPECT_TRUE(AbreAjuda(900, principal.get()));
    EXPECT_EQ(JanelaAjuda::Aberta(), janela);
    EXPECT_EQ(UltimaPagina(), QStringLiteral("export.html"));
}

TEST_F(MainWindow, HelpAskedFromAModalDialogTakesInputThere)
{
    QDialog dialogo(principal.get());
    DefineContextoAjuda(&dialogo, 900);
    QWidget *dono = nullptr;
    // exec blocks until the dialog closes, so the key press is queued to run inside its event
    // loop. reject has to be reached in there, or exec would not return.
    QTimer::singleShot(0, &dialogo, [&] {
        QTest::keyClick(&dialogo, Qt::Key_F1);
        // The parent is noted while the dialog is running. A modal dialog blocks input to windows
        // that are not its own, so the help window has to be its child.
        if (JanelaAjuda::Aberta())
            dono = JanelaAjuda::Aberta()->parentWidget();
        dialogo.reject();
    });
    dialogo.exec();
    EXPECT_EQ(dono, &dialogo);
    EXPECT_EQ(UltimaPagina(), QStringLiteral("export.html"));
    // The next page, asked from the main window, opens in a window of the main window's.
    ASSERT_TRUE(AbreAjuda(100, principal.get()));
    EXPECT_EQ(JanelaAjuda::Aberta()->parentWidget(), principal.get());
}

TEST_F(MainWindow, ABrowserThatCannotOpenThePageGivesAWarning)
{
    ASSERT_TRUE(AbreAjuda(900, principal.get()));
    // No slot has this name, so the call fails and the desktop service reports that the address
    // was not opened.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &receptor, "SemEsseMetodo");
    EXPECT_FALSE(JanelaAjuda::Aberta()->AbreNoNavegador());
    const auto &mostradas = InterceptaMensagens::Mostradas();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas.first().tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(mostradas.first().texto.contains(QStringLiteral("export.html")))
        << qPrintable(mostradas.first().texto);

    QDesktopServices::setUrlHandler(QStringLiteral("file"), &receptor, "Abre");
    JanelaAjuda::Aberta()->btnNavegador->click();
    ASSERT_EQ(receptor.abertos.size(), 1);
    EXPECT_EQ(receptor.abertos[0].fileName(), QStringLiteral("export.html"));
}

// F1 in each window of a document opens that window's page, wherever the focus is inside it.
TEST_F(MainWindow, F1OnEachDocumentWindowOpensItsOwnPage)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("camara.mrl"));
    // Works on a copy so that the sample in the source tree stays untouched.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(MIRELO_SOURCE_DIR "/tests/acquisition/data/exemplo.mrl"), arquivo));
    principal->Arquivos().AbrirGrafico(arquivo);
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    TFormGrafico *g = principal->Documentos().Grafico(0);
    principal->Documentos().Companheiras(g).Dados->Mostra();
    principal->Documentos().Companheiras(g).Inform->Mostra();
    principal->Documentos().Companheiras(g).Estatistica->MostraAtiva();
    // Each case expects another page or section than the one before. The help window stays open
    // through the loop, so a key press without effect leaves the old page and fails. Statistics
    // shares its page with information and is told apart by the section alone.
    const struct {
        const char *janela;
        QMdiSubWindow *subjanela;
        QWidget *foco;
        const char *pagina, *secao;
    } casos[] = {
        {"chart", g, g->Chart(), "chart.html", ""},
        {"table", principal->Documentos().Companheiras(g).Dados,
         principal->Documentos().Companheiras(g).Dados->stgDados, "table.html", ""},
        {"information", principal->Documentos().Companheiras(g).Inform,
         principal->Documentos().Companheiras(g).Inform->mmComentario, "information.html", ""},
        {"statistics", principal->Documentos().Companheiras(g).Estatistica,
         principal->Documentos().Companheiras(g).Estatistica->stgEstatistica, "information.html",
         "statistics"},
    };
    for (const auto &c : casos) {
        principal->AreaDocumentos()->setActiveSubWindow(c.subjanela);
        c.foco->setFocus();
        QTest::keyClick(c.foco, Qt::Key_F1);
        EXPECT_EQ(UltimaPagina(), QLatin1String(c.pagina)) << c.janela;
        EXPECT_EQ(PaginaAberta().fragment(), QLatin1String(c.secao)) << c.janela;
        EXPECT_TRUE(QFile::exists(PaginaAberta().toLocalFile())) << c.janela;
    }
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}

TEST_F(MainWindow, AnAcquisitionFileFromTheFileManagerOpensWhateverTheCaseOfItsExtension)
{
    QTemporaryDir pasta;
    const QString minusculas = pasta.filePath(QStringLiteral("camara.mrl"));
    const QString maiusculas = pasta.filePath(QStringLiteral("CAMARA.MRL"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(MIRELO_SOURCE_DIR "/tests/acquisition/data/exemplo.mrl"), minusculas));
    ASSERT_TRUE(QFile::copy(minusculas, maiusculas));

    // The list has the shape of a command line: program name first, then the file.
    principal->FormShow({QStringLiteral("Mirelo_II"), maiusculas});
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    EXPECT_TRUE(principal->Documentos().Grafico(0)->windowTitle().startsWith(QStringLiteral("CAMARA.MRL")));
    // The name differs from the first only in case and must still open as a second document.
    principal->FormShow({QStringLiteral("Mirelo_II"), minusculas});
    EXPECT_EQ(principal->Documentos().Quantidade(), 2);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}

} // namespace

#include "WindowHelpTest.moc"
