// The library as the program sees it: three exports, the catalogue in the language of
// [GERAL] IDIOMA with the texts of libParlane.so found beside it.

#include "tests/support/BibliotecaFormulon.h"
#include "app/data/base/Cp1252.h"
#include "tests/support/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A folder holding copies of the libraries and its own settings file, so that each case
// loads a fresh library (the catalogue is built once per load) with its own IDIOMA.
class PastaDoPrograma {
public:
    // A null conteudoIni means no settings file at all, which differs from a file without IDIOMA.
    // comParlane false leaves the language library out of the folder.
    explicit PastaDoPrograma(const std::string *conteudoIni, bool comParlane = true)
    {
        namespace fs = std::filesystem;
        // This form of copy_file throws on failure, so a library that was not built stops the test
        // here instead of showing up later as wrong texts.
        fs::copy_file(MIRELO_BIN_DIR "/libFormulon.so", pasta_ / "libFormulon.so");
        if (comParlane)
            fs::copy_file(MIRELO_BIN_DIR "/libParlane.so", pasta_ / "libParlane.so");
        const std::string ini = pasta_ / "MIRELO_II.INI";
        if (conteudoIni)
            PastaTemporaria::Grava(ini, *conteudoIni);
        // Set even when no file was written, so the library looks for this absent file and does
        // not pick up the settings of the computer running the tests.
        setenv("MIRELO_II_INI", ini.c_str(), 1);
    }
    const std::string &Caminho() const { return pasta_.Caminho(); }

private:
    PastaTemporaria pasta_;
};

// Expected texts are written here in UTF-8, while the records hold Windows-1252 bytes. Without the
// conversion each ³, º or accented letter would compare as different.
std::string Cp(const char *utf8)
{
    return Utf8ParaCp1252(utf8);
}

TEST(Formulon, ExportsOnlyItsThreeFunctions)
{
    BibliotecaFormulon lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    ASSERT_TRUE(lib.NroTotalDeFormulas && lib.InformaDados && lib.Calcula);
    // The count leaves out entry 0, the one that means no formula, so the valid indices run from 0
    // to 11.
    EXPECT_EQ(lib.NroTotalDeFormulas(), 11);
    // Names used inside the library must stay hidden; dlsym finds only exported symbols and
    // answers null for the others.
    for (const char *interno : {"CalculaFormula", "MontaCatalogo", "ConverteReal", "CaminhoArquivoIni"})
        EXPECT_EQ(dlsym(lib.handle, interno), nullptr) << interno;
}

struct CasoIdioma {
    const char *nome;
    const char *lang; // the locale, which names the language when the settings file does not
    // Tells a missing file from one with an empty text, which the ini field alone could not do.
    bool comIni;
    std::string ini;
    bool comParlane;
    // A null descricao1 ends the test after the name and the unit, so the fields after it may be
    // null only in such rows.
    const char *nome0, *nome1, *descricao1, *nome10, *tag10;
};

void PrintTo(const CasoIdioma &c, std::ostream *os)
{
    *os << c.nome;
}

class CatalogueLanguage : public testing::TestWithParam<CasoIdioma> {};

TEST_P(CatalogueLanguage, TextsFollowIdiomaAndTheLanguageLibraryBesideIt)
{
    const CasoIdioma &caso = GetParam();
    // The locale, the folder and its settings must be ready before the library is loaded, because
    // the catalogue is built once and later changes would not reach it.
    setenv("LC_MESSAGES", caso.lang, 1);
    // Declared before lib, so it is destroyed after it and the folder object outlives the loaded
    // library.
    PastaDoPrograma programa(caso.comIni ? &caso.ini : nullptr, caso.comParlane);
    BibliotecaFormulon lib(programa.Caminho());
    ASSERT_NE(lib.handle, nullptr) << dlerror();

    EXPECT_EQ(std::string(lib.InformaDados(0).NomeFormula), Cp(caso.nome0));
    const RegistroFormula vazao = lib.InformaDados(1);
    EXPECT_EQ(std::string(vazao.NomeFormula), Cp(caso.nome1));
    // The unit is the same text in each language of the table.
    EXPECT_EQ(std::string(vazao.Unidade1), Cp("m³"));
    if (!caso.descricao1)
        return; // only the telling texts are fixed in this language
    EXPECT_EQ(std::string(vazao.DescricaoFormula), Cp(caso.descricao1));
    const RegistroFormula up = lib.InformaDados(10);
    EXPECT_EQ(std::string(up.NomeFormula), Cp(caso.nome10));
    EXPECT_EQ(std::string(up.Tag1), Cp(caso.tag10));
    EXPECT_EQ(std::string(up.Tag2), Cp(caso.tag10));
}

