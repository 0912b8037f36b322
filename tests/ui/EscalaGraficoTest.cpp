// Value-axis limits of the chart window.

#include "app/views/base/EscalaGrafico.h"
#include "app/views/base/PassoEixoValor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks how the readings of one or two channels become the limits and tick step of the chart's
// value axes. Canal builds one channel's input, CalculaLimitesEixos widens it by a margin, and the
// later tests pass that range through MarcasDesejadas, PassoEixoValor and MarcasEixoValor in turn.
// The first argument selects the channels: 1, 2, 3 for both, 0 for none; the last asks for one
// scale shared by both axes. The expected margins equal 1.5 units of the last decimal place plus a
// tenth of the maximum's magnitude.
LimitesCanal Canal(double minimo, double maximo, int decimais)
{
    LimitesCanal c;
    c.Minimo = minimo, c.Maximo = maximo, c.Decimais = decimais;
    return c;
}

TEST(EscalaGrafico, OneChannelWithOneDecimal)
{
    const LimitesEixos l = CalculaLimitesEixos(1, Canal(20.0, 25.0, 1), {}, false);
    ASSERT_TRUE(l.Esquerdo);
    EXPECT_FALSE(l.Direito);
    // One decimal and a maximum of 25 give a margin of 0.15 + 2.5 = 2.65, taken off 20 and added
    // to 25.
    EXPECT_NEAR(l.Esquerdo->Minimo, 17.35, 1e-12);
    EXPECT_NEAR(l.Esquerdo->Maximo, 27.65, 1e-12);
    EXPECT_NEAR(l.Esquerdo->Passo, 0.5, 1e-12);
    EXPECT_FALSE(l.Esquerdo->MinimoPrimeiro);
}

TEST(EscalaGrafico, NegativeMaximumSetsTheMinimumFirst)
{
    const LimitesEixos l = CalculaLimitesEixos(1, Canal(-30, -10, 0), {}, false);
    ASSERT_TRUE(l.Esquerdo);
    // The margin uses the magnitude of the maximum: 1.5 + 10 / 10 = 2.5. With the sign kept it
    // would be 0.5 and the axis would sit too close to the data.
    EXPECT_DOUBLE_EQ(l.Esquerdo->Minimo, -32.5);
    EXPECT_DOUBLE_EQ(l.Esquerdo->Maximo, -7.5);
    EXPECT_TRUE(l.Esquerdo->MinimoPrimeiro);
}

TEST(EscalaGrafico, OnlyChannel2GoesToTheLeftAxis)
{
    const LimitesEixos l = CalculaLimitesEixos(2, Canal(0, 0, 0), Canal(10, 20, 0), false);
    ASSERT_TRUE(l.Esquerdo);
    EXPECT_FALSE(l.Direito);
    // Channel 1's zeros must not leak in: the margin of 3.5 comes from channel 2's maximum of 20.
    EXPECT_DOUBLE_EQ(l.Esquerdo->Maximo, 20 + 1.5 + 2);
}

TEST(EscalaGrafico, SingleScaleUsesTheDecimalsOfTheLargestMaximum)
{
    struct {
        LimitesCanal c1, c2;
        // Decimals of the channel whose maximum wins; they decide the margin, 11.5 for none and
        // 10.015 for two.
        int decimaisUsadas;
    } casos[] = {
        {Canal(0, 50, 2), Canal(10, 100, 0), 0},
        {Canal(0, 100, 2), Canal(10, 50, 0), 2},
        {Canal(0, 100, 2), Canal(10, 100, 0), 2}, // tie: channel 1
    };
    for (const auto &c : casos) {
        const LimitesEixos l = CalculaLimitesEixos(3, c.c1, c.c2, true);
        ASSERT_TRUE(l.Esquerdo && l.Direito);
        const double margem = MargemEscala(c.decimaisUsadas, 100);
        EXPECT_DOUBLE_EQ(l.Esquerdo->Maximo, 100 + margem);
        // The lowest minimum and the highest maximum may come from different channels, as in the
        // first case: 0 from channel 1, 100 from channel 2.
        EXPECT_DOUBLE_EQ(l.Esquerdo->Minimo, 0 - margem);
        EXPECT_DOUBLE_EQ(l.Direito->Minimo, l.Esquerdo->Minimo);
        EXPECT_DOUBLE_EQ(l.Direito->Maximo, l.Esquerdo->Maximo);
    }
}

