// Calcula over 65,536 readings (a full logger memory), loaded from the bin folder with dlopen.
// Each iteration refills the readings, as the program copies them from a chart before each run.

#include "formula/RegistroFormula.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <vector>

namespace {

constexpr int32_t Leituras = 65536;

FuncCalcula Calcula()
{
    static void *handle = dlopen(MIRELO_BIN_DIR "/libFormulon.so", RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<FuncCalcula>(dlsym(handle, "Calcula")) : nullptr;
}

std::vector<NodoFormula> Amostras()
{
    std::vector<NodoFormula> nodos(Leituras);
    for (int32_t i = 0; i < Leituras; ++i) {
        nodos[i].ValorCanal1 = (i % 7 == 0) ? 0 : 60 + 5 * std::sin(i * 0.001);
        nodos[i].DataHora = 46000 + i * 60.0 / 86400;
    }
    return nodos;
}

void BM_Calcula(benchmark::State &estado)
{
    const FuncCalcula calcula = Calcula();
    if (!calcula) {
        estado.SkipWithError("libFormulon.so not found");
        return;
    }
    RegistroFormula r{};
    r.IndiceFormula = static_cast<uint8_t>(estado.range(0));
    r.Canal = 1;
    r.QuantidadeLeituras = Leituras;
    r.IntervaloSegundos = 60;
    r.InstanteInicial = 46000;
    r.ParmA1 = 1.393, r.ParmB1 = 60, r.ParmC1 = 1.5, r.ParmD1 = 2;
    const std::vector<NodoFormula> origem = Amostras();
    std::vector<NodoFormula> nodos;
    for (auto _ : estado) {
        nodos = origem;
        int32_t quantidade = Leituras;
        benchmark::DoNotOptimize(calcula(&r, nodos.data(), &quantidade));
        benchmark::ClobberMemory();
    }
    estado.SetItemsProcessed(estado.iterations() * Leituras);
}

// 1 volume, 5 linear, 7 square root, 8 integral, 9 zero suppression, 10 pasteurisation, 11 power law
BENCHMARK(BM_Calcula)
    ->ArgName("formula")
    ->Arg(1)
    ->Arg(5)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Unit(benchmark::kMicrosecond);

} // namespace
