// The state file: what a logger remembers across restarts of the simulator.
#pragma once

#include <string>

#include "tools/simulator/Registrador.h"

namespace mirelo::sim {

struct EstadoEnlace {
    Enquadramento modo;
    uint8_t slot;
    uint8_t velocidades;
    uint32_t endereco;
};

std::string serializarEstado(const EstadoEnlace &enlace, const Registrador &registrador, int64_t agoraMs);
bool carregarEstado(const std::string &texto, EstadoEnlace &enlace, Registrador &registrador, int64_t agoraMs,
                    std::string *erro);

bool lerArquivoEstado(const std::string &arquivo, std::string &texto);
// Written to a temporary beside the target and renamed into place.
bool gravarArquivoEstado(const std::string &arquivo, const std::string &texto, std::string *erro);

} // namespace mirelo::sim
