// Download of a full 65,536-word data memory through the link library, from
// the simulator pacing its bytes at the line speed: the status read (first
// 500 bytes) and then reads of 250 words, as the data memory download does.
// Reports the time, the bytes on the wire both ways, the ratio of the time to
// the line's physical minimum (bytes x 10 bits / baud) and the CPU share of
// the library's tick thread; a second case measures that thread while idle.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "tools/simulator/Simulador.h"
#include "link/Telvane.h"

namespace {

using namespace mirelo::sim;

constexpr uint32_t kWords = 65536;

struct Link {
    void *h = nullptr;
    decltype(&::bInitNetwork) init;
    decltype(&::bEndNetwork) end;
    decltype(&::bSendMessage) send;
    decltype(&::bReceiveMessage) receive;
    // Absent from older builds: they are polled every 2 ms instead, as the program did.
    decltype(&::bWaitMessage) wait = nullptr;
    uint8_t last = 0; // the last exchange's result

    Link()
    {
        h = dlopen(MIRELO_BIN_DIR "/libTelvane.so", RTLD_NOW | RTLD_LOCAL);
        if (!h)
            throw std::runtime_error(dlerror());
        init = reinterpret_cast<decltype(init)>(dlsym(h, "bInitNetwork"));
        end = reinterpret_cast<decltype(end)>(dlsym(h, "bEndNetwork"));
        send = reinterpret_cast<decltype(send)>(dlsym(h, "bSendMessage"));
        receive = reinterpret_cast<decltype(receive)>(dlsym(h, "bReceiveMessage"));
        wait = reinterpret_cast<decltype(wait)>(dlsym(h, "bWaitMessage"));
    }
    ~Link() { dlclose(h); }

    // One exchange as the program makes it; the answer's length, or 0 on failure.
    uint16_t Exchange(uint8_t command, uint16_t address, uint8_t count, uint8_t *answer)
    {
        uint8_t m[32] = {0, 0, 0, 0, command, uint8_t(address >> 8), uint8_t(address), count};
        if (send(m, 8, 0) != 0)
            return 0;
        uint16_t n = 0;
        uint8_t r;
        while ((r = receive(answer, &n)) == TELVANE_OCUPADO) {
            if (wait)
                wait(10);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        last = r;
        return r == TELVANE_RESPOSTA ? n : 0;
    }
};

// CPU seconds used so far by the library's tick thread (found by its name); -1 when the
// library does not name it.
double TickThreadCpuSeconds()
{
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "telvane-tick")
            continue;
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i == 14 || i == 15)
                ticks += std::stod(field); // utime, stime
        return ticks / double(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

void Download(benchmark::State &state)
{
    const auto baud = uint32_t(state.range(0));
    Configuracao c;
    c.publicar = false;
    c.modelo = 6;
    c.ritmar = true;
    c.velocidades = baud == 115200 ? 0x3E : 0x02;
    c.cenario.tamanhoMemoria = kWords;
    c.cenario.intervalo = 60;
    c.cenario.corridas = {{86400u * 365u * 20u, kWords}};
    c.cenario.estado = EstadoMemoria::Cheia;
    Simulador sim(c);
    std::string erro;
    if (!sim.iniciar(&erro)) {
        state.SkipWithError(erro.c_str());
        return;
    }
    Link link;
    if (link.init(1, sim.caminhoDispositivo().c_str(), 4, 250, 0, 0) != 0) {
        state.SkipWithError("bInitNetwork failed");
        return;
    }
    uint8_t answer[TELVANE_QUADRO_MAX];
    // Wake the logger and settle the speed first, as the configuration read does.
    if (link.Exchange('P', 0, 1, answer) == 0) {
        state.SkipWithError("no logger");
        return;
    }

    double bytes = 0, seconds = 0, cpu = 0;
    for (auto _ : state) {
        const double cpu0 = TickThreadCpuSeconds();
        sim.zerarContadores();
        auto t0 = std::chrono::steady_clock::now();
        uint16_t n = link.Exchange('I', 0, 0, answer);
        if (n != 511) {
            state.SkipWithError("status answer is not 511 bytes");
            break;
        }
        uint32_t total = kWords * 2, read = n - 11;
        while (read < total) {
            uint32_t m = std::min<uint32_t>(total - read, 500);
            const uint16_t n = link.Exchange('J', uint16_t(read / 2), uint8_t(m / 2), answer);
            if (n != m + 7) {
                const std::string why = "block read at word " + std::to_string(read / 2) + " failed: result "
                                        + std::to_string(link.last) + ", " + std::to_string(n) + " bytes";
                state.SkipWithError(why.c_str());
                break;
            }
            read += m & ~1u;
        }
        auto t1 = std::chrono::steady_clock::now();
        seconds = std::chrono::duration<double>(t1 - t0).count();
        cpu = cpu0 < 0 ? -1 : TickThreadCpuSeconds() - cpu0;
        state.SetIterationTime(seconds);
        Contadores k = sim.contadores();
        bytes = double(k.bytesRecebidos + k.bytesEnviados);
    }
    link.end();
    double minimum = bytes * 10 / baud;
    state.counters["wire_bytes"] = bytes;
    state.counters["line_min_s"] = minimum;
    state.counters["ratio_to_line_min"] = minimum > 0 ? seconds / minimum : 0;
    state.counters["tick_cpu_pct"] = cpu < 0 || seconds <= 0 ? -1 : 100 * cpu / seconds;
}

// The link started and a logger found, then nothing asked of it.
void Idle(benchmark::State &state)
{
    Configuracao c;
    c.publicar = false;
    Simulador sim(c);
    std::string erro;
    if (!sim.iniciar(&erro)) {
        state.SkipWithError(erro.c_str());
        return;
    }
    Link link;
    if (link.init(1, sim.caminhoDispositivo().c_str(), 4, 250, 0, 0) != 0) {
        state.SkipWithError("bInitNetwork failed");
        return;
    }
    uint8_t answer[TELVANE_QUADRO_MAX];
    link.Exchange('P', 0, 1, answer);
    double cpu = 0, seconds = 0;
    for (auto _ : state) {
        const double cpu0 = TickThreadCpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu = cpu0 < 0 ? -1 : TickThreadCpuSeconds() - cpu0;
        state.SetIterationTime(seconds);
    }
    link.end();
    state.counters["tick_cpu_pct"] = cpu < 0 ? -1 : 100 * cpu / seconds;
}

} // namespace

// One download per speed: 9600 baud alone takes over two minutes.
BENCHMARK(Download)->Arg(115200)->Arg(9600)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Idle)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
