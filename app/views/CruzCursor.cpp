/*
 * Draws a cross over a chart and keeps it at the same data point. Move stores the pointer's place
 * as axis coordinates; after each layout Acompanha turns them back into pixels and redraws or
 * hides the lines.
 */
#include "app/views/CruzCursor.h"

#include <qcustomplot.h>

#include <cmath>

CruzCursor::CruzCursor(QCustomPlot *grafico, QCPLayer *camada)
    : grafico_(grafico), camada_(camada), vertical_(new QCPItemLine(grafico)),
      horizontal_(new QCPItemLine(grafico))
{
    for (QCPItemLine *linha : {vertical_, horizontal_}) {
        linha->setLayer(camada_);
        linha->setClipToAxisRect(false);
        linha->setSelectable(false);
        // Yellow drawn in XOR mode shows blue on the white plot.
        linha->setPen(QPen(QColor(0, 0, 255), 1, Qt::SolidLine));
        // Absolute positions are pixels, so the lines do not follow a zoom or resize by
        // themselves.
        linha->start->setType(QCPItemPosition::ptAbsolute);
        linha->end->setType(QCPItemPosition::ptAbsolute);
        linha->setVisible(false);
    }
    // The signal comes after layout but before drawing, so Acompanha needs no replot of its own.
    QObject::connect(grafico_, &QCustomPlot::afterLayout, grafico_, [this] { Acompanha(); });
}

bool CruzCursor::Desenhada() const
{
    return vertical_->visible();
}

void CruzCursor::Desenha(const QPoint &pos)
{
    const QRect area = grafico_->axisRect()->rect();
    vertical_->start->setCoords(pos.x(), area.top());
    vertical_->end->setCoords(pos.x(), area.bottom());
    horizontal_->start->setCoords(area.left(), pos.y());
    horizontal_->end->setCoords(area.right(), pos.y());
    vertical_->setVisible(true);
    horizontal_->setVisible(true);
}

void CruzCursor::Acompanha()
{
    if (!Desenhada())
        return;
    const QPoint pos(int(std::lround(grafico_->xAxis->coordToPixel(chave_))),
                     int(std::lround(grafico_->yAxis->coordToPixel(valor_))));
    if (!grafico_->axisRect()->rect().contains(pos)) {
        Apaga();
        X = -1;
        return;
    }
    Desenha(pos);
    // A negative X is a marker, not a column, and must survive the redraw.
    if (X >= 0)
        X = pos.x(), Y = pos.y();
}

void CruzCursor::Apaga()
{
    vertical_->setVisible(false);
    horizontal_->setVisible(false);
}

bool CruzCursor::Move(const QPoint &pos)
{
    Apaga();
    X = -1;
    const QRect area = grafico_->axisRect()->rect();
    if (!area.contains(pos)) {
        camada_->replot();
        return false;
    }
    chave_ = grafico_->xAxis->pixelToCoord(pos.x());
    valor_ = grafico_->yAxis->pixelToCoord(pos.y());
    if (Visivel)
        Desenha(pos);
    camada_->replot();
    X = pos.x();
    Y = pos.y();
    return true;
}

double TempoDoPixel(const QCPAxis &eixo, int x)
{
    // Pixel 10 becomes 10.5, the upper edge of the positions that round to 10.
    return eixo.pixelToCoord(x + 0.5);
}
