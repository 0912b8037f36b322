/*
 * Lays acquisitions out in the logger's word memory and computes the synthetic samples that fill
 * it. preencherCenario erases the memory, then turns each instant into a wave position, valorOnda
 * into a value and contagemArmazenada into a stored word, which MemoriaDados::gravar appends.
 * Stored samples have bit 15 clear and the high word of a time mark has it set with bit 14 clear,
 * so neither can equal the 0xFFFF and 0xFFFE markers. The pointer is the next position to write,
 * and 0 means nothing was written.
 */
#include "tools/simulator/Memoria.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirelo::sim {

// Three words are the least that hold a time mark and one sample; 65536 is as far as 16-bit
// positions reach.
MemoriaDados::MemoriaDados(uint32_t tamanho) : palavras_(std::clamp<uint32_t>(tamanho, 3, 65536), 0xFFFF) {}

void MemoriaDados::apagar(uint8_t canais, bool circular)
{
    std::fill(palavras_.begin(), palavras_.end(), 0xFFFF);
    ponteiro_ = 0;
    canais_ = canais == 2 ? 2 : 1;
    circular_ = circular;
    cheia_ = completa_ = false;
}

void MemoriaDados::iniciar(uint32_t instante)
{
    palavras_[0] = marcaAlta(instante);
    palavras_[1] = marcaBaixa(instante);
    ponteiro_ = 2;
}

bool MemoriaDados::gravar(std::span<const uint16_t> amostras, uint32_t instante, bool novaCorrida)
{
    // A pointer of 0 marks an erased memory, so the first acquisition gets its time mark here
    // whatever novaCorrida says.
    if (ponteiro_ == 0) {
        iniciar(instante);
        novaCorrida = false; // the mark at 0 and 1 starts it
    }
    std::vector<uint16_t> unidade;
    if (novaCorrida) {
        unidade.push_back(marcaAlta(instante));
        unidade.push_back(marcaBaixa(instante));
    }
    // Samples missing from the span are stored as 0, so a unit has one word per channel.
    for (size_t c = 0; c < canais_; ++c)
        unidade.push_back(c < amostras.size() ? amostras[c] & 0x7FFF : 0);

    const uint32_t n = tamanho();
    const uint32_t k = static_cast<uint32_t>(unidade.size());
    // A unit goes in whole or not at all. With 10 words, one channel and the pointer at 8, a new
    // run needs 3 words: it is refused, and cheia_ then refuses even a single sample that would
    // fit.
    if (!circular_) {
        if (cheia_ || ponteiro_ + k > n) {
            cheia_ = true;
            return false;
        }
        std::copy(unidade.begin(), unidade.end(), palavras_.begin() + ponteiro_);
        ponteiro_ += k;
        if (ponteiro_ + canais_ > n)
            cheia_ = true; // not even one more sample fits
        return true;
    }

    // Circular: the unit and the end mark after it must fit, else wrap to position 2.
    if (ponteiro_ + k + canais_ > n) {
        // With 10 words and one channel, a sample at 8 leaves its end mark at 9 and the pointer at
        // 9. The next needs 9 + 1 + 1 = 11 words, so 0xFFFE replaces that end mark and writing
        // resumes at 2.
        if (ponteiro_ < n)
            palavras_[ponteiro_] = 0xFFFE;
        ponteiro_ = 2;
        completa_ = true;
        palavras_[0] = marcaAlta(instante);
        palavras_[1] = marcaBaixa(instante);
        if (novaCorrida) { // the mark at 0 and 1 already dates this unit
            unidade.erase(unidade.begin(), unidade.begin() + 2);
        }
        if (ponteiro_ + unidade.size() + canais_ > n)
            return false; // too small to hold even one
    }
    std::copy(unidade.begin(), unidade.end(), palavras_.begin() + ponteiro_);
    ponteiro_ += static_cast<uint32_t>(unidade.size());
    // The end mark overwrites the oldest data ahead but does not move the pointer, so the next
    // unit replaces it.
    for (uint32_t c = 0; c < canais_; ++c)
        palavras_[ponteiro_ + c] = 0xFFFF;
    return true;
}

uint16_t MemoriaDados::posicoesEscritas() const
{
    const uint32_t escritas = completa_ ? tamanho() : ponteiro_;
    // A complete memory of 65536 words reports 65535; the bare cast would give 0.
    return static_cast<uint16_t>(std::min<uint32_t>(escritas, 0xFFFF));
}

void MemoriaDados::restaurar(uint32_t ponteiro, uint8_t canais, bool circular, bool cheia, bool completa)
{
    ponteiro_ = std::min(ponteiro, tamanho());
    canais_ = canais == 2 ? 2 : 1;
    circular_ = circular;
    cheia_ = cheia;
    completa_ = completa;
}

