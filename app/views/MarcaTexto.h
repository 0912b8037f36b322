#pragma once
// Text marks on a plot: a label box above its point, kept whole inside the axis rectangle.

#include <vector>

class QCPItemText;
class QCustomPlot;

// Puts `item` above the point (chave, valor) of its axes; the point is kept for AjustaMarcasNaArea.
void PosicionaMarca(QCPItemText *item, double chave, double valor);

// After the plot's layout: every mark above its point, moved sideways or down just enough to be
// whole inside the axis rectangle (a mark on the first reading is not cut by the plot's edge).
// Marks whose point is outside the view stay where they are (clipped away).
void AjustaMarcasNaArea(QCustomPlot &grafico, const std::vector<QCPItemText *> &marcas);
