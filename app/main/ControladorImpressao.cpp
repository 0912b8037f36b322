// The output commands of the main window; the report in the print preview, from which the user
// prints it or saves it as a PDF.
#include "app/main/ControladorImpressao.h"

#include "app/auditoria/TrilhaAuditoria.h"
#include "app/auditoria/MotivoAlteracao.h"

#include "app/formula/AplicacaoFormula.h"
#include "app/data/Auxiliares.h"
#include "app/views/DialogosArquivo.h"
#include "app/data/DocumentoColeta.h"
#include "app/documentos/FaixaVisivel.h"
#include "app/output/impressao/ConfiguracaoImpressora.h"
#include "app/output/impressao/ImpressaoDocumento.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/JanelaDocumento.h"
#include "app/output/dialogo/UExportacao.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/RegistroGraficos.h"
#include "app/output/relatorio/RelatorioColeta.h"
#include "app/auditoria/ExibicaoAssinaturas.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/views/UGrafico.h"

#include <QAction>
#include <QBoxLayout>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace {

// The visible readings as a range of instants, or the whole acquisition when every reading shows.
FaixaEstatistica FaixaDoDocumento(const DocumentoColeta &documento, const FaixaVisivel &faixaVisivel)
{
    const ListaLeituras &leituras = documento.Leituras();
    const auto [inicio, fim] = faixaVisivel.TempoVisivel();
    const FaixaLeituras visivel = ObtemFaixaVisivel(leituras, inicio, fim);
    FaixaEstatistica faixa;
    const int n = int(leituras.size());
    if (visivel.Quantidade() > 0 && (visivel.primeira > 0 || visivel.ultima < n - 1)) {
        faixa.Inicio = leituras[size_t(visivel.primeira)].DataHora;
        faixa.Fim = leituras[size_t(visivel.ultima)].DataHora;
    }
    return faixa;
}

void SalvaPdf(QWidget *pai, const COLETA &coleta, const OpcoesRelatorio &opcoes,
              const DocumentoColeta &documento)
{
    const QString caminho = EscolheArquivoSalvar(
        pai, Texto(T22::SalvarRelatorio), Texto(T22::FiltroRelatorioPdf) + QStringLiteral("|*.pdf"),
        NomeArquivoRelatorio(documento.Nome()), QStringLiteral("pdf"), documento.Arquivo());
    if (caminho.isEmpty() || !PodeSobrescrever(pai, caminho))
        return;
    const auto motivo = AntesDeAlterar(Texto(T42::GerarRelatorio).arg(QFileInfo(caminho).fileName()));
    if (!motivo)
        return;
    const ResultadoRelatorio r = GeraRelatorio(coleta, caminho, opcoes);
    if (!r.Ok) {
        Mensagem(TipoMensagem::Aviso, r.Mensagem, QMessageBox::Ok, pai);
        return;
    }
    // The file it came from, when the report stands for the saved file.
    AnotaAuditoria(AcaoExportacao(QStringLiteral("report"), opcoes.ArquivoColeta, coleta.NumeroSerie, caminho,
                                  QStringLiteral("PDF")));
}

} // namespace

ControladorImpressao::ControladorImpressao(RegistroDocumentos &documentos, QMdiArea &area,
                                           QMainWindow &janela)
    : QObject(&janela), documentos_(documentos), area_(area), janela_(janela)
{}

ControladorImpressao::~ControladorImpressao() = default;

QPrinter &ControladorImpressao::Impressora()
{
    if (!impressora_)
        impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *impressora_;
}

void ControladorImpressao::Imprimir()
{
    if (imprimindo_)
        return;
    // What the active child window shows; a window that is not a document prints nothing.
    auto *alvo = qobject_cast<JanelaDocumento *>(area_.activeSubWindow());
    if (!alvo)
        return;
    imprimindo_ = true;
    if (ImpressaoMudou)
        ImpressaoMudou(true);
    // A chart is printed maximised; afterwards the windows go back to how the user had them,
    // so the chart on screen is the one they printed from.
    const Qt::WindowStates estadoPrincipal = janela_.windowState();
    const Qt::WindowStates estadoJanela = alvo->windowState();
    ImpressaoPadrao impressao(Impressora());
    alvo->Imprime(impressao);
    if (alvo->windowState() != estadoJanela && !(estadoJanela & Qt::WindowMaximized))
        alvo->showNormal();
    if (janela_.windowState() != estadoPrincipal)
        janela_.setWindowState(estadoPrincipal);
    imprimindo_ = false;
    if (ImpressaoMudou)
        ImpressaoMudou(false);
}

