// A junction of 8 channels x 65,536 readings: building and first painting its window, and one
// replot while zooming; the same data in a bare QCustomPlot is measured beside each, so the
// junction's own cost shows as the difference.

#include "bench/support/ExecutaBancada.h"
#include "bench/support/MemoriaCheia.h"
#include "app/views/RegistroGraficos.h"
#include "bench/support/ReplotComZoom.h"
#include "app/junction/UJuncao.h"

#include <qcustomplot.h>

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Four two-channel memories, one reading a minute, starting a day apart.
const Juncao &JuncaoCheia()
{
    // Built once, on the first call, and shared by every benchmark here. Callers that time their
    // own work must call this before their loop, or the first pass also pays for generating the
    // four memories.
    static const Juncao j = [] {
        Juncao r;
        r.UnidadeEsquerda = "C";
        r.UnidadeDireita = "%";
        for (int a = 0; a < 4; ++a) {
            // Each memory spans 65,536 minutes, about 45.5 days, so with starts a day apart the
            // four overlap for most of their length.
            const COLETA memoria = MemoriaCheia(a);
            Nodo_Juncao n;
            n.NumeroCanais = 2;
            n.CanaisAtivos = 3;
            n.TemCanal1 = n.TemCanal2 = 1;
            n.UnidadeCanal1 = "C";
            n.UnidadeCanal2 = "%";
            n.Intervalo = 60;
            n.DecimaisCanal1 = n.DecimaisCanal2 = 1;
            n.Leituras = memoria.Leituras;
            n.NumeroLeituras = memoria.NumeroLeituras;
            n.PrimeiraAquisicao = memoria.PrimeiraAquisicao;
            n.UltimaAquisicao = memoria.UltimaAquisicao;
            r.Nodos.push_back(std::move(n));
        }
        return r;
    }();
    return j;
}

// The bare plot: the same eight lines, left and right axes, nothing else.
struct PlotNu {
    QCustomPlot plot;
    PlotNu()
    {
        // QCustomPlot hides the right axis by default; it is shown so that its painting is counted
        // too.
        plot.yAxis2->setVisible(true);
        const Juncao &j = JuncaoCheia();
        for (const Nodo_Juncao &n : j.Nodos) {
            for (int canal = 1; canal <= 2; ++canal) {
                QCPGraph *g = plot.addGraph(plot.xAxis, canal == 1 ? plot.yAxis : plot.yAxis2);
                // Lets QCustomPlot merge points that fall on the same pixel column, which matters
                // with 65,536 points across about a thousand pixels.
                g->setAdaptiveSampling(true);
                QVector<QCPGraphData> pontos;
                pontos.reserve(LeiturasMemoriaCheia);
                for (const Nodo_leitura &l : *n.Leituras)
                    pontos.push_back({l.DataHora, canal == 1 ? l.ValorCanal1 : l.ValorCanal2});
                // The true says the points are already sorted by key, which skips a sort. It holds
                // because the readings are in time order; unsorted data would break the plot's
                // range searches.
                g->data()->set(pontos, true);
            }
        }
        // Comes after the last graph is filled, since the ranges are taken from the data present
        // at this moment.
        plot.rescaleAxes();
        plot.resize(1024, 540);
        plot.show();
    }
};

// Times the whole life of the window: construction, building the chart, showing, one full paint
// through grab, and destruction.
void MontaEMostraJuncao(benchmark::State &estado)
{
    const Juncao &j = JuncaoCheia();
    for (auto _ : estado) {
        TFormJuncao janela;
        janela.MontaGrafico(j, true);
        janela.resize(1024, 600);
        janela.show();
        const QPixmap pintura = janela.grab();
        benchmark::DoNotOptimize(pintura.cacheKey());
    }
}
BENCHMARK(MontaEMostraJuncao)->Unit(benchmark::kMillisecond)->Iterations(5);

void MontaEMostraPlotNu(benchmark::State &estado)
{
    // The result is dropped on purpose: the call only makes sure the shared data exist before
    // timing starts, as PlotNu asks for them inside the loop.
    JuncaoCheia();
    for (auto _ : estado) {
        PlotNu nu;
        const QPixmap pintura = nu.plot.grab();
        benchmark::DoNotOptimize(pintura.cacheKey());
    }
}
BENCHMARK(MontaEMostraPlotNu)->Unit(benchmark::kMillisecond)->Iterations(5);

void ReplotJuncao(benchmark::State &estado)
{
    TFormJuncao janela;
    janela.MontaGrafico(JuncaoCheia(), true);
    janela.resize(1024, 600);
    janela.show();
    // Forces the first layout and paint now, so that the loop in MedeReplotComZoom measures
    // replots alone. ReplotPlotNu does the same.
    janela.grab();
    MedeReplotComZoom(estado, *janela.Chart());
}
BENCHMARK(ReplotJuncao)->Unit(benchmark::kMillisecond);

// The baseline for ReplotJuncao: both go through the same zoom measurement, so the two times can
// be subtracted.
void ReplotPlotNu(benchmark::State &estado)
{
    PlotNu nu;
    nu.plot.grab();
    MedeReplotComZoom(estado, nu.plot);
}
BENCHMARK(ReplotPlotNu)->Unit(benchmark::kMillisecond);

} // namespace

// Both the junction window and QCustomPlot are widgets, hence QApplication.
int main(int argc, char **argv)
{
    return ExecutaBancada<QApplication>(argc, argv);
}
