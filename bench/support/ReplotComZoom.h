#pragma once
// One replot of a chart per iteration while zooming in and out, the way a user looks at a memory.
#include <qcustomplot.h>

#include <benchmark/benchmark.h>

// From the time range as first shown (so the chart must be shown and painted once already),
// windows from the whole span down to a few hours and back.
inline void MedeReplotComZoom(benchmark::State &estado, QCustomPlot &plot)
{
    QCPAxis *x = plot.xAxis;
    const double inicio = x->range().lower, fim = x->range().upper;
    int passo = 0;
    for (auto _ : estado) {
        const double fracao = 1.0 / (1 + (passo++ % 40));
        const double meio = inicio + (fim - inicio) * 0.37;
        x->setRange(meio - (fim - inicio) * fracao / 2, meio + (fim - inicio) * fracao / 2);
        plot.replot(QCustomPlot::rpImmediateRefresh);
    }
}
