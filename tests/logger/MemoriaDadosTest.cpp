// Unpacking of the downloaded data memory.
#include "app/logger/MemoriaDados.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint16_t F = PalavraApagada;

// Working image for one call of DesempacotaMemoria. The result lands in amostras, over the input,
// so a test builds a fresh Memoria for each call whose outcome it checks.
struct Memoria {
    // Filled with erased words, so whatever lies past the given words looks unwritten, as a reader
    // running beyond lidas would find it.
    std::vector<uint16_t> amostras = std::vector<uint16_t>(65536, F);
    std::vector<uint16_t> trabalho = std::vector<uint16_t>(65536, 0);

    // Takes at most 65536 words; the copy does not check the length.
    explicit Memoria(const std::vector<uint16_t> &palavras)
    {
        std::copy(palavras.begin(), palavras.end(), amostras.begin());
    }

    ResultadoDesempacotamento Desempacota(size_t lidas, EstadoMemoria e)
    {
        return DesempacotaMemoria(amostras, trabalho, lidas, e);
    }
    std::vector<uint16_t> Inicio(size_t n) const { return {amostras.begin(), amostras.begin() + n}; }
};

// Time mark at positions 0 and 1, then samples 100, 101, ...
std::vector<uint16_t> Gravacao(size_t posicoes)
{
    // Position i holds 100 + i, so the first sample, at position 2, is 102 and a word out of place
    // shows by its value.
    std::vector<uint16_t> m = {0x8001, 0x2345};
    for (size_t i = 2; i < posicoes; ++i)
        m.push_back(uint16_t(100 + i));
    return m;
}

TEST(NormalMemory, CountsThePositionsAfterTheStartMark)
{
    Memoria m(Gravacao(100));
    const auto r = m.Desempacota(100, {.PosicoesEscritas = 100});
    EXPECT_EQ(r.PosicoesGravadas, 98);
    EXPECT_EQ(m.Inicio(100), Gravacao(100));
}

TEST(NormalMemory, DropsAnErasedWordAfterASample)
{
    Memoria m({0x8001, 0x2345, 10, 11, F, 12, 0x8002, 0x8001, F, 13});
    const auto r = m.Desempacota(10, {.PosicoesEscritas = 10});
    // Ten words less the one dropped after sample 11 leave nine; the two words of the opening mark
    // are not counted, hence 7.
    EXPECT_EQ(r.PosicoesGravadas, 7);
    // An unwritten word after a word with bit 15 set stays: only gaps after samples go.
    EXPECT_EQ(m.Inicio(9), (std::vector<uint16_t>{0x8001, 0x2345, 10, 11, 12, 0x8002, 0x8001, F, 13}));
}

TEST(NormalMemory, SmallCountsDoNotWrap)
{
    // With fewer than two words, taking the mark's two off an unsigned count would give a huge
    // number; the result must be 0.
    for (uint16_t escritas : {0, 1, 2}) {
        Memoria m({0x8001, 0x2345});
        const auto r = m.Desempacota(escritas, {.PosicoesEscritas = escritas});
        EXPECT_EQ(r.PosicoesGravadas, 0) << escritas;
    }
    // A count beyond what was read is bounded by it.
    Memoria m(Gravacao(10));
    EXPECT_EQ(m.Desempacota(10, {.PosicoesEscritas = 500}).PosicoesGravadas, 8);
}

TEST(FullMemory, EndsAtTheFirstErasedWordAfterASample)
{
    auto palavras = Gravacao(50);
    palavras[30] = F;
    Memoria m(palavras);
    // The erased word at 30 sets the end: 30 - 2 = 28. The 3 in PosicoesEscritas must have no
    // effect once the memory is full.
    EXPECT_EQ(m.Desempacota(50, {.MemoriaCheia = true, .PosicoesEscritas = 3}).PosicoesGravadas, 28);

    Memoria semFim(Gravacao(50));
    EXPECT_EQ(semFim.Desempacota(50, {.MemoriaCheia = true}).PosicoesGravadas, 48);
}

