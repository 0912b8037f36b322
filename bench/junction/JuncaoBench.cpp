// A junction of 8 channels x 65,536 readings: building and first painting its window, and one
// replot while zooming; the same data in a bare QCustomPlot is measured beside each, so the
// junction's own cost shows as the difference.

#include "RegistroGraficos.h"
#include "UJuncao.h"

#include <qcustomplot.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Leituras = 65536;

// Four two-channel memories, one reading a minute, starting a day apart.
const Juncao &JuncaoCheia()
{
    static const Juncao j = [] {
        Juncao r;
        r.UnidadeEsquerda = "C";
        r.UnidadeDireita = "%";
        for (int a = 0; a < 4; ++a) {
            Nodo_Juncao n;
            n.NumeroCanais = 2;
            n.CanaisAtivos = 3;
            n.TemCanal1 = n.TemCanal2 = 1;
            n.UnidadeCanal1 = "C";
            n.UnidadeCanal2 = "%";
            n.Intervalo = 60;
            n.DecimaisCanal1 = n.DecimaisCanal2 = 1;
            n.Leituras = std::make_shared<ListaLeituras>();
            const double inicio = 45352.0 + a;
            for (int k = 0; k < Leituras; ++k) {
                Nodo_leitura l;
                l.DataHora = inicio + k / 1440.0;
                l.ValorCanal1 = std::round(200 + 80 * std::sin((k + 97 * a) / 300.0)) / 10.0;
                l.ValorCanal2 = std::round(500 + 150 * std::cos((k + 31 * a) / 977.0)) / 10.0;
                n.Leituras->push_back(l);
            }
            n.NumeroLeituras = Leituras;
            n.PrimeiraAquisicao = n.Leituras->front().DataHora;
            n.UltimaAquisicao = n.Leituras->back().DataHora;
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
        plot.yAxis2->setVisible(true);
        const Juncao &j = JuncaoCheia();
        for (const Nodo_Juncao &n : j.Nodos) {
            for (int canal = 1; canal <= 2; ++canal) {
                QCPGraph *g = plot.addGraph(plot.xAxis, canal == 1 ? plot.yAxis : plot.yAxis2);
                g->setAdaptiveSampling(true);
                QVector<QCPGraphData> pontos;
                pontos.reserve(Leituras);
                for (const Nodo_leitura &l : *n.Leituras)
                    pontos.push_back({l.DataHora, canal == 1 ? l.ValorCanal1 : l.ValorCanal2});
                g->data()->set(pontos, true);
            }
        }
        plot.rescaleAxes();
        plot.resize(1024, 540);
        plot.show();
    }
};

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
    JuncaoCheia();
    for (auto _ : estado) {
        PlotNu nu;
        const QPixmap pintura = nu.plot.grab();
        benchmark::DoNotOptimize(pintura.cacheKey());
    }
}
BENCHMARK(MontaEMostraPlotNu)->Unit(benchmark::kMillisecond)->Iterations(5);

// Zoom windows from the whole span down to a few hours and back.
void Zoom(QCPAxis *x, double inicio, double fim, int passo)
{
    const double fracao = 1.0 / (1 + (passo % 40));
    const double meio = inicio + (fim - inicio) * 0.37;
    x->setRange(meio - (fim - inicio) * fracao / 2, meio + (fim - inicio) * fracao / 2);
}

void ReplotJuncao(benchmark::State &estado)
{
    TFormJuncao janela;
    janela.MontaGrafico(JuncaoCheia(), true);
    janela.resize(1024, 600);
    janela.show();
    janela.grab();
    QCustomPlot *p = janela.ChartJuncao;
    const double inicio = p->xAxis->range().lower, fim = p->xAxis->range().upper;
    int passo = 0;
    for (auto _ : estado) {
        Zoom(p->xAxis, inicio, fim, passo++);
        p->replot(QCustomPlot::rpImmediateRefresh);
    }
}
BENCHMARK(ReplotJuncao)->Unit(benchmark::kMillisecond);

void ReplotPlotNu(benchmark::State &estado)
{
    PlotNu nu;
    nu.plot.grab();
    const double inicio = nu.plot.xAxis->range().lower, fim = nu.plot.xAxis->range().upper;
    int passo = 0;
    for (auto _ : estado) {
        Zoom(nu.plot.xAxis, inicio, fim, passo++);
        nu.plot.replot(QCustomPlot::rpImmediateRefresh);
    }
}
BENCHMARK(ReplotPlotNu)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
