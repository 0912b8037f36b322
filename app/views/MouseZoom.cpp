/*
 * Turns mouse events on a plot into zoom, pan and cursor requests, passed on through the callbacks
 * in Janela. LeArrasto is a pure calculation that classifies a finished drag, while MouseZoom
 * holds the state between press and release. The view is read once when a pan starts, and each
 * step is computed from that copy.
 */
#include "app/views/MouseZoom.h"

#include <qcustomplot.h>

#include <algorithm>
#include <utility>

PedidoArrasto LeArrasto(const QRect &area, const EstadoZoom &estado, const QPoint &inicio, const QPoint &fim)
{
    // Horizontal and vertical distances are added: a move of (2, 1) counts 3 and asks nothing.
    if ((fim - inicio).manhattanLength() < 4)
        return {};
    if (fim.x() <= inicio.x() || fim.y() <= inicio.y())
        return {PedidoArrasto::Volta100};
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    // Fractions of the area, the vertical ones counted up from the bottom because pixel y grows
    // downwards. With left 50 and width 200, a drag from x = 100 to 150 gives 0.25 to 0.5.
    const RetanguloZoom r{
        double(inicio.x() - area.left()) / area.width(), double(fim.x() - area.left()) / area.width(),
        double(area.bottom() - fim.y()) / area.height(), double(area.bottom() - inicio.y()) / area.height()};
    if (const auto novo = ZoomRetangulo(estado, r))
        return {PedidoArrasto::Zoom, *novo};
    return {};
}

MouseZoom::MouseZoom(QCustomPlot *grafico, Janela janela)
    : QObject(grafico), grafico_(grafico), janela_(std::move(janela))
{
    connect(grafico_, &QCustomPlot::mousePress, this, [this](QMouseEvent *e) {
        janela_.Pressionado();
        if (e->button() == Qt::LeftButton)
            inicioArrasto_ = e->pos();
        if (e->button() == Qt::RightButton && grafico_->axisRect()->rect().contains(e->pos())) {
            panning_ = true;
            inicioPan_ = e->pos();
            zoomPan_ = janela_.Zoom();
        }
    });
    // Passes the view saved at the press, even when the pointer never moved in between.
    connect(grafico_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent *e) {
        if (e->button() == Qt::RightButton && panning_) {
            panning_ = false;
            janela_.FimDeslocamento(zoomPan_);
        }
    });
    connect(grafico_, &QCustomPlot::mouseMove, this, [this](QMouseEvent *e) {
        if (panning_ && (e->buttons() & Qt::RightButton)) {
            // Vertical panning: both value axes move with the pointer.
            const double dy = e->pos().y() - inicioPan_.y();
            const double altura = std::max(1, grafico_->axisRect()->height());
            // Starting from the saved view avoids accumulating steps. On a height of 200, 50
            // pixels down move a 0 to 40 range by 10, to 10 to 50; each axis shifts by its own
            // size.
            EstadoZoom novo = zoomPan_;
            for (Faixa *f : {&novo.Esquerdo, &novo.Direito}) {
                const double d = dy / altura * f->Tamanho();
                f->Min += d, f->Max += d;
            }
            janela_.Desloca(novo);
            return;
        }
        janela_.MoveCursor(e->pos());
    });
    connect(grafico_->selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect &, QMouseEvent *e) {
                if (e->button() == Qt::LeftButton)
                    janela_.ZoomArrasto(inicioArrasto_, e->pos());
            });
}
