#pragma once
// The report's chart, drawn straight on the page as vector paths: each present channel as a
// line in its screen colour on its own value axis (channel 1 left, channel 2 right), the
// enabled alarm limits as dashed lines, gaps as shaded breaks in the line, the time axis with
// the computer's time and date formats. Long series are reduced to the first, lowest, highest
// and last reading of each 0.1 mm of width, which draws the same line at any print resolution.

#include "app/data/Coleta.h"
#include "app/data/EstatisticaColeta.h"

#include <QRectF>

class QPainter;
class QFont;

// `area` in device units; `pixelsPorMm` the device's resolution.
void DesenhaGraficoRelatorio(QPainter &p, const QRectF &area, double pixelsPorMm, const COLETA &coleta,
                             const FaixaEstatistica &faixa);

// Ticks of a value axis: "nice" steps (1, 2, 2.5 or 5 × 10^n) covering [minimo, maximo].
struct EscalaValores {
    double Minimo = 0, Maximo = 1, Passo = 0.2;
};
EscalaValores EscalaDe(double minimo, double maximo, int marcasDesejadas);

// Step of the time axis in seconds, from the round steps of the charts (PassosTempo), so that no more than
// `marcasMaximas` ticks fall in the span.
double PassoTempo(double segundos, int marcasMaximas);

// Qt date format of day and month only, from a short date format ("dd/MM/yyyy" -> "dd/MM").
QString FormatoDiaMes(const QString &formatoDataCurta);

// The report's sans-serif font at `pontos` points.
QFont FonteRelatorio(double pontos, bool negrito = false);

// A text field of the acquisition as the report prints it: no NUL characters, no blanks around.
QString CampoRelatorio(const std::string &bytes);
