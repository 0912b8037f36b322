/*
 * Runs a document's chart window: it draws the readings as curves with axes, alarm lines and text
 * marks, and handles zoom, cursor, mark editing, printing, saving and closing. MostraGrafico
 * builds the chart from the document and sets the full ranges, from which the zoom steps and the
 * zoom history start. The visible time range is shared both ways with the document's FaixaVisivel.
 * When channel 2 is the only active one, Canal1 draws it on the left axis, so curve numbers and
 * channel numbers must be kept apart; CanalDaSerie converts between them.
 */
#include "app/views/UGrafico.h"

#include "app/data/ui/Ajuda.h"
#include "app/documentos/HistoricoDocumento.h"
#include "app/data/Auxiliares.h"
#include "app/data/ui/Mensagem.h"
#include "app/auditoria/MotivoAlteracao.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/data/ui/Sinais.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/ui/CursorEspera.h"
#include "app/views/DialogosArquivo.h"
#include "app/views/EixoTempo.h"
#include "app/views/EixoValor.h"
#include "app/views/base/SerieGrafico.h"
#include "app/views/base/EscalaGrafico.h"
#include "app/views/GraficoTempo.h"
#include "app/views/base/LeituraCursor.h"
#include "app/data/MapaAjuda.h"
#include "app/data/PastaArquivos.h"
#include "app/logger/perfis/Perfil.h"
#include "app/views/MarcaTexto.h"
#include "app/views/MouseZoom.h"
#include "app/data/ArquivoColeta.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"
#include "app/views/UConfigZoom.h"
#include "app/views/UEntradaTexto.h"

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
#include <utility>

namespace {

QString SufixoGrafico()
{
    return Texto(T7::Grafico);
}

// Takes a copy, because NomeArquivoValido changes the text in place.
QString NomeValido(QString nome)
{
    NomeArquivoValido(nome);
    return nome;
}

// Encodes the path in the bytes the system's file functions expect, as the document's writer takes
// a std::string.
std::string CaminhoLocal(const QString &caminho)
{
    return QFile::encodeName(caminho).toStdString();
}

} // namespace