namespace {

// Reproducible noise in [-1, 1] for acquisition n.
double ruido(uint32_t semente, int64_t n)
{
    // The value depends only on semente and n, with no generator state, so acquisitions can be
    // computed in any order.
    uint64_t x = (static_cast<uint64_t>(semente) << 32) ^ static_cast<uint64_t>(n) ^ 0x9E3779B97F4A7C15ull;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The top 53 bits fit a double exactly; dividing by 2^53 gives [0, 1), stretched here to [-1,
    // 1).
    return static_cast<double>(x >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
}

} // namespace

double valorOnda(const Onda &onda, double n)
{
    const double periodo = onda.periodo > 0 ? onda.periodo : 1;
    double v = onda.media;
    switch (onda.forma) {
    case Forma::Constante:
        break;
    case Forma::Seno:
        v += onda.amplitude * std::sin(2 * std::numbers::pi * n / periodo);
        break;
    case Forma::Rampa: {
        // fmod keeps the sign of n, hence the +1 for negative phases. With periodo 10 and n = -3
        // the phase -0.3 becomes 0.7 and the ramp stands at 0.4 of the amplitude.
        const double fase = std::fmod(n, periodo) / periodo;
        v += onda.amplitude * (2 * (fase < 0 ? fase + 1 : fase) - 1);
        break;
    }
    case Forma::Ruido:
        v += onda.amplitude * ruido(onda.semente, static_cast<int64_t>(std::floor(n)));
        break;
    }
    // The changed seed keeps this added noise from repeating the sequence of Forma::Ruido.
    if (onda.ruido != 0)
        v += onda.ruido * ruido(onda.semente ^ 0xA5A5A5A5u, static_cast<int64_t>(std::floor(n)));
    return v;
}

uint16_t contagemArmazenada(double valor, uint8_t modelo)
{
    const long v = std::lround(valor);
    // Model 16 stores 14-bit two's complement: -1 becomes 0x3FFF and -8192 becomes 0x2000.
    // Clamping comes before the mask, so large values saturate instead of wrapping.
    if (modelo == 16)
        return static_cast<uint16_t>(std::clamp(v, -8192L, 8191L) & 0x3FFF);
    return static_cast<uint16_t>(std::clamp(v, 0L, 0x7FFFL));
}

uint32_t preencherCenario(MemoriaDados &memoria, const Cenario &cenario, uint8_t modelo)
{
    const bool circular =
        cenario.estado == EstadoMemoria::Circular || cenario.estado == EstadoMemoria::CircularCompleta;
    const uint8_t canais = cenario.canais == 2 ? 2 : 1;
    memoria.apagar(canais, circular);
    const uint32_t intervalo = cenario.intervalo ? cenario.intervalo : 60;
    if (cenario.corridas.empty())
        return 0;

    const uint32_t origem = cenario.corridas.front().inicio;
    uint32_t proxima = origem;
    auto gravar = [&](uint32_t instante, bool novaCorrida) {
        // Positions count intervals from the first run's start, so the wave goes on through gaps.
        // With origem 1000 and intervalo 60, a run starting at 1150 begins at n = 2.5.
        const double n = (static_cast<double>(instante) - origem) / intervalo;
        uint16_t amostras[2];
        for (int c = 0; c < canais; ++c)
            amostras[c] = contagemArmazenada(valorOnda(cenario.onda[c], n), modelo);
        proxima = instante + intervalo;
        return memoria.gravar(std::span<const uint16_t>(amostras, canais), instante, novaCorrida);
    };

    // Stays true across runs without acquisitions, because the first one written is dated by the
    // mark at 0 and 1.
    bool primeira = true;
    for (const Corrida &corrida : cenario.corridas) {
        for (uint32_t k = 0; k < corrida.aquisicoes; ++k) {
            if (!gravar(corrida.inicio + k * intervalo, k == 0 && !primeira))
                return proxima;
        }
        if (corrida.aquisicoes)
            primeira = false;
    }
    if (primeira)
        return 0; // no acquisition at all

    // Extend the last run as the scenario asks; the limit only guards against a bad position.
    const uint64_t limite = 4ull * memoria.tamanho() + 16;
    uint64_t passos = 0;
    if (cenario.estado == EstadoMemoria::Cheia) {
        while (!memoria.cheia() && passos++ < limite)
            gravar(proxima, false);
    } else if (cenario.estado == EstadoMemoria::CircularCompleta) {
        // After a wrap the pointer is at least 2 + canais, and canais words stay reserved for the
        // end mark. Two channels in 100 words bound fim to 4..98.
        const uint32_t fim = std::clamp<uint32_t>(cenario.fimNovos, 2 + canais, memoria.tamanho() - canais);
        while (!(memoria.completa() && memoria.ponteiro() >= fim) && passos++ < limite)
            gravar(proxima, false);
    }
    return proxima;
}

} // namespace mirelo::sim
