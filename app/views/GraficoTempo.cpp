/*
 * Builds the plot of a document window, reads and sets its view, and paints it as a page.
 * CriaGraficoTempo makes the panel, the layers and the axis tickers; the time axis has no ticks
 * until its ticker is given points. LeZoom and AplicaZoom carry the three axis ranges as one
 * value. DesenhaPagina works on the live plot, so it puts back what it changes.
 */
#include "app/views/GraficoTempo.h"

#include "app/views/EixoTempo.h"
#include "app/views/EixoValor.h"

#include <qcustomplot.h>

#include <QPicture>

GraficoTempo CriaGraficoTempo(QWidget *janela, const QString &nome)
{
    auto *conteudo = new QWidget(janela);
    conteudo->setAutoFillBackground(true);
    QPalette paleta = conteudo->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    conteudo->setPalette(paleta);

    auto *grafico = new QCustomPlot(conteudo);
    grafico->setObjectName(nome);
    grafico->setNoAntialiasingOnDrag(true);
    grafico->setNotAntialiasedElements(QCP::aeAll);
    grafico->setBackground(Qt::white);
    grafico->setInteractions(QCP::Interactions());
    // The plot only draws the dragged rectangle; acting on it is left to whoever connects to its
    // signals.
    grafico->setSelectionRectMode(QCP::srmCustom);
    grafico->setMouseTracking(true);
    grafico->addLayer(QStringLiteral("marcas"), grafico->layer(QStringLiteral("main")),
                      QCustomPlot::limAbove);
    grafico->addLayer(QStringLiteral("cruz"), grafico->layer(QStringLiteral("marcas")),
                      QCustomPlot::limAbove);
    QCPLayer *camadaCruz = grafico->layer(QStringLiteral("cruz"));
    // A buffered layer has its own paint buffer, so the cross can be redrawn without drawing the
    // series again.
    camadaCruz->setMode(QCPLayer::lmBuffered);
    grafico->legend->setVisible(true);
    grafico->legend->setBrush(QColor(0xC0, 0xC0, 0xC0));
    grafico->legend->setFillOrder(QCPLegend::foColumnsFirst);
    grafico->legend->setIconSize(40, 12);
    grafico->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignHCenter);
    const QFont fonteEixos(QStringLiteral("DejaVu Sans"), 8);
    for (QCPAxis *eixo : {grafico->xAxis, grafico->yAxis, grafico->yAxis2}) {
        eixo->setTickLabelFont(fonteEixos);
        eixo->setLabelFont(fonteEixos);
    }
    // One ticker for each axis: EixoValor keeps its axis and the last step it chose, so a shared
    // one would mix the two sides.
    for (QCPAxis *eixo : {grafico->yAxis, grafico->yAxis2})
        eixo->setTicker(QSharedPointer<EixoValor>::create(eixo));
    grafico->yAxis2->setVisible(true);
    grafico->yAxis2->setTickLabels(true);
    grafico->xAxis2->setVisible(false);

    auto ticker = QSharedPointer<EixoTempo>::create();
    ticker->DefineEixo(grafico->xAxis);
    grafico->xAxis->setTicker(ticker);
    // The plain ticker pointer is good only while xAxis holds the ticker, as the local shared
    // reference ends here.
    return {conteudo, grafico, ticker.data(), std::make_unique<CruzCursor>(grafico, camadaCruz)};
}

EstadoZoom LeZoom(const QCustomPlot &grafico)
{
    auto faixa = [](const QCPAxis *eixo) { return Faixa{eixo->range().lower, eixo->range().upper}; };
    return {faixa(grafico.xAxis), faixa(grafico.yAxis), faixa(grafico.yAxis2)};
}

// Sets the ranges without redrawing; the caller replots.
void AplicaZoom(QCustomPlot &grafico, const EstadoZoom &e)
{
    grafico.xAxis->setRange(e.X.Min, e.X.Max);
    grafico.yAxis->setRange(e.Esquerdo.Min, e.Esquerdo.Max);
    grafico.yAxis2->setRange(e.Direito.Min, e.Direito.Max);
}

void DesenhaPagina(QCustomPlot &grafico, QCPPainter &pintor, int largura, int altura)
{
    // Hidden before both passes, because toPainter draws the visible layers, and restored before
    // the final replot.
    QCPLayer *cruz = grafico.layer(QStringLiteral("cruz"));
    const bool cruzVisivel = cruz && cruz->visible();
    if (cruz)
        cruz->setVisible(false);
    // The ticks are made before the layout: a first pass lays the plot out at the page's size,
    // the second draws it with the ticks of that size.
    {
        QPicture ensaio;
        QCPPainter pintorEnsaio(&ensaio);
        grafico.toPainter(&pintorEnsaio, largura, altura);
    }
    grafico.toPainter(&pintor, largura, altura);
    if (cruz)
        cruz->setVisible(cruzVisivel);
    // The page laid the axes out for its own size (the time axis labels as many points as fit).
    grafico.replot(QCustomPlot::rpImmediateRefresh);
}
