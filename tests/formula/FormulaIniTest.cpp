// Formula sections of the settings file.

#include "app/data/base/ArquivoIni.h"
#include "formula/CampoTexto.h"
#include "app/formula/FormulaIni.h"
#include "tests/support/PastaTemporaria.h"
#include "app/data/Regional.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class FormulaIni : public testing::Test {
protected:
    // Each test writes its own settings text and reads it through the real ArquivoIni, so parsing
    // is tested together with the formula rules.
    ArquivoIni Arquivo(const std::string &conteudo)
    {
        PastaTemporaria::Grava(caminho_, conteudo);
        return ArquivoIni(caminho_);
    }

    // A record as the formula dialog holds it before reading a section.
    static RegistroFormula Registro(uint8_t destino)
    {
        // The fields that a read must reset start with values different from the expected ones,
        // such as 7 in the channel 1 coefficients and 4 in Decimais1. A field the reader forgets
        // to touch therefore fails its check instead of passing by chance.
        RegistroFormula r{};
        CopiaTexto(r.NomeFormula, "y = ax + b");
        CopiaTexto(r.DescricaoFormula, "descrição");
        CopiaTexto(r.Tag1, "velha");
        r.Destino = destino;
        r.Canal = 2;
        r.CanaisDisponiveis = 3;
        r.QuantidadeLeituras = 40;
        r.PrimeiraLeitura = 3;
        r.InstanteInicial = 45000;
        r.IntervaloSegundos = 60;
        r.Decimais1 = 4;
        r.IndiceFormula = 9;
        r.ParmA1 = r.ParmB1 = r.ParmC1 = r.ParmD1 = 7;
        r.OrigemGrafico = 2;
        return r;
    }

    // Must stay declared before caminho_, because members are initialised in declaration order and
    // the path is built from this folder.
    PastaTemporaria pasta_;
    std::string caminho_ = pasta_ / "MIRELO_II.INI";
};

TEST_F(FormulaIni, ReadsTheSectionAndResetsTheRest)
{
    // The accented letters are single bytes written as hex escapes. An escape runs on through any
    // hex digit that follows, so the next letter must not be one of a to f; here t and o end it.
    const ArquivoIni ini =
        Arquivo("[FORMULA 6]\r\nTITULO=Quadr\xE1tico\r\nNOME=ignored\r\nINDICE=6\r\nCANAL=1\r\n"
                "TAG1=Press\xE3o\r\nUNIDADE1=bar\r\nPARM_A1=0,125\r\nPARM_B1=-3\r\n"
                "PARM_A2=2\r\nPARM_D2=4,5\r\n");
    RegistroFormula r = Registro(1);
    ASSERT_TRUE(LeFormulaIni(ini, 6, r, ','));
    EXPECT_STREQ(r.TituloGrafico, "Quadr\xE1tico");
    EXPECT_STREQ(r.NomeFormula, "y = ax + b"); // NOME is not read
    EXPECT_STREQ(r.DescricaoFormula, "descrição");
    EXPECT_EQ(r.IndiceFormula, 6);
    EXPECT_EQ(r.Canal, 1);
    EXPECT_STREQ(r.Tag1, "Press\xE3o");
    EXPECT_STREQ(r.Unidade1, "bar");
    // TAG2 and UNIDADE2 are absent from the section, so the texts become empty instead of keeping
    // older ones.
    EXPECT_STREQ(r.Tag2, "");
    EXPECT_STREQ(r.Unidade2, "");
    EXPECT_EQ(r.QuantidadeLeituras, 0);
    EXPECT_EQ(r.PrimeiraLeitura, 0);
    EXPECT_EQ(r.InstanteInicial, 0);
    EXPECT_EQ(r.IntervaloSegundos, 0);
    EXPECT_EQ(r.ParmA1, 0.125);
    EXPECT_EQ(r.ParmB1, -3);
    EXPECT_EQ(r.ParmC1, 0);
    EXPECT_EQ(r.ParmD1, 1);
    // The largest count among the coefficients of the channel: 0,125 has three decimals and -3 has
    // none, giving 3. Channel 2 has 2 and 4,5, giving 1.
    EXPECT_EQ(r.Decimais1, 3);
    EXPECT_EQ(r.ParmA2, 2);
    EXPECT_EQ(r.ParmB2, 0);
    EXPECT_EQ(r.ParmD2, 4.5);
    EXPECT_EQ(r.Decimais2, 1);
    // Destino, CanaisDisponiveis and OrigemGrafico belong to the caller and survive the read.
    EXPECT_EQ(r.Destino, 1);
    EXPECT_EQ(r.CanaisDisponiveis, 3);
    EXPECT_EQ(r.OrigemGrafico, 2);
}

