// The document and file commands without the main window: a workspace, the registry of open
// documents, a session and a parent are all the controller needs.
#include "tests/ui/Ambiente.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/DocumentoColeta.h"
#include "app/data/ui/Mensagem.h"
#include "app/junction/UJuncao.h"
#include "app/main/ControladorArquivos.h"
#include "app/main/OrganizacaoJanelas.h"
#include "app/textos/Textos.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/RegistroGraficos.h"
#include "app/views/UDados.h"
#include "app/views/UGrafico.h"
#include "formula/RegistroFormula.h"
#include "tests/support/BancadaControlador.h"

#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// Builds the controller over a plain widget, an MDI area and a registry of its own. The order of
// destruction matters here, since the controller works on the other objects and the windows use
// documents that the registry owns.
class FilesController : public BancadaControlador {
protected:
    void SetUp() override
    {
        // Widgets cannot be built without a QApplication, so it comes before anything else.
        GaranteAplicacao();
        BancadaControlador::SetUp();
        area = new QMdiArea(janela.get());
        area->resize(1000, 700);
        janela->resize(1000, 700);
        janela->show();
        documentos = std::make_unique<RegistroDocumentos>();
        organizacao = std::make_unique<OrganizacaoJanelas>(area);
        arquivos =
            std::make_unique<ControladorArquivos>(*documentos, *area, *organizacao, *sessao, janela.get());
        arquivos->setParent(nullptr); // the test owns it
        // Counts the menu refreshes the controller asks for; the callback captures the fixture,
        // which outlives the controller.
        arquivos->AtualizaMenus = [this] { ++atualizacoes; };
        arquivos->RecebeArquivosSoltos(*janela);
    }
    void TearDown() override
    {
        // Last to first, so closing one does not shift the indices still to come; marked as saved,
        // none asks a question.
        for (int i = documentos->Quantidade() - 1; i >= 0; --i)
            documentos->Grafico(i)->ArquivoSalvo(true), documentos->Grafico(i)->close();
        ProcessaPendentes();
        // The controller was built on references to the registry, the area and the organiser, so
        // it goes before them.
        arquivos.reset();
        delete area; // the windows go before the registry that gave them their documents
        ProcessaPendentes();
        organizacao.reset();
        documentos.reset();
        BancadaControlador::TearDown();
    }
    // Writes a real two-channel acquisition to the test's folder and returns its path. EXPECT is
    // used because ASSERT would return without a value, which a function returning QString does
    // not allow.
    QString Arquivo(const QString &nome, int leituras = 20)
    {
        const QString caminho = pasta.filePath(nome);
        const MarcasCanal m = MarcasPadrao();
        EXPECT_TRUE(GravaArquivoColeta(caminho.toStdString(), ColetaExemplo(leituras, true), m, m));
        return caminho;
    }
    QStringList Textos() const
    {
        QStringList t;
        // Texts in the order shown. Comparing the whole list also proves that no other box
        // appeared.
        for (const InterceptaMensagens::Mostrada &m : InterceptaMensagens::Mostradas())
            t << m.texto;
        return t;
    }
    // Files dropped on the main window (here: its stand-in).
    void Solta(const QStringList &caminhos)
    {
        // Both events point to this object without owning it; sendEvent returns only after
        // delivery, so a local is enough.
        QMimeData dados;
        QList<QUrl> urls;
        for (const QString &c : caminhos)
            urls << QUrl::fromLocalFile(c);
        dados.setUrls(urls);
        // A drop is preceded by an enter that the target accepts, so the same pair is sent here.
        QDragEnterEvent entrada(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(janela.get(), &entrada);
        EXPECT_TRUE(entrada.isAccepted());
        QDropEvent soltura(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(janela.get(), &soltura);
    }

    // A child of janela, hence a plain pointer; TearDown deletes it earlier, and Qt then takes it
    // off the parent's list.
    QMdiArea *area = nullptr;
    std::unique_ptr<RegistroDocumentos> documentos;
    std::unique_ptr<OrganizacaoJanelas> organizacao;
    std::unique_ptr<ControladorArquivos> arquivos;
    int atualizacoes = 0;
};

TEST_F(FilesController, ANewChartIsGivenItsDocumentByTheOwnerAndShowsInTheWorkspace)
{
    TFormGrafico *g = arquivos->NovoGrafico(QStringLiteral("Camara"), ColetaExemplo(12, true), false);
    ASSERT_TRUE(g);
    // The registry's set of open documents is the parent, not the chart, so chart and table can
    // share one document.
    EXPECT_EQ(g->Documento()->parent(), &documentos->Abertos());
    EXPECT_EQ(documentos->Abertos().Ativo(), g->Documento());
    EXPECT_EQ(area->activeSubWindow(), g);
    EXPECT_EQ(g->NomeDocumento(), QStringLiteral("Camara"));
    EXPECT_FALSE(g->Salvo());
    // The table waits hidden beside the chart, over the same document.
    TFormDados *dados = documentos->Companheiras(g).Dados;
    ASSERT_TRUE(dados);
    EXPECT_EQ(dados->Documento(), g->Documento());
    EXPECT_FALSE(dados->isVisible());
    arquivos->MostraDados();
    EXPECT_TRUE(dados->isVisible());
    EXPECT_GE(atualizacoes, 1);

    // The commands go to the chart of the document even with its table in front.
    EXPECT_EQ(arquivos->DocumentoAlvo(), dados);
    // A copy taken before zooming, so Zoom100 can be checked to return to exactly the same state.
    const EstadoZoom inteiro = g->Zoom();
    arquivos->ZoomMais();
    EXPECT_NE(g->Zoom(), inteiro);
    arquivos->Zoom100();
    EXPECT_EQ(g->Zoom(), inteiro);
}

TEST_F(FilesController, AChartThatCannotBeBuiltLeavesNoSlotAndNoDocument)
{
    RegistroFormula nenhuma{}; // no formula of the library: it cannot be applied
    EXPECT_EQ(arquivos->NovoGrafico(QStringLiteral("Formula"), ColetaExemplo(3, false), &nenhuma, false),
              nullptr);
    EXPECT_EQ(Textos(), QStringList({Texto(T7::ErroMontagemGrafico)}));
    EXPECT_EQ(documentos->Quantidade(), 0);
    // Deferred deletions have to run first, or a window already given up could still be listed in
    // the area.
    ProcessaPendentes();
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_TRUE(documentos->Abertos().findChildren<DocumentoColeta *>().isEmpty());
}

TEST_F(FilesController, DroppedFilesOpenAcquisitionsAndJunctionsAndLeaveTheRest)
{
    const QString a = Arquivo(QStringLiteral("a.mrl")), b = Arquivo(QStringLiteral("b.mrl"));
    // leia.txt is never created, yet no message is expected: it is passed over, unlike the missing
    // .mrl further down, which is reported.
    Solta({a, pasta.filePath(QStringLiteral("leia.txt")), b});
    ASSERT_EQ(documentos->Quantidade(), 2);
    EXPECT_TRUE(documentos->Grafico(0)->Salvo());
    // The document keeps the absolute path, so the expected one is made absolute too.
    EXPECT_EQ(documentos->Grafico(1)->Documento()->Arquivo(), QFileInfo(b).absoluteFilePath());
    EXPECT_TRUE(Textos().isEmpty());

    // Two charts make a junction, most recently active first; one that is missing is told.
    arquivos->JuntaGraficos();
    QMdiSubWindow *juntada = area->activeSubWindow();
    ASSERT_TRUE(JanelaEhJuncao(juntada));
    const QString juncao = pasta.filePath(QStringLiteral("j.mrj"));
    ASSERT_TRUE(qobject_cast<TFormJuncao *>(juntada)->GravaArquivo(juncao));
    Solta({juncao, pasta.filePath(QStringLiteral("falta.mrl"))});
    const QList<QMdiSubWindow *> janelas = area->subWindowList();
    // Two: the junction made by the command, still open, and the one read back from the file.
    EXPECT_EQ(std::count_if(janelas.begin(), janelas.end(), JanelaEhJuncao), 2);
    EXPECT_NE(area->activeSubWindow(), juntada) << "the file's junction is a window of its own";
    EXPECT_TRUE(JanelaEhJuncao(area->activeSubWindow()));
    EXPECT_EQ(Textos(), QStringList({Texto(T14::EsseArquivoNaoExiste)}));
}

TEST_F(FilesController, AJunctionNeedsTwoCharts)
{
    // One chart is below the minimum of two, so the command only shows its message and the chart
    // stays active.
    arquivos->NovoGrafico(QStringLiteral("So"), ColetaExemplo(12, true), true);
    arquivos->JuntaGraficos();
    EXPECT_EQ(Textos(), QStringList({Texto(T14::NumeroInsuficienteGraficosAbertos)}));
    EXPECT_FALSE(JanelaEhJuncao(area->activeSubWindow()));
}

} // namespace
