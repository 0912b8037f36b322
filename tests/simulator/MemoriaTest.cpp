// Data memory layouts from scenarios, checked against the way a download unpacks them.
#include <gtest/gtest.h>

#include "tools/simulator/Memoria.h"

using namespace mirelo::sim;

namespace {

constexpr uint32_t kInicio = 0x30000000;
// Seconds between acquisitions; one day is 86400 / 60 = 1440 of them.
constexpr uint16_t kIntervalo = 60;

// Readings equal to their acquisition number, so order and gaps show.
Onda contador()
{
    Onda o;
    o.forma = Forma::Rampa;
    // The ramp climbs from 0 (mean minus amplitude) to 1e6 (mean plus amplitude) in 1e6
    // acquisitions, which is one count per acquisition.
    o.periodo = 1e6;
    o.amplitude = 5e5;
    o.media = 5e5;
    return o;
}

// Both waves are set even for one channel; canais decides whether the second is stored. The fixed
// difference of 1000 lets a test tell a pair that has slipped by one word.
Cenario cenario(uint32_t tamanho, int canais, EstadoMemoria estado, std::vector<Corrida> corridas)
{
    Cenario c;
    c.tamanhoMemoria = tamanho;
    c.intervalo = kIntervalo;
    c.canais = canais;
    c.onda[0] = contador();
    c.onda[1] = contador();
    c.onda[1].media += 1000; // channel 2 = acquisition number + 1000
    c.estado = estado;
    c.corridas = std::move(corridas);
    return c;
}

// A time mark takes two words: the first has 10 in its top bits and the upper 14 bits of the time,
// the second the lower 16. For kInicio the first is 0xB000, and masking gives back 0x3000.
// Position i + 1 must exist.
uint32_t marca(const std::vector<uint16_t> &p, size_t i)
{
    return (static_cast<uint32_t>(p[i] & 0x3FFF) << 16) | p[i + 1];
}

// A download's unpacking of a wrapped circular memory (positions 2.. put in time order).
struct Desembrulhado {
    std::vector<uint16_t> palavras; // time mark at 0 and 1, then the data
    // Words taken from behind the end mark; they are older than the one at position 2.
    size_t aposFim = 0;
};

Desembrulhado desembrulhar(const std::vector<uint16_t> &p, bool doisCanais)
{
    const size_t w = p.size();
    size_t i = 2;
    // 0xFFFF is the end mark unless the word before it has its top bit set. There it may be the
    // lower half of a time mark, as in 0xB000 0xFFFF, and must be kept as data.
    while (i < w && !(p[i] == 0xFFFF && !(p[i - 1] & 0x8000)))
        ++i;
    Desembrulhado d;
    d.palavras = {p[0], p[1]};
    // Without an end mark the words are already in time order and are returned unchanged, with
    // aposFim at 0.
    if (i >= w) {
        d.palavras = p;
        return d;
    }
    // The oldest data lie behind the end mark, which takes one word per channel. 0xFFFE ends them
    // and 0xFFFF is filler. A preceding 0xFFFF does not protect either value, because it cannot be
    // the first half of a time mark.
    for (size_t k = i + (doisCanais ? 2 : 1); k < w; ++k) {
        const bool anteriorOk = !(p[k - 1] & 0x8000) || p[k - 1] == 0xFFFF;
        if (p[k] == 0xFFFE && anteriorOk)
            break;
        if (p[k] == 0xFFFF && anteriorOk)
            continue;
        d.palavras.push_back(p[k]);
        ++d.aposFim;
    }
    // What stands between the time mark and the end mark is the newer part, so it goes last.
    for (size_t k = 2; k < i; ++k)
        d.palavras.push_back(p[k]);
    return d;
}

TEST(MemoryScenario, NormalWithOneRun)
{
    MemoriaDados m(1000);
    preencherCenario(m, cenario(1000, 1, EstadoMemoria::Normal, {{kInicio, 98}}), 6);
    const auto &p = m.palavras();
    // The mark takes 2 positions and the readings 98. The end mark at 100 is not counted.
    EXPECT_EQ(m.posicoesEscritas(), 100);
    EXPECT_FALSE(m.cheia());
    EXPECT_FALSE(m.completa());
    EXPECT_EQ(p[0] & 0xC000, 0x8000);
    EXPECT_EQ(marca(p, 0), kInicio);
    for (uint16_t k = 0; k < 98; ++k)
        EXPECT_EQ(p[2 + k], k) << k;
    EXPECT_EQ(p[100], 0xFFFF);
}

TEST(MemoryScenario, NewRunStartsWithATimeMark)
{
    MemoriaDados m(1000);
    const uint32_t segunda = kInicio + 86400;
    preencherCenario(m, cenario(1000, 2, EstadoMemoria::Normal, {{kInicio, 3}, {segunda, 2}}), 6);
    const auto &p = m.palavras();
    // 0-1 mark, 3 pairs, mark, 2 pairs.
    EXPECT_EQ(m.posicoesEscritas(), 2 + 6 + 2 + 4);
    EXPECT_EQ((std::vector<uint16_t>(p.begin() + 2, p.begin() + 8)),
              (std::vector<uint16_t>{0, 1000, 1, 1001, 2, 1002}));
    EXPECT_EQ(p[8] & 0xC000, 0x8000);
    EXPECT_EQ(marca(p, 8), segunda);
    EXPECT_EQ(p[10], 1440); // readings follow the clock across the gap
    EXPECT_EQ(p[11], 2440);
}

// The run asks for 5 acquisitions, but Cheia goes on until no more fit. With two channels and 51
// words, 49 remain after the mark; 24 pairs use 48, so 50 are written and the last word is left
// over.
TEST(MemoryScenario, FullStopsWhenNothingMoreFits)
{
    struct Caso {
        int canais;
        uint32_t tamanho;
        uint16_t escritas;
    };
    for (const Caso &c : {Caso{1, 50, 50}, Caso{2, 51, 50}, Caso{2, 50, 50}}) {
        MemoriaDados m(c.tamanho);
        preencherCenario(m, cenario(c.tamanho, c.canais, EstadoMemoria::Cheia, {{kInicio, 5}}), 6);
        EXPECT_TRUE(m.cheia()) << c.tamanho;
        EXPECT_EQ(m.posicoesEscritas(), c.escritas) << c.tamanho;
        // No top bit may be set after the first mark: a full memory has neither an end mark nor a
        // second time mark in its written part.
        for (uint32_t k = 2; k < c.escritas; ++k)
            EXPECT_FALSE(m.palavras()[k] & 0x8000) << k;
    }
}

TEST(MemoryScenario, WrappedOneChannelEndsAtTheChosenPosition)
{
    Cenario c = cenario(40, 1, EstadoMemoria::CircularCompleta, {{kInicio, 10}});
    // Position 10 gets the end mark, so the newest reading is the one at position 9.
    c.fimNovos = 10;
    MemoriaDados m(40);
    preencherCenario(m, c, 6);
    const auto &p = m.palavras();
    ASSERT_TRUE(m.completa());
    EXPECT_FALSE(m.cheia());
    EXPECT_EQ(m.ponteiro(), 10u);
    EXPECT_EQ(p[10], 0xFFFF);
    EXPECT_FALSE(p[9] & 0x8000);

    const Desembrulhado d = desembrulhar(p, false);
    // Guards the checks below: had desembrulhar found no end mark, aposFim would be 0 and nothing
    // would have been reordered.
    ASSERT_GT(d.aposFim, 0u);
    // After unpacking the readings run on without a gap, oldest first, newest last.
    for (size_t k = 3; k < d.palavras.size(); ++k)
        EXPECT_EQ(d.palavras[k], d.palavras[k - 1] + 1) << k;
    EXPECT_EQ(d.palavras.back(), p[9]);
    // The mark at 0 and 1 dates position 2; the oldest reading is aposFim acquisitions before.
    EXPECT_EQ(marca(p, 0), kInicio + p[2] * kIntervalo);
    EXPECT_EQ(marca(p, 0) - d.aposFim * kIntervalo, kInicio + d.palavras[2] * kIntervalo);
}

TEST(MemoryScenario, WrappedTwoChannelsSkipsTheDoubleMark)
{
    Cenario c = cenario(60, 2, EstadoMemoria::CircularCompleta, {{kInicio, 10}});
    c.fimNovos = 12;
    MemoriaDados m(60);
    preencherCenario(m, c, 6);
    const auto &p = m.palavras();
    ASSERT_TRUE(m.completa());
    EXPECT_EQ(p[12], 0xFFFF);
    EXPECT_EQ(p[13], 0xFFFF);
    const Desembrulhado d = desembrulhar(p, true);
    // An odd count would mean that a pair was cut in two at the seam.
    ASSERT_EQ(d.aposFim % 2, 0u);
    for (size_t k = 2; k + 1 < d.palavras.size(); k += 2) {
        EXPECT_EQ(d.palavras[k + 1], d.palavras[k] + 1000) << k; // pairs stay aligned
        if (k > 2) {
            EXPECT_EQ(d.palavras[k], d.palavras[k - 2] + 1) << k;
        }
    }
    // Two words make one acquisition, so the word count is halved before it is turned into
    // seconds.
    EXPECT_EQ(marca(p, 0) - (d.aposFim / 2) * kIntervalo, kInicio + d.palavras[2] * kIntervalo);
}

TEST(MemoryScenario, CircularNotYetWrappedHasAnEndMark)
{
    MemoriaDados m(100);
    preencherCenario(m, cenario(100, 1, EstadoMemoria::Circular, {{kInicio, 20}}), 6);
    EXPECT_FALSE(m.completa());
    // 2 positions for the mark and 20 for the readings, with the end mark following at 22.
    EXPECT_EQ(m.posicoesEscritas(), 22);
    EXPECT_EQ(m.palavras()[22], 0xFFFF);
}

TEST(MemoryScenario, WithoutRunsTheMemoryStaysEmpty)
{
    MemoriaDados m(100);
    preencherCenario(m, cenario(100, 1, EstadoMemoria::Normal, {}), 6);
    // Without a run no time mark is written either, so the memory begins with 0xFFFF.
    EXPECT_EQ(m.posicoesEscritas(), 0);
    EXPECT_EQ(m.palavras()[0], 0xFFFF);
    EXPECT_EQ(m.palavras()[1], 0xFFFF);
}

TEST(MemoryScenario, FullMemoryOf64KWordsSaturates)
{
    MemoriaDados m(65536);
    preencherCenario(m, cenario(65536, 1, EstadoMemoria::Cheia, {{kInicio, 1}}), 6);
    EXPECT_TRUE(m.cheia());
    EXPECT_EQ(m.ponteiro(), 65536u);
    // 65536 does not fit in 16 bits. The count stops at 0xFFFF, because wrapping to 0 would look
    // like an empty memory.
    EXPECT_EQ(m.posicoesEscritas(), 0xFFFF);
}

TEST(Waves, ReproducibleNoiseAndFifteenBitCounts)
{
    Onda o;
    o.forma = Forma::Ruido;
    o.media = 100;
    o.amplitude = 50;
    o.semente = 7;
    // The noise depends on the wave and the acquisition number alone, so asking again gives the
    // same value, while another seed gives a different one.
    EXPECT_EQ(valorOnda(o, 12), valorOnda(o, 12));
    o.semente = 8;
    const double outra = valorOnda(o, 12);
    o.semente = 7;
    EXPECT_NE(valorOnda(o, 12), outra);
    // Counts are capped at 15 bits, which leaves the top bit free for marks. Model 6 turns
    // negatives into 0; model 16 keeps them in 14 bits: 0x4000 - 5 = 0x3FFB.
    EXPECT_EQ(contagemArmazenada(40000, 6), 0x7FFF);
    EXPECT_EQ(contagemArmazenada(-5, 6), 0);
    EXPECT_EQ(contagemArmazenada(-5, 16), 0x3FFB); // 14-bit two's complement
}

} // namespace

namespace {

// With 3 to 8 words the time mark leaves room for 1 to 6, far fewer than the 20 acquisitions asked
// for. One or two channels and the four states all have to stop at the end of the memory.
TEST(MemoryScenario, TinyMemoriesNeverPassTheEnd)
{
    for (uint32_t tamanho = 3; tamanho < 9; ++tamanho) {
        for (int canais = 1; canais <= 2; ++canais) {
            for (EstadoMemoria e : {EstadoMemoria::Normal, EstadoMemoria::Cheia, EstadoMemoria::Circular,
                                    EstadoMemoria::CircularCompleta}) {
                MemoriaDados m(tamanho);
                preencherCenario(m, cenario(tamanho, canais, e, {{kInicio, 20}}), 6);
                EXPECT_LE(m.ponteiro(), tamanho);
                EXPECT_EQ(m.palavras().size(), tamanho);
            }
        }
    }
}

} // namespace
