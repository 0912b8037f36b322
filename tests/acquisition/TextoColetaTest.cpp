/*
 * Checks how numbers, dates and times become text and are read back. Formatting gives a decimal
 * comma and rounds before it cuts; reading gives an optional that is empty for text it refuses. An
 * instant is a day number with the time of day as its fraction, so expected values are plain
 * arithmetic.
 */
#include "app/data/TextoColeta.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace TextoColeta;

TEST(FormataReal, RoundsHalfAwayFromZeroWithComma)
{
    struct Caso {
        double valor;
        int decimais;
        const char *texto;
    } casos[] = {
        {18.5, 1, "18,5"},
        {2.25, 1, "2,3"},
        {-2.25, 1, "-2,3"},
        {0.4, 0, "0"},
        {2.5, 0, "3"},
        {-0.04, 1, "0,0"},
        {1e20, 0, "100000000000000000000"},
        {99.95, 1, "100,0"},
        {7, 3, "7,000"},
        {-1e20, 2, "-100000000000000000000,00"},
        {0.123456789, 7, "0,1234568"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormataReal(c.valor, c.decimais), c.texto) << c.valor;
}

TEST(LeReal, AcceptsPointOrCommaWhateverTheLocale)
{
    for (const char *local : {"C", "de_DE.UTF-8", "pt_BR.UTF-8", "en_US.UTF-8"}) {
        // The locale holds for the whole process; a name the machine lacks makes setlocale return
        // null and change nothing, so that pass runs under the locale already set.
        std::setlocale(LC_ALL, local);
        EXPECT_DOUBLE_EQ(*LeReal("18,5"), 18.5) << local;
        EXPECT_DOUBLE_EQ(*LeReal("18.5 "), 18.5) << local;
        EXPECT_DOUBLE_EQ(*LeReal(" -0,25"), -0.25) << local;
        EXPECT_FALSE(LeReal("1.234,5")) << local;
        EXPECT_FALSE(LeReal("abc")) << local;
        EXPECT_FALSE(LeReal("")) << local;
        EXPECT_FALSE(LeReal("nan")) << local;
        EXPECT_FALSE(LeReal("1e999")) << local;
    }
    std::setlocale(LC_ALL, "C");
}

TEST(DataHora, InstantsRoundToTheMillisecondBeforeCutting)
{
    const double dia = CodificaData(2007, 3, 5);
    // Day 0 is 30/12/1899, hence 39146 for 5 March 2007.
    EXPECT_EQ(dia, 39146);
    EXPECT_EQ(FormataDataHora(dia + 13.0 / 24), "05/03/2007 13:00:00");
    // One second short by a rounding hair must still show 13:00:00.
    EXPECT_EQ(FormataHora(dia + 13.0 / 24 - 1e-10), "13:00:00");
    EXPECT_EQ(FormataData(0), "30/12/1899");
    EXPECT_EQ(FormataDataHora(36526), "01/01/2000 00:00:00");
    // 13:01:00 is minute 13 * 60 + 1 = 781 of the day's 1440.
    EXPECT_DOUBLE_EQ(*LeDataHora("05/03/2007 13:01:00"), dia + (13 * 60 + 1) / 1440.0);
    EXPECT_DOUBLE_EQ(*LeData("5/3/2007"), dia);
    EXPECT_FALSE(LeData("31/02/2007"));
    EXPECT_FALSE(LeHora("24:00:00"));
    EXPECT_FALSE(LeDataHora("05/03/2007 1300"));
    EXPECT_FALSE(LeData("39146"));
}

TEST(CasasDecimais, CountsAfterPointOrComma)
{
    EXPECT_EQ(CasasDecimais("1,25"), 2);
    EXPECT_EQ(CasasDecimais("1.5 "), 1);
    EXPECT_EQ(CasasDecimais("12"), 0);
    EXPECT_EQ(CasasDecimais(""), 0);
}
