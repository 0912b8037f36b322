#pragma once
// The study's pictures drawn straight with a QPainter, so the report's pages and the study
// window show the same thing: the overlay chart of every logger with the acceptance band and
// the events, the spread between the loggers over time, and the plan with each logger placed
// at its x, y and coloured by its mean or maximum.

#include "app/estudo/CalculoEstudo.h"
#include "app/estudo/Estudo.h"

#include <QColor>
#include <QRectF>

class QPainter;

// The line colour of logger `indice` of `total`: hues spread around the wheel, each one
// distinct from its neighbours however many loggers there are.
QColor CorLogger(int indice);

// `area` in device units; `k` device units per millimetre.
void DesenhaSobreposicao(QPainter &p, const QRectF &area, double k, const Estudo &estudo,
                         const ResultadoEstudo &r, int canal);

void DesenhaDispersao(QPainter &p, const QRectF &area, double k, const Estudo &estudo,
                      const ResultadoEstudo &r, int canal);

// True when some logger has both x and y.
bool TemPlanta(const Estudo &estudo);

void DesenhaPlanta(QPainter &p, const QRectF &area, double k, const Estudo &estudo, const ResultadoEstudo &r,
                   bool pelaMaxima);

// A value in the channel's decimals and unit, as the report and window show it.
QString TextoValorEstudo(const ResultadoCanal &c, double valor, int casasAMais = 0);