// IDIOMA wins over the locale: 0 gives Portuguese under en_US. A missing key follows the locale,
// but an unreadable one gives English even under pt_BR. Without the language library the texts are
// Portuguese although IDIOMA asks for 1, so those are the ones the library carries itself. The
// Spanish row also covers lower case names, spaces around the equals sign and bare line feeds.
INSTANTIATE_TEST_SUITE_P(
    Formulon, CatalogueLanguage,
    testing::Values(
        CasoIdioma{"Portuguese", "en_US.UTF-8", true, "[GERAL]\r\nIDIOMA=0\r\n", true, "Nenhuma",
                   "Vol[m³] = Vazão[m³/h] x tempo[h]", "Cálculo do volume em m³ em função da vazão em m³/h",
                   "UP = a ^ (temperatura[ºC] - b)", "UP"},
        CasoIdioma{"NoFileEnglish", "en_US.UTF-8", false, "", true, "None", "Vol[m³] = Flow[m³/h] x time[h]",
                   "Calculation of volume in m³ according to the flow in m³/h",
                   "PU = a ^ (temperature[ºC] - b)", "PU"},
        CasoIdioma{"NoIdiomaEnglish", "C", true, "[GERAL]\r\nVERSAO=2.27\r\n", true, "None",
                   "Vol[m³] = Flow[m³/h] x time[h]",
                   "Calculation of volume in m³ according to the flow in m³/h",
                   "PU = a ^ (temperature[ºC] - b)", "PU"},
        // No IDIOMA: the locale's language, as the program chooses it.
        CasoIdioma{"NoIdiomaPortugueseLocale", "pt_BR.UTF-8", true, "[GERAL]\r\nVERSAO=2.27\r\n", true,
                   "Nenhuma", "Vol[m³] = Vazão[m³/h] x tempo[h]",
                   "Cálculo do volume em m³ em função da vazão em m³/h", "UP = a ^ (temperatura[ºC] - b)",
                   "UP"},
        CasoIdioma{"NoFileFrenchLocale", "fr_FR.UTF-8", false, "", true, "Aucune",
                   "Vol[m³] = Flux[m³/h] x temps[h]", nullptr, nullptr, nullptr},
        CasoIdioma{"Spanish", "pt_BR.UTF-8", true, "[geral]\nidioma = 4\n", true, "Ninguna",
                   "Vol[m³] = Escape[m³/h] x tiempo[h]", nullptr, nullptr, nullptr},
        CasoIdioma{"InvalidIdiomaEnglish", "pt_BR.UTF-8", true, "[GERAL]\r\nIDIOMA=xyz\r\n", true, "None",
                   "Vol[m³] = Flow[m³/h] x time[h]",
                   "Calculation of volume in m³ according to the flow in m³/h",
                   "PU = a ^ (temperature[ºC] - b)", "PU"},
        CasoIdioma{"NoLanguageLibrary", "en_US.UTF-8", true, "[GERAL]\r\nIDIOMA=1\r\n", false, "Nenhuma",
                   "Vol[m³] = Vazão[m³/h] x tempo[h]", "Cálculo do volume em m³ em função da vazão em m³/h",
                   "UP = a ^ (temperatura[ºC] - b)", "UP"}),
    [](const testing::TestParamInfo<CasoIdioma> &info) { return std::string(info.param.nome); });

