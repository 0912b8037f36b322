// Reading and writing an acquisition file of a full memory (65,536 two-channel readings),
// against reading the same file's lines without parsing them.
#include "app/data/ArquivoColeta.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int Leituras = 65536;

// Builds the record in memory with its summary fields (count, first and last instant, totals) set
// to agree with the generated list.
COLETA ColetaCheia()
{
    COLETA c;
    c.SensorCanal1 = 1, c.SensorCanal2 = 2, c.Modelo = 5;
    c.NumeroCanais = 2, c.CanaisAtivos = 3;
    c.DecimaisCanal1 = 1, c.DecimaisCanal2 = 2;
    c.Intervalo = 60;
    c.Titulo = "CAMARA 2";
    c.Comentario = ComentarioPadrao;
    c.ModoInicio = 1, c.ModoFim = 1;
    c.Leituras = std::make_shared<ListaLeituras>(Leituras);
    const double inicio = 46000;
    for (int k = 0; k < Leituras; ++k) {
        Nodo_leitura &n = (*c.Leituras)[k];
        // Values repeat in cycles of different length: channel 1 runs from -20 to 69.9 over 900
        // readings, channel 2 from 30 to 99.99 over 7000.
        n.ValorCanal1 = -20 + (k % 900) * 0.1;
        n.ValorCanal2 = 30 + (k % 7000) * 0.01;
        // Instants are in days, so one minute is 60/86400; the whole list spans about 45.5 days.
        n.DataHora = inicio + k * 60.0 / 86400;
        // Readings 0, 1000 and so on up to 65000 get a mark text, 66 in all, so the file is not
        // made of plain readings alone.
        if (k % 1000 == 0)
            n.DefineTextoMarca1("marca " + std::to_string(k));
    }
    c.NumeroLeituras = Leituras;
    c.PrimeiraAquisicao = inicio;
    c.UltimaAquisicao = (*c.Leituras).back().DataHora;
    // Counts values, not readings: two channels per reading give 131,072.
    c.TotalAquisicoes = 2 * Leituras;
    c.CapacidadeMemoria = 2 * Leituras;
    return c;
}

std::string CaminhoTemporario()
{
    // The process number keeps two runs at the same time from writing to one file.
    return (std::filesystem::temp_directory_path() / ("mirelo-bench-" + std::to_string(::getpid()) + ".mrl"))
        .string();
}

// Owns the file on disk for the length of the run. The path and the record are initialised before
// the constructor's body, which needs both to write the file; the size is taken once it is
// written.
struct Arquivo {
    std::string caminho = CaminhoTemporario();
    COLETA coleta = ColetaCheia();
    size_t bytes = 0;
    Arquivo()
    {
        GravaArquivoColeta(caminho, coleta, MarcasPadrao(), MarcasPadrao());
        bytes = std::filesystem::file_size(caminho);
    }
    ~Arquivo() { std::filesystem::remove(caminho); }
};

Arquivo &Fixo()
{
    // Built on first use and shared by the benchmarks that need the file, so the record is
    // generated once for them; its destructor removes the file at normal exit.
    static Arquivo arquivo;
    return arquivo;
}

void Grava(benchmark::State &estado)
{
    Arquivo &a = Fixo();
    // Each pass writes the same record over the same path, so the size taken at the start holds
    // for the byte rate.
    for (auto _ : estado)
        benchmark::DoNotOptimize(GravaArquivoColeta(a.caminho, a.coleta, MarcasPadrao(), MarcasPadrao()));
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * a.bytes));
}

void Le(benchmark::State &estado)
{
    Arquivo &a = Fixo();
    for (auto _ : estado) {
        // A new record for each pass keeps one reading from building on the last; allocating and
        // freeing the list is part of the measured time.
        COLETA c;
        if (LeArquivoColeta(a.caminho, c) != ArquivoLido)
            estado.SkipWithError("file did not read");
        benchmark::DoNotOptimize(c.Leituras);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * a.bytes));
}

// The floor: the same file's lines read with no parsing at all.
void LinhasSemInterpretar(benchmark::State &estado)
{
    Arquivo &a = Fixo();
    for (auto _ : estado) {
        // Opening the file is inside the loop so that this floor pays for it on every pass.
        std::ifstream f(a.caminho, std::ios::binary);
        std::string linha;
        size_t linhas = 0;
        while (std::getline(f, linha))
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * a.bytes));
}

void MemoriaDasLeituras(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(ColetaCheia());
    estado.counters["node_bytes"] = sizeof(Nodo_leitura);
    // The size of the nodes alone, without heap memory their members may own. With 65,536 nodes it
    // comes to node_bytes / 16: nodes of 160 bytes would give 10.
    estado.counters["list_MB"] = static_cast<double>(sizeof(Nodo_leitura)) * Leituras / (1 << 20);
}

} // namespace

BENCHMARK(Grava)->Unit(benchmark::kMillisecond);
BENCHMARK(Le)->Unit(benchmark::kMillisecond);
BENCHMARK(LinhasSemInterpretar)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoriaDasLeituras)->Unit(benchmark::kMillisecond);
