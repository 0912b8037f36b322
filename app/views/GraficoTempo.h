#pragma once
// The plot of a document window against time, set up alike for the chart and the junction: on
// a white panel, no antialiasing, QCustomPlot's own drag and wheel zoom off (the windows zoom by
// a dragged rectangle with their own history), the legend on top, both value axes, the time axis
// labelled by EixoTempo, the layer of the marks and the cross cursor.

#include "app/views/CruzCursor.h"
#include "app/views/base/ZoomGrafico.h"

#include <QString>

#include <memory>

class EixoTempo;
class QCPPainter;
class QCustomPlot;
class QWidget;

struct GraficoTempo {
    QWidget *Conteudo = nullptr; // the white panel the plot is on, for the window's layout
    QCustomPlot *Grafico = nullptr;
    EixoTempo *Eixo = nullptr; // the time axis's ticker, owned by the plot
    std::unique_ptr<CruzCursor> Cruz;
};

// A new panel in `janela` with a plot named `nome` on it. Marks go on the layer "marcas", above
// the series.
GraficoTempo CriaGraficoTempo(QWidget *janela, const QString &nome);

// The ranges of the time axis and of the left and right value axes, read and set together.
EstadoZoom LeZoom(const QCustomPlot &grafico);
void AplicaZoom(QCustomPlot &grafico, const EstadoZoom &estado);

// Paints the plot as a page of `largura` × `altura` on `pintor`: the data, axes, legend and
// marks, never the cross cursor. The plot on screen is laid out again at once for its own size,
// so its ticks and labels are the ones it showed before.
void DesenhaPagina(QCustomPlot &grafico, QCPPainter &pintor, int largura, int altura);
