// Command line of mirelo-simulador.
#pragma once

#include <string>

#include "tools/simulator/Simulador.h"

namespace mirelo::sim {

struct OpcoesPrograma {
    Configuracao configuracao;
    bool ajuda = false;
    bool recomecar = false; // ignore an existing state file
    int registradores = 1;  // --loggers N: loggers published at once
    std::string descricao;  // one line about the memory, for the start-up message
};

bool lerOpcoes(int argc, char **argv, OpcoesPrograma &opcoes, std::string &erro);
const char *textoAjuda();

// "now", seconds since 2000-01-01, or a local "YYYY-MM-DDTHH:MM[:SS]".
bool lerInstante(const std::string &texto, uint32_t &segundos);

// Path of the demo's state file: ${XDG_DATA_HOME:-~/.local/share}/mirelo-ii/simulador.state
std::string arquivoEstadoDemo();

} // namespace mirelo::sim
