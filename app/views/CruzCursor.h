#pragma once
// The cross cursor of a chart: a vertical and a horizontal line through the pointer across the
// axis rectangle, on a buffered layer of its own so moving it repaints that layer only. The
// cross keeps its place in the data (time and value): after a resize, a maximise or a zoom it is
// drawn again there across the plot as it now is, and goes when that place leaves the view.

class QCPAxis;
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

    // Whether the cross's lines are on the plot now.
    bool Desenhada() const;

private:
    void Apaga();
    // Draws the lines through `pos` across the current axis rectangle.
    void Desenha(const QPoint &pos);
    // After the plot's layout: the cross follows its place in the data.
    void Acompanha();

    double chave_ = 0, valor_ = 0;

    QCustomPlot *grafico_;
    QCPLayer *camada_;
    QCPItemLine *vertical_, *horizontal_;
};

// The time under the pointer at pixel column `x`: the whole pixel counts, so a pointer on the
// pixel a reading is drawn on reads that reading, not the one before it.
double TempoDoPixel(const QCPAxis &eixo, int x);