TFormGrafico::TFormGrafico(DocumentoColeta &documento, RegistroDocumentos *documentos, QWidget *parent)
    : JanelaDocumento(parent), documentos_(documentos), documento_(&documento)
{
    connect(documento_, &DocumentoColeta::NomeAlterado, this,
            [this](const QString &nome) { setWindowTitle(nome + SufixoGrafico()); });
    // A mark entered here, or undone and redone from the menu, is drawn again.
    connect(&HistoricoDocumento::De(*documento_), &HistoricoDocumento::Alteracao, this,
            [this](const EventoDocumento &e) {
                if (e.OQue != EventoDocumento::Tipo::Marca)
                    return;
                // The appearance comes first: AtualizaMarcas copies the fonts and colours set here
                // into each mark.
                AplicaAparenciaMarcas();
                AtualizaMarcas();
                ReplotaDepois();
            });
    setAttribute(Qt::WA_DeleteOnClose, false); // freed with deleteLater: never under a wait
    DefineContextoAjuda(this, ContextoAjudaGrafico);
    GraficoTempo grafico = CriaGraficoTempo(this, QStringLiteral("TheChart"));
    QWidget *conteudo = grafico.Conteudo;
    TheChart = grafico.Grafico;
    // The visible range is the document's: the axis writes it and follows it.
    faixa_ = &FaixaVisivel::De(*documento_);
    // The axis and faixa_ write to each other. The connection below sets the axis only when its
    // range differs, so the echo of the axis's own change ends there.
    connect(TheChart->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), faixa_,
            [this](const QCPRange &x) {
                faixa_->Define({x.lower, x.upper});
            });
    connect(faixa_, &FaixaVisivel::Alterada, this, [this] {
        const FaixaTempo &f = faixa_->Faixa();
        if (TheChart->xAxis->range() != QCPRange(f.Inicio, f.Fim)) {
            TheChart->xAxis->setRange(f.Inicio, f.Fim);
            ReplotaDepois();
        }
    });
    eixoTempo_ = grafico.Eixo;
    cruz_ = std::move(grafico.Cruz);
    zoom_ = std::make_unique<ZoomJanela>(
        *TheChart, [this](const EstadoZoom &novo) { DefineZoom(novo); },
        [this](bool) {
            ApresentaCalculo();
            cruz_->X = -2;
            ReplotaDepois();
        });
    // The title gets a new first row and the axes move down to row 1; MostraGrafico finds the
    // title again at element (0, 0).
    TheChart->plotLayout()->insertRow(0);
    TheChart->plotLayout()->addElement(
        0, 0, new QCPTextElement(TheChart, QString(), QFont(QStringLiteral("Liberation Sans"), 14)));
    TheChart->xAxis->setTickLabelRotation(0);

    Series1 = TheChart->addGraph(TheChart->xAxis2, TheChart->yAxis);
    Series1->setName(QStringLiteral("Linha"));
    Series1->setPen(QPen(Qt::white));
    Series1->removeFromLegend();
    // The curves share the time axis but each has its own value axis, left for Canal1 and right
    // for Canal2, so the channels can differ in unit and scale.
    Canal1 = TheChart->addGraph(TheChart->xAxis, TheChart->yAxis);
    Canal2 = TheChart->addGraph(TheChart->xAxis, TheChart->yAxis2);
    // Adaptive sampling draws fewer points where many fall on one pixel column, which keeps long
    // acquisitions quick to draw.
    for (QCPGraph *serie : {Canal1, Canal2})
        serie->setAdaptiveSampling(true);

    auto caixa = [conteudo](const QString &texto, bool marcada) {
        auto *c = new QCheckBox(texto, conteudo);
        c->setChecked(marcada);
        return c;
    };
    ckbGrid = caixa(Texto(T7::Grades), true);
    ckbValorMedio = caixa(Texto(T7::ValorMedio), false);
    ckbAlarmes1 = caixa(Texto(T7::Alarmes), false);
    ckbAlarmes2 = caixa(Texto(T7::Alarmes), false);
    ckbCanal1 = caixa(Texto(T3::Canal1), true);
    ckbCanal2 = caixa(Texto(T3::Canal2), true);
    ckbEscala = caixa(Texto(T7::EscalaUnica), false);
    ckbCursor = caixa(Texto(T7::Cruz), true);
    lblAquisicao = new QLabel(Texto(T7::Aquisicao), conteudo);
    lblData = new QLabel(Texto(T7::Data), conteudo);

    auto *topo = new QHBoxLayout;
    topo->addWidget(ckbGrid);
    topo->addWidget(ckbValorMedio);
    topo->addWidget(ckbAlarmes1);
    topo->addWidget(ckbAlarmes2);
    topo->addStretch();
    auto *pnlGrafico = new QHBoxLayout;
    pnlGrafico->addWidget(lblAquisicao);
    pnlGrafico->addWidget(lblData);
    pnlGrafico->addStretch();
    pnlGrafico->addWidget(ckbCanal1);
    pnlGrafico->addWidget(ckbCanal2);
    pnlGrafico->addWidget(ckbEscala);
    pnlGrafico->addWidget(ckbCursor);
    auto *coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(2, 2, 2, 2);
    coluna->setSpacing(2);
    coluna->addLayout(topo);
    coluna->addWidget(TheChart, 1);
    coluna->addLayout(pnlGrafico);
    setWidget(conteudo);
    resize(820, 419);

    // `clicked` comes from the user only, not from setChecked, so ConfiguraSerie can tick the
    // boxes during a rebuild without setting these handlers off.
    connect(ckbCanal1, &QCheckBox::clicked, this, &TFormGrafico::ckbCanal1Click);
    connect(ckbCanal2, &QCheckBox::clicked, this, &TFormGrafico::ckbCanal2Click);
    connect(ckbGrid, &QCheckBox::clicked, this, &TFormGrafico::ckbGridClick);
    connect(ckbValorMedio, &QCheckBox::clicked, this, [this](bool marcada) {
        CursorEspera espera;
        documento_->ValorMedio(marcada);
        // Everything is rebuilt, so the zoom also goes back to the full range.
        MostraGrafico();
    });
    connect(ckbCursor, &QCheckBox::clicked, this, [this](bool marcada) { cruz_->Visivel = marcada; });
    // Serves the three boxes that change the limits of the value axes. The new value ranges are
    // handed to the zoom history as its initial ones, or returning to the original zoom would
    // bring back the former scale. The time range is left alone.
    auto limites = [this] {
        CursorEspera espera;
        DefineLimitesEixos();
        const EstadoZoom novo = Zoom();
        zoom_->Historico().DefineValoresIniciais(novo.Esquerdo, novo.Direito);
        AtualizaLinhasAlarme();
        ReplotaDepois();
    };
    connect(ckbEscala, &QCheckBox::clicked, this, limites);
    connect(ckbAlarmes1, &QCheckBox::clicked, this, limites);
    connect(ckbAlarmes2, &QCheckBox::clicked, this, limites);
    // These callbacks tie the mouse to the window's own zoom state: what the mouse registers goes
    // into the history that zoom_ keeps, the same one the zoom steps use.
    new MouseZoom(TheChart, {[this] { return Zoom(); }, [this] { cruz_->X = -1; },
                             [this](const EstadoZoom &novo) {
                                 DefineZoom(novo);
                                 cruz_->X = -2;
                                 ReplotaDepois();
                             },
                             [this](const EstadoZoom &antes) { zoom_->Historico().Registra(antes); },
                             [this](const QPoint &inicio, const QPoint &fim) { ZoomArrasto(inicio, fim); },
                             [this](const QPoint &pos) { MoveCursor(pos); }});
    connect(TheChart, &QCustomPlot::mouseDoubleClick, this,
            [this](QMouseEvent *e) { DuploClique(e->pos()); });
    // The marks are fitted only after the layout, when the axis area has its final place in pixels
    // for this drawing.
    connect(TheChart, &QCustomPlot::afterLayout, this, [this] { AjustaMarcasNaArea(*TheChart, marcas_); });
    // The first and last readings under the time axis on two lines when one is wider than the
    // window (documents side by side).
    connect(TheChart, &QCustomPlot::beforeReplot, this, [this] {
        const QFontMetrics metricas(TheChart->xAxis->labelFont());
        // Leaves 8 pixels free: a title 700 pixels wide fits a chart of 708 but not one of 707,
        // where the three blanks between its two parts become a line break.
        const bool cabe = metricas.horizontalAdvance(tituloEixoX_) <= TheChart->width() - 8;
        const QString titulo =
            cabe ? tituloEixoX_ : QString(tituloEixoX_).replace(QStringLiteral("   "), QStringLiteral("\n"));
        // Set before the layout is made, so the bottom margin takes the second line into account
        // in the same drawing.
        if (TheChart->xAxis->label() != titulo)
            TheChart->xAxis->setLabel(titulo);
    });
}

int TFormGrafico::IndiceVetor() const
{
    // -1 when the window was made without a register of documents.
    return documentos_ ? documentos_->Indice(this) : -1;
}

// Hands the readings to the document; drawing waits for MostraGrafico. If the document refuses
// them, erroMontagem_ keeps closeEvent from offering to save and ArquivoSalvo from touching the
// saved state, until MostraGrafico clears it.
void TFormGrafico::InicializaGrafico(const COLETA &coleta)
{
    MapaPontos.clear();
    if (!documento_->Recebe(coleta)) {
        Mensagem(TipoMensagem::Aviso, Texto(T7::ErroMontagemGrafico), QMessageBox::Ok, this);
        erroMontagem_ = true;
    }
}

// Gives a curve, its value axis and its two boxes the name, colour and decimals of one channel.
// `canal` is the document's channel, 1 or 2, and not the curve's number; it indexes CoresCanais
// from 0. The curve is shown and its box ticked again, so a rebuild brings back a curve the user
// had hidden.
void TFormGrafico::ConfiguraSerie(QCPGraph *serie, QCPAxis *eixo, int canal, QCheckBox *caixa,
                                  QCheckBox *alarmes)
{
    const std::string &tag = canal == 1 ? Coleta().TagCanal1 : Coleta().TagCanal2;
    const std::string &unidade = canal == 1 ? Coleta().UnidadeCanal1 : Coleta().UnidadeCanal2;
    const int decimais = canal == 1 ? Coleta().DecimaisCanal1 : Coleta().DecimaisCanal2;
    QString titulo = Cp1252ParaQString(QByteArray::fromStdString(tag));
    if (titulo.isEmpty())
        titulo = Texto(canal == 1 ? T3::Canal1 : T3::Canal2);
    const QColor cor = CoresCanais[canal - 1];
    serie->setPen(QPen(cor));
    serie->setName(titulo);
    serie->setVisible(true);
    caixa->setChecked(true);
    caixa->setVisible(true);
    caixa->setText(titulo + QStringLiteral(": "));
    QPalette paleta = caixa->palette();
    paleta.setColor(QPalette::WindowText, cor);
    caixa->setPalette(paleta);
    alarmes->setText(Texto(T7::Alarmes) + titulo);
    alarmes->setPalette(paleta);
    eixo->setLabel(titulo + QLatin1Char(' ') + Cp1252ParaQString(QByteArray::fromStdString(unidade)));
    DefineDecimaisEixo(eixo, decimais);
    eixo->setVisible(true);
    eixo->setTickLabels(true);
}

