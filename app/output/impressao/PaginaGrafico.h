#pragma once
// The frame of a printed chart page, without widgets: margins, a header with the document's
// title, its acquisition's title and serial and the period it covers, and a footer with the
// file, the date and time of printing and the page number, as the table report has them. The
// chart is drawn in the rectangle left between them.

#include "app/views/JanelaDocumento.h"

#include <QDateTime>
#include <QRect>

class QPainter;

// Margins of a chart page in millimetres.
constexpr double MargemPaginaGrafico = 10;
// Header and footer heights in pixels at 96 dpi.
constexpr int AlturaCabecalhoGrafico = 62;
constexpr int AlturaRodapeGrafico = 30;

// Paints the header and the footer on a page of `pagina` (device pixels, the margins already
// outside it) and returns what is left for the chart. `escala`: device pixels per pixel at 96 dpi.
QRect DesenhaMolduraGrafico(QPainter &p, const QRect &pagina, double escala, const CabecalhoPaginaGrafico &c,
                            const QDateTime &momento, int numero = 1, int paginas = 1);
