// A document's views on a full two-channel memory: the table opened and painted the first time,
// the cross cursor moved over the chart (with a count of data-layer replots, which must stay
// 0), and the statistics of every reading.

#include "app/data/EstatisticaColeta.h"
#include "bench/support/ExecutaBancada.h"
#include "bench/support/MemoriaCheia.h"
#include "app/views/RegistroGraficos.h"
#include "app/views/UDados.h"
#include "app/views/UGrafico.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

constexpr int Leituras = LeiturasMemoriaCheia;

// The full memory with channel 1 in degrees and both its alarms on.
COLETA MemoriaComAlarmes()
{
    COLETA c = MemoriaCheia();
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.AlarmeSuperior1 = 1, c.ValorAlarmeSuperior1 = 25;
    c.AlarmeInferior1 = 1, c.ValorAlarmeInferior1 = 14;
    return c;
}

void TabelaAbreEPinta(benchmark::State &estado)
{
    const COLETA c = MemoriaComAlarmes();
    TFormGrafico grafico;
    grafico.InicializaGrafico(c);
    for (auto _ : estado) {
        TFormDados dados(grafico.Documento(), &grafico);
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
    grafico.InicializaGrafico(MemoriaComAlarmes());
    grafico.MostraGrafico();
    grafico.resize(1024, 600);
    grafico.show();
    grafico.grab();
    int replots = 0;
    QObject::connect(grafico.Chart(), &QCustomPlot::beforeReplot, [&replots] { ++replots; });
    const QRect area = grafico.Chart()->axisRect()->rect();
    int passo = 0;
    for (auto _ : estado) {
        const QPoint p(area.left() + 1 + (passo * 7) % (area.width() - 2),
                       area.top() + 1 + (passo * 3) % (area.height() - 2));
        ++passo;
        grafico.MoveCursor(p);
        grafico.Chart()->repaint(); // the paint the move asked for, buffers and all
    }
    estado.counters["replots_dados"] = replots;
}
BENCHMARK(CursorSobreOGrafico)->Unit(benchmark::kMicrosecond);

void EstatisticaCheia(benchmark::State &estado)
{
    const COLETA c = MemoriaComAlarmes();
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
    return ExecutaBancada<QApplication>(argc, argv);
}