// Fills a curve with the points of one channel. Just the call with `primeira` sets the point map
// and the time axis labels, which both curves then share.
void TFormGrafico::MontaSerie(QCPGraph *serie, int canal, bool primeira)
{
    const ListaLeituras &leituras = documento_->Leituras();
    SerieGrafico montada = MontaSerieGrafico(Coleta(), leituras, canal);
    QVector<QCPGraphData> pontos;
    pontos.reserve(int(montada.X.size()));
    for (size_t k = 0; k < montada.X.size(); ++k)
        pontos.push_back({montada.X[k], montada.Y[k]});
    // `true` promises points already in time order and spares a sort, so MontaSerieGrafico must
    // deliver them in that order.
    serie->data()->set(pontos, true);
    // A lone reading has no line to draw: it shows as a dot.
    serie->setScatterStyle(leituras.size() == 1 ? QCPScatterStyle(QCPScatterStyle::ssDisc, 7)
                                                : QCPScatterStyle());
    // X is moved out here, so this must stay after the loop that copies it into the curve's
    // points.
    if (primeira) {
        // The first reading's label is the long form; the ticker labels by reading index.
        MapaPontos = std::move(montada.MapaPontos);
        eixoTempo_->DefinePontos(std::move(montada.X), std::move(montada.IndicesRotulos),
                                 LarguraRotuloTempo(Coleta().UltimaAquisicao, Coleta().PrimeiraAquisicao),
                                 true);
    }
    // With readings, this assignment starts the title afresh, so the second curve's call does not
    // add to the first one's. The three blanks added below mark the place where a narrow chart
    // breaks the line.
    if (!leituras.empty())
        tituloEixoX_ = Texto(T7::PrimeiraAquisicao) + TextoDataHora(leituras.front().DataHora);
    tituloEixoX_ +=
        QStringLiteral("   ") + Texto(T7::UltimaAquisicao) + TextoDataHora(Coleta().UltimaAquisicao);
}

// Builds the whole chart from the document. The order matters: the curves and boxes come first,
// then the axis limits, which read the boxes, then the zoom steps and history, which read the
// axes, and the marks last.
void TFormGrafico::MostraGrafico()
{
    CursorEspera espera;
    erroMontagem_ = false;

    const Perfil *perfil = PerfilDoCodigo(Coleta().Modelo);
    ckbValorMedio->setVisible(perfil && perfil->valorMedio);
    ckbAlarmes1->setVisible(false);
    ckbAlarmes2->setVisible(false);
    const bool alarmes1 = Coleta().AlarmeInferior1 || Coleta().AlarmeSuperior1;
    const bool alarmes2 = Coleta().AlarmeInferior2 || Coleta().AlarmeSuperior2;
    // CanaisAtivos reads as 1 for channel 1, 2 for channel 2 and 3 for both. One scale for both
    // channels can be chosen only with 3.
    if (Coleta().CanaisAtivos == 3) {
        ckbEscala->setEnabled(true);
        ckbAlarmes1->setVisible(alarmes1);
        ckbAlarmes2->setVisible(alarmes2);
    } else {
        ckbEscala->setEnabled(false);
        if (Coleta().CanaisAtivos == 2)
            ckbAlarmes2->setVisible(alarmes2);
        else
            ckbAlarmes1->setVisible(alarmes1);
    }

    documento_->OrdenaMinMax();

    // The top axis carries no tick labels; its label shows the formula's tag, result and unit. The
    // result is padded on the left to 8 characters, so "12.5" gets four blanks in front.
    if (Coleta().NumeroCanaisFormula == 1) {
        TheChart->xAxis2->setVisible(true);
        TheChart->xAxis2->setTickLabels(false);
        TheChart->xAxis2->setLabel(
            Cp1252ParaQString(QByteArray::fromStdString(Coleta().TagFormula1)) + QStringLiteral(": ")
            + FormataValor(Coleta().ResultadoFormula1, Coleta().DecimaisFormula1).rightJustified(8)
            + QLatin1Char(' ') + Cp1252ParaQString(QByteArray::fromStdString(Coleta().UnidadeFormula1)));
    }
    MostraResultadoFormula();

    // removeGraph also deletes the curve, so the pointer must be cleared at once: the other
    // methods test Canal2 before they use it.
    if (Coleta().NumeroCanais == 1 && Canal2) {
        TheChart->removeGraph(Canal2);
        Canal2 = nullptr;
    }

    tituloEixoX_.clear();
    ckbCanal1->setVisible(false);
    ckbCanal2->setVisible(false);
    // With channel 2 alone, the left curve and axis take that channel's name, colour, values and
    // box.
    if (Coleta().CanaisAtivos == 2) {
        ConfiguraSerie(Canal1, TheChart->yAxis, 2, ckbCanal2, ckbAlarmes2);
        MontaSerie(Canal1, 2, true);
    } else {
        ConfiguraSerie(Canal1, TheChart->yAxis, 1, ckbCanal1, ckbAlarmes1);
        MontaSerie(Canal1, 1, true);
    }
    if (Canal2) {
        ConfiguraSerie(Canal2, TheChart->yAxis2, 2, ckbCanal2, ckbAlarmes2);
        MontaSerie(Canal2, 2, false);
    } else {
        TheChart->yAxis2->setLabel(QString());
        TheChart->yAxis2->setTickLabels(false);
    }
    TheChart->xAxis->setLabel(tituloEixoX_);

    cruz_->X = -1;
    cruz_->Visivel = ckbCursor->isChecked();
    if (auto *titulo = qobject_cast<QCPTextElement *>(TheChart->plotLayout()->element(0, 0)))
        titulo->setText(Cp1252ParaQString(QByteArray::fromStdString(Coleta().Titulo)));

    // Time axis over the readings; value axes by the rules below.
    if (Coleta().Leituras && !Coleta().Leituras->empty()) {
        double inicio = Coleta().Leituras->front().DataHora, fim = Coleta().Leituras->back().DataHora;
        // A single reading would give a range of no width, so it is widened by one interval to
        // each side, at least one second. With an interval of 60 seconds the axis spans 120
        // seconds around the reading. Instants count in days, hence the 86400; `fim` is computed
        // before `inicio` moves.
        if (fim <= inicio)
            fim = inicio + std::max(Coleta().Intervalo, 1.0) / 86400.0,
            inicio -= std::max(Coleta().Intervalo, 1.0) / 86400.0;
        TheChart->xAxis->setRange(inicio, fim);
    }
    DefineLimitesEixos();
    AtualizaLinhasAlarme();

    EixoXMinimoInicial = TheChart->xAxis->range().lower;
    EixoXMaximoInicial = TheChart->xAxis->range().upper;
    // A step is a twentieth of the full range: ten hours of readings are zoomed in steps of 30
    // minutes.
    PassoZoomX = std::fabs(EixoXMaximoInicial - EixoXMinimoInicial) / 20.0;
    PassoZoomEsquerdo = std::fabs(TheChart->yAxis->range().size()) / 20.0;
    PassoZoomDireito = std::fabs(TheChart->yAxis2->range().size()) / 20.0;
    // Must follow the setting of all three axes, as the history starts from the ranges they hold
    // now.
    zoom_->Historico().Inicia(Zoom());
    AplicaAparenciaMarcas();
    AtualizaMarcas();
    TheChart->setVisible(true);
    // Drawn here and not queued, so the wait cursor also covers the drawing.
    TheChart->replot();
}

