#pragma once
// The logger's live counts, read once a second by the monitor and the command-line tool.

#include <cstdint>

class TDatalogger;

struct LeiturasInstantaneas {
    uint16_t LeituraCanal1 = 0;
    uint16_t LeituraCanal2 = 0;
};

// Reads the current counts of both channels and how much the logger has stored. On success
// the logger object's PosicoesGravadas, PalavraEstado and MemoriaCircularCompleta are set too
// (PosicoesGravadas without the two positions of the start mark). False when an exchange
// failed or its answer was short; the logger object is then left as it was.
bool LeLeiturasInstantaneas(TDatalogger &registrador, uint32_t DevAdd, LeiturasInstantaneas &leituras);

// Stored positions without the start mark's two; counts below two give 0.
uint16_t DescontaMarcaMonitor(uint16_t posicoes);
