/*
 * Shows a junction as a chart of up to eight series in a document window, with zoom, cursor
 * readout, marks, printing and saving. The constructor creates all eight series and their check
 * boxes once; MontaGrafico then fills those the junction needs and hides the rest. Its result
 * stays in juncao_ and montagem_, which the cursor, marks, printing and saving read later, so
 * series s must keep matching entry s of montagem_.Series. Zoom commands go through zoom_, whose
 * history starts from the ranges MontaGrafico sets. Closing depends on Salvo_, which loading and
 * saving update.
 */
#include "app/junction/UJuncao.h"

#include "app/data/ui/Ajuda.h"
#include "app/junction/ArquivoJuncao.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/ui/CursorEspera.h"
#include "app/views/DialogosArquivo.h"
#include "app/views/EixoTempo.h"
#include "app/views/EixoValor.h"
#include "app/views/base/EscalaGrafico.h"
#include "app/views/GraficoTempo.h"
#include "app/views/LegendaOrigem.h"
#include "app/views/base/LeituraCursor.h"
#include "app/data/MapaAjuda.h"
#include "app/views/MarcaTexto.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/MouseZoom.h"
#include "app/views/RegistroGraficos.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString DeCp1252(const std::string &bytes)
{
    return Cp1252ParaQString(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

void AplicaFaixa(QCPAxis *eixo, const FaixaEixo &faixa)
{
    eixo->setRange(faixa.Minimo, faixa.Maximo);
}

QString PedeArquivo(QWidget *pai, const QString &proposto, const QString &arquivo)
{
    return EscolheArquivoSalvar(pai, Texto(T14::TituloSalvarJuncao), Texto(T14::FiltroMrj), proposto,
                                QStringLiteral("mrj"), arquivo);
}

} // namespace

TFormJuncao::TFormJuncao(QWidget *parent) : JanelaDocumento(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false); // freed with deleteLater
    DefineContextoAjuda(this, ContextoAjudaJuncao);
    setWindowTitle(Texto(T2::JuncaoGraficos));
    GraficoTempo grafico = CriaGraficoTempo(this, QStringLiteral("ChartJuncao"));
    QWidget *conteudo = grafico.Conteudo;
    ChartJuncao = grafico.Grafico;
    eixoTempo_ = grafico.Eixo;
    cruz_ = std::move(grafico.Cruz);
    zoom_ = std::make_unique<ZoomJanela>(
        *ChartJuncao, [this](const EstadoZoom &novo) { DefineZoom(novo); },
        [this](bool original) {
            cruz_->X = original ? -2 : -1;
            ChartJuncao->replot(QCustomPlot::rpQueuedReplot);
        });
    // The legend gets a row of its own above the data, laid out again for every width.
    ColocaLegendaAcima(*ChartJuncao);
    MostraDicasLegenda(*ChartJuncao);
    // The legend is arranged before each repaint, so a change of width needs no more than a
    // replot.
    connect(ChartJuncao, &QCustomPlot::beforeReplot, this,
            [this] { OrganizaLegenda(*ChartJuncao, ChartJuncao->width()); });

    // The ruler is a graph apart from the eight series and has no legend entry, so it never takes
    // a series number.
    Linha = ChartJuncao->addGraph(ChartJuncao->xAxis, ChartJuncao->yAxis);
    Linha->setName(QStringLiteral("Linha"));
    Linha->setPen(QPen(Qt::white));
    Linha->removeFromLegend();
    // Only its points matter (they label the time axis): white on white, never drawn.
    Linha->setVisible(false);

    ckbGrid = new QCheckBox(Texto(T7::Grades), conteudo);
    ckbGrid->setChecked(true);
    ckbCursor = new QCheckBox(Texto(T7::Cruz), conteudo);
    ckbCursor->setChecked(true);
    lblData = new QLabel(Texto(T7::Data), conteudo);
    auto *painel = new QHBoxLayout;
    painel->addWidget(lblData);
    painel->addWidget(ckbCursor);
    // Series and boxes are numbered from 1 but stored from 0. The axis given here is a starting
    // one; MontaGrafico sets it again from the units.
    for (int k = 1; k <= 8; ++k) {
        QCPGraph *serie = ChartJuncao->addGraph(ChartJuncao->xAxis, EixoPadrao(k) == EixoSerie::Direito
                                                                        ? ChartJuncao->yAxis2
                                                                        : ChartJuncao->yAxis);
        serie->setAdaptiveSampling(true);
        serie->setPen(QPen(CoresCanais[k - 1]));
        serie->setName(Texto(T14::Canal) + QString::number(k));
        Series[k - 1] = serie;
        auto *caixa = new QCheckBox(serie->name(), conteudo);
        caixa->setChecked(true);
        QPalette p = caixa->palette();
        p.setColor(QPalette::WindowText, CoresCanais[k - 1]);
        caixa->setPalette(p);
        ckbCanais[k - 1] = caixa;
        painel->addWidget(caixa);
        // The clicked signal comes from the user alone, so setChecked in MontaGrafico does not run
        // the handler. The number k is captured by value because the loop variable is gone by
        // then.
        connect(caixa, &QCheckBox::clicked, this, [this, k] { ckbCanalClick(k); });
    }
    painel->addStretch();
    auto *topo = new QHBoxLayout;
    topo->addWidget(ckbGrid);
    topo->addStretch();
    auto *coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(2, 2, 2, 2);
    coluna->setSpacing(2);
    coluna->addLayout(topo);
    coluna->addWidget(ChartJuncao, 1);
    coluna->addLayout(painel);
    setWidget(conteudo);
    resize(820, 419);

    connect(ckbGrid, &QCheckBox::clicked, this, [this](bool marcada) {
        ChartJuncao->yAxis->grid()->setVisible(marcada);
        ChartJuncao->yAxis2->grid()->setVisible(marcada);
        ChartJuncao->replot(QCustomPlot::rpQueuedReplot);
    });
    connect(ckbCursor, &QCheckBox::clicked, this, [this](bool marcada) { cruz_->Visivel = marcada; });

    // Mouse gestures read and set the zoom through this window and record the earlier state in the
    // same history as zoom_, so buttons and mouse share one sequence.
    new MouseZoom(ChartJuncao, {[this] { return Zoom(); }, [this] { cruz_->X = -1; },
                                [this](const EstadoZoom &novo) {
                                    DefineZoom(novo);
                                    cruz_->X = -2;
                                    ChartJuncao->replot(QCustomPlot::rpQueuedReplot);
                                },
                                [this](const EstadoZoom &antes) { zoom_->Historico().Registra(antes); },
                                [this](const QPoint &inicio, const QPoint &fim) { ZoomArrasto(inicio, fim); },
                                [this](const QPoint &pos) { MoveCursor(pos); }});
    // A click or double-click repaints the chart; the cross is drawn again from scratch.
    connect(ChartJuncao, &QCustomPlot::afterLayout, this,
            [this] { AjustaMarcasNaArea(*ChartJuncao, marcas_); });
    connect(ChartJuncao, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent *) {
        cruz_->X = -1;
        ChartJuncao->replot(QCustomPlot::rpQueuedReplot);
    });
}

