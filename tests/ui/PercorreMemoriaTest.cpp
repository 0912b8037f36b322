// The walk of a downloaded memory into readings, without any window or port.

#include "app/descarga/Descarga.h"
#include "app/data/PercorreMemoria.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t Inicio = 86400 * 100 + 3600; // 11 April 2000 01:00:00, seconds since 2000
// One second as a fraction of a day, the unit of the stored instants. The checks allow a
// thousandth of it.
constexpr double Segundo = 1.0 / 86400.0;

// The two words of a time mark.
std::vector<uint16_t> Marca(uint32_t segundos)
{
    // Bit 15 of the first word flags the mark, which leaves 15 bits for the high half of the
    // seconds. Inicio is 8643600, or 0x83E410, and gives 0x8083 and 0xE410. The second word can
    // have bit 15 set too, as here, so it is known only by its place after the first.
    return {uint16_t(0x8000 | (segundos >> 16)), uint16_t(segundos & 0xFFFF)};
}

struct Caso {
    const char *nome;
    // The whole memory as read, including the two words of the start mark.
    std::vector<uint16_t> palavras;
    // A bit mask: 1 is channel 1, 2 is channel 2 and 3 is both.
    uint8_t canaisAtivos;
    bool circularCompleta = false;
    // How many words were moved to the front when the memory wrapped. Without a mark among them it
    // decides how far back the first instant goes.
    uint32_t posicoesAposFim = 0;
    // Expected readings: (instant in seconds since 2000, channel 1 count, channel 2 count).
    struct Leitura {
        int64_t segundos;
        int c1, c2;
    };
    std::vector<Leitura> esperadas;
    // Counts samples, not readings: five pairs on two channels make 10.
    int totalAquisicoes;
    // The start mark counts as one even when no sample follows it.
    int segmentos;
    int ignoradas;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

std::vector<uint16_t> Junta(std::initializer_list<std::vector<uint16_t>> partes)
{
    std::vector<uint16_t> r;
    for (const auto &p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// Samples are 10 seconds apart, which is where the steps of 10 in the expected instants come from.
// The model is only a starting value, and the alarm test replaces it.
COLETA ColetaDe(uint8_t canaisAtivos)
{
    COLETA c;
    c.Intervalo = 10;
    c.CanaisAtivos = canaisAtivos;
    c.NumeroCanais = canaisAtivos == 3 ? 2 : 1;
    c.Modelo = 5;
    return c;
}

// A simple conversion whose results are easy to foresee: count 100 becomes 10.0. A channel without
// a count becomes 0, hence the zeros expected for a channel that is off.
const ConversorContagem Decimo = [](const ContagensLeitura &k, const COLETA &) {
    return ValoresLeitura{k.Canal1.value_or(0) / 10.0, k.Canal2.value_or(0) / 10.0};
};

std::vector<Caso> Casos()
{
    std::vector<Caso> casos;
    {
        Caso c{"one channel, ten samples",
               Junta({Marca(Inicio), {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}}), 1};
        for (int k = 0; k < 10; ++k)
            c.esperadas.push_back({Inicio + 10 * k, 100 + k, 0});
        c.totalAquisicoes = 10, c.segmentos = 1, c.ignoradas = 0;
        casos.push_back(c);
    }
    {
        Caso c{"two channels, five pairs", Junta({Marca(Inicio), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}), 3};
        // The odd numbers go to channel 1 and the even ones to channel 2; the last pair is 9 and
        // 10 at 40 seconds.
        for (int k = 0; k < 5; ++k)
            c.esperadas.push_back({Inicio + 10 * k, 2 * k + 1, 2 * k + 2});
        c.totalAquisicoes = 10, c.segmentos = 1, c.ignoradas = 0;
        casos.push_back(c);
    }
    {
        // A second run started by a time mark after the third reading.
        Caso c{"time mark starts a run", Junta({Marca(Inicio), {50, 51, 52}, Marca(Inicio + 5000), {60, 61}}),
               1};
        // The clock restarts at the mark: the fourth reading is at 5000 seconds, not at 30.
        c.esperadas = {{Inicio, 50, 0},
                       {Inicio + 10, 51, 0},
                       {Inicio + 20, 52, 0},
                       {Inicio + 5000, 60, 0},
                       {Inicio + 5010, 61, 0}};
        c.totalAquisicoes = 5, c.segmentos = 2, c.ignoradas = 0;
        casos.push_back(c);
    }
    {
        // A non-sample word where a pair starts takes its partner along.
        Caso c{"word 0xC000 at the start of a pair", Junta({Marca(Inicio), {1, 2, 0xC123, 9999, 3, 4}}), 3};
        // The dropped words do not advance the clock, so the pair 3, 4 comes 10 seconds after the
        // first. Both 0xC123 and 9999 count as ignored, which makes 2.
        c.esperadas = {{Inicio, 1, 2}, {Inicio + 10, 3, 4}};
        c.totalAquisicoes = 4, c.segmentos = 1, c.ignoradas = 2;
        casos.push_back(c);
    }
    {
        Caso c{"channel 1 off", Junta({Marca(Inicio), {70, 71, 72}}), 2};
        // With a single active channel each word is a reading of its own, here credited to channel
        // 2.
        c.esperadas = {{Inicio, 0, 70}, {Inicio + 10, 0, 71}, {Inicio + 20, 0, 72}};
        c.totalAquisicoes = 3, c.segmentos = 1, c.ignoradas = 0;
        casos.push_back(c);
    }
    {
        Caso c{"only the start mark", Marca(Inicio), 1};
        c.totalAquisicoes = 0, c.segmentos = 1, c.ignoradas = 0;
        casos.push_back(c);
    }
    {
        // Wrapped memory: the oldest data (moved to the front) start after the first mark
        // found behind a sample.
        Caso c{"circular with a mark", Junta({Marca(Inicio), {30, 31}, Marca(Inicio + 900), {40, 41, 42}}), 1,
               true, 4};
        // Samples 30 and 31 are discarded with the first mark. They are not counted as ignored,
        // and the run they belonged to is not counted as a segment.
        c.esperadas = {{Inicio + 900, 40, 0}, {Inicio + 910, 41, 0}, {Inicio + 920, 42, 0}};
        c.totalAquisicoes = 3, c.segmentos = 1, c.ignoradas = 0;
        casos.push_back(c);
    }
    {
        // Wrapped memory with no mark among the moved words: the first instant goes back by the
        // acquisitions that were moved.
        Caso c{"circular without a mark", Junta({Marca(Inicio), {30, 31, 32, 33, 34, 35}}), 1, true, 4};
        // Four moved words on one channel are four acquisitions, or 40 seconds. Count 30 therefore
        // falls at Inicio - 40 and count 35 at Inicio + 10.
        for (int k = 0; k < 6; ++k)
            c.esperadas.push_back({Inicio - 40 + 10 * k, 30 + k, 0});
        c.totalAquisicoes = 6, c.segmentos = 1, c.ignoradas = 0;
        casos.push_back(c);
    }
    return casos;
}

class MemoryWalk : public testing::TestWithParam<Caso> {};

TEST_P(MemoryWalk, ReadingsInstantsAndTotals)
{
    const Caso &caso = GetParam();
    MemoriaDescarregada memoria;
    memoria.Amostras = caso.palavras;
    // The count leaves out the two words of the start mark: 12 words give 10. Every case begins
    // with a mark, so the subtraction cannot go below zero.
    memoria.PosicoesGravadas = uint32_t(caso.palavras.size() - 2);
    memoria.MemoriaCircularCompleta = caso.circularCompleta;
    memoria.PosicoesAposFim = caso.posicoesAposFim;
    // Unlike Inicio on purpose of the check: if the walk took this start instead of the mark in
    // memory, the instants would not match.
    memoria.InicioAquisicoes = 12345;
    memoria.NumeroCanaisRegistrador = caso.canaisAtivos == 3 ? 2 : 1;
    COLETA coleta = ColetaDe(caso.canaisAtivos);

    const ResultadoPercurso r = PercorreMemoria(memoria, coleta, Decimo);

    // Fatal, because the next lines dereference Leituras and index it by the expected size.
    ASSERT_TRUE(coleta.Leituras);
    ASSERT_EQ(coleta.Leituras->size(), caso.esperadas.size());
    EXPECT_EQ(coleta.NumeroLeituras, int(caso.esperadas.size()));
    for (size_t k = 0; k < caso.esperadas.size(); ++k) {
        const Nodo_leitura &nodo = (*coleta.Leituras)[k];
        EXPECT_NEAR(nodo.DataHora, SegundosDesde2000ParaDias(caso.esperadas[k].segundos), Segundo / 1000)
            << k;
        EXPECT_DOUBLE_EQ(nodo.ValorCanal1, caso.esperadas[k].c1 / 10.0) << k;
        EXPECT_DOUBLE_EQ(nodo.ValorCanal2, caso.esperadas[k].c2 / 10.0) << k;
    }
    EXPECT_EQ(coleta.TotalAquisicoes, caso.totalAquisicoes);
    EXPECT_EQ(r.Segmentos, caso.segmentos);
    EXPECT_EQ(r.Ignoradas, caso.ignoradas);
    // front() and back() are undefined on an empty vector, so the case with no readings only
    // checks that the last instant equals the first.
    if (!caso.esperadas.empty()) {
        EXPECT_NEAR(coleta.PrimeiraAquisicao, SegundosDesde2000ParaDias(caso.esperadas.front().segundos),
                    Segundo / 1000);
        EXPECT_NEAR(coleta.UltimaAquisicao, SegundosDesde2000ParaDias(caso.esperadas.back().segundos),
                    Segundo / 1000);
    } else {
        EXPECT_DOUBLE_EQ(coleta.UltimaAquisicao, coleta.PrimeiraAquisicao);
    }
}

INSTANTIATE_TEST_SUITE_P(Memories, MemoryWalk, testing::ValuesIn(Casos()),
                         [](const testing::TestParamInfo<Caso> &info) {
                             // Case names hold spaces and commas, which GoogleTest does not accept
                             // in a test name. They must still differ after the replacement. The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             std::string nome = info.param.nome;
                             for (char &c : nome)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return nome;
                         });

TEST(MemoryWalk, FirstWordWithoutBit15UsesTheLoggersStart)
{
    // 0x0001 has bit 15 clear, so the first two words give no instant. They are still skipped as
    // the place of the mark, which leaves 10 and 11 as the two readings.
    const std::vector<uint16_t> palavras{0x0001, 0x0002, 10, 11};
    MemoriaDescarregada memoria;
    memoria.Amostras = palavras;
    memoria.PosicoesGravadas = 2;
    memoria.InicioAquisicoes = Inicio;
    COLETA coleta = ColetaDe(1);
    PercorreMemoria(memoria, coleta, Decimo);
    EXPECT_NEAR(coleta.PrimeiraAquisicao, SegundosDesde2000ParaDias(Inicio), Segundo / 1000);
    ASSERT_EQ(coleta.Leituras->size(), 2u);
}

TEST(MemoryWalk, NeverReadsBeyondTheWordsRead)
{
    // A count that claims more than was read (the logger reported more than it sent).
    const std::vector<uint16_t> palavras = Junta({Marca(Inicio), {1, 2, 3}});
    MemoriaDescarregada memoria;
    memoria.Amostras = palavras;
    // Five words are held, two of them the mark, so the walk has to stop at the end of the data
    // after three readings whatever this count says.
    memoria.PosicoesGravadas = 65533;
    COLETA coleta = ColetaDe(1);
    PercorreMemoria(memoria, coleta, Decimo);
    EXPECT_EQ(coleta.Leituras->size(), 3u);
}

TEST(MemoryWalk, MemoryCapacity)
{
    const std::vector<uint16_t> palavras = Marca(Inicio);
    MemoriaDescarregada memoria;
    memoria.Amostras = palavras;
    memoria.TamanhoMemoria = 32768;
    memoria.NumeroCanaisRegistrador = 2;
    COLETA coleta = ColetaDe(3);
    PercorreMemoria(memoria, coleta, Decimo);
    // Three positions are taken off and the rest is shared by two channels: 32765 / 2 gives 16382
    // in integer division.
    EXPECT_EQ(coleta.CapacidadeMemoria, (32768 - 3) / 2);
}

TEST(AlarmExtremes, ChannelsAndModelsWithoutAnAlarmOnChannel2)
{
    ResultadoPercurso r;
    // Raw counts, which the converter turns into the values checked below: 100 becomes 10.0 and 70
    // becomes 7.0.
    r.MinimoBruto1 = 100, r.MaximoBruto1 = 300, r.MinimoBruto2 = 50, r.MaximoBruto2 = 70;
    AlarmesRegistrador alarmes;
    // One alarm is set on each channel. The upper one of channel 1 stays off, to check that it
    // comes out as 0.
    alarmes.AlarmeInferior1 = true, alarmes.LimiteInferior1 = 120;
    alarmes.AlarmeSuperior2 = true, alarmes.LimiteSuperior2 = 65;

    // The flag tells whether the model keeps an alarm on channel 2. The same alarm is passed for
    // all eight models, so only the model number can make the difference.
    struct {
        int modelo;
        bool alarme2;
    } modelos[] = {{5, true},  {4, true},  {16, true}, {9, true},
                   {3, false}, {6, false}, {0, false}, {7, false}};
    for (const auto &m : modelos) {
        // A new record for each model, so an alarm set for one cannot carry over to the next.
        COLETA c = ColetaDe(3);
        c.Modelo = m.modelo;
        DefineExtremosAlarmes(c, r, alarmes, Decimo);
        EXPECT_DOUBLE_EQ(c.MinimoCanal1, 10.0);
        EXPECT_DOUBLE_EQ(c.MaximoCanal1, 30.0);
        EXPECT_DOUBLE_EQ(c.MinimoCanal2, 5.0);
        EXPECT_DOUBLE_EQ(c.MaximoCanal2, 7.0);
        EXPECT_EQ(c.AlarmeInferior1, 1);
        EXPECT_DOUBLE_EQ(c.ValorAlarmeInferior1, 12.0);
        EXPECT_EQ(c.AlarmeSuperior1, 0);
        EXPECT_EQ(bool(c.AlarmeSuperior2), m.alarme2) << m.modelo;
        // Without the alarm only its flag is checked; the limit value is left open.
        if (m.alarme2)
            EXPECT_DOUBLE_EQ(c.ValorAlarmeSuperior2, 6.5);
    }
}

} // namespace
