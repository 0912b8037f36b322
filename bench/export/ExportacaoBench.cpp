// Exporting 65,536 two-channel readings to each format: time per export and the file's size.
// Then the table of 32,000 readings as a PDF against an office suite making a PDF of the same
// table as CSV (`soffice --headless --convert-to pdf`; skipped without soffice): the goal is 5x.
#include "tests/support/ColetaSintetica.h"
#include "bench/support/ExecutaBancada.h"
#include "app/output/Exportacao.h"
#include "app/data/Regional.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <utility>

namespace {

// Readings a minute apart, both channels cycling through their ranges.
COLETA ColetaGrande(int leituras = 65536)
{
    COLETA c = ColetaDoisCanais(leituras, 45352.0, [](int k) {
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
    // Set before the grids are built and the files written, so both happen under the same default
    // settings.
    DefineRegional(ConfiguracaoRegional{});
    // Static, so the first format to run builds the grids and the others reuse them, outside the
    // timed loop.
    static const GradesExportacao grades = GradesDoDocumento(ColetaGrande());
    std::string modelo = (std::filesystem::temp_directory_path() / "mirelo-bench-XXXXXX").string();
    const std::string pasta = mkdtemp(modelo.data()) ? modelo : ".";
    // The extension is all that differs between the cases. Every iteration writes the same path,
    // so the size counter describes the last file.
    const QString caminho = QString::fromStdString(pasta + "/exportacao." + extensao);
    for (auto _ : estado) {
        // The leading :: picks the exporter and not this benchmark, which has the same name.
        const ResultadoExportacao r = ::Exporta(caminho, grades, {true, true});
        if (!r.Ok) {
            estado.SkipWithError(r.Mensagem.toStdString().c_str());
            break;
        }
    }
    estado.counters["bytes"] = double(std::filesystem::file_size(caminho.toStdString()));
    std::filesystem::remove_all(pasta);
}

std::string PastaTemporaria()
{
    std::string modelo = (std::filesystem::temp_directory_path() / "mirelo-bench-XXXXXX").string();
    return mkdtemp(modelo.data()) ? modelo : ".";
}

void Tabela32000Pdf(benchmark::State &estado)
{
    DefineRegional(ConfiguracaoRegional{});
    static const GradesExportacao grades = GradesDoDocumento(ColetaGrande(32000));
    const std::string pasta = PastaTemporaria();
    const QString caminho = QString::fromStdString(pasta + "/tabela.pdf");
    for (auto _ : estado) {
        const ResultadoExportacao r = ::Exporta(caminho, grades, {false, true});
        if (!r.Ok) {
            estado.SkipWithError(r.Mensagem.toStdString().c_str());
            break;
        }
    }
    estado.counters["bytes"] = double(std::filesystem::file_size(caminho.toStdString()));
    std::filesystem::remove_all(pasta);
}

// The same table written as CSV (not timed), then made a PDF by the office suite, with a
// profile of its own so no running instance or user profile takes part.
void Tabela32000Soffice(benchmark::State &estado)
{
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
        estado.SkipWithError("soffice is not installed (libreoffice-calc-nogui)");
        return;
    }
    DefineRegional(ConfiguracaoRegional{});
    const GradesExportacao grades = GradesDoDocumento(ColetaGrande(32000));
    const std::string pasta = PastaTemporaria();
    if (!::Exporta(QString::fromStdString(pasta + "/tabela.csv"), grades, {false, true}).Ok) {
        estado.SkipWithError("cannot write the CSV");
        return;
    }
    const std::string comando = "soffice -env:UserInstallation=file://" + pasta
                                + "/perfil --headless --convert-to pdf --outdir '" + pasta + "' '" + pasta
                                + "/tabela.csv' >/dev/null 2>&1";
    std::system(comando.c_str()); // the first run creates the profile
    for (auto _ : estado) {
        if (std::system(comando.c_str()) != 0) {
            estado.SkipWithError("soffice failed");
            break;
        }
    }
    std::error_code ec;
    estado.counters["bytes"] = double(std::filesystem::file_size(pasta + "/tabela.pdf", ec));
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
BENCHMARK(Tabela32000Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK(Tabela32000Soffice)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // PDF pages need the fonts of a GUI application.
    return ExecutaBancada<QGuiApplication>(argc, argv);
}