QString TFormJuncao::TituloSerie(int serie) const
{
    return Series[size_t(serie - 1)]->name();
}

// The order matters: the units and series decide the axes, the axes and ranges decide the zoom
// steps, and the zoom history can start only once both ranges are final. Calling it again reuses
// the eight series and replaces their data, titles and legend entries.
void TFormJuncao::MontaGrafico(const Juncao &juncao, bool doArquivo)
{
    CursorEspera espera;
    juncao_ = juncao; // the readings stay shared with their owners
    montagem_ = CalculaMontagem(juncao_);

    // Time ruler: its points label the time axis.
    std::vector<double> regua = PontosLinhaDoTempo(montagem_.InicioJuncao, montagem_.FimJuncao);
    {
        QVector<double> xs(regua.begin(), regua.end()), ys(xs.size(), montagem_.ValorRegua);
        Linha->setValueAxis(montagem_.EixoRegua == EixoSerie::Direito ? ChartJuncao->yAxis2
                                                                      : ChartJuncao->yAxis);
        // The last argument says the points are already sorted, which holds because the ruler
        // ascends from the start.
        Linha->setData(xs, ys, true);
    }
    // The ruler has at least two points, so its second is a valid minimum end. If all readings
    // share one instant, the axis still spans one second instead of nothing. This must be read
    // before the ruler is moved away below.
    const double fimEixo = std::max(montagem_.FimJuncao, regua[1]);
    std::vector<int> indices(regua.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = int(i);
    eixoTempo_->DefinePontos(std::move(regua), std::move(indices), 0, true);

    ChartJuncao->yAxis->setLabel(DeCp1252(juncao_.UnidadeEsquerda));
    ChartJuncao->yAxis2->setLabel(DeCp1252(juncao_.UnidadeDireita));

    // The loop stops at the shorter of the two lists, so it cannot run past the eight graphs.
    for (size_t s = 0; s < montagem_.Series.size() && s < Series.size(); ++s) {
        const SerieJuncao &d = montagem_.Series[s];
        const Nodo_Juncao &n = juncao_.Nodos[d.Nodo];
        QCPGraph *serie = Series[s];
        const int k = int(s) + 1;
        const QString titulo = d.Tag.empty() ? Texto(T14::Canal) + QString::number(k) : DeCp1252(d.Tag);
        // The graph's name is the lasting copy of the title: TituloSerie reads it back, while the
        // box text is rewritten with cursor values.
        serie->setName(titulo);
        serie->setVisible(true);
        serie->setValueAxis(d.Eixo == EixoSerie::Direito ? ChartJuncao->yAxis2 : ChartJuncao->yAxis);
        ckbCanais[s]->setText(titulo);
        // The legend (and the box's tip) name the document the series comes from.
        const QString origem = QString::fromStdString(n.Documento);
        ckbCanais[s]->setToolTip(origem);
        // The old entry goes first, or a second call would list the series twice. A series hidden
        // by an earlier call has no entry and simply gets a new one.
        if (QCPPlottableLegendItem *antigo = ChartJuncao->legend->itemWithPlottable(serie))
            ChartJuncao->legend->removeItem(antigo);
        ChartJuncao->legend->addItem(origem.isEmpty()
                                         ? new QCPPlottableLegendItem(ChartJuncao->legend, serie)
                                         : new LegendaOrigem(ChartJuncao->legend, serie, origem));
        ckbCanais[s]->setChecked(true);
        ckbCanais[s]->setVisible(true);
        const ListaLeituras &leituras = n.ListaOuVazia();
        QVector<QCPGraphData> pontos;
        pontos.reserve(qsizetype(leituras.size()));
        for (const PontoSerie &p : PontosDaSerie(leituras, d.Canal, n.Intervalo))
            pontos.push_back({p.X, p.Y});
        // Marked as sorted, so the readings must be in time order; breaks placed halfway between
        // neighbours keep that order.
        serie->data()->set(pontos, true);
        // A single reading makes no line, so it is drawn as a disc to be seen at all.
        serie->setScatterStyle(leituras.size() == 1 ? QCPScatterStyle(QCPScatterStyle::ssDisc, 7)
                                                    : QCPScatterStyle());
    }
    // Two two-channel nodes and one single-channel node use series 1 to 5; this becomes 6, and
    // series 6 to 8 are hidden and leave the legend.
    ProximaSerie_ = int(montagem_.Series.size()) + 1;
    for (int k = ProximaSerie_; k <= 8; ++k) {
        Series[size_t(k - 1)]->setVisible(false);
        Series[size_t(k - 1)]->removeFromLegend();
        ckbCanais[size_t(k - 1)]->setVisible(false);
    }

    cruz_->Visivel = ckbCursor->isChecked();
    // A junction read from a file counts as saved, so closing it asks nothing; a newly built one
    // does ask.
    Salvo_ = doArquivo;
    ChartJuncao->xAxis->setRange(montagem_.InicioJuncao, fimEixo);
    DefineLimites();
    // One zoom step is a twentieth of the full view: a span of 10 days gives half a day. The value
    // axes follow the ranges DefineLimites has just set.
    PassoZoomX = (montagem_.FimJuncao - montagem_.InicioJuncao) / 20.0;
    PassoZoomEsquerdo = std::fabs(ChartJuncao->yAxis->range().size()) / 20.0;
    PassoZoomDireito = std::fabs(ChartJuncao->yAxis2->range().size()) / 20.0;
    // The history takes the present ranges as its start, so this stays after both axes are set.
    zoom_->Historico().Inicia(Zoom());
    DesenhaMarcas();
    ChartJuncao->replot();
}

// Sets both value axes from the ranges and decimal places in montagem_. If either scale cannot be
// worked out, both axes fall back to fitting their data, so a computed scale never stands beside
// an automatic one.
void TFormJuncao::DefineLimites()
{
    auto automatico = [this] {
        ChartJuncao->yAxis->rescale();
        ChartJuncao->yAxis2->rescale();
    };
    DefineDecimaisEixo(ChartJuncao->yAxis, montagem_.DecimaisEsquerdo);
    DefineDecimaisEixo(ChartJuncao->yAxis2, montagem_.DecimaisDireito);
    const FaixaValores &e = montagem_.Esquerda;
    const auto esquerdo =
        AjustaEscala(MargemEscala(montagem_.DecimaisEsquerdo, e.Maximo), e.Maximo, e.Minimo);
    if (!esquerdo) {
        automatico();
        return;
    }
    AplicaFaixa(ChartJuncao->yAxis, *esquerdo);
    // The right axis gets a computed scale only if some node has two channels; otherwise it is
    // fitted to the graphs attached to it, hidden ones included.
    if (montagem_.MaximoCanais == 2) {
        const FaixaValores &d = montagem_.Direita;
        const auto direito =
            AjustaEscala(MargemEscala(montagem_.DecimaisDireito, d.Maximo), d.Maximo, d.Minimo);
        if (!direito) {
            automatico();
            return;
        }
        AplicaFaixa(ChartJuncao->yAxis2, *direito);
    } else {
        ChartJuncao->yAxis2->rescale();
    }
}

// Marks are rebuilt from nothing each time, after a new junction, a change of visibility or the
// window's activation. The chart owns the items and removeItem deletes them, so the list is
// cleared at once; the layout handler goes through it on later repaints.
void TFormJuncao::DesenhaMarcas()
{
    for (QCPItemText *item : marcas_)
        ChartJuncao->removeItem(item);
    marcas_.clear();
    // Marks are read from the shared readings, so one placed later in a source chart shows too.
    for (size_t s = 0; s < montagem_.Series.size() && s < Series.size(); ++s) {
        const SerieJuncao &d = montagem_.Series[s];
        // Hiding a series hides its marks too, as they are separate items that do not follow the
        // graph's visibility.
        if (!Series[s]->visible())
            continue;
        for (const Nodo_leitura &l : juncao_.Nodos[d.Nodo].ListaOuVazia()) {
            const std::string &marca = l.TextoMarca(d.Canal);
            if (marca.empty())
                continue;
            auto *item = new QCPItemText(ChartJuncao);
            item->setLayer(QStringLiteral("marcas"));
            // The mark uses its series' own value axis; on the other one, a value of 50 would sit
            // at the height of 50 in the wrong unit.
            item->position->setAxes(ChartJuncao->xAxis, Series[s]->valueAxis());
            PosicionaMarca(item, l.DataHora, ValorDaSerie(l, d.Canal));
            item->setText(DeCp1252(marca));
            item->setPen(QPen(Qt::black));
            item->setBrush(QBrush(Qt::white));
            item->setPadding(QMargins(2, 1, 2, 1));
            item->setClipToAxisRect(true);
            marcas_.push_back(item);
        }
    }
}

void TFormJuncao::ckbCanalClick(int serie)
{
    QCheckBox *caixa = ckbCanais[size_t(serie - 1)];
    Series[size_t(serie - 1)]->setVisible(caixa->isChecked());
    // The box goes back to its title and a colon, dropping the last cursor value until the cursor
    // moves again.
    caixa->setText(TituloSerie(serie) + QStringLiteral(": "));
    DesenhaMarcas();
    ChartJuncao->replot(QCustomPlot::rpQueuedReplot);
}

EstadoZoom TFormJuncao::Zoom() const
{
    return LeZoom(*ChartJuncao);
}

void TFormJuncao::DefineZoom(const EstadoZoom &e)
{
    AplicaZoom(*ChartJuncao, e);
}

int TFormJuncao::CanaisZoom() const
{
    // The second rectangle, through the right axis, only when the two units differ.
    return juncao_.UnidadeEsquerda != juncao_.UnidadeDireita ? 3 : 1;
}

void TFormJuncao::ZoomIn()
{
    // Steps and channels are worked out at each command, so they follow the junction now shown.
    zoom_->Passo(true, Passos(), CanaisZoom());
}

void TFormJuncao::ZoomOut()
{
    zoom_->Passo(false, Passos(), CanaisZoom());
}

void TFormJuncao::UndoZoom()
{
    zoom_->Original();
}

void TFormJuncao::AplicaPassoZoom(PassoZoomDocumento passo)
{
    zoom_->Comando(passo, Passos(), CanaisZoom());
}

void TFormJuncao::Imprime(ImpressaoDocumentos &impressao)
{
    // Inside a main window, that window is maximized first so this one has the full room to grow;
    // standing alone, window() is this one and the step is skipped.
    if (QWidget *principal = window(); principal != this)
        principal->showMaximized();
    showMaximized();
    CabecalhoPaginaGrafico cabecalho;
    cabecalho.Titulo = windowTitle();
    QStringList documentos;
    for (const Nodo_Juncao &n : juncao_.Nodos)
        if (!n.Documento.empty())
            documentos << QString::fromStdString(n.Documento);
    cabecalho.Documento = documentos.join(QStringLiteral(", "));
    cabecalho.Periodo = Texto(T7::PrimeiraAquisicao) + TextoDataHora(montagem_.InicioJuncao)
                        + QStringLiteral("   ") + Texto(T7::UltimaAquisicao)
                        + TextoDataHora(montagem_.FimJuncao);
    // The path is empty until a save succeeds, so an unsaved junction prints its window title
    // instead.
    cabecalho.Arquivo = arquivo_.isEmpty() ? windowTitle() : arquivo_;
    impressao.PaginaGrafico(this, cabecalho, [this](QCPPainter &pintor, const QRect &area) {
        return DesenhaGraficoEm(pintor, area);
    });
}

void TFormJuncao::ZoomArrasto(const QPoint &inicio, const QPoint &fim)
{
    zoom_->Arrasto(inicio, fim);
}

void TFormJuncao::CopyToClipboard()
{
    CursorEspera espera;
    // The image is drawn at the chart's present size, with the zoom and hidden series as on
    // screen.
    QApplication::clipboard()->setPixmap(ChartJuncao->toPixmap());
}

// Draws the chart into a rectangle of a page, for both the document printing and PrintGrafico. The
// series' pens are changed for the drawing and put back afterwards, so the screen keeps its own
// look.
bool TFormJuncao::DesenhaGraficoEm(QCPPainter &pintor, const QRect &area)
{
    CursorEspera espera;
    // Line styles tell the series apart on a printer without colour.
    struct Estilo {
        Qt::PenStyle estilo;
        int largura;
    };
    // Some styles repeat, such as the solid line of series 1 and 6; those pairs differ by colour
    // alone.
    constexpr Estilo estilos[8] = {{Qt::SolidLine, 1},   {Qt::DashLine, 1},       {Qt::DotLine, 2},
                                   {Qt::DashDotLine, 1}, {Qt::DashDotDotLine, 1}, {Qt::SolidLine, 1},
                                   {Qt::DashLine, 1},    {Qt::DotLine, 2}};
    std::array<QPen, 8> canetas;
    for (size_t i = 0; i < Series.size(); ++i) {
        // The original pen is kept before the copy is changed, since colour and the other settings
        // carry over to the printed one.
        canetas[i] = Series[i]->pen();
        QPen caneta = canetas[i];
        caneta.setStyle(estilos[i].estilo);
        caneta.setWidth(estilos[i].largura);
        Series[i]->setPen(caneta);
    }
    pintor.save();
    pintor.translate(area.topLeft());
    // The legend is arranged for the page's width here; the replot at the end arranges it for the
    // screen again.
    OrganizaLegenda(*ChartJuncao, area.width());
    DesenhaPagina(*ChartJuncao, pintor, area.width(), area.height());
    pintor.restore();
    for (size_t i = 0; i < Series.size(); ++i)
        Series[i]->setPen(canetas[i]);
    ChartJuncao->replot(QCustomPlot::rpQueuedReplot);
    return true;
}

void TFormJuncao::PrintGrafico(QPrinter &impressora)
{
    const QPageLayout::Orientation orientacao = impressora.pageLayout().orientation();
    // The orientation is set before the painter begins so the first page takes it. The printer
    // belongs to the caller, so its own orientation returns at the end, even if painting could not
    // begin.
    impressora.setPageOrientation(QPageLayout::Landscape);
    QCPPainter pintor;
    if (pintor.begin(&impressora)) {
        const QRect pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
        // The chart is laid out at screen size with the page's proportions, then scaled up.
        const int largura = std::max(ChartJuncao->width(), 800);
        // With a page 4000 by 2800 pixels and a chart 1000 wide, the scale is 4 and the chart is
        // laid out as 1000 by 700. Text and lines grow with it, where a layout at full page size
        // would leave them tiny.
        const double escala = double(pagina.width()) / largura;
        pintor.scale(escala, escala);
        DesenhaGraficoEm(pintor, QRect(0, 0, largura, int(pagina.height() / escala)));
        pintor.end();
    }
    impressora.setPageOrientation(orientacao);
}

void TFormJuncao::MoveCursor(const QPoint &pos)
{
    if (!cruz_->Move(pos))
        return;
    const QRect area = ChartJuncao->axisRect()->rect();

    const double t = TempoDoPixel(*ChartJuncao->xAxis, pos.x());
    // True on the last two pixel columns of the plot area and beyond: with a right edge of 649,
    // from 648 on.
    const bool borda = pos.x() >= area.right() - 1;
    // Advances by each node's channel count to stay in step with the order CalculaMontagem gave
    // the series. Nodes of 2, 1 and 2 channels start at 0, 2 and 3.
    size_t k = 0; // the node's first series
    for (const Nodo_Juncao &n : juncao_.Nodos) {
        if (k >= Series.size())
            break;
        const bool dois = n.NumeroCanais == 2 && k + 1 < Series.size();
        if (Series[k]->visible()) {
            const ListaLeituras &leituras = n.ListaOuVazia();
            const LeituraCursor l = LeituraSobCursor(leituras, n.Intervalo, t, borda);
            // For a single-channel node this may be 2, so the value and its decimal places are
            // chosen by it.
            const int canal = montagem_.Series[k].Canal;
            QString texto = TituloSerie(int(k) + 1) + QStringLiteral(": ");
            QString texto2 = dois ? TituloSerie(int(k) + 2) + QStringLiteral(": ") : QString();
            // With no valid reading under the cursor, the boxes show just their titles and the
            // date label keeps its last text.
            if (l.Valida) {
                const Nodo_leitura &r = leituras[l.Indice];
                lblData->setText(Texto(T7::Data) + TextoDataHora(l.Instante));
                texto +=
                    FormataValor(ValorDaSerie(r, canal), canal == 1 ? n.DecimaisCanal1 : n.DecimaisCanal2);
                if (dois)
                    texto2 += FormataValor(r.ValorCanal2, n.DecimaisCanal2);
            }
            ckbCanais[k]->setText(texto);
            if (dois)
                ckbCanais[k + 1]->setText(texto2);
        }
        k += n.NumeroCanais;
    }
}

bool TFormJuncao::GravaArquivo(const QString &caminho)
{
    // The inner block ends the wait cursor before a failure message can open.
    bool gravado;
    {
        CursorEspera espera;
        gravado = GravaArquivoJuncao(QFile::encodeName(caminho).toStdString(), juncao_);
    }
    // A failed save marks the junction as unsaved, even one that came from a file, so closing will
    // ask. The path changes only on success.
    Salvo_ = gravado;
    if (gravado)
        arquivo_ = QFileInfo(caminho).absoluteFilePath();
    else
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroGravacaoArquivo), QMessageBox::Ok, this);
    return gravado;
}

