// Calcula through the loaded library, on small tables of readings with hand-computed results.

#include "tests/support/BibliotecaFormulon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double Dia0 = 46000.5; // an instant, as a day count
constexpr double Segundo = 1.0 / 86400;

struct Coef {
    double a = 1, b = 0, c = 0, d = 1;
};

RegistroFormula Registro(int indice, uint16_t intervalo, Coef k = {}, int canal = 1)
{
    RegistroFormula r{};
    r.IndiceFormula = static_cast<uint8_t>(indice);
    r.IntervaloSegundos = intervalo;
    r.Canal = static_cast<uint8_t>(canal);
    r.InstanteInicial = Dia0;
    r.ParmA1 = r.ParmA2 = k.a;
    r.ParmB1 = r.ParmB2 = k.b;
    r.ParmC1 = r.ParmC2 = k.c;
    r.ParmD1 = r.ParmD2 = k.d;
    return r;
}

// Readings `intervalo` seconds apart from Dia0, on channel `canal`; the other channel holds -7.
std::vector<NodoFormula> Leituras(const std::vector<double> &valores, uint16_t intervalo, int canal = 1)
{
    std::vector<NodoFormula> nodos;
    for (size_t i = 0; i < valores.size(); ++i) {
        NodoFormula n{};
        (canal == 1 ? n.ValorCanal1 : n.ValorCanal2) = valores[i];
        (canal == 1 ? n.ValorCanal2 : n.ValorCanal1) = -7;
        n.DataHora = Dia0 + static_cast<double>(i) * intervalo * Segundo;
        nodos.push_back(n);
    }
    return nodos;
}

std::vector<double> Valores(const std::vector<NodoFormula> &nodos, int canal = 1)
{
    std::vector<double> v;
    for (const NodoFormula &n : nodos)
        v.push_back(canal == 1 ? n.ValorCanal1 : n.ValorCanal2);
    return v;
}

class Calcula : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(lib.Calcula, nullptr) << dlerror(); }

    // Runs the formula over every node; the list is cut to the count the library returns.
    double Aplica(RegistroFormula r, std::vector<NodoFormula> &nodos)
    {
        r.QuantidadeLeituras = static_cast<int32_t>(nodos.size());
        int32_t quantidade = r.QuantidadeLeituras;
        const double resultado = lib.Calcula(&r, nodos.data(), &quantidade);
        EXPECT_GE(quantidade, 0);
        EXPECT_LE(static_cast<size_t>(quantidade), nodos.size());
        nodos.resize(static_cast<size_t>(quantidade));
        return resultado;
    }

    BibliotecaFormulon lib;
};

void ExpectValores(const std::vector<NodoFormula> &nodos, const std::vector<double> &esperados, int canal = 1)
{
    const std::vector<double> v = Valores(nodos, canal);
    ASSERT_EQ(v.size(), esperados.size());
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(v[i], esperados[i], 1e-9 * std::max(1.0, std::fabs(esperados[i]))) << "node " << i;
}

struct CasoCalculo {
    const char *nome;
    int indice;
    uint16_t intervalo;
    Coef k;
    std::vector<double> entrada;
    std::vector<double> saida;
    double resultado;
};

void PrintTo(const CasoCalculo &c, std::ostream *os)
{
    *os << c.nome;
}

class CalculaTable : public Calcula, public testing::WithParamInterface<CasoCalculo> {};

TEST_P(CalculaTable, GivesTheHandComputedValues)
{
    const CasoCalculo &caso = GetParam();
    for (int canal : {1, 2}) {
        SCOPED_TRACE(canal);
        auto nodos = Leituras(caso.entrada, caso.intervalo, canal);
        EXPECT_NEAR(Aplica(Registro(caso.indice, caso.intervalo, caso.k, canal), nodos), caso.resultado,
                    1e-9);
        ExpectValores(nodos, caso.saida, canal);
        for (const NodoFormula &n : nodos) // the other channel is left alone
            EXPECT_EQ(canal == 1 ? n.ValorCanal2 : n.ValorCanal1, -7);
    }
}

