/*
 * Prints a chart page, the data table or the information sheet through one preview,
 * VisualizaImpressao, which calls back to draw whenever the preview asks for pages. The two Print
 * functions describe their rows in a DefinicaoRelatorio, whose callbacks restart the rows and hand
 * out the next one; ImprimePaginaGrafico draws a single framed page instead. Because the preview
 * may ask more than once, drawing has to be repeatable from the beginning. The printer belongs to
 * the caller, and its page layout is put back after the print.
 */
#include "app/output/impressao/ImpressaoDocumento.h"

#include "app/data/ui/CursorEspera.h"
#include "app/output/GradesExportacao.h"
#include "app/output/impressao/LinhasRelatorio.h"
#include "app/output/impressao/PaginaGrafico.h"
#include "app/data/ui/Mensagem.h"
#include "app/output/impressao/RelatorioTexto.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/views/UDados.h"
#include "app/views/UInform.h"

#include <QLabel>
#include <qcustomplot.h>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableWidget>

namespace {

// Keeps the printer's page layout for the length of one print and puts it back after.
class LayoutSalvo {
public:
    explicit LayoutSalvo(QPrinter &impressora) : impressora_(impressora), layout_(impressora.pageLayout()) {}
    ~LayoutSalvo() { impressora_.setPageLayout(layout_); }
    // A copy would put the layout back a second time, possibly over a later change.
    LayoutSalvo(const LayoutSalvo &) = delete;
    LayoutSalvo &operator=(const LayoutSalvo &) = delete;

private:
    QPrinter &impressora_;
    QPageLayout layout_;
};

void AvisaFalha()
{
    Mensagem(TipoMensagem::Aviso, Texto(T14::ErroGravacaoArquivo));
}

bool ExecutaRelatorio(QPrinter &impressora, QWidget *pai, const DefinicaoRelatorio &relatorio)
{
    // Created before DefinePaginaRelatorio, so the layout kept is the one from before the report's
    // own page setup.
    LayoutSalvo salvo(impressora);
    DefinePaginaRelatorio(impressora);
    // The preview is captioned like the report: the window's panel caption.
    const bool ok = VisualizaImpressao(
        impressora, pai,
        [&relatorio](QPrinter &destino) { return DesenhaRelatorio(destino, relatorio) >= 0; },
        relatorio.Titulo.trimmed());
    // A negative result from DesenhaRelatorio in any drawing leads here; zero counts as success.
    if (!ok)
        AvisaFalha();
    return ok;
}

} // namespace

bool VisualizaImpressao(QPrinter &impressora, QWidget *pai, const std::function<bool(QPrinter &)> &desenha,
                        const QString &titulo)
{
    // Starts true, so closing the preview before anything is drawn is not reported as a failure.
    bool ok = true;
    QPrintPreviewDialog visualizacao(&impressora, pai);
    if (!titulo.isEmpty())
        visualizacao.setWindowTitle(titulo);
    // desenha stands first in the "&&" so that it runs even after an earlier failure, while ok
    // stays false once one drawing has failed. Capturing by reference holds because the dialog
    // ends before this function returns.
    QObject::connect(&visualizacao, &QPrintPreviewDialog::paintRequested, &visualizacao,
                     [&](QPrinter *destino) { ok = desenha(*destino) && ok; });
    if (Respostas().Visualizacao)
        Respostas().Visualizacao(visualizacao);
    else
        visualizacao.exec();
    return ok;
}

bool DesenhaPaginaGrafico(QPrinter &impressora, const CabecalhoPaginaGrafico &cabecalho,
                          const DesenhoGrafico &desenha, const QDateTime &momento)
{
    QCPPainter pintor;
    if (!pintor.begin(&impressora))
        return false;
    // setMode adds a flag to those already set, so both modes stay on: the chart goes out as
    // vectors and not through cached pixmaps.
    pintor.setMode(QCPPainter::pmVectorized);
    pintor.setMode(QCPPainter::pmNoCaching);
    // Sizes are relative to 96 dpi: a device at 96 gives 1, one at 600 gives 6.25.
    const double escala = impressora.logicalDpiY() / 96.0;
    CabecalhoPaginaGrafico c = cabecalho;
    // A document line given by the caller wins; otherwise it is composed from Coleta, when there
    // is one. The copy is needed because the header comes in as const.
    if (c.Documento.isEmpty() && c.Coleta)
        c.Documento = LinhaDocumento(*c.Coleta);
    const QRect area = DesenhaMolduraGrafico(pintor, QRect(0, 0, impressora.width(), impressora.height()),
                                             escala, c, momento);
    const bool ok = desenha(pintor, area);
    // end() stands first so the page is closed even when the drawing failed.
    return pintor.end() && ok;
}

