// Download of a full 65,536-word data memory through TDatalogger::ColetaMemoria, from the
// simulator pacing its bytes at the line speed. Reports the time and its ratio to the
// line's physical minimum: the bytes that went over the wire both ways x 10 bits / baud,
// and, stricter, the memory's own bytes alone.
#include "app/logger/Datalogger.h"
#include "tools/simulator/Simulador.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace mirelo::sim;

constexpr uint32_t kPalavras = 65536;

void Coleta(benchmark::State &state)
{
    const auto baud = uint32_t(state.range(0));
    Configuracao c;
    c.publicar = false;
    c.modelo = 6;
    c.ritmar = true;
    c.velocidades = baud == 115200 ? 0x3E : 0x02;
    c.cenario.tamanhoMemoria = kPalavras;
    c.cenario.corridas = {{86400u * 365u * 20u, kPalavras}};
    c.cenario.estado = EstadoMemoria::Cheia;
    Simulador sim(c);
    std::string erro;
    if (!sim.iniciar(&erro)) {
        state.SkipWithError(erro.c_str());
        return;
    }
    TDatalogger dl;
    dl.CaminhoBiblioteca = MIRELO_BIN_DIR "/libTelvane.so";
    // Wake the logger and settle the speed first, as the download command reads the
    // configuration before it downloads.
    if (!dl.AbreComunicacao(QString::fromStdString(sim.caminhoDispositivo())) || !dl.LeConfiguracao(0)) {
        state.SkipWithError("no logger");
        return;
    }

    double bytes = 0, segundos = 0;
    for (auto _ : state) {
        sim.zerarContadores();
        const auto t0 = std::chrono::steady_clock::now();
        if (!dl.ColetaMemoria(0)) {
            state.SkipWithError("ColetaMemoria failed");
            break;
        }
        segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(segundos);
        const Contadores k = sim.contadores();
        bytes = double(k.bytesRecebidos + k.bytesEnviados);
    }
    const double minimoLinha = bytes * 10 / baud;
    const double minimoDados = double(kPalavras) * 2 * 10 / baud;
    state.counters["wire_bytes"] = bytes;
    state.counters["exchanges"] = dl.BlocosLidos;
    state.counters["line_min_s"] = minimoLinha;
    state.counters["ratio_to_line_min"] = minimoLinha > 0 ? segundos / minimoLinha : 0;
    state.counters["ratio_to_data_min"] = segundos / minimoDados;
}

} // namespace

// One download per speed: 9600 baud alone takes over two minutes.
BENCHMARK(Coleta)->Arg(115200)->Arg(9600)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
