// Eight loggers at 115,200 baud, each pacing its bytes at the line speed, downloaded and
// stored by one "mirelo-cli download --port ... --store" (one process per port), against the
// longest of the eight downloaded alone the same way. Goal: together <= 1.3 x the longest.
#include "tools/simulator/Simulador.h"
#include "tools/simulator/Varios.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

using namespace mirelo::sim;

constexpr int kRegistradores = 8;
constexpr uint32_t kPalavras = 16384;

// Runs the command through the shell with its output discarded and returns the elapsed seconds, or
// -1 when it did not exit with 0; callers test for a negative result.
double Roda(const std::string &comando)
{
    const auto t0 = std::chrono::steady_clock::now();
    const int estado = std::system((comando + " >/dev/null 2>&1").c_str());
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return estado == 0 ? s : -1;
}

void Paralela(benchmark::State &state)
{
    // mkdtemp writes the unique name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char modelo[] = "/tmp/mirelo-bench-XXXXXX";
    const std::string pasta = mkdtemp(modelo) ? modelo : "/tmp";
    // Set before the first command runs: the processes started by Roda inherit it and so use a
    // settings path inside the bench's own folder.
    setenv("MIRELO_II_INI", (pasta + "/MIRELO_II.INI").c_str(), 1);
    Configuracao base;
    base.nome = "bench";
    base.numeroSerie = 90001;
    base.pastaPortas = pasta + "/ports";
    base.ritmar = true;
    base.cenario.tamanhoMemoria = kPalavras;
    base.cenario.corridas = {{86400u * 365u * 20u, kPalavras}};
    base.cenario.estado = EstadoMemoria::Cheia;
    std::vector<std::unique_ptr<Simulador>> sims;
    for (Configuracao &c : configuracoesVarias(base, kRegistradores)) {
        // The vector owns the simulators and keeps them alive through all the downloads; they are
        // stopped after the loop.
        sims.push_back(std::make_unique<Simulador>(c));
        std::string erro;
        if (!sims.back()->iniciar(&erro)) {
            state.SkipWithError(erro.c_str());
            return;
        }
    }
    const std::string cli = std::string(MIRELO_BIN_DIR) + "/mirelo-cli download --store " + pasta + "/loja";

    double maisLonga = 0, juntas = 0;
    for (auto _ : state) {
        std::string todas;
        // The single downloads run one after another and give the longest time; the same pass
        // collects the --port arguments for the joint command, so both cover the same ports.
        for (auto &sim : sims) {
            const double s = Roda(cli + " --port " + sim->caminhoLink());
            if (s < 0) {
                state.SkipWithError("a single download failed");
                return;
            }
            maisLonga = std::max(maisLonga, s);
            todas += " --port " + sim->caminhoLink();
        }
        juntas = Roda(cli + todas);
        if (juntas < 0) {
            state.SkipWithError("the download of all eight failed");
            return;
        }
        // Reports only the joint download as the iteration's time. The single ones run inside the
        // loop too, and UseManualTime in the registration keeps them out of the result.
        state.SetIterationTime(juntas);
    }
    state.counters["longest_single_s"] = maisLonga;
    state.counters["all_eight_s"] = juntas;
    // This is the figure the goal refers to: 13 s together against a longest of 10 s gives 1.3.
    // The test avoids dividing by zero.
    state.counters["ratio"] = maisLonga > 0 ? juntas / maisLonga : 0;
    for (auto &sim : sims)
        sim->parar();
    std::system(("rm -rf '" + pasta + "'").c_str());
}

} // namespace

BENCHMARK(Paralela)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
