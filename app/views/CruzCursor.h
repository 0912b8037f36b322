#pragma once
// The cross cursor of a chart: a vertical and a horizontal line through the pointer across the
// axis rectangle, on a buffered layer of its own so moving it repaints that layer only.

class QCPItemLine;
class QCPLayer;
class QCustomPlot;
class QPoint;

class CruzCursor {
public:
    // The lines belong to `grafico` and live on `camada`; hidden until drawn.
    CruzCursor(QCustomPlot *grafico, QCPLayer *camada);

    // Moves the cross to `pos` (chart pixels), drawn only when Visivel, and repaints its layer.
    // False, with the cross gone, when `pos` is outside the axis rectangle.
    bool Move(const QPoint &pos);

    // Where the cross was drawn last: X −1 none, −2 the chart must be refreshed first.
    int X = -1, Y = 0;
    bool Visivel = true;

private:
    void Apaga();

    QCustomPlot *grafico_;
    QCPLayer *camada_;
    QCPItemLine *vertical_, *horizontal_;
};
