// mirelo-simulador: a simulated data logger on a pseudo-terminal.
#include <csignal>
#include <cstdio>
#include <string>

#include "Simulador.h"

namespace {
volatile std::sig_atomic_t terminar = 0;
void aoSinal(int) { terminar = 1; }
}  // namespace

int main(int argc, char** argv) {
  mirelo::sim::Configuracao c;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help") {
      std::puts("usage: mirelo-simulador [--name NAME] [--model N]");
      return 0;
    }
    if (a == "--name" && i + 1 < argc) c.nome = argv[++i];
    else if (a == "--model" && i + 1 < argc) c.modelo = static_cast<uint8_t>(std::stoi(argv[++i]));
  }
  mirelo::sim::Simulador sim(c);
  std::string erro;
  if (!sim.iniciar(&erro)) {
    std::fprintf(stderr, "mirelo-simulador: %s\n", erro.c_str());
    return 1;
  }
  std::printf("device: %s\nlink: %s\n", sim.caminhoDispositivo().c_str(), sim.caminhoLink().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, aoSinal);
  std::signal(SIGTERM, aoSinal);
  while (!terminar) pause();
  sim.parar();
  return 0;
}