// The first reading of the integrating formulas counts from InstanteInicial, its own instant
// here, so it counts 0.
INSTANTIATE_TEST_SUITE_P(
    Formulon, CalculaTable,
    testing::Values(CasoCalculo{"None", 0, 60, {}, {3, 4}, {3, 4}, 0},
                    CasoCalculo{"VolumeM3h", 1, 3600, {}, {10, 10, 10}, {0, 10, 20}, 20},
                    CasoCalculo{"VolumeM3hHalfHour", 1, 1800, {}, {10, 20, 30}, {0, 10, 25}, 25},
                    CasoCalculo{"VolumeLh", 2, 3600, {}, {1000, 1000, 500}, {0, 1, 1.5}, 1.5},
                    CasoCalculo{"VolumeLsInM3", 3, 60, {}, {2, 2, 2}, {0, 0.12, 0.24}, 0.24},
                    CasoCalculo{"VolumeLsInLitres", 4, 60, {}, {2, 2, 3}, {0, 120, 300}, 300},
                    CasoCalculo{"VolumeOneReading", 1, 3600, {}, {10}, {10}, 0},
                    CasoCalculo{"Linear", 5, 60, {2, 1}, {1, -2, 0.5}, {3, -3, 2}, 0},
                    CasoCalculo{"Square", 6, 60, {2, 1}, {3, -2, 0}, {19, 9, 1}, 0},
                    CasoCalculo{"SquareRoot", 7, 60, {2, 1}, {4, 0, 2.25}, {5, 1, 4}, 0},
                    CasoCalculo{"RootOfANegativeGivesZero", 7, 60, {2, 1}, {-9, 9}, {0, 7}, 0},
                    CasoCalculo{"Integral", 8, 60, {2, 1}, {5, 1, 2}, {1, 3, 7}, 0},
                    CasoCalculo{"Power", 11, 60, {2, 3, 2, 4}, {8, 2, -4}, {24, 1.5, 6}, 0},
                    CasoCalculo{"PowerRoot", 11, 60, {1, 1, 0.5, 1}, {9, 0}, {3, 0}, 0}),
    [](const testing::TestParamInfo<CasoCalculo> &info) { return std::string(info.param.nome); });

TEST_F(Calcula, FirstReadingCountsThePartOfItsIntervalAfterTheStartInstant)
{
    // Start half an interval before the first reading: the first reading counts half.
    auto nodos = Leituras({2, 2, 2}, 60);
    RegistroFormula r = Registro(4, 60);
    r.InstanteInicial = Dia0 - 30 * Segundo;
    // Instants as day counts resolve to about a microsecond.
    EXPECT_NEAR(Aplica(r, nodos), 300, 1e-5);
    EXPECT_NEAR(nodos[0].ValorCanal1, 60, 1e-5);
    EXPECT_NEAR(nodos[1].ValorCanal1, 180, 1e-5);
    EXPECT_NEAR(nodos[2].ValorCanal1, 300, 1e-5);
}

TEST_F(Calcula, PasteurisationUnitsAreSummedAndKeptAsFormulaValues)
{
    auto nodos = Leituras({60, 61, 59, 62}, 60, 2);
    const double a = 1.393;
    const double resultado = Aplica(Registro(10, 60, {a, 60}, 2), nodos);
    EXPECT_EQ(nodos[0].ValorCanal2, 1.0); // exactly 1 at 60 ºC
    ExpectValores(nodos, {1, a, 1 / a, a * a}, 2);
    EXPECT_NEAR(resultado, 1 + a + 1 / a + a * a, 1e-12);
    for (const NodoFormula &n : nodos)
        EXPECT_EQ(n.ValorFormula1, n.ValorCanal2);
}

TEST_F(Calcula, OnlyTheFirstQuantidadeLeiturasNodesChange)
{
    auto nodos = Leituras({1, 2, 3, 4}, 60);
    RegistroFormula r = Registro(5, 60, {10, 0});
    r.QuantidadeLeituras = 2;
    int32_t quantidade = 4;
    lib.Calcula(&r, nodos.data(), &quantidade);
    EXPECT_EQ(quantidade, 4);
    ExpectValores(nodos, {10, 20, 3, 4});
}

TEST_F(Calcula, NeverReadsBeyondTheNodesTheArrayHolds)
{
    auto nodos = Leituras({1, 2}, 60);
    RegistroFormula r = Registro(8, 60);
    r.QuantidadeLeituras = 1000; // more than the array holds
    int32_t quantidade = 2;
    lib.Calcula(&r, nodos.data(), &quantidade);
    EXPECT_EQ(quantidade, 2);
    ExpectValores(nodos, {0, 2});
}