struct CasoSeparador {
    char separador;
    double a;
};

TEST_F(FormulaIni, CoefficientsFollowTheComputersDecimalSeparator)
{
    const ArquivoIni ini = Arquivo("[FORMULA 5]\r\nINDICE=5\r\nPARM_A1=2,50\r\nPARM_B1=1\r\n");
    // The same text is read twice. With a comma 2,50 is 2.5; with a point it does not convert, and
    // A takes its default of 1.
    for (const CasoSeparador caso : {CasoSeparador{',', 2.5}, CasoSeparador{'.', 1}}) {
        SCOPED_TRACE(caso.separador);
        RegistroFormula r = Registro(2);
        ASSERT_TRUE(LeFormulaIni(ini, 5, r, caso.separador));
        EXPECT_EQ(r.ParmA1, caso.a);
        EXPECT_EQ(r.ParmB1, 1);
        EXPECT_EQ(r.Decimais1, 2); // counted on the text even when it does not convert
    }
}

TEST_F(FormulaIni, DestinationChoosesTheSection)
{
    const ArquivoIni ini =
        Arquivo("[FORMULA 5]\r\nINDICE=5\r\nPARM_A1=2\r\n[FORMULA_MR 5]\r\nINDICE=5\r\nPARM_A1=3\r\n");
    // Targets 1 and 2 share the FORMULA sections, where A is 2, and only target 3 reads
    // FORMULA_MR, where A is 3.
    for (uint8_t destino : {1, 2, 3}) {
        RegistroFormula r = Registro(destino);
        ASSERT_TRUE(LeFormulaIni(ini, 5, r, ','));
        EXPECT_EQ(r.ParmA1, destino == 3 ? 3 : 2) << int(destino);
    }
    EXPECT_EQ(SecaoFormula(7, Registro(3)), "FORMULA_MR 7");
    EXPECT_EQ(SecaoFormula(7, Registro(2)), "FORMULA 7");
}

TEST_F(FormulaIni, IndexInsideTheSectionWinsOverItsName)
{
    // Section 5 holds index 11. If the defaults were taken from the section number, B would come
    // out as 0, the linear default, instead of 1.
    const ArquivoIni ini = Arquivo("[FORMULA 5]\r\nINDICE=11\r\n");
    RegistroFormula r = Registro(1);
    ASSERT_TRUE(LeFormulaIni(ini, 5, r, ','));
    EXPECT_EQ(r.IndiceFormula, 11);
    // and its defaults are those of the power law
    EXPECT_EQ(r.ParmA1, 1);
    EXPECT_EQ(r.ParmB1, 1);
    EXPECT_EQ(r.ParmC1, 1);
    EXPECT_EQ(r.ParmD1, 1);
    EXPECT_EQ(r.ParmB2, 1);
    EXPECT_EQ(r.ParmC2, 1);
    EXPECT_EQ(r.Decimais1, 0);
}

TEST_F(FormulaIni, FormulasWithoutCoefficientsIgnoreParmKeys)
{
    // The keys are ignored for the decimals too: 9,5 would otherwise give Decimais1 the value 1.
    const ArquivoIni ini = Arquivo("[FORMULA 3]\r\nINDICE=3\r\nPARM_A1=9,5\r\nPARM_B2=4\r\n");
    RegistroFormula r = Registro(1);
    ASSERT_TRUE(LeFormulaIni(ini, 3, r, ','));
    EXPECT_EQ(r.ParmA1, 1);
    EXPECT_EQ(r.ParmB1, 0);
    EXPECT_EQ(r.ParmC1, 0);
    EXPECT_EQ(r.ParmD1, 1);
    EXPECT_EQ(r.ParmB2, 0);
    EXPECT_EQ(r.Decimais1, 0);
}