void ControladorImpressao::ConfiguraImpressora()
{
    TDlgConfiguraImpressora configuracao(Impressora(), &janela_);
    configuracao.exec();
}

void ControladorImpressao::Exportar()
{
    TFormGrafico *grafico = documentos_.Ativo();
    if (!grafico)
        return;
    const DocumentoColeta *documento = grafico->Documento();
    // The dialog records the export itself, with the reason asked for it.
    ExecutaExportacao(documento, &janela_);
}

void ControladorImpressao::Relatorio()
{
    TFormGrafico *grafico = documentos_.Ativo();
    if (!grafico)
        return;
    const DocumentoColeta &documento = *grafico->Documento();
    const COLETA &coleta = documento.Coleta();
    const FaixaEstatistica visivel = FaixaDoDocumento(documento, grafico->Faixa());
    const bool ampliado = visivel.Inicio > -1e299;
    OpcoesRelatorio opcoes;
    opcoes.Faixa = visivel;
    opcoes.NomeDocumento = documento.Nome();
    // The hash stands for the document only while it is the saved file.
    if (documento.Salvo())
        opcoes.ArquivoColeta = documento.Arquivo();
    // The signatures of those bytes; a document not saved as it is shown has none.
    if (!opcoes.ArquivoColeta.isEmpty())
        opcoes.Assinaturas = AssinaturasMostradas(opcoes.ArquivoColeta, &opcoes.ErroAssinaturas);

    QPrinter &impressora = Impressora();
    const QPageLayout anterior = impressora.pageLayout();
    DefinePaginaRelatorioColeta(impressora, opcoes);
    bool falhou = false;
    QPrintPreviewDialog visualizacao(&impressora, &janela_);
    visualizacao.setWindowTitle(Texto(T22::RelatorioColeta) + QStringLiteral(" - ") + documento.Nome());
    connect(&visualizacao, &QPrintPreviewDialog::paintRequested, &visualizacao, [&](QPrinter *destino) {
        falhou = DesenhaRelatorioColeta(*destino, coleta, opcoes) < 0 || falhou;
    });
    auto *previa = visualizacao.findChild<QPrintPreviewWidget *>();
    // The report's own actions get a bar of their own under the preview's: on the preview's bar
    // they would go behind its overflow at the dialog's usual size.
    // The preview keeps its bar in a main window of its own: a second row there; else the
    // dialog's column, above the preview.
    auto *janela = visualizacao.findChild<QMainWindow *>();
    auto *coluna = qobject_cast<QBoxLayout *>(visualizacao.layout());
    if (janela || coluna) {
        auto *barra = new QToolBar(&visualizacao);
        barra->setObjectName(QStringLiteral("RelatorioAcoes"));
        barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
        barra->setMovable(false);
        if (janela) {
            janela->addToolBarBreak(Qt::TopToolBarArea);
            janela->addToolBar(Qt::TopToolBarArea, barra);
        } else {
            coluna->insertWidget(0, barra);
        }
        QAction *faixa = barra->addAction(Texto(T22::FaixaVisivel));
        faixa->setObjectName(QStringLiteral("RelatorioFaixaVisivel"));
        faixa->setCheckable(true);
        faixa->setChecked(ampliado);
        faixa->setEnabled(ampliado);
        connect(faixa, &QAction::toggled, &visualizacao, [&, previa](bool ligado) {
            opcoes.Faixa = ligado ? visivel : FaixaEstatistica{};
            if (previa)
                previa->updatePreview();
        });
        QAction *tabela = barra->addAction(Texto(T22::IncluirTabelaAquisicoes));
        tabela->setObjectName(QStringLiteral("RelatorioTabela"));
        tabela->setCheckable(true);
        connect(tabela, &QAction::toggled, &visualizacao, [&, previa](bool ligado) {
            opcoes.Tabela = ligado;
            if (previa)
                previa->updatePreview();
        });
        QAction *pdf = barra->addAction(QStringLiteral("PDF…"));
        pdf->setObjectName(QStringLiteral("RelatorioSalvarPdf"));
        pdf->setToolTip(Texto(T22::SalvarRelatorio));
        connect(pdf, &QAction::triggered, &visualizacao,
                [&] { SalvaPdf(&visualizacao, coleta, opcoes, documento); });
    }
    if (Respostas().Visualizacao)
        Respostas().Visualizacao(visualizacao);
    else
        visualizacao.exec();
    impressora.setPageLayout(anterior);
    if (falhou)
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroGravacaoArquivo), QMessageBox::Ok, &janela_);
}