namespace {

// Collects one channel's extremes, decimals and alarms for CalculaLimitesEixos. The values are
// given by position and must keep the order of the fields in LimitesCanal: the two alarm flags,
// low before high, then the two alarm values in the same order.
LimitesCanal LimitesDe(const COLETA &c, int canal, bool alarmesVisiveis)
{
    LimitesCanal l;
    const ExtremosCanal e = ExtremosMostrados(c, canal);
    if (canal == 1) {
        l = {e.Minimo,
             e.Maximo,
             c.DecimaisCanal1,
             bool(c.AlarmeInferior1),
             bool(c.AlarmeSuperior1),
             c.ValorAlarmeInferior1,
             c.ValorAlarmeSuperior1,
             alarmesVisiveis};
    } else {
        l = {e.Minimo,
             e.Maximo,
             c.DecimaisCanal2,
             bool(c.AlarmeInferior2),
             bool(c.AlarmeSuperior2),
             c.ValorAlarmeInferior2,
             c.ValorAlarmeSuperior2,
             alarmesVisiveis};
    }
    return l;
}

void AplicaFaixa(QCPAxis *eixo, const FaixaEixo &faixa)
{
    eixo->setRange(faixa.Minimo, faixa.Maximo);
    // The ticker takes the count as a wish and picks round steps that come near it.
    eixo->ticker()->setTickCount(MarcasDesejadas(faixa));
}

} // namespace

// Finds the range that holds both channels and takes the decimals of the one with the higher
// maximum. Channels spanning 2 to 8 and 5 to 30 give 2 to 30 with the decimals of channel 2; on
// equal maxima those of channel 1 stay.
void TFormGrafico::DefineMaxMin()
{
    const ExtremosCanal canal1 = ExtremosMostrados(Coleta(), 1);
    const ExtremosCanal canal2 = ExtremosMostrados(Coleta(), 2);
    MinimoComum = canal1.Minimo;
    MaximoComum = canal1.Maximo;
    DecimaisComum = Coleta().DecimaisCanal1;
    if (canal1.Minimo > canal2.Minimo)
        MinimoComum = canal2.Minimo;
    if (canal1.Maximo < canal2.Maximo) {
        MaximoComum = canal2.Maximo;
        DecimaisComum = Coleta().DecimaisCanal2;
    }
}

// Sets the value axes from the extremes, the alarms whose box is ticked and the choice of one
// scale. Undefined limits leave both axes as they are, and a side without a range of its own keeps
// the one it has. It does not draw: the callers do that, after they have also renewed the alarm
// lines.
void TFormGrafico::DefineLimitesEixos()
{
    if (Coleta().CanaisAtivos == 3 && ckbEscala->isChecked())
        DefineMaxMin();
    const LimitesEixos limites =
        CalculaLimitesEixos(Coleta().CanaisAtivos, LimitesDe(Coleta(), 1, ckbAlarmes1->isChecked()),
                            LimitesDe(Coleta(), 2, ckbAlarmes2->isChecked()), ckbEscala->isChecked());
    if (!limites.Definidos)
        return;
    if (limites.Rejeitados) {
        // Automatic scaling of both value axes, as the chart does when it refuses limits.
        TheChart->yAxis->rescale();
        TheChart->yAxis2->rescale();
        return;
    }
    if (limites.Esquerdo)
        AplicaFaixa(TheChart->yAxis, *limites.Esquerdo);
    if (limites.Direito)
        AplicaFaixa(TheChart->yAxis2, *limites.Direito);
}

// Draws the lines anew for each channel whose alarm box is ticked. removeItem deletes the old
// lines, so the list is emptied before it takes new ones. A line copies its curve's colour, which
// ConfiguraSerie must have set by then.
void TFormGrafico::AtualizaLinhasAlarme()
{
    for (QCPItemStraightLine *linha : linhasAlarme_)
        TheChart->removeItem(linha);
    linhasAlarme_.clear();
    auto linha = [this](QCPGraph *serie, double valor) {
        auto *item = new QCPItemStraightLine(TheChart);
        item->setClipToAxisRect(true);
        item->setPen(QPen(serie->pen().color(), 1, Qt::DashDotLine));
        // Tied to the curve's own value axis, or an alarm of the right-hand channel would be
        // placed on the left scale.
        for (QCPItemPosition *p : {item->point1, item->point2})
            p->setAxes(TheChart->xAxis, serie->valueAxis());
        // A straight line runs on beyond its two points, so the times 0 and 1 only give it a
        // direction; with equal values it crosses the chart level at whatever time range is shown.
        item->point1->setCoords(0, valor);
        item->point2->setCoords(1, valor);
        linhasAlarme_.push_back(item);
    };
    auto canal = [&](QCPGraph *serie, int n, QCheckBox *caixa) {
        if (!serie || !caixa->isChecked())
            return;
        if (n == 1 ? Coleta().AlarmeInferior1 : Coleta().AlarmeInferior2)
            linha(serie, n == 1 ? Coleta().ValorAlarmeInferior1 : Coleta().ValorAlarmeInferior2);
        if (n == 1 ? Coleta().AlarmeSuperior1 : Coleta().AlarmeSuperior2)
            linha(serie, n == 1 ? Coleta().ValorAlarmeSuperior1 : Coleta().ValorAlarmeSuperior2);
    };
    if (Coleta().CanaisAtivos == 2) {
        canal(Canal1, 2, ckbAlarmes2);
    } else {
        canal(Canal1, 1, ckbAlarmes1);
        if (Coleta().CanaisAtivos == 3)
            canal(Canal2, 2, ckbAlarmes2);
    }
}