bool TFormJuncao::SalvaComDialogo(const QString &proposto)
{
    const QString caminho = PedeArquivo(this, proposto, arquivo_);
    // An empty path means no file was chosen. Both that and a refused overwrite return false
    // before anything is written, which closeEvent takes as a reason to stay open.
    if (caminho.isEmpty() || !PodeSobrescrever(this, caminho))
        return false;
    return GravaArquivo(caminho);
}

void TFormJuncao::Ativado()
{
    cruz_->X = -1;
    // Readings are shared with their source charts, so marks changed there while this window was
    // inactive are picked up here.
    DesenhaMarcas();
    ChartJuncao->replot(QCustomPlot::rpQueuedReplot);
}

void TFormJuncao::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    // The queued replot waits for the event loop, so a run of resize events does not redraw the
    // chart for each one.
    ChartJuncao->replot(QCustomPlot::rpQueuedReplot);
}

// Asks about unsaved work, then retires the window once. Answering No goes on to close without
// saving; Cancel leaves everything as it was.
void TFormJuncao::closeEvent(QCloseEvent *event)
{
    // Deletion is deferred, so another close can arrive in between; it is accepted without asking
    // again or emitting Fechado twice.
    if (fechado_) {
        event->accept();
        return;
    }
    if (!Salvo_) {
        const int resposta = Mensagem(TipoMensagem::Confirmacao, Texto(T14::DesejaSalvarJuncaoGraficos),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        if (resposta == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        // A save that was cancelled, refused or failed keeps the junction open.
        if (resposta == QMessageBox::Yes && !SalvaComDialogo(QString())) {
            event->ignore();
            return;
        }
    }
    QMdiSubWindow::closeEvent(event);
    // The base class may still refuse the close, and then the window must stay alive and unmarked.
    if (!event->isAccepted())
        return;
    fechado_ = true;
    hide();
    // The object is still inside its own event handler, so it cannot be deleted directly. It
    // therefore still exists while the receivers of Fechado run.
    deleteLater();
    emit Fechado();
}
