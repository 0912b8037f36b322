// A document's views on a full two-channel memory: the table opened and painted the first time,
// the cross cursor moved over the chart (with a count of data-layer replots, which must stay
// 0), and the statistics of every reading.

#include "EstatisticaColeta.h"
#include "RegistroGraficos.h"
#include "UDados.h"
#include "UGrafico.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Leituras = 65536;

COLETA MemoriaCheia()
{
    COLETA c;
    c.Modelo = 5;
    c.NumeroCanais = 2;
    c.CanaisAtivos = 3;
    c.Intervalo = 60;
    c.DecimaisCanal1 = 1;
    c.DecimaisCanal2 = 1;
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.AlarmeSuperior1 = 1, c.ValorAlarmeSuperior1 = 25;
    c.AlarmeInferior1 = 1, c.ValorAlarmeInferior1 = 14;
    c.Leituras = std::make_shared<ListaLeituras>();
    c.Leituras->reserve(Leituras);
    for (int k = 0; k < Leituras; ++k) {
        Nodo_leitura n;
        n.DataHora = 45352.0 + k / 1440.0;
        n.ValorCanal1 = std::round(200 + 80 * std::sin(k / 300.0)) / 10.0;
        n.ValorCanal2 = std::round(500 + 150 * std::cos(k / 977.0)) / 10.0;
        c.Leituras->push_back(n);
    }
    c.NumeroLeituras = Leituras;
    c.TotalAquisicoes = 2 * Leituras;
    c.PrimeiraAquisicao = c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    c.MinimoCanal1 = 12, c.MaximoCanal1 = 28, c.MinimoCanal2 = 35, c.MaximoCanal2 = 65;
    return c;
}

void TabelaAbreEPinta(benchmark::State &estado)
{
    const COLETA c = MemoriaCheia();
    TFormGrafico grafico;
    grafico.InicializaGrafico(c);
    for (auto _ : estado) {
        TFormDados dados(&grafico);
        dados.Atualiza(grafico.Coleta());
        dados.Mostra();
        dados.resize(490, 600);
        const QPixmap primeira = dados.grab();
        benchmark::DoNotOptimize(primeira.cacheKey());
        // Scrolling to the end and painting again.
        dados.stgDados->scrollToBottom();
        benchmark::DoNotOptimize(dados.grab().cacheKey());
    }
    estado.counters["leituras"] = Leituras;
}
BENCHMARK(TabelaAbreEPinta)->Unit(benchmark::kMillisecond)->Iterations(10);

void CursorSobreOGrafico(benchmark::State &estado)
{
    TFormGrafico grafico;
    grafico.InicializaGrafico(MemoriaCheia());
    grafico.MostraGrafico();
    grafico.resize(1024, 600);
    grafico.show();
    grafico.grab();
    int replots = 0;
    QObject::connect(grafico.TheChart, &QCustomPlot::beforeReplot, [&replots] { ++replots; });
    const QRect area = grafico.TheChart->axisRect()->rect();
    int passo = 0;
    for (auto _ : estado) {
        const QPoint p(area.left() + 1 + (passo * 7) % (area.width() - 2),
                       area.top() + 1 + (passo * 3) % (area.height() - 2));
        ++passo;
        grafico.MoveCursor(p);
        grafico.TheChart->repaint(); // the paint the move asked for, buffers and all
    }
    estado.counters["replots_dados"] = replots;
}
BENCHMARK(CursorSobreOGrafico)->Unit(benchmark::kMicrosecond);

void EstatisticaCheia(benchmark::State &estado)
{
    const COLETA c = MemoriaCheia();
    for (auto _ : estado) {
        const EstatisticaColeta e = CalculaEstatistica(c);
        benchmark::DoNotOptimize(e.Canais[0].TemperaturaCineticaMedia);
    }
    estado.counters["leituras"] = Leituras;
}
BENCHMARK(EstatisticaCheia)->Unit(benchmark::kMillisecond);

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