TEST_F(Calcula, MissingArgumentsGiveZero)
{
    auto nodos = Leituras({1, 2}, 60);
    RegistroFormula r = Registro(10, 60, {2, 0});
    r.QuantidadeLeituras = 2;
    int32_t quantidade = 2;
    EXPECT_EQ(lib.Calcula(nullptr, nodos.data(), &quantidade), 0);
    EXPECT_EQ(lib.Calcula(&r, nodos.data(), nullptr), 0);
    EXPECT_EQ(lib.Calcula(&r, nullptr, &quantidade), 0);
    quantidade = -5;
    EXPECT_EQ(lib.Calcula(&r, nodos.data(), &quantidade), 0);
    ExpectValores(nodos, {1, 2});
}

TEST_F(Calcula, IndexOutsideTheCatalogueChangesNothing)
{
    auto nodos = Leituras({1, 2}, 60);
    EXPECT_EQ(Aplica(Registro(12, 60, {5, 5}), nodos), 0);
    ExpectValores(nodos, {1, 2});
}

// Zero suppression keeps every non-zero reading, the first one included, with its instant.
TEST_F(Calcula, ZeroSuppressionKeepsTheFirstReading)
{
    auto nodos = Leituras({5, 0, 3, 0, 4}, 60);
    const auto instantes = nodos;
    EXPECT_EQ(Aplica(Registro(9, 60, {1, 0}), nodos), 0);
    ExpectValores(nodos, {5, 3, 4});
    EXPECT_EQ(nodos[0].DataHora, instantes[0].DataHora);
    EXPECT_EQ(nodos[1].DataHora, instantes[2].DataHora);
    EXPECT_EQ(nodos[2].DataHora, instantes[4].DataHora);
}

TEST_F(Calcula, ZeroSuppressionTransformsAndCanEmptyTheList)
{
    auto nodos = Leituras({0, 2, 0, 3}, 60, 2);
    Aplica(Registro(9, 60, {2, 1}, 2), nodos);
    ExpectValores(nodos, {5, 7}, 2);

    auto zeros = Leituras({0, 0, 0}, 60);
    Aplica(Registro(9, 60), zeros);
    EXPECT_TRUE(zeros.empty());
}

// With no interval the first reading has no share of one: it counts nothing, and nothing is
// divided by zero.
TEST_F(Calcula, ZeroIntervalCountsNoFirstShare)
{
    auto nodos = Leituras({5, 1, 2}, 0);
    RegistroFormula r = Registro(8, 0, {1, 0});
    r.InstanteInicial = Dia0 - 1;
    Aplica(r, nodos);
    ExpectValores(nodos, {0, 1, 3});

    auto vazao = Leituras({10, 10, 10}, 0);
    EXPECT_EQ(Aplica(Registro(1, 0), vazao), 0);
    ExpectValores(vazao, {0, 0, 0});
}

// Results that are no number (x / 0, 0 to a negative power, overflow) become 0, as a negative
// value under the square root does, so no chart or file receives an infinity or a NaN.
TEST_F(Calcula, UndefinedResultsBecomeZero)
{
    auto potencia = Leituras({8, 0, -1}, 60);
    Aplica(Registro(11, 60, {1, 1, 1, 0}), potencia); // d = 0
    ExpectValores(potencia, {0, 0, 0});

    auto raizDeNegativo = Leituras({-8, 4}, 60);
    Aplica(Registro(11, 60, {1, 1, 0.5, 1}), raizDeNegativo);
    ExpectValores(raizDeNegativo, {0, 2});

    auto pasteurizacao = Leituras({50, 70}, 60);
    EXPECT_EQ(Aplica(Registro(10, 60, {0, 60}), pasteurizacao), 0); // 0^-10 has no value, 0^10 is 0
    ExpectValores(pasteurizacao, {0, 0});

    auto enorme = Leituras({1e200, 3}, 60);
    Aplica(Registro(6, 60, {1, 0}), enorme);
    ExpectValores(enorme, {0, 9});

    auto naoNumero = Leituras({NAN, 4}, 60);
    Aplica(Registro(5, 60, {2, 0}), naoNumero);
    ExpectValores(naoNumero, {0, 8});
}

} // namespace
