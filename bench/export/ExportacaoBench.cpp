// Exporting 65,536 two-channel readings to each format: time per export and the file's size.
#include "tests/support/ColetaSintetica.h"
#include "bench/support/ExecutaBancada.h"
#include "app/output/Exportacao.h"
#include "app/data/Regional.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdlib.h>
#include <utility>

namespace {

// 65,536 readings a minute apart, both channels cycling through their ranges.
COLETA ColetaGrande()
{
    COLETA c = ColetaDoisCanais(65536, 45352.0, [](int k) {
        return std::pair{20 + (k % 100) / 10.0, 4 + (k % 1600) / 100.0};
    });
    c.Modelo = 4;
    c.DecimaisCanal1 = 1;
    c.DecimaisCanal2 = 2;
    c.TagCanal1 = "Temperatura";
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.TagCanal2 = "Corrente";
    c.UnidadeCanal2 = "mA";
    return c;
}

void Exporta(benchmark::State &estado, const char *extensao)
{
    DefineRegional(ConfiguracaoRegional{});
    static const GradesExportacao grades = GradesDoDocumento(ColetaGrande());
    std::string modelo = (std::filesystem::temp_directory_path() / "mirelo-bench-XXXXXX").string();
    const std::string pasta = mkdtemp(modelo.data()) ? modelo : ".";
    const QString caminho = QString::fromStdString(pasta + "/exportacao." + extensao);
    for (auto _ : estado) {
        const ResultadoExportacao r = ::Exporta(caminho, grades, {true, true});
        if (!r.Ok) {
            estado.SkipWithError(r.Mensagem.toStdString().c_str());
            break;
        }
    }
    estado.counters["bytes"] = double(std::filesystem::file_size(caminho.toStdString()));
    std::filesystem::remove_all(pasta);
}

} // namespace

BENCHMARK_CAPTURE(Exporta, txt, "txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, xls, "xls")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, xlsx, "xlsx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, pdf, "pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, rtf, "rtf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, htm, "htm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, dbf, "dbf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, xml, "xml")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // PDF pages need the fonts of a GUI application.
    return ExecutaBancada<QGuiApplication>(argc, argv);
}