int TFormGrafico::PontosSerie1() const
{
    return Canal1 ? Canal1->dataCount() : 0;
}

void TFormGrafico::ReplotaDepois()
{
    // A queued drawing waits for the event loop, and requests made until then become one, so
    // several handlers in a row cost a single drawing.
    TheChart->replot(QCustomPlot::rpQueuedReplot);
}

void TFormGrafico::ckbCanal1Click()
{
    // With channel 2 alone this curve shows that channel, and the hidden box of channel 1 must not
    // switch it off.
    Canal1->setVisible(ckbCanal1->isChecked() || Coleta().CanaisAtivos == 2);
    // Back to the bare name, without the value MoveCursor had put after it.
    ckbCanal1->setText(Canal1->name() + QStringLiteral(": "));
    ReplotaDepois();
}

void TFormGrafico::ckbCanal2Click()
{
    if (Coleta().CanaisAtivos == 3 && Canal2) {
        Canal2->setVisible(ckbCanal2->isChecked());
        ckbCanal2->setText(Canal2->name() + QStringLiteral(": "));
    }
    ReplotaDepois();
}

void TFormGrafico::ckbGridClick()
{
    // The box governs the level lines of the two value axes; the grid of the time axis is not
    // touched.
    TheChart->yAxis->grid()->setVisible(ckbGrid->isChecked());
    TheChart->yAxis2->grid()->setVisible(ckbGrid->isChecked());
    ReplotaDepois();
}

void TFormGrafico::ArquivoSalvo(bool salvo)
{
    if (!erroMontagem_)
        documento_->DefineSalvo(salvo);
}

QString TFormGrafico::NomeDocumento() const
{
    return documento_->Nome();
}

void TFormGrafico::DefineNome(const QString &nome)
{
    documento_->DefineNome(nome);
    setWindowTitle(nome + SufixoGrafico());
}

bool TFormGrafico::GravaArquivo(const QString &caminho)
{
    // Not saved without the reason the settings may ask for; the document stays as it was.
    const auto motivo = AntesDeAlterar(Texto(T42::Salvar).arg(QFileInfo(caminho).fileName()));
    if (!motivo)
        return false;
    CursorEspera espera;
    const bool gravado = documento_->Grava(CaminhoLocal(caminho));
    if (gravado) {
        // Kept as an absolute path, so it still leads to the file if the working folder changes.
        documento_->DefineArquivo(QFileInfo(caminho).absoluteFilePath());
    } else {
        // Qt keeps override cursors on a stack. One is taken off to show the normal pointer over
        // the message and one is put back, so the count is right when `espera` ends.
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroGravacaoArquivo), QMessageBox::Ok, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // The archive follows every save. The saved file stands whatever happens there; an archive
    // out of reach is told once per run, not at every save.
    if (gravado)
        AposGravar(caminho, documento_->Coleta(), [this](const QString &erro) {
            QApplication::restoreOverrideCursor();
            Mensagem(TipoMensagem::Aviso,
                     erro + QStringLiteral("\n\n") + Texto(T21::ArquivoFoiGravadoPrograma), QMessageBox::Ok,
                     this);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        });
    return gravado;
}

// Proposes a name in the folder where the dialog opens. The files of the other open charts are
// passed as names in use, while this document's own file is not among them.
QString TFormGrafico::NomeProposto(const QString &nome) const
{
    QStringList outros;
    if (documentos_)
        for (const TFormGrafico *grafico : documentos_->Graficos())
            if (grafico != this)
                outros << grafico->Documento()->Arquivo();
    return NomeLivre(PastaInicialDialogo(documento_->Arquivo()), nome, QStringLiteral("mrl"), outros);
}

bool TFormGrafico::SalvaComDialogo()
{
    QString proposto = NomeDocumento();
    // Cut at the first dot, not the last: "forno.2.mrl" is proposed from "forno".
    const int ponto = proposto.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        proposto.truncate(ponto);
    proposto = NomeProposto(NomeValido(proposto));
    const QString caminho = EscolheArquivoSalvar(this, Texto(T14::TituloSalvarArquivo), Texto(T14::FiltroMrl),
                                                 proposto, QStringLiteral("mrl"), documento_->Arquivo());
    if (caminho.isEmpty())
        return false;
    // Replacing a file asks first, as closing does.
    if (!PodeSobrescrever(this, caminho))
        return false;
    const bool gravado = GravaArquivo(caminho);
    DefineNome(QFileInfo(caminho).fileName());
    return gravado;
}

void TFormGrafico::CopyToClipboard()
{
    CursorEspera espera;
    QApplication::clipboard()->setPixmap(TheChart->toPixmap());
}

EstadoZoom TFormGrafico::Zoom() const
{
    return LeZoom(*TheChart);
}

void TFormGrafico::DefineZoom(const EstadoZoom &e)
{
    AplicaZoom(*TheChart, e);
}

void TFormGrafico::ZoomIn()
{
    zoom_->Passo(true, Passos(), Coleta().CanaisAtivos);
}

void TFormGrafico::ZoomOut()
{
    zoom_->Passo(false, Passos(), Coleta().CanaisAtivos);
}

void TFormGrafico::UndoZoom()
{
    zoom_->Original();
}

