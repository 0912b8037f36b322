// The archive from the main window (offscreen): its menu item opens the archive window, and
// saving a document puts the file in the archive; an archive out of reach is told once and
// the file is saved all the same.
#include "tests/ui/Ambiente.h"
#include "app/arquivodados/BancoArquivo.h"
#include "app/arquivodados/ui/JanelaArquivoDados.h"
#include "app/auditoria/ModeloTrilha.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/auditoria/ui/JanelaTrilha.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/UGrafico.h"
#include "app/estudo/ui/JanelaEstudo.h"
#include "app/main/ControladorArquivoDados.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// Checks how the main window and its menu controller reach the archive. The fixture points the
// settings and the data home at the test's folder, with an INI naming an SQLite archive there,
// before it builds the main window. Two tests open the archive, study and trail windows from the
// menu and follow them until their owner is destroyed. The third saves documents, looks the first
// one up over a second connection, then changes the address in the INI to one that cannot be
// reached.
class ArchiveMainWindowTest : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        iniAntes_ = qgetenv("MIRELO_II_INI");
        dadosAntes_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(Caminho("dados")));
        qputenv("MIRELO_II_INI", QFile::encodeName(Caminho("MIRELO_II.INI")));
        DefineBanco(QStringLiteral("sqlite:") + Caminho("archive.sqlite"));
        principal_ = std::make_unique<TFormPrinc>();
    }
    void TearDown() override
    {
        // Destroyed while the variables still point at the test's folder. After the trail test
        // principal_ is already null and the reset does nothing.
        principal_.reset();
        qputenv("MIRELO_II_INI", iniAntes_);
        qputenv("XDG_DATA_HOME", dadosAntes_);
        TesteJanelas::TearDown();
    }
    // Replaces the whole INI, so the address is the one setting in it; the file is closed on
    // return. The saving test calls it again with the main window open, and the next save already
    // goes by the new address.
    void DefineBanco(const QString &endereco)
    {
        QFile f(Caminho("MIRELO_II.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ARQUIVO_DADOS]\r\nBANCO=" + endereco.toUtf8() + "\r\n");
    }

    QByteArray iniAntes_, dadosAntes_;
    std::unique_ptr<TFormPrinc> principal_;
};

TEST_F(ArchiveMainWindowTest, FileMenuOpensTheArchiveAndTheStudyWindowsOneOfEach)
{
    // Through their controller alone: a menu with the save item and what follows it.
    QMenu arquivo;
    QAction *salvar = arquivo.addAction(QStringLiteral("Salvar"));
    QAction *sair = arquivo.addAction(QStringLiteral("Sair"));
    // Held by pointer so that the test can destroy it halfway and watch its windows go.
    auto controlador = std::make_unique<ControladorArquivoDados>(arquivo, salvar, nullptr);
    // Salvar and Sair were there first; the controller's three items have to land between them, in
    // this order.
    EXPECT_EQ(arquivo.actions(),
              (QList<QAction *>{salvar, controlador->AcaoArquivo(), controlador->AcaoTrilha(),
                                controlador->AcaoEstudo(), sair}));
    EXPECT_EQ(controlador->AcaoArquivo()->objectName(), QStringLiteral("ItemArquivoDados"));
    EXPECT_FALSE(controlador->AcaoArquivo()->text().isEmpty());
    // Counts the visible archive and study windows of the whole application. The fixture's main
    // window exists too, but has opened neither here.
    auto visiveis = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if ((qobject_cast<TFormArquivoDados *>(w) || qobject_cast<TFormEstudo *>(w)) && w->isVisible())
                ++n;
        return n;
    };
    controlador->AcaoArquivo()->trigger();
    controlador->AcaoEstudo()->trigger();
    EXPECT_EQ(visiveis(), 2);
    // A QPointer turns null when its object is deleted, so it can still be asked once the
    // controller is gone.
    QPointer<TFormArquivoDados> janela = controlador->JanelaArquivo();
    controlador->AcaoArquivo()->trigger();
    EXPECT_EQ(controlador->JanelaArquivo(), janela.data()) << "one window, raised again";
    EXPECT_EQ(visiveis(), 2);
    controlador.reset();
    // Lets pending events run before looking, in case a window's deletion is waiting among them.
    ProcessaPendentes();
    EXPECT_FALSE(janela);
    EXPECT_EQ(visiveis(), 0) << "closed with the controller (the main window's)";

    // The main window puts them after its save item.
    QMenu *menu = principal_->menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
    ASSERT_TRUE(menu);
    const QList<QAction *> itens = menu->actions();
    const qsizetype i = itens.indexOf(principal_->Acao("ItemSalvar"));
    // indexOf gives -1 for an item that is not in the menu; this check and the next keep the three
    // indexes below in range.
    ASSERT_GE(i, 0);
    ASSERT_LT(i + 3, itens.size());
    EXPECT_EQ(itens[i + 1]->objectName(), QStringLiteral("ItemArquivoDados"));
    EXPECT_EQ(itens[i + 2]->objectName(), QStringLiteral("ItemTrilhaAuditoria"));
    EXPECT_EQ(itens[i + 3]->objectName(), QStringLiteral("ItemEstudo"));
}