bool ImprimePaginaGrafico(QPrinter &impressora, QWidget *pai, const CabecalhoPaginaGrafico &cabecalho,
                          const DesenhoGrafico &desenha)
{
    // Covers the page layout only; the resolution is kept and put back by hand below.
    LayoutSalvo salvo(impressora);
    // The chart is laid out at screen resolution, as on screen, and the page is a vector page
    // either way: its fonts and lines keep their sizes relative to the page.
    const int resolucao = impressora.resolution();
    impressora.setResolution(ResolucaoGrafico);
    QPageLayout pagina = impressora.pageLayout();
    pagina.setOrientation(QPageLayout::Landscape);
    // Set before the margins, which are taken in the layout's current unit.
    pagina.setUnits(QPageLayout::Millimeter);
    pagina.setMargins(
        QMarginsF(MargemPaginaGrafico, MargemPaginaGrafico, MargemPaginaGrafico, MargemPaginaGrafico));
    impressora.setPageLayout(pagina);
    const bool ok = VisualizaImpressao(
        impressora, pai, [&](QPrinter &destino) { return DesenhaPaginaGrafico(destino, cabecalho, desenha); },
        cabecalho.Titulo);
    // The pages are drawn while the preview is open, so the resolution may go back only after it
    // has closed.
    impressora.setResolution(resolucao);
    return ok;
}

void ImpressaoPadrao::PaginaGrafico(QWidget *janela, const CabecalhoPaginaGrafico &cabecalho,
                                    const DesenhoGrafico &desenha)
{
    if (!ImprimePaginaGrafico(impressora_, janela, cabecalho, desenha))
        AvisaFalha();
}

void Print(TFormDados &dados, QPrinter &impressora)
{
    EstadoTabela estado;
    // Row 0 is the header, so 20 data rows give 21 grid rows and printing starts at row 1.
    estado.LinhasGrade = dados.Modelo().rowCount() + 1;
    estado.MontaLinha = [&dados](int linha) { return dados.MontaLinha(linha); };
    dados.LinhaImpressao = 1;

    DefinicaoRelatorio relatorio;
    relatorio.Modo = ModoRelatorio::Tabela;
    relatorio.Titulo = dados.Painel()->text();
    if (const DocumentoColeta *documento = dados.Documento())
        relatorio.Documento = LinhaDocumento(documento->Coleta());
    relatorio.Cabecalho = dados.MontaLinha(0);
    // Both callbacks move estado first and then copy its row to the window. They hold references
    // to local variables, which works because ExecutaRelatorio returns only after the preview has
    // closed.
    relatorio.Reinicia = [&] {
        ReiniciaTabela(estado);
        dados.LinhaImpressao = estado.LinhaImpressao;
    };
    relatorio.ProximaLinha = [&] {
        std::optional<QString> linha = ProximaLinhaTabela(estado);
        dados.LinhaImpressao = estado.LinhaImpressao;
        return linha;
    };
    // The result is not needed here, as ExecutaRelatorio has already shown any failure.
    ExecutaRelatorio(impressora, &dados, relatorio);
}

void Print(TFormInform &inform, QPrinter &impressora)
{
    EstadoInformacao estado;
    // No row is added for a header here, so the count starts at row 0, unlike in the table.
    estado.LinhasGrade = int(inform.Linhas().size());
    estado.MontaLinhaInform = [&inform](int linha) {
        return inform.MontaLinhaInform(linha, LarguraRotuloInformacao);
    };
    inform.LinhaImpressao = 0;

    // Copies the progress one way, from estado to the window; estado is never filled back from
    // these fields.
    auto copia = [&] {
        inform.LinhaImpressao = estado.LinhaImpressao;
        inform.EstadoComentario = estado.EstadoComentario;
        inform.RestoComentario = estado.RestoComentario;
    };
    DefinicaoRelatorio relatorio;
    relatorio.Modo = ModoRelatorio::Informacao;
    relatorio.Titulo = inform.Painel()->text();
    if (const DocumentoColeta *documento = inform.Documento())
        relatorio.Documento = LinhaDocumento(documento->Coleta());
    relatorio.Reinicia = [&] {
        // Read again at every restart, and before ReiniciaInformacao, so a new drawing starts from
        // the comment as it stands in the editor.
        estado.Comentario = inform.mmComentario->toPlainText();
        ReiniciaInformacao(estado);
        copia();
    };
    relatorio.ProximaLinha = [&] {
        std::optional<QString> linha = ProximaLinhaInformacao(estado);
        copia();
        return linha;
    };
    ExecutaRelatorio(impressora, &inform, relatorio);
}
