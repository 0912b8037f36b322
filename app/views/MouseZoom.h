#pragma once
// The mouse over a chart window's plot: the left button drags a zoom rectangle, the right
// button pans both value axes vertically, a bare move carries the cross cursor. The window
// keeps the zoom itself (ranges, history, repaint); this holds only the drag in progress.

#include "app/views/base/ZoomGrafico.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QCustomPlot;
class QRect;

// What a drag from `inicio` to `fim` (chart pixels) over the axis rectangle `area` asks of the
// view `estado`: a click (under 4 pixels) or an empty rectangle nothing, down-right the zoom to
// its rectangle, any other way back to 100%.
struct PedidoArrasto {
    enum Tipo { Nenhum, Volta100, Zoom } Tipo = Nenhum;
    EstadoZoom Novo{}; // the view zoomed to, for Zoom
};
PedidoArrasto LeArrasto(const QRect &area, const EstadoZoom &estado, const QPoint &inicio, const QPoint &fim);

class MouseZoom : public QObject {
public:
    struct Janela {
        std::function<EstadoZoom()> Zoom;
        // A button went down: the cross is drawn again from scratch.
        std::function<void()> Pressionado;
        // One step of a vertical pan, from the view when the pan began.
        std::function<void(const EstadoZoom &)> Desloca;
        // The pan ended; `antes` is the view it left, for the zoom history.
        std::function<void(const EstadoZoom &antes)> FimDeslocamento;
        std::function<void(const QPoint &inicio, const QPoint &fim)> ZoomArrasto;
        std::function<void(const QPoint &)> MoveCursor;
    };

    // Listens to `grafico`'s mouse for as long as it lives (it is the plot's child).
    MouseZoom(QCustomPlot *grafico, Janela janela);

private:
    QCustomPlot *grafico_;
    Janela janela_;
    QPoint inicioArrasto_, inicioPan_;
    bool panning_ = false;
    EstadoZoom zoomPan_;
};
