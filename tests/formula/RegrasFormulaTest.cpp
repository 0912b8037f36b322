// The formula dialog's rules without widgets, as tables: targets, controls, decimals, the check
// of coefficients and the settings section written and read back.

#include "app/data/base/ArquivoIni.h"
#include "formula/CampoTexto.h"
#include "app/formula/FormulaIni.h"
#include "tests/support/PastaTemporaria.h"
#include "app/formula/RegrasFormula.h"

#include <gtest/gtest.h>

namespace {

// Builds a record whose two channels differ in coefficients, decimals and tags, so a rule that
// takes the wrong channel gives a visibly wrong result. canais is a bit mask: 1 for channel 1, 2
// for channel 2, 3 for both.
RegistroFormula Formula(int indice, uint8_t canais = 3, int canal = 1)
{
    RegistroFormula r{};
    r.IndiceFormula = static_cast<uint8_t>(indice);
    r.CanaisDisponiveis = canais;
    r.Canal = static_cast<uint8_t>(canal);
    r.ParmA1 = 1.5, r.ParmB1 = -2, r.ParmC1 = 3, r.ParmD1 = 4;
    r.ParmA2 = 7, r.ParmB2 = 8, r.ParmC2 = 9, r.ParmD2 = 10;
    // The decimals shape the text shown: 1.5 with two decimals becomes 1,50 on channel 1, and 7
    // with none becomes 7 on channel 2.
    r.Decimais1 = 2, r.Decimais2 = 0;
    r.PrimeiraLeitura = 4, r.QuantidadeLeituras = 10;
    CopiaTexto(r.TituloGrafico, "Linha");
    CopiaTexto(r.Tag1, "T1");
    CopiaTexto(r.Tag2, "T2");
    CopiaTexto(r.DescricaoFormula, "desc");
    return r;
}

// destino is 1 for the open chart, 2 for the next downloads and 3 for the logger. graficoAberto
// matters for target 2, where the current chart can be chosen only while one is open.
struct CasoDestino {
    const char *nome;
    uint8_t destino;
    bool graficoAberto;
    EstadoDestinos esperado;
};

class Destinos : public testing::TestWithParam<CasoDestino> {};

TEST_P(Destinos, EnableAndCheckTheTargetsByDestino)
{
    EXPECT_EQ(DestinosPorDestino(GetParam().destino, GetParam().graficoAberto), GetParam().esperado);
}

// {current enabled, current checked, next enabled, next checked, logger enabled, logger checked}
INSTANTIATE_TEST_SUITE_P(
    Tabela, Destinos,
    testing::Values(
        CasoDestino{"FromChartNextDownloadsChecked", 1, true, {true, false, true, true, false, false}},
        CasoDestino{"NextDownloadsWithChartOpen", 2, true, {true, false, true, true, false, false}},
        CasoDestino{"NextDownloadsWithoutChart", 2, false, {false, false, true, true, false, false}},
        CasoDestino{"LoggerOnly", 3, true, {false, false, false, false, true, true}}),
    [](const auto &info) { return std::string(info.param.nome); });

// The control states expected for one catalogue entry. canal is the channel saved in the record
// and marcado the one shown as checked, which differ when the saved one is not available.
struct CasoJanela {
    const char *nome;
    int indice;
    uint8_t canais;
    int canal;
    bool titulo, canal1, canal2, a, b, c, d;
    int marcado;
    const char *textoA;
};

class Janela : public testing::TestWithParam<CasoJanela> {};

TEST_P(Janela, EnablesTheControlsOfTheEntry)
{
    const CasoJanela &c = GetParam();
    // The comma is passed in, so the expected texts do not depend on the regional settings of the
    // computer.
    const EstadoJanelaFormula e = EstadoJanela(Formula(c.indice, c.canais, c.canal), ',');
    EXPECT_EQ(e.titulo, c.titulo);
    EXPECT_EQ(e.canal1, c.canal1);
    EXPECT_EQ(e.canal2, c.canal2);
    EXPECT_EQ(e.a, c.a);
    EXPECT_EQ(e.b, c.b);
    EXPECT_EQ(e.c, c.c);
    EXPECT_EQ(e.d, c.d);
    EXPECT_EQ(e.canalMarcado, c.marcado);
    EXPECT_EQ(e.coeficientes.a, c.textoA);
}

// The entry decides how many coefficients open: none for 0 and 1, A and B for 5 and 6, all four
// for 11. The channel buttons follow the mask instead, except for entry 0, which turns everything
// off and checks no channel.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Janela,
    testing::Values(
        CasoJanela{"NoneDisablesAll", 0, 3, 1, false, false, false, false, false, false, false, 0, ""},
        CasoJanela{"VolumeNoCoefficients", 1, 3, 1, true, true, true, false, false, false, false, 1, ""},
        CasoJanela{"LinearChannel1", 5, 3, 1, true, true, true, true, true, false, false, 1, "1,50"},
        CasoJanela{"LinearChannel2", 5, 3, 2, true, true, true, true, true, false, false, 2, "7"},
        CasoJanela{"PowerLawAllFour", 11, 1, 1, true, true, false, true, true, true, true, 1, "1,50"},
        // A saved channel 2 on a target with channel 1 only is shown on channel 1.
        CasoJanela{"MissingChannelFallsBack", 5, 1, 2, true, true, false, true, true, false, false, 1,
                   "1,50"},
        CasoJanela{"OnlyChannel2", 6, 2, 1, true, false, true, true, true, false, false, 2, "7"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(JanelaFormula, ShowsTheReadingNumbersFromOneAndTheTitleFromLinearOn)
{
    const EstadoJanelaFormula linear = EstadoJanela(Formula(5), ',');
    // The record counts readings from zero: the first is 4, shown as 5, and ten readings end at 4
    // + 10 = 14.
    EXPECT_EQ(linear.inicio, "5");
    EXPECT_EQ(linear.fim, "14");
    EXPECT_EQ(linear.textoTitulo, "Linha");
    EXPECT_EQ(linear.descricao, "desc");
    // The record does hold the title Linha, but entry 2 shows none.
    EXPECT_EQ(EstadoJanela(Formula(2), ',').textoTitulo, "");
}

struct CasoDecimais {
    const char *nome;
    int indice;
    int canal;
    TextosCoeficientes digitados;
    // Decimals of the data on the channel. They count only for formulas without coefficients,
    // where the result takes one more.
    int decimaisChamador;
    int esperado;
};

class DecimaisResultado : public testing::TestWithParam<CasoDecimais> {};

TEST_P(DecimaisResultado, FollowTheTypedCoefficientsOrTheChannel)
{
    const CasoDecimais &c = GetParam();
    RegistroFormula r = Formula(c.indice);
    // The spaces around the title, tag and unit are deliberate: the stored texts must come out
    // trimmed.
    EntradaFormula entrada{"  Titulo  ", c.canal, " Vol ", " m3 ", c.digitados};
    // One value per channel, equal here, so this table does not tell which of the two was used.
    const int chamador[2] = {c.decimaisChamador, c.decimaisChamador};
    AplicaEntrada(r, entrada, chamador, ',');
    EXPECT_EQ(c.canal == 1 ? r.Decimais1 : r.Decimais2, c.esperado);
    EXPECT_EQ(r.Canal, c.canal);
    EXPECT_STREQ(r.TituloGrafico, "Titulo");
    EXPECT_STREQ(c.canal == 1 ? r.Tag1 : r.Tag2, "Vol");
}

// Linear takes the larger of 1,25 and 0,5, so 2. A volume on data with one decimal gets 1 + 1 = 2.
// Whole coefficients give 0 even though the data has 3, and the power law takes 3 from 0,125, its
// third field.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DecimaisResultado,
    testing::Values(CasoDecimais{"LinearTwoDecimals", 5, 1, {"1,25", "0,5", "", ""}, 0, 2},
                    CasoDecimais{"VolumeChannelPlusOne", 1, 1, {"", "", "", ""}, 1, 2},
                    CasoDecimais{"VolumeChannel2", 3, 2, {"", "", "", ""}, 3, 4},
                    CasoDecimais{"WholeNumbers", 6, 2, {"2", "-1", "", ""}, 3, 0},
                    CasoDecimais{"PowerLawLargestOfFour", 11, 1, {"1", "2,5", "0,125", "3"}, 0, 3}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(EntradaFormula, StoresTheTypedCoefficientsOfTheCheckedChannelOnly)
{
    RegistroFormula r = Formula(11);
    const int chamador[2] = {0, 0};
    // Channel 2 is checked, so the four texts go to the second set of coefficients. Storing them
    // in both sets would lose what the user had for channel 1.
    AplicaEntrada(r, {"", 2, "", "", {"-1,5", "2", "0,5", "4"}}, chamador, ',');
    EXPECT_DOUBLE_EQ(r.ParmA2, -1.5);
    EXPECT_DOUBLE_EQ(r.ParmB2, 2);
    EXPECT_DOUBLE_EQ(r.ParmC2, 0.5);
    EXPECT_DOUBLE_EQ(r.ParmD2, 4);
    EXPECT_DOUBLE_EQ(r.ParmA1, 1.5); // channel 1 untouched
}

// One set of typed coefficients and the first error expected from it; the error names the field,
// which lets the caller point to it.
struct CasoVerifica {
    const char *nome;
    int indice;
    TextosCoeficientes textos;
    ErroFormula esperado;
};

class Verifica : public testing::TestWithParam<CasoVerifica> {};

TEST_P(Verifica, RefusesTheFirstBadField)
{
    EXPECT_EQ(VerificaParametros(GetParam().indice, GetParam().textos, ','), GetParam().esperado);
}

// Only fields the entry uses are checked: letters in C and D pass for the linear formula, and
// empty fields pass for entry 2. An index of -1, no line selected, is refused whatever the fields
// hold.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Verifica,
    testing::Values(CasoVerifica{"NoSelection", -1, {}, ErroFormula::SemFormula},
                    CasoVerifica{"VolumeIgnoresEmptyFields", 2, {}, ErroFormula::Nenhum},
                    CasoVerifica{"LinearGood", 5, {"1,25", "-0,5", "", ""}, ErroFormula::Nenhum},
                    CasoVerifica{"LinearEmptyA", 5, {"", "0", "", ""}, ErroFormula::ParmA},
                    CasoVerifica{"LinearLetterB", 5, {"1", "x", "", ""}, ErroFormula::ParmB},
                    CasoVerifica{"LinearIgnoresCD", 5, {"1", "0", "x", "y"}, ErroFormula::Nenhum},
                    CasoVerifica{"PowerLawBadC", 11, {"1", "1", "-", "1"}, ErroFormula::ParmC},
                    CasoVerifica{"PowerLawEmptyD", 11, {"1", "1", "1", ""}, ErroFormula::ParmD}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(AjustaParametros, TakesTheContextAndTheLargerDecimals)
{
    // Both start with two decimals on channel 1; the second is raised to 6 below so that it
    // exceeds the 3 of the context.
    std::vector<RegistroFormula> lista{Formula(5), Formula(10)};
    lista[1].Decimais1 = 6;
    RegistroFormula contexto{};
    contexto.Canal = 2;
    contexto.CanaisDisponiveis = 2;
    contexto.Decimais1 = 3;
    contexto.Decimais2 = 1;
    contexto.QuantidadeLeituras = 20;
    contexto.PrimeiraLeitura = 5;
    contexto.IntervaloSegundos = 60;
    contexto.Destino = 1;
    int lidos = 0;
    // The callback only counts its calls, then answers true through the comma operator, as if each
    // section had been found.
    AjustaParametros(lista, contexto, [&](int, RegistroFormula &) { return ++lidos, true; });
    EXPECT_EQ(lidos, 0); // the logger's sections only for the logger target
    // The larger count wins for each formula and channel: 2 against 3 gives 3, 6 against 3 stays
    // 6, and on channel 2 0 against 1 gives 1. A formula with finer defaults is never cut down to
    // the data.
    EXPECT_EQ(lista[0].Decimais1, 3);
    EXPECT_EQ(lista[1].Decimais1, 6);
    EXPECT_EQ(lista[0].Decimais2, 1);
    EXPECT_EQ(lista[1].Canal, 2);
    EXPECT_EQ(lista[1].QuantidadeLeituras, 20);
    contexto.Destino = 3;
    AjustaParametros(lista, contexto, [&](int, RegistroFormula &) { return ++lidos, true; });
    // Exactly one read for each formula in the list.
    EXPECT_EQ(lidos, 2);
}

TEST(SecaoFormula, WrittenSectionReadsBackTheSameFormula)
{
    const PastaTemporaria pasta;
    ArquivoIni ini(pasta / "MIRELO_II.INI");
    RegistroFormula r = Formula(5);
    CopiaTexto(r.NomeFormula, "y = ax + b");
    r.ParmA1 = 1.25, r.ParmB1 = 0.5, r.Decimais1 = 2;
    ASSERT_TRUE(AtualizaSeccaoArquivo(ini, "FORMULA 5", r, ','));
    EXPECT_EQ(ini.LeTexto("FORMULA 5", "PARM_A1", ""), "1,25");
    // Padded to the two decimals of the channel. The count itself is recovered from these texts
    // when the section is read, so writing 0,5 and 1,25 with fixed decimals keeps the display
    // stable.
    EXPECT_EQ(ini.LeTexto("FORMULA 5", "PARM_B1", ""), "0,50");
    EXPECT_EQ(ini.LeTexto("FORMULA 5", "NOME", ""), "y = ax + b");

    RegistroFormula lido{};
    // The target picks the section name, so it must be set before reading; 1 leads to FORMULA 5,
    // the section just written.
    lido.Destino = 1;
    ASSERT_TRUE(LeFormulaIni(ini, 5, lido, ','));
    EXPECT_DOUBLE_EQ(lido.ParmA1, 1.25);
    EXPECT_DOUBLE_EQ(lido.ParmB1, 0.5);
    EXPECT_EQ(lido.Decimais1, 2);
    EXPECT_STREQ(lido.TituloGrafico, "Linha");
    EXPECT_EQ(lido.IndiceFormula, 5);

    RegistroFormula volume = Formula(2);
    ASSERT_TRUE(AtualizaSeccaoArquivo(ini, "FORMULA_MR 2", volume, ','));
    // For an entry without coefficients the key is written with an empty value. The default x
    // would come back if the key were absent, so the empty answer shows that it is there.
    EXPECT_TRUE(ini.ExisteChave("FORMULA_MR 2", "PARM_A1"));
    EXPECT_EQ(ini.LeTexto("FORMULA_MR 2", "PARM_A1", "x"), "");
}

} // namespace
