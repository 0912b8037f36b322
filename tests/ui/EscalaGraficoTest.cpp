// Value-axis limits of the chart window.

#include "app/views/base/EscalaGrafico.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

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
    EXPECT_NEAR(l.Esquerdo->Minimo, 17.35, 1e-12);
    EXPECT_NEAR(l.Esquerdo->Maximo, 27.65, 1e-12);
    EXPECT_NEAR(l.Esquerdo->Passo, 0.5, 1e-12);
    EXPECT_FALSE(l.Esquerdo->MinimoPrimeiro);
}

TEST(EscalaGrafico, NegativeMaximumSetsTheMinimumFirst)
{
    const LimitesEixos l = CalculaLimitesEixos(1, Canal(-30, -10, 0), {}, false);
    ASSERT_TRUE(l.Esquerdo);
    EXPECT_DOUBLE_EQ(l.Esquerdo->Minimo, -32.5);
    EXPECT_DOUBLE_EQ(l.Esquerdo->Maximo, -7.5);
    EXPECT_TRUE(l.Esquerdo->MinimoPrimeiro);
}

TEST(EscalaGrafico, OnlyChannel2GoesToTheLeftAxis)
{
    const LimitesEixos l = CalculaLimitesEixos(2, Canal(0, 0, 0), Canal(10, 20, 0), false);
    ASSERT_TRUE(l.Esquerdo);
    EXPECT_FALSE(l.Direito);
    EXPECT_DOUBLE_EQ(l.Esquerdo->Maximo, 20 + 1.5 + 2);
}

TEST(EscalaGrafico, SingleScaleUsesTheDecimalsOfTheLargestMaximum)
{
    struct {
        LimitesCanal c1, c2;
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
    EXPECT_DOUBLE_EQ(SuperiorCanal(c), 25);
    c.AlarmesVisiveis = true;
    EXPECT_DOUBLE_EQ(SuperiorCanal(c), 40);
    EXPECT_DOUBLE_EQ(InferiorCanal(c), 5);
    const LimitesEixos l = CalculaLimitesEixos(1, c, {}, false);
    EXPECT_DOUBLE_EQ(l.Esquerdo->Maximo, 40 + 1.5 + 4);
}

TEST(EscalaGrafico, ImpossibleLimitsFallBackToAutomatic)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(CalculaLimitesEixos(1, Canal(nan, 3, 0), {}, false).Rejeitados);
    EXPECT_TRUE(
        CalculaLimitesEixos(3, Canal(0, 1, 0), Canal(0, std::numeric_limits<double>::infinity(), 0), false)
            .Rejeitados);
    EXPECT_FALSE(CalculaLimitesEixos(0, Canal(0, 1, 0), {}, false).Definidos);
}

} // namespace