TEST(Formulon, CatalogueRecordsCarryTheirDefaults)
{
    BibliotecaFormulon lib;
    ASSERT_TRUE(lib.InformaDados);
    // Goes from the empty choice at 0 to the last formula at 11, both included, one more than the
    // total the library reports.
    for (int i = 0; i <= 11; ++i) {
        SCOPED_TRACE(i);
        const RegistroFormula r = lib.InformaDados(i);
        EXPECT_EQ(r.IndiceFormula, i);
        EXPECT_STREQ(r.TituloGrafico, "");
        EXPECT_EQ(r.Canal, 1);
        EXPECT_EQ(r.CanaisDisponiveis, 3);
        EXPECT_EQ(r.Destino, 1);
        EXPECT_EQ(r.QuantidadeLeituras, 0);
        EXPECT_EQ(r.IntervaloSegundos, 0);
        // Both channels start with equal defaults, so a user who changes channel in a fresh record
        // sees the same values.
        EXPECT_STREQ(r.Tag1, r.Tag2);
        EXPECT_STREQ(r.Unidade1, r.Unidade2);
        EXPECT_EQ(r.ParmA1, r.ParmA2);
        EXPECT_EQ(r.ParmB1, r.ParmB2);
        EXPECT_EQ(r.ParmC1, r.ParmC2);
        EXPECT_EQ(r.ParmD1, r.ParmD2);
        EXPECT_EQ(r.Decimais1, i == 10 ? 6 : 0);
        EXPECT_EQ(r.Decimais2, r.Decimais1);
    }
    const RegistroFormula linear = lib.InformaDados(5);
    EXPECT_EQ(linear.ParmA1, 1);
    EXPECT_EQ(linear.ParmB1, 0);
    const RegistroFormula potencia = lib.InformaDados(11);
    EXPECT_EQ(potencia.ParmA1, 1);
    EXPECT_EQ(potencia.ParmB1, 1);
    EXPECT_EQ(potencia.ParmC1, 1);
    EXPECT_EQ(potencia.ParmD1, 1);
}

// The pasteurisation coefficients are texts with a decimal comma; they convert the same on
// a computer whose decimal separator is a point.
TEST(Formulon, PasteurisationDefaultsDoNotDependOnTheDecimalSeparator)
{
    // The C locale uses a point as decimal separator. A conversion that followed the locale would
    // stop at the comma and read 1,393 as 1.
    std::setlocale(LC_ALL, "C");
    const std::string ini = "[GERAL]\r\nIDIOMA=0\r\n";
    PastaDoPrograma programa(&ini);
    BibliotecaFormulon lib(programa.Caminho());
    ASSERT_TRUE(lib.InformaDados);
    const RegistroFormula up = lib.InformaDados(10);
    EXPECT_DOUBLE_EQ(up.ParmA1, 1.393);
    EXPECT_DOUBLE_EQ(up.ParmB1, 60.0);
    // C and D are zero here, unlike entry 11, where both are 1.
    EXPECT_EQ(up.ParmC1, 0);
    EXPECT_EQ(up.ParmD1, 0);
    EXPECT_DOUBLE_EQ(up.ParmA2, 1.393);
}

TEST(Formulon, IndexOutsideTheCatalogueGivesAnEmptyRecord)
{
    BibliotecaFormulon lib;
    ASSERT_TRUE(lib.InformaDados);
    // Just below the first entry, just past the last, and the largest value a one byte index can
    // hold.
    for (int indice : {-1, 12, 255}) {
        const RegistroFormula r = lib.InformaDados(indice);
        // The empty name is what tells this record from entry 0, which has the same index but a
        // name of its own.
        EXPECT_STREQ(r.NomeFormula, "");
        EXPECT_EQ(r.IndiceFormula, 0);
        EXPECT_EQ(r.ParmA1, 0);
    }
}

} // namespace
