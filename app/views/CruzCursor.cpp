#include "CruzCursor.h"

#include <qcustomplot.h>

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
        linha->start->setType(QCPItemPosition::ptAbsolute);
        linha->end->setType(QCPItemPosition::ptAbsolute);
        linha->setVisible(false);
    }
}

void CruzCursor::Apaga()
{
    vertical_->setVisible(false);
    horizontal_->setVisible(false);
}

bool CruzCursor::Move(const QPoint &pos)
{
    if (X != -1) {
        Apaga();
        X = -1;
    }
    const QRect area = grafico_->axisRect()->rect();
    if (!area.contains(pos)) {
        camada_->replot();
        return false;
    }
    if (Visivel) {
        vertical_->start->setCoords(pos.x(), area.top());
        vertical_->end->setCoords(pos.x(), area.bottom());
        horizontal_->start->setCoords(area.left(), pos.y());
        horizontal_->end->setCoords(area.right(), pos.y());
        vertical_->setVisible(true);
        horizontal_->setVisible(true);
    }
    camada_->replot();
    X = pos.x();
    Y = pos.y();
    return true;
}