void TFormGrafico::Imprime(ImpressaoDocumentos &impressao)
{
    showMaximized();
    CabecalhoPaginaGrafico cabecalho;
    cabecalho.Titulo = windowTitle();
    // A pointer to the document's data and not a copy, so the document must live until the page is
    // done.
    cabecalho.Coleta = &Coleta();
    cabecalho.Periodo = tituloEixoX_;
    // A document without a file yet is identified by its name.
    cabecalho.Arquivo = documento_->Arquivo().isEmpty() ? NomeDocumento() : documento_->Arquivo();
    impressao.PaginaGrafico(this, cabecalho, [this](QCPPainter &pintor, const QRect &area) {
        return DesenhaGraficoEm(pintor, area);
    });
}

bool TFormGrafico::DesenhaImpressao(QPrinter &impressora)
{
    QCPPainter pintor;
    if (!pintor.begin(&impressora))
        return false;
    // Vector mode keeps lines and texts sharp at the printer's resolution. The second call adds
    // its mode to the first; without caching, texts are not drawn by way of pixmaps.
    pintor.setMode(QCPPainter::pmVectorized);
    pintor.setMode(QCPPainter::pmNoCaching);
    // The whole printable area, whatever the chart's proportions on screen.
    const bool ok = DesenhaGraficoEm(pintor, QRect(0, 0, impressora.width(), impressora.height()));
    // end() stands first so that it is called whatever `ok` holds; its own failure also counts as
    // a failed print.
    return pintor.end() && ok;
}

bool TFormGrafico::DesenhaGraficoEm(QCPPainter &pintor, const QRect &area)
{
    CursorEspera espera;
    // The second channel is told apart on a black-and-white page by its dashes.
    const bool tracejada = Canal2 && Coleta().CanaisAtivos == 3;
    // The dashes are set on the very curve the screen shows, so its pen is kept here and given
    // back after the drawing.
    const QPen canetaTela = tracejada ? Canal2->pen() : QPen();
    if (tracejada) {
        QPen caneta = canetaTela;
        caneta.setStyle(Qt::DashLine);
        Canal2->setPen(caneta);
    }
    // DesenhaPagina receives only a width and a height, so the origin moves to the corner of the
    // area: with an area at (50, 200), the page's point (0, 0) falls there. restore() gives the
    // caller its origin back.
    pintor.save();
    pintor.translate(area.topLeft());
    DesenhaPagina(*TheChart, pintor, area.width(), area.height());
    pintor.restore();
    if (tracejada) {
        Canal2->setPen(canetaTela);
        ReplotaDepois();
    }
    return true;
}

void TFormGrafico::AplicaPassoZoom(PassoZoomDocumento passo)
{
    zoom_->Comando(passo, Passos(), Coleta().CanaisAtivos);
}

void TFormGrafico::ZoomArrasto(const QPoint &inicio, const QPoint &fim)
{
    zoom_->Arrasto(inicio, fim);
}

// Opens the range dialog on the current view and turns the ranges typed into a zoom.
// DecideFaixaZoom compares them with the view and may find nothing to do; its decision becomes a
// rectangle of the current view, which ZoomRetangulo turns into the new state. Each early return
// leaves the chart as it was.
void TFormGrafico::ConfigFaixaZoom()
{
    const EstadoZoom antes = Zoom();
    const bool dois = Coleta().CanaisAtivos == 3;
    std::vector<double> instantes;
    instantes.reserve(documento_->Leituras().size());
    for (const Nodo_leitura &l : documento_->Leituras())
        instantes.push_back(l.DataHora);
    TFrmFaixaZoom dialogo(ckbEscala->isChecked(),
                          ValoresIniciaisZoom(Coleta().DecimaisCanal1, Coleta().DecimaisCanal2,
                                              Coleta().NumeroCanais, antes.X.Min, antes.X.Max,
                                              antes.Esquerdo.Min, antes.Esquerdo.Max,
                                              dois ? antes.Direito.Min : 0, dois ? antes.Direito.Max : 0),
                          RegrasFaixaZoom(std::move(instantes), antes.X), this);
    // exec() would fill the fields through the show event; here the dialog is not shown, so they
    // are filled by hand.
    if (Respostas().FaixaZoom) {
        dialogo.MostraValores();
        Respostas().FaixaZoom(dialogo);
    } else {
        dialogo.exec();
    }
    if (!dialogo.Resultado())
        return;
    const ValoresFaixaZoom &v = *dialogo.Resultado();
    EstadoZoom referencia = antes;
    // The dialog was given zeros for the right axis, so the reference needs the same zeros, or an
    // axis nobody touched would look changed.
    if (!dois)
        referencia.Direito = {0, 0};
    // Each end is the sum of its day and its part of a day: 45000 and 0.25 give 45000.25, six
    // hours into that day.
    const PedidoFaixaZoom pedido{{v.DataInicialZoom + v.HoraInicialZoom, v.DataFinalZoom + v.HoraFinalZoom},
                                 {v.MinimoZoom1, v.MaximoZoom1},
                                 {v.MinimoZoom2, v.MaximoZoom2}};
    const auto decisao = DecideFaixaZoom(referencia, pedido, Coleta().DecimaisCanal1, Coleta().DecimaisCanal2,
                                         Coleta().CanaisAtivos);
    if (!decisao)
        return;
    if (const auto novo = ZoomRetangulo(
            antes, RetanguloDeValores(antes, decisao->Tempo, decisao->Valores, decisao->PeloDireito)))
        zoom_->Muda(*novo);
}

