// Statistics of an acquisition against figures worked out by hand (the mean kinetic
// temperature with a calculator from its definition).

#include "app/data/EstatisticaColeta.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

namespace {

// Times are in days, the fraction being the time of day, so a minute is 60/86400. Adding a plain 1
// to a time moves it by a whole day.
constexpr double Inicio = 45352.0 + 10.0 / 24.0; // 1 March 2024 10:00
constexpr double Minuto = 60.0 / 86400.0;

// One reading a minute from `Inicio` (offsets in minutes), channel 1 the given values and
// channel 2 twice them.
COLETA Serie(const std::vector<double> &valores, std::vector<int> minutos = {})
{
    // Builds the record in memory with no alarm set; tests that need one switch it on afterwards.
    COLETA c;
    c.NumeroCanais = 2;
    // Both channel bits are set, 1 + 2.
    c.CanaisAtivos = 3;
    c.Intervalo = 60;
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.UnidadeCanal2 = "%";
    c.Leituras = std::make_shared<ListaLeituras>();
    for (size_t i = 0; i < valores.size(); ++i) {
        Nodo_leitura n;
        // With no offsets given the index serves as the minute. Given offsets must be at least as
        // many as the values, since they are indexed without a check.
        n.DataHora = Inicio + (minutos.empty() ? int(i) : minutos[i]) * Minuto;
        n.ValorCanal1 = valores[i];
        // Twice the values means twice the mean and twice the deviation, so channel 2 can be
        // checked from channel 1's figures.
        n.ValorCanal2 = 2 * valores[i];
        c.Leituras->push_back(n);
    }
    c.NumeroLeituras = int(valores.size());
    return c;
}

TEST(Statistics, ExtremesMeanAndDeviationOfAKnownSeries)
{
    // The values add up to 40, so the mean is 5. The squared deviations are 1, 9, 1, 1, 0, 16, 0
    // and 4, and their sum is divided by n - 1 = 7.
    const COLETA c = Serie({4, 2, 4, 4, 5, 9, 5, 7});
    const EstatisticaColeta e = CalculaEstatistica(c);
    ASSERT_EQ(e.NumeroCanais, 2);
    EXPECT_EQ(e.Leituras, 8);
    const EstatisticaCanal &um = e.Canais[0];
    EXPECT_EQ(um.Canal, 1);
    EXPECT_DOUBLE_EQ(um.Minimo, 2);
    EXPECT_DOUBLE_EQ(um.InstanteMinimo, Inicio + 1 * Minuto);
    EXPECT_DOUBLE_EQ(um.Maximo, 9);
    EXPECT_DOUBLE_EQ(um.InstanteMaximo, Inicio + 5 * Minuto);
    EXPECT_DOUBLE_EQ(um.Media, 5);
    EXPECT_NEAR(um.DesvioPadrao, std::sqrt(32.0 / 7.0), 1e-12); // squares of deviations: 32
    const EstatisticaCanal &dois = e.Canais[1];
    EXPECT_EQ(dois.Canal, 2);
    EXPECT_DOUBLE_EQ(dois.Media, 10);
    EXPECT_NEAR(dois.DesvioPadrao, 2 * std::sqrt(32.0 / 7.0), 1e-12);
    EXPECT_FALSE(dois.TemperaturaCineticaMedia); // "%" is no temperature
}

TEST(Statistics, TieAtAnExtremeKeepsTheFirstInstant)
{
    // 1 is read at minutes 1 and 3 and 8 at minutes 2 and 4; a later equal value must not replace
    // the instant already kept.
    const EstatisticaCanal e = CalculaEstatistica(Serie({3, 1, 8, 1, 8})).Canais[0];
    EXPECT_DOUBLE_EQ(e.InstanteMinimo, Inicio + 1 * Minuto);
    EXPECT_DOUBLE_EQ(e.InstanteMaximo, Inicio + 2 * Minuto);
}

TEST(Statistics, TimeBeyondTheAlarmsWithExcursionsAndGaps)
{
    // Above 5: minutes 1-2 (two readings), then 4-6, broken by the hole between 5 and 20,
    // then 20. Below 2: minute 3 only.
    COLETA c = Serie({4, 6, 7, 1, 8, 9, 9, 3}, {0, 1, 2, 3, 4, 5, 20, 21});
    c.AlarmeSuperior1 = 1, c.ValorAlarmeSuperior1 = 5;
    c.AlarmeInferior1 = 1, c.ValorAlarmeInferior1 = 2;
    const EstatisticaCanal e = CalculaEstatistica(c).Canais[0];
    ASSERT_TRUE(e.AcimaAlarme);
    // The readings 6, 7, 8, 9 and 9 lie above 5, and each counts for one interval: 5 × 60 = 300 s.
    // The empty time between minutes 5 and 20 adds nothing, but it does end the excursion, which
    // makes three.
    EXPECT_EQ(e.AcimaAlarme->Leituras, 5);
    EXPECT_DOUBLE_EQ(e.AcimaAlarme->Segundos, 300);
    EXPECT_EQ(e.AcimaAlarme->Excursoes, 3);
    EXPECT_DOUBLE_EQ(e.AcimaAlarme->MaisLongaSegundos, 120);
    // Minutes 1-2 and 4-5 both last 120 s; on a tie the earlier excursion is kept.
    EXPECT_DOUBLE_EQ(e.AcimaAlarme->InicioMaisLonga, Inicio + 1 * Minuto);
    ASSERT_TRUE(e.AbaixoAlarme);
    EXPECT_EQ(e.AbaixoAlarme->Excursoes, 1);
    EXPECT_DOUBLE_EQ(e.AbaixoAlarme->Segundos, 60);
    // Channel 2 has no alarms.
    EXPECT_FALSE(CalculaEstatistica(c).Canais[1].AcimaAlarme);
}

// One case of the parameterised test. The name becomes part of the test's name, so it must be
// unique and hold just letters, digits and underscores.
struct CasoMkt {
    const char *nome;
    std::vector<double> valores;
    const char *unidade;
    double energia;
    double esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CasoMkt;
// without it a failing case would be printed as raw bytes.
void PrintTo(const CasoMkt &c, std::ostream *os)
{
    *os << c.nome;
}

class MeanKineticTemperature : public testing::TestWithParam<CasoMkt> {};

// The result is expected in the channel's own unit. 68 and 86 °F are 20 and 30 °C, so the
// Fahrenheit case is the first one converted: 26.259878 × 1.8 + 32 = 79.26778. A single reading
// must come back as itself, whatever the energy.
TEST_P(MeanKineticTemperature, EqualsTheDefinition)
{
    const CasoMkt &caso = GetParam();
    COLETA c = Serie(caso.valores);
    // Replaces the unit set by Serie, because the scale is taken from this text.
    c.UnidadeCanal1 = caso.unidade;
    // The empty braces leave the time range unlimited.
    const EstatisticaCanal e = CalculaEstatistica(c, {}, caso.energia).Canais[0];
    ASSERT_TRUE(e.TemperaturaCineticaMedia);
    EXPECT_NEAR(*e.TemperaturaCineticaMedia, caso.esperado, 1e-6);
}

// MKT = (ΔH/R) / −ln(Σ exp(−ΔH/(R·Tᵢ)) / n), Tᵢ in kelvin, R = 8.3144598 J/(mol·K).
INSTANTIATE_TEST_SUITE_P(Cases, MeanKineticTemperature,
                         testing::Values(CasoMkt{"VinteETrinta",
                                                 {20, 30},
                                                 "\xBA"
                                                 "C",
                                                 83.144,
                                                 26.259878125933085},
                                         CasoMkt{"UmaLeitura",
                                                 {25},
                                                 "\xB0"
                                                 "C",
                                                 83.144,
                                                 25.0},
                                         CasoMkt{"OutraEnergia",
                                                 {20, 30},
                                                 "\xBA"
                                                 "C",
                                                 60.0,
                                                 25.907469996135433},
                                         CasoMkt{"Fahrenheit",
                                                 {68, 86},
                                                 "\xBA"
                                                 "F",
                                                 83.144,
                                                 79.26778062667955}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(Statistics, TimeRangeLimitsTheReadings)
{
    const COLETA c = Serie({1, 2, 3, 4, 5, 6});
    // Both bounds are inclusive, so minutes 2, 3 and 4 remain, with values 3, 4 and 5. The bounds
    // are computed by the same expression as the times in Serie, so they match exactly despite
    // rounding.
    const EstatisticaColeta e = CalculaEstatistica(c, {Inicio + 2 * Minuto, Inicio + 4 * Minuto});
    EXPECT_EQ(e.Leituras, 3);
    EXPECT_DOUBLE_EQ(e.Inicio, Inicio + 2 * Minuto);
    EXPECT_DOUBLE_EQ(e.Canais[0].Media, 4);
    EXPECT_DOUBLE_EQ(e.Canais[0].Minimo, 3);
}

TEST(Statistics, EmptyAcquisitionOrNoReadingsInTheRange)
{
    COLETA vazia = Serie({});
    // An enabled alarm must give a result even without readings, with zero excursions; an absent
    // result means that the alarm is off.
    vazia.AlarmeSuperior1 = 1;
    const EstatisticaColeta e = CalculaEstatistica(vazia);
    EXPECT_EQ(e.Leituras, 0);
    ASSERT_EQ(e.NumeroCanais, 2);
    EXPECT_EQ(e.Canais[0].Leituras, 0);
    // The unit is a temperature, but there is nothing to average, so no value is given.
    EXPECT_FALSE(e.Canais[0].TemperaturaCineticaMedia);
    ASSERT_TRUE(e.Canais[0].AcimaAlarme);
    EXPECT_EQ(e.Canais[0].AcimaAlarme->Excursoes, 0);

    // This record is never given a list of readings, which must count as zero readings.
    COLETA semLista;
    semLista.CanaisAtivos = 1;
    EXPECT_EQ(CalculaEstatistica(semLista).Leituras, 0);

    // The offsets are days, so the range starts ten days after the first reading and holds none.
    EXPECT_EQ(CalculaEstatistica(Serie({1, 2}), {Inicio + 10, Inicio + 11}).Canais[0].Leituras, 0);
}

TEST(Statistics, OnlyOneChannelPresent)
{
    COLETA c = Serie({1, 2, 3});
    // The mask leaves channel 2 alone. Results are packed without holes, so it sits at index 0 and
    // its number has to be read from Canal.
    c.CanaisAtivos = 2;
    c.UnidadeCanal2 = "\xBA"
                      "C";
    const EstatisticaColeta e = CalculaEstatistica(c);
    ASSERT_EQ(e.NumeroCanais, 1);
    EXPECT_EQ(e.Canais[0].Canal, 2);
    // Channel 2 holds 2, 4 and 6.
    EXPECT_DOUBLE_EQ(e.Canais[0].Media, 4);
    EXPECT_TRUE(e.Canais[0].TemperaturaCineticaMedia);
}

TEST(Statistics, UnitScale)
{
    // The explicit length keeps the trailing zero bytes in the string; without it the text would
    // end at the first one. Such padding must not hide the unit.
    EXPECT_EQ(EscalaDaUnidade(std::string("\xBA"
                                          "C\0\0\0",
                                          5)),
              EscalaTemperatura::Celsius);
    // Both the ordinal sign BA and the degree sign B0 are accepted, and the letter may be lower
    // case.
    EXPECT_EQ(EscalaDaUnidade("\xB0"
                              "f"),
              EscalaTemperatura::Fahrenheit);
    // A letter without the sign is no temperature, nor is a unit with more text after the letter.
    EXPECT_EQ(EscalaDaUnidade("C"), EscalaTemperatura::Nenhuma);
    EXPECT_EQ(EscalaDaUnidade("\xBA"
                              "Cx"),
              EscalaTemperatura::Nenhuma);
}

} // namespace
