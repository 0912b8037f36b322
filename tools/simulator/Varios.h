// Several loggers from one configuration: what `mirelo-simulador --loggers N` publishes and
// what the tests of downloads in parallel start.
#pragma once

#include <vector>

#include "tools/simulator/Simulador.h"

namespace mirelo::sim {

// `quantidade` loggers: the first is `base` itself (named NAME-1 when there are several);
// each next one takes the next serial number, the next model of a round of models with the
// model's channels and readings, its own noise seed and a different number of acquisitions.
// Only the first keeps the state file.
std::vector<Configuracao> configuracoesVarias(const Configuracao &base, int quantidade);

} // namespace mirelo::sim