// Shows the reading under the pointer. The channel boxes serve as the read-out, with the curve's
// name followed by the value, or the name alone where there is no reading.
void TFormGrafico::MoveCursor(const QPoint &pos)
{
    if (!cruz_->Move(pos))
        return;
    const QRect area = TheChart->axisRect()->rect();

    const bool serie1 = Canal1 && Canal1->visible();
    const bool serie2 = Canal2 && Canal2->visible() && Coleta().CanaisAtivos == 3;
    if (!serie1 && !serie2)
        return;
    const double t = TempoDoPixel(*TheChart->xAxis, pos.x());
    // The last argument tells when the pointer is at the right edge of the axis area, counted from
    // one pixel before it.
    const LeituraCursor l =
        LeituraSobCursor(documento_->Leituras(), Coleta().Intervalo, t, pos.x() >= area.right() - 1);
    auto legenda = [&](QCheckBox *caixa, QCPGraph *serie, double valor, int decimais) {
        QString texto = serie->name() + QStringLiteral(": ");
        if (l.Valida)
            texto += FormataValor(valor, decimais);
        caixa->setText(texto);
    };
    if (l.Valida) {
        lblData->setText(Texto(T7::Data) + TextoDataHora(l.Instante));
        lblAquisicao->setText(QLatin1Char(' ') + Texto(T7::Aquisicao) + QString::number(l.Numero));
    } else {
        lblData->setText(Texto(T7::Data));
        lblAquisicao->setText(QLatin1Char(' ') + Texto(T7::Aquisicao));
    }
    // Without a valid reading, l.Indice must not be used on the list; `n` then refers to an empty
    // reading, whose values the legends leave out.
    const Nodo_leitura vazio;
    const Nodo_leitura &n = l.Valida ? documento_->Leituras()[l.Indice] : vazio;
    switch (Coleta().CanaisAtivos) {
    case 1:
        if (serie1)
            legenda(ckbCanal1, Canal1, n.ValorCanal1, Coleta().DecimaisCanal1);
        break;
    // The curve is Canal1, but the value, decimals and box are those of channel 2.
    case 2:
        if (serie1)
            legenda(ckbCanal2, Canal1, n.ValorCanal2, Coleta().DecimaisCanal2);
        break;
    case 3:
        if (serie1)
            legenda(ckbCanal1, Canal1, n.ValorCanal1, Coleta().DecimaisCanal1);
        if (serie2)
            legenda(ckbCanal2, Canal2, n.ValorCanal2, Coleta().DecimaisCanal2);
        break;
    default:
        break;
    }
}

// Curve 1 shows channel 1 unless channel 2 is the only active one; curve 2 shows channel 2. So
// curve 1 gives 2 when CanaisAtivos is 2, and 1 when it is 1 or 3.
int TFormGrafico::CanalDaSerie(int serie) const
{
    return serie == 1 && Coleta().CanaisAtivos != 2 ? 1 : 2;
}

// Works out the font and colours of both channels' marks. The stored background counts only
// together with a stored font; a channel without one takes font, text colour and background from
// the defaults.
void TFormGrafico::AplicaAparenciaMarcas()
{
    const MarcasCanal padrao = MarcasPadrao();
    auto aplica = [&](const std::shared_ptr<const FonteMarcas> &f, int32_t fundo, QFont &fonte,
                      QColor &corFonte, QColor &corFundo) {
        const FonteMarcas &usada = f ? *f : padrao.Fonte;
        fonte = FonteDeMarcas(usada);
        corFonte = CorDeNumeroWindows(usada.Cor);
        // The background is stored as a signed number, and a system colour has its top bit set, so
        // it is read as unsigned: -2147483643 becomes 0x80000005.
        corFundo = CorDeNumeroWindows(f ? uint32_t(fundo) : padrao.CorFundo);
    };
    aplica(Coleta().FonteMarcas1, Coleta().CorFundoMarcas1, FonteMarcaCanal1, CorFonteMarca1,
           CorFundoMarcaCanal1);
    aplica(Coleta().FonteMarcas2, Coleta().CorFundoMarcas2, FonteMarcaCanal2, CorFonteMarca2,
           CorFundoMarcaCanal2);
}

// Removes the marks and makes one text item for each reading that has a mark text. An item carries
// the index of its reading and its channel as properties, by which DuploClique knows what to edit.
// An index holds only for the present list of readings, so the marks must be made again when that
// list changes.
void TFormGrafico::AtualizaMarcas()
{
    for (QCPItemText *item : marcas_)
        TheChart->removeItem(item);
    marcas_.clear();
    const ListaLeituras &leituras = documento_->Leituras();
    auto desenha = [&](QCPGraph *serie, int canal) {
        if (!serie)
            return;
        const QFont fonte = canal == 1 ? FonteMarcaCanal1 : FonteMarcaCanal2;
        const QColor corFonte = canal == 1 ? CorFonteMarca1 : CorFonteMarca2;
        const QColor fundo = canal == 1 ? CorFundoMarcaCanal1 : CorFundoMarcaCanal2;
        for (size_t i = 0; i < leituras.size(); ++i) {
            const std::string &texto = leituras[i].TextoMarca(canal);
            if (texto.empty())
                continue;
            // The chart owns the item from here on; marcas_ holds plain pointers, which removeItem
            // leaves dangling, hence the clearing above.
            auto *item = new QCPItemText(TheChart);
            item->setLayer(QStringLiteral("marcas"));
            // Tied to the value axis of its curve, so a mark moves with its point on either scale.
            item->position->setAxes(TheChart->xAxis, serie->valueAxis());
            PosicionaMarca(item, leituras[i].DataHora,
                           canal == 1 ? leituras[i].ValorCanal1 : leituras[i].ValorCanal2);
            item->setText(TextoCampo(texto) + QStringLiteral("  "));
            item->setFont(fonte);
            item->setColor(corFonte);
            item->setBrush(QBrush(fundo));
            item->setPen(Qt::NoPen);
            item->setPadding(QMargins(2, 1, 2, 1));
            item->setProperty("leitura", qulonglong(i));
            item->setProperty("canal", canal);
            marcas_.push_back(item);
        }
    };
    desenha(Canal1, CanalDaSerie(1));
    if (Canal2 && Coleta().CanaisAtivos == 3)
        desenha(Canal2, 2);
}

// Finds the curve's point nearest to a place on screen, or -1 when none lies within 6 pixels. It
// looks up the pointer's time by binary search and checks about 50 points to each side, so a long
// acquisition costs little more than a short one. Distances are taken in pixels, because time and
// value have no common unit.
int TFormGrafico::PontoProximo(QCPGraph *serie, const QPoint &pos) const
{
    if (!serie || serie->dataCount() == 0)
        return -1;
    constexpr double Tolerancia = 6.0;
    const double chave = TheChart->xAxis->pixelToCoord(pos.x());
    auto meio = serie->data()->findBegin(chave, false);
    const auto inicio = serie->data()->constBegin(), fim = serie->data()->constEnd();
    int melhor = -1;
    double menor = Tolerancia * Tolerancia;
    // Near the start fewer than 50 points come before, and going further back would leave the
    // data: from point 20 the search begins at point 0.
    for (auto it = meio - std::min<qsizetype>(meio - inicio, 50); it != fim && it - meio < 50; ++it) {
        const double dx = TheChart->xAxis->coordToPixel(it->key) - pos.x();
        const double dy = serie->valueAxis()->coordToPixel(it->value) - pos.y();
        // Squares are compared, without a root: 4 and 4 pixels away give 32, within the limit of
        // 36, while 5 and 4 give 41. Of two points equally near, the later one is taken.
        if (dx * dx + dy * dy <= menor) {
            menor = dx * dx + dy * dy;
            melhor = int(it - inicio);
        }
    }
    return melhor;
}

