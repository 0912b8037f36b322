// The summary report of 65,536 two-channel readings with alarms (goal: under 1 s, at most two
// pages without the table); the pages made are reported as a counter. Then the report of 32,000
// readings with its table appendix, to set beside the table's PDF export (bench_export).
#include "tests/support/ColetaSintetica.h"
#include "bench/support/ExecutaBancada.h"
#include "app/data/Regional.h"
#include "app/output/relatorio/RelatorioColeta.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <stdlib.h>
#include <utility>

namespace {

COLETA ColetaGrande(int leituras = 65536)
{
    COLETA c = ColetaDoisCanais(leituras, 45352.0, [](int k) {
        return std::pair{5.0 + 4.0 * std::sin(k / 300.0), 70.0 + 12.0 * std::sin(k / 170.0)};
    });
    c.Modelo = 6;
    c.DecimaisCanal1 = c.DecimaisCanal2 = 1;
    c.TagCanal1 = "Temp";
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.TagCanal2 = "Umid";
    c.UnidadeCanal2 = "%";
    c.AlarmeSuperior1 = c.AlarmeInferior1 = c.AlarmeSuperior2 = 1;
    c.ValorAlarmeSuperior1 = 8, c.ValorAlarmeInferior1 = 2, c.ValorAlarmeSuperior2 = 80;
    return c;
}

void Relatorio(benchmark::State &estado)
{
    DefineRegional(ConfiguracaoRegional{});
    static const COLETA grande = ColetaGrande(), tabela = ColetaGrande(32000);
    const COLETA &coleta = estado.range(0) == 2 ? tabela : grande;
    std::string modelo = (std::filesystem::temp_directory_path() / "mirelo-bench-XXXXXX").string();
    const std::string pasta = mkdtemp(modelo.data()) ? modelo : ".";
    const QString caminho = QString::fromStdString(pasta + "/relatorio.pdf");
    OpcoesRelatorio opcoes;
    opcoes.Tabela = estado.range(0) != 0;
    int paginas = 0;
    for (auto _ : estado) {
        const ResultadoRelatorio r = GeraRelatorio(coleta, caminho, opcoes);
        if (!r.Ok) {
            estado.SkipWithError(r.Mensagem.toStdString().c_str());
            break;
        }
        paginas = r.Paginas;
    }
    estado.counters["pages"] = paginas;
    estado.counters["bytes"] = double(std::filesystem::file_size(caminho.toStdString()));
    std::filesystem::remove_all(pasta);
}

} // namespace

// 0: 65,536 readings without the table; 1: with it; 2: 32,000 readings with it.
BENCHMARK(Relatorio)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ExecutaBancada<QGuiApplication>(argc, argv);
}
