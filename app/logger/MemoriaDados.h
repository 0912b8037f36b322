#pragma once
// The data memory of a logger as it is downloaded: words of samples and time marks, put
// back into time order when a circular memory has wrapped. Plain functions over buffers.

#include <cstddef>
#include <cstdint>
#include <span>

constexpr uint16_t PalavraApagada = 0xFFFF; // unwritten memory, end of the newest data
constexpr uint16_t PalavraFimDados = 0xFFFE;

inline bool EhAmostra(uint16_t w)
{
    return (w & 0x8000) == 0;
}

struct EstadoMemoria {
    bool MemoriaCheia = false;
    bool MemoriaCircularCompleta = false;
    bool DoisCanais = false;       // a second channel is in use: samples come in pairs
    uint16_t PosicoesEscritas = 0; // as the logger reports it
};

struct ResultadoDesempacotamento {
    uint16_t PosicoesGravadas = 0; // positions after the first time mark that hold data
    uint16_t PosicoesAposFim = 0;  // wrapped memory: oldest words moved to the front
};

// Puts the `lidas` words read into `amostras` in time order (unwritten words left out) and
// counts them. `trabalho` is scratch of the same size. Counts never exceed what was read.
ResultadoDesempacotamento DesempacotaMemoria(std::span<uint16_t> amostras, std::span<uint16_t> trabalho,
                                             size_t lidas, const EstadoMemoria &estado);

// Positions after the first time mark, from a count of positions: the two words of the
// mark come off, never below 0.
inline uint16_t DescontaMarcaInicial(size_t posicoes)
{
    return posicoes < 2 ? 0 : posicoes - 2 > 0xFFFF ? 0xFFFF : uint16_t(posicoes - 2);
}