// Edits the mark under the pointer, if there is one; otherwise the mark, perhaps still empty, of
// the reading at that time, provided a visible curve is near.
void TFormGrafico::DuploClique(const QPoint &pos)
{
    for (QCPItemText *item : marcas_) {
        const QRectF caixa(item->topLeft->pixelPosition(), item->bottomRight->pixelPosition());
        if (caixa.normalized().contains(pos)) {
            const int canal = item->property("canal").toInt();
            const size_t leitura = size_t(item->property("leitura").toULongLong());
            // The item knows its channel while EditaMarcaLeitura takes a curve. With channel 2
            // alone, the item's 2 equals CanalDaSerie(1), so curve 1 is passed.
            EditaMarcaLeitura(canal == CanalDaSerie(1) ? 1 : 2, leitura);
            cruz_->X = -1;
            // The loop must end here: a mark changed by the edit makes AtualizaMarcas delete the
            // items and empty marcas_.
            return;
        }
    }
    // The mark goes on the reading the read-out shows for this place, on the series whose line
    // is under the pointer.
    const QRect area = TheChart->axisRect()->rect();
    const LeituraCursor l =
        LeituraSobCursor(documento_->Leituras(), Coleta().Intervalo, TempoDoPixel(*TheChart->xAxis, pos.x()),
                         pos.x() >= area.right() - 1);
    if (!l.Valida)
        return;
    const Nodo_leitura &n = documento_->Leituras()[l.Indice];
    constexpr double Tolerancia = 6.0;
    // Curve 1 is tried first and is taken when both curves are under the pointer.
    for (int serie : {1, 2}) {
        QCPGraph *g = serie == 1 ? Canal1 : (Coleta().CanaisAtivos == 3 ? Canal2 : nullptr);
        if (!g || !g->visible())
            continue;
        const double valor = CanalDaSerie(serie) == 1 ? n.ValorCanal1 : n.ValorCanal2;
        // The second test serves points drawn far apart: a click level with the reading's value
        // counts even when no point is within 6 pixels.
        if (PontoProximo(g, pos) >= 0
            || std::fabs(g->valueAxis()->coordToPixel(valor) - pos.y()) <= Tolerancia) {
            EditaMarcaLeitura(serie, l.Indice);
            return;
        }
    }
}

// `ponto` counts the points of the drawn curve; MapaPonto turns it into the index of a reading,
// and a negative result ends the edit.
bool TFormGrafico::EditaMarca(int serie, int ponto)
{
    const int r = MapaPonto(ponto);
    return r >= 0 && EditaMarcaLeitura(serie, size_t(r));
}

// Returns false only when the curve or the reading does not exist. A cancelled dialog or a reason
// not given returns true and changes nothing.
bool TFormGrafico::EditaMarcaLeitura(int serie, size_t r)
{
    QCPGraph *g = serie == 1 ? Canal1 : (Coleta().CanaisAtivos == 3 ? Canal2 : nullptr);
    if (!g || r >= documento_->Leituras().size())
        return false;
    const int canal = CanalDaSerie(serie);
    const Nodo_leitura &n = documento_->Leituras()[size_t(r)];
    const double valor = canal == 1 ? n.ValorCanal1 : n.ValorCanal2;
    const int decimais = canal == 1 ? Coleta().DecimaisCanal1 : Coleta().DecimaisCanal2;
    TfrmEntradaTexto dialogo(this);
    dialogo.PreencheMarca(Texto(T7::Data) + TextoDataHora(n.DataHora),
                          g->name() + QStringLiteral(": ") + FormataValor(valor, decimais),
                          CorFundoMarcaCanal(canal), FonteMarcaCanal(canal),
                          canal == 1 ? CorFonteMarca1 : CorFonteMarca2, TextoCampo(n.TextoMarca(canal)));
    if (!dialogo.Executa())
        return true;
    const auto motivo = AntesDeAlterar(Texto(T42::MarcaTextoLeitura));
    if (!motivo)
        return true;
    // The chart follows the command through the document's history (MarcasMudaram).
    HistoricoDocumento::De(*documento_)
        .DefineMarca(size_t(r), canal, TextoMarcaParaGravar(dialogo.Texto()),
                     MarcasDeFonte(dialogo.Fonte(), dialogo.CorFonte()),
                     int32_t(NumeroWindowsDeCor(dialogo.CorFundo())));
    return true;
}

void TFormGrafico::Ativado()
{
    cruz_->X = -1;
    ReplotaDepois();
}

void TFormGrafico::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    ReplotaDepois();
}

// Offers to save a changed document, then hides the window, has it deleted and announces the
// closing. Cancel, or a save that does not go through, ignores the event and leaves the window
// open.
void TFormGrafico::closeEvent(QCloseEvent *event)
{
    if (fechado_) {
        event->accept();
        return;
    }
    if (!erroMontagem_ && !Salvo()) {
        const QString nome = NomeValido(NomeDocumento());
        const int resposta = Mensagem(TipoMensagem::Confirmacao,
                                      Texto(T14::DesejaSalvarGrafico) + nome + QStringLiteral("\" ?"),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        if (resposta == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        if (resposta == QMessageBox::Yes) {
            // A save that was cancelled, refused or failed keeps the document open.
            const QString caminho =
                EscolheArquivoSalvar(this, Texto(T14::TituloSalvarArquivo), Texto(T14::FiltroMrl),
                                     NomeProposto(nome), QStringLiteral("mrl"), documento_->Arquivo());
            // The order counts, as each test runs only if those before it passed: the file is
            // written only after a path was chosen and replacing was agreed to.
            if (caminho.isEmpty() || !PodeSobrescrever(this, caminho) || !GravaArquivo(caminho)) {
                event->ignore();
                return;
            }
        }
    }
    QMdiSubWindow::closeEvent(event);
    // The base class has its own say; if it refuses, the window stays and nothing is announced.
    if (!event->isAccepted())
        return;
    fechado_ = true; // a second close request finds nothing left to do
    hide();
    // The deletion waits for the event loop, so the window still exists while the receivers of
    // Fechado run and this handler returns.
    deleteLater();
    emit Fechado();
}