// "Trilha de auditoria..." after the archive's item opens one trail window, listing the
// configured archive's records at once.
TEST_F(ArchiveMainWindowTest, TheTrailItemFollowsTheArchivesAndOpensOneWindow)
{
    QMenu *arquivo = principal_->menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
    ASSERT_TRUE(arquivo);
    const QList<QAction *> itens = arquivo->actions();
    const qsizetype dados =
        itens.indexOf(principal_->findChild<QAction *>(QStringLiteral("ItemArquivoDados")));
    ASSERT_GE(dados, 0);
    QAction *item = principal_->findChild<QAction *>(QStringLiteral("ItemTrilhaAuditoria"));
    ASSERT_TRUE(item);
    // Checks the order alone, not that the two items are neighbours.
    EXPECT_GT(itens.indexOf(item), dados);
    EXPECT_EQ(item->text(), QStringLiteral("&Trilha de auditoria..."));
    // Written before the window opens, so the one row counted below shows that the list fills
    // without a click on search.
    ASSERT_TRUE(RegistraAuditoria({QStringLiteral("save"), 1, {}, {}, {}, {}, {}}));
    auto janelas = [] {
        QList<TFormTrilhaAuditoria *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *j = qobject_cast<TFormTrilhaAuditoria *>(w); j && j->isVisible())
                r << j;
        return r;
    };
    item->trigger();
    item->trigger();
    ASSERT_EQ(janelas().size(), 1) << "one window, raised again";
    EXPECT_EQ(janelas()[0]->Modelo().rowCount(), 1);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    principal_.reset();
    ProcessaPendentes();
    EXPECT_TRUE(janelas().isEmpty()) << "closed with the main window";
}

TEST_F(ArchiveMainWindowTest, SavingADocumentIndexesItAndAnArchiveOutOfReachIsToldOnce)
{
    COLETA c = ColetaExemplo(30, true);
    c.NumeroSerie = 8123;
    TFormGrafico *g = principal_->Arquivos().NovoGrafico(QStringLiteral("doc"), c, false);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->GravaArquivo(Caminho("doc.mrl")));
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty())
        << InterceptaMensagens::Mostradas().value(0).texto.toStdString();
    // A second connection to the same file, opened while the main window is still up, so what it
    // finds has really been committed by the save.
    BancoArquivo banco;
    ASSERT_TRUE(banco.Abre(QStringLiteral("sqlite:") + Caminho("archive.sqlite")));
    FiltroBusca f;
    f.NumeroSerie = 8123;
    const auto achadas = banco.Procura(f);
    // False here means that the search failed; a search without matches passes this line and stops
    // at the size.
    ASSERT_TRUE(achadas);
    ASSERT_EQ(achadas->size(), 1u);
    EXPECT_EQ((*achadas)[0].Caminho, Caminho("doc.mrl"));
    EXPECT_EQ((*achadas)[0].Leituras, 30);

    DefineBanco(QStringLiteral("postgresql://nobody@%2Fnonexistent%2Fsocket/none"));
    EXPECT_TRUE(g->GravaArquivo(Caminho("doc2.mrl")));
    EXPECT_TRUE(QFile::exists(Caminho("doc2.mrl")));
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(InterceptaMensagens::Mostradas()[0].texto.contains(QStringLiteral("nobody@")));
    // The archive is still out of reach for this save, yet the message count stays at 1: after the
    // first warning a failure is silent.
    EXPECT_TRUE(g->GravaArquivo(Caminho("doc3.mrl")));
    EXPECT_EQ(InterceptaMensagens::Mostradas().size(), 1) << "told once per run";
}

} // namespace