TEST(FullMemory, SixtyFiveThousandWordsFitTheCount)
{
    // The sample values run through the whole 16-bit range here. Position 65435 holds 0xFFFF, but
    // it follows 0xFFFE, which has bit 15 set, so it does not end the data.
    Memoria m(Gravacao(65536));
    EXPECT_EQ(m.Desempacota(65536, {.MemoriaCheia = true}).PosicoesGravadas, 65534);
}

// Newest data in positions 2..9, end mark at 10, the oldest data from 11 to the end.
std::vector<uint16_t> Circular(size_t tamanho)
{
    std::vector<uint16_t> m = {0x8001, 0x2345};
    for (uint16_t i = 2; i < 10; ++i)
        m.push_back(uint16_t(1000 + i));
    m.push_back(F);
    for (size_t i = 11; i < tamanho; ++i)
        m.push_back(uint16_t(i));
    return m;
}

struct CasoCircular {
    const char *nome;
    bool doisCanais;
    // First position of the oldest part that is kept; also the first old value expected, since
    // Circular stores each position's own number there.
    size_t primeiraAntiga;
};

void PrintTo(const CasoCircular &c, std::ostream *os)
{
    *os << c.nome;
}

class CircularMemory : public ::testing::TestWithParam<CasoCircular> {};

TEST_P(CircularMemory, PutsInTimeOrder)
{
    const auto &k = GetParam();
    Memoria m(Circular(40));
    // The end mark is at 10. One channel keeps 11 to 39, 29 words, and with the 8 newest makes 37;
    // two channels also leave out position 11, giving 28 and 36.
    const auto r = m.Desempacota(40, {.MemoriaCircularCompleta = true, .DoisCanais = k.doisCanais});
    std::vector<uint16_t> esperado = {0x8001, 0x2345};
    for (size_t i = k.primeiraAntiga; i < 40; ++i)
        esperado.push_back(uint16_t(i));
    for (uint16_t i = 2; i < 10; ++i)
        esperado.push_back(uint16_t(1000 + i));
    EXPECT_EQ(m.Inicio(esperado.size()), esperado);
    EXPECT_EQ(r.PosicoesAposFim, 40 - k.primeiraAntiga);
    EXPECT_EQ(r.PosicoesGravadas, esperado.size() - 2);
}

INSTANTIATE_TEST_SUITE_P(Table, CircularMemory,
                         ::testing::Values(CasoCircular{"OneChannel", false, 11},
                                           CasoCircular{"TwoChannels", true, 12}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(CircularMemory, LeavesOutErasedWordsAndStopsAtTheEndOfTheData)
{
    // Oldest part: 20, 21, unwritten, 22, a second unwritten after an unwritten, then the
    // data end (0xFFFE after a sample) and leftovers that must not appear.
    Memoria m({0x8001, 0x2345, 5, 6, F, 20, 21, F, F, 22, PalavraFimDados, 99, 98});
    const auto r = m.Desempacota(13, {.MemoriaCircularCompleta = true});
    // The first erased word after a sample, at position 4, splits the memory: 20, 21 and 22 come
    // from behind it and go ahead of 5 and 6, so 3 positions after the end and 5 in all.
    EXPECT_EQ(m.Inicio(7), (std::vector<uint16_t>{0x8001, 0x2345, 20, 21, 22, 5, 6}));
    EXPECT_EQ(r.PosicoesAposFim, 3);
    EXPECT_EQ(r.PosicoesGravadas, 5);
}

TEST(CircularMemory, WithoutAnEndMarkKeepsTheMemoryOrder)
{
    const auto palavras = Gravacao(30);
    Memoria m(palavras);
    // No erased word lies within the 30 words read, so there is no split point and nothing is
    // moved; the erased filling from position 30 on must not be taken for the end mark.
    const auto r = m.Desempacota(30, {.MemoriaCircularCompleta = true});
    EXPECT_EQ(m.Inicio(30), palavras);
    EXPECT_EQ(r.PosicoesGravadas, 28);
    EXPECT_EQ(r.PosicoesAposFim, 0);
}

} // namespace