TEST_F(FormulaIni, UnreadableValuesGiveTheirDefaults)
{
    const ArquivoIni ini =
        Arquivo("[FORMULA 8]\r\nINDICE=x\r\nCANAL=?\r\n[FORMULA 9]\r\nINDICE=9\r\nPARM_A1=abc\r\n"
                "PARM_B1=\r\nPARM_D1=1,2,3\r\n");
    RegistroFormula r = Registro(1);
    ASSERT_TRUE(LeFormulaIni(ini, 8, r, ','));
    EXPECT_EQ(r.IndiceFormula, 0);
    EXPECT_EQ(r.Canal, 1);

    // Starts again from a full record, since the read of section 8 has already changed this one.
    r = Registro(1);
    ASSERT_TRUE(LeFormulaIni(ini, 9, r, ','));
    EXPECT_EQ(r.ParmA1, 1);
    EXPECT_EQ(r.ParmB1, 0);
    EXPECT_EQ(r.ParmD1, 1);
    // The refused text 1,2,3 still counts: three characters follow its first comma, so the
    // decimals are 3 although D falls back to 1.
    EXPECT_EQ(r.Decimais1, 3);
}

// A missing section, and a section whose index or channel is outside what the program
// knows, leave the record as it was and answer false, which the callers report.
TEST_F(FormulaIni, UnusableSectionsAnswerFalseAndChangeNothing)
{
    const ArquivoIni ini =
        Arquivo("[FORMULA 1]\r\nINDICE=12\r\n[FORMULA 2]\r\nINDICE=-1\r\n[FORMULA 3]\r\nINDICE=3\r\n"
                "CANAL=3\r\n[FORMULA 4]\r\nINDICE=4\r\nCANAL=0\r\n[FORMULA 5]\r\nINDICE=5\r\n");
    // 1 and 2 have an index outside 0 to 11, 3 and 4 a channel other than 1 or 2, and 6 and 11
    // have no section at all.
    for (int n : {1, 2, 3, 4, 6, 11}) {
        SCOPED_TRACE(n);
        RegistroFormula r = Registro(1);
        const RegistroFormula antes = r;
        EXPECT_FALSE(LeFormulaIni(ini, n, r, ','));
        // Comparing the whole record byte by byte also catches a field written before the section
        // was refused.
        EXPECT_EQ(std::memcmp(&r, &antes, sizeof r), 0);
    }
    RegistroFormula r = Registro(3); // FORMULA 5 exists, FORMULA_MR 5 does not
    EXPECT_FALSE(LeFormulaIni(ini, 5, r, ','));

    // A file that does not exist answers like a missing section, with no separate error.
    const ArquivoIni semArquivo(pasta_ / "nao-existe.ini");
    EXPECT_FALSE(LeFormulaIni(semArquivo, 5, r, ','));
}

TEST_F(FormulaIni, ReadsTheProgramsSettingsFile)
{
    // Section and key names in lower case must be found as well, because the lookup ignores case.
    Arquivo("[formula 10]\r\nindice=10\r\ncanal=2\r\nparm_a2=1,393000\r\nparm_b2=60,0\r\n");
    // The overload without an ArquivoIni finds its file through this variable, so it must be set
    // before the call.
    setenv("MIRELO_II_INI", caminho_.c_str(), 1);
    RegistroFormula r = Registro(2);
    ASSERT_TRUE(LeFormulaIni(10, r, ','));
    EXPECT_EQ(r.Canal, 2);
    EXPECT_EQ(r.ParmA2, 1.393);
    EXPECT_EQ(r.ParmB2, 60);
    // Trailing zeros count: 1,393000 has six decimals and 60,0 has one, so the channel shows six
    // although the value is 1.393.
    EXPECT_EQ(r.Decimais2, 6);
}

} // namespace

namespace {

// Without a separator given, the one the program read from the computer at start.
TEST_F(FormulaIni, FollowsTheProgramsRegionalSettings)
{
    Arquivo("[FORMULA 5]\r\nINDICE=5\r\nPARM_A1=2,50\r\n");
    setenv("MIRELO_II_INI", caminho_.c_str(), 1);
    for (const CasoSeparador caso : {CasoSeparador{',', 2.5}, CasoSeparador{'.', 1}}) {
        ConfiguracaoRegional regional;
        regional.separadorDecimal = QLatin1Char(caso.separador);
        // The separator is held by the program and not by the record, so it has to be set before
        // each read that leaves out the separator argument.
        DefineRegional(regional);
        RegistroFormula r = Registro(1);
        ASSERT_TRUE(LeFormulaIni(5, r));
        EXPECT_EQ(r.ParmA1, caso.a) << caso.separador;
        EXPECT_EQ(r.Decimais1, 2);
    }
}

} // namespace