TEST(EscalaGrafico, VisibleAlarmsWidenTheAxis)
{
    LimitesCanal c = Canal(20, 25, 0);
    c.AlarmeSuperior = true, c.ValorAlarmeSuperior = 40;
    c.AlarmeInferior = true, c.ValorAlarmeInferior = 5;
    // Alarm values count for nothing until AlarmesVisiveis is set, even with both alarms switched
    // on.
    EXPECT_DOUBLE_EQ(SuperiorCanal(c), 25);
    c.AlarmesVisiveis = true;
    EXPECT_DOUBLE_EQ(SuperiorCanal(c), 40);
    EXPECT_DOUBLE_EQ(InferiorCanal(c), 5);
    const LimitesEixos l = CalculaLimitesEixos(1, c, {}, false);
    // The margin is worked out from the widened maximum: 40 / 10 = 4, not 25 / 10.
    EXPECT_DOUBLE_EQ(l.Esquerdo->Maximo, 40 + 1.5 + 4);
}

TEST(EscalaGrafico, ImpossibleLimitsFallBackToAutomatic)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(CalculaLimitesEixos(1, Canal(nan, 3, 0), {}, false).Rejeitados);
    // One bad channel is enough to reject the limits of both.
    EXPECT_TRUE(
        CalculaLimitesEixos(3, Canal(0, 1, 0), Canal(0, std::numeric_limits<double>::infinity(), 0), false)
            .Rejeitados);
    // With no channel selected there is nothing to scale, which is reported through Definidos
    // rather than as a rejection.
    EXPECT_FALSE(CalculaLimitesEixos(0, Canal(0, 1, 0), {}, false).Definidos);
}

// Short acquisitions: whatever the range, down to one reading or a flat line, the axis gets a
// step whose ticks its labels have room for, on values its channel's format shows.
struct CasoPoucas {
    // Ends up as the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char *nome;
    double minimo, maximo;
    int decimais;
    int cabem; // labels the axis has room for
};

class ShortAcquisitionAxes : public testing::TestWithParam<CasoPoucas> {};

TEST_P(ShortAcquisitionAxes, NeverAskMoreTicksThanFit)
{
    const CasoPoucas &c = GetParam();
    const LimitesEixos l = CalculaLimitesEixos(1, Canal(c.minimo, c.maximo, c.decimais), {}, false);
    ASSERT_TRUE(l.Esquerdo);
    const FaixaEixo &f = *l.Esquerdo;
    // Strict on both sides, so a flat line still gets a range wider than zero to divide into
    // steps.
    EXPECT_LT(f.Minimo, c.minimo);
    EXPECT_GT(f.Maximo, c.maximo);
    const int pedidas = MarcasDesejadas(f);
    EXPECT_GE(pedidas, 2);
    EXPECT_LE(pedidas, 1000);
    const PassoValor p = PassoEixoValor(f.Maximo - f.Minimo, pedidas, c.decimais, c.cabem);
    const std::vector<double> marcas = MarcasEixoValor(f.Minimo, f.Maximo, p.Passo);
    EXPECT_GE(marcas.size(), 2u);
    EXPECT_LE(int(marcas.size()), c.cabem);
    // A step finer than the last decimal place would print the same label on neighbouring ticks;
    // the 1e-12 absorbs the rounding of pow.
    EXPECT_GE(p.Passo, std::pow(10.0, -c.decimais) - 1e-12); // the channel's places suffice
    EXPECT_EQ(p.Decimais, c.decimais);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortAcquisitionAxes,
                         testing::Values(CasoPoucas{"ThreeReadingsATenthApart", 24.6, 24.7, 1, 16},
                                         CasoPoucas{"FlatLine", 21.3, 21.3, 1, 16},
                                         CasoPoucas{"FlatLineAtZero", 0, 0, 2, 12},
                                         CasoPoucas{"FlatNegative", -18.5, -18.5, 1, 16},
                                         CasoPoucas{"HumidityTwoDecimals", 50.22, 50.25, 2, 10},
                                         CasoPoucas{"ShortAxis", 20.0, 20.4, 1, 4}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(EscalaGrafico, TheStepAskedForIsALeastStep)
{
    // The first view of 20.0 to 25.0 asks for halves; an axis with room for eight labels
    // takes whole degrees instead, one with room for thirty keeps the halves.
    const FaixaEixo f = *CalculaLimitesEixos(1, Canal(20.0, 25.0, 1), {}, false).Esquerdo;
    EXPECT_DOUBLE_EQ(PassoEixoValor(f.Maximo - f.Minimo, MarcasDesejadas(f), 1, 30).Passo, 0.5);
    // From 17.35 to 27.65 a step of 1 needs ten labels, 18 to 27, which is over eight; a step of 2
    // needs five.
    EXPECT_DOUBLE_EQ(PassoEixoValor(f.Maximo - f.Minimo, MarcasDesejadas(f), 1, 8).Passo, 2);
    EXPECT_EQ(MarcasQueCabem(300, 15), 16);
    // Too short for even one label, yet the answer stays at two, the fewest that show a scale.
    EXPECT_EQ(MarcasQueCabem(10, 15), 2);
    EXPECT_EQ(MarcasQueCabem(0, 15), SemLimiteMarcas);
}

} // namespace
