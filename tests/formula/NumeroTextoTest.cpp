/*
 * Checks the two text helpers behind the coefficient fields, one table each: the conversion of a
 * typed number with a given decimal separator, and the count of its decimals. The first is strict
 * and refuses a text it cannot use whole, while the second still counts on a text that the first
 * would refuse. Both take the separator as an argument, so no locale has to be set.
 */
#include "formula/NumeroTexto.h"

#include <gtest/gtest.h>

namespace {

struct CasoReal {
    const char *texto;
    char separador;
    bool converte;
    double valor;
};

TEST(ConverteReal, Table)
{
    const CasoReal casos[] = {
        {"2,50", ',', true, 2.5},     {"2,50", '.', false, 0},     {"2.50", '.', true, 2.5},
        {"2.50", ',', false, 0},      {" -1,5 ", ',', true, -1.5}, {"+3", ',', true, 3},
        {",5", ',', true, 0.5},       {"5,", ',', true, 5},        {"1e3", ',', true, 1000},
        {"1,5E-2", ',', true, 0.015}, {"", ',', false, 0},         {",", ',', false, 0},
        {"-", ',', false, 0},         {"1e", ',', false, 0},       {"1.000,5", ',', false, 0},
        {"inf", '.', false, 0},       {"nan", '.', false, 0},      {"1e999", '.', false, 0},
        {"12abc", ',', false, 0},     {"0x10", '.', false, 0},
    };
    for (const CasoReal &c : casos) {
        // A value no row expects, so a refused text must be seen to leave the output untouched.
        double valor = -99;
        EXPECT_EQ(ConverteReal(c.texto, c.separador, valor), c.converte) << c.texto << " " << c.separador;
        EXPECT_EQ(valor, c.converte ? c.valor : -99) << c.texto;
    }
}

TEST(CasasDecimaisDoTexto, Table)
{
    // The other separator counts when the given one is absent, so 2.5 with a comma gives 1, but in
    // 1.000,25 the comma decides and gives 2.
    const struct {
        const char *texto;
        char separador;
        int casas;
    } casos[] = {
        {"2,50", ',', 2},     {"2,50", '.', 2}, {"2.5", ',', 1}, {"10", ',', 0},       {"", ',', 0},
        {"1,393000", ',', 6}, {"1,5 ", ',', 1}, {"3,", ',', 0},  {"1.000,25", ',', 2},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CasasDecimaisDoTexto(c.texto, c.separador), c.casas) << c.texto << " " << c.separador;
}

} // namespace
