// The logger's data memory: how samples, time marks and end marks are laid down.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/simulator/Simulador.h"

namespace mirelo::sim {

inline uint16_t marcaAlta(uint32_t t)
{
    return static_cast<uint16_t>(0x8000 | ((t >> 16) & 0x3FFF));
}
inline uint16_t marcaBaixa(uint32_t t)
{
    return static_cast<uint16_t>(t & 0xFFFF);
}

// Positions 0 and 1 hold the time mark of the oldest acquisition still in position order
// (rewritten whenever a circular memory wraps); data follow from position 2. A circular memory
// keeps an end mark (one 0xFFFF per channel) right after the newest data, and writes 0xFFFE
// where a unit no longer fits before it wraps back to position 2.
class MemoriaDados {
public:
    explicit MemoriaDados(uint32_t tamanho = 65536);

    void apagar(uint8_t canais, bool circular); // everything 0xFFFF, nothing written
    void iniciar(uint32_t instante);            // first time mark at positions 0 and 1

    // Writes one acquisition (one sample per channel), preceded by a time mark when it starts
    // a new run. False when a non-circular memory has no room left (it is then full).
    bool gravar(std::span<const uint16_t> amostras, uint32_t instante, bool novaCorrida);

    uint32_t tamanho() const { return static_cast<uint32_t>(palavras_.size()); }
    const std::vector<uint16_t> &palavras() const { return palavras_; }
    std::vector<uint16_t> &palavras() { return palavras_; }
    uint32_t ponteiro() const { return ponteiro_; }
    uint8_t canais() const { return canais_; }
    bool circular() const { return circular_; }
    bool cheia() const { return cheia_; }
    bool completa() const { return completa_; }
    bool vazia() const { return ponteiro_ == 0; }
    // Positions written as the logger reports it (16 bits, saturating).
    uint16_t posicoesEscritas() const;

    // For the state file.
    void restaurar(uint32_t ponteiro, uint8_t canais, bool circular, bool cheia, bool completa);

private:
    std::vector<uint16_t> palavras_;
    uint32_t ponteiro_ = 0;
    uint8_t canais_ = 1;
    bool circular_ = false;
    bool cheia_ = false;
    bool completa_ = false;
};

// Value of a waveform at (fractional) acquisition n, and its stored 15-bit form.
double valorOnda(const Onda &onda, double n);
uint16_t contagemArmazenada(double valor, uint8_t modelo);

// Fills the memory from a scenario. Returns the instant of the next acquisition.
uint32_t preencherCenario(MemoriaDados &memoria, const Cenario &cenario, uint8_t modelo);

} // namespace mirelo::sim
