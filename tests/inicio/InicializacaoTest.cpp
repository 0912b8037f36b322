/*
 * Checks program start-up: how the command line is parsed, how the language number is read from
 * the settings file, and what IniciaPrograma leaves in that file, in the translated texts and in
 * the C locale. The fixture makes a temporary folder and points MIRELO_II_INI at a file in it
 * before each test body, so a body writes that file (or leaves it absent) and then starts the
 * program. Environment, texts and locale belong to the whole process, so a test that changes one
 * has to think of the tests that run after it.
 */
#include "app/data/base/ArquivoIni.h"
#include "app/main/Inicializacao.h"
#include "tests/support/PastaTemporaria.h"
#include "app/textos/Textos.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Binary mode keeps each \r\n pair as it is on disk, so comparisons are exact to the byte. A file
// that cannot be opened gives an empty string.
std::string Le(const std::string &arquivo)
{
    std::ifstream f(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(LeLinhaComando, IniOptionAndOtherArguments)
{
    auto o = LeLinhaComando({"--ini", "/tmp/a.ini", "coleta.mrl"});
    EXPECT_EQ(o.arquivoIni, QStringLiteral("/tmp/a.ini"));
    EXPECT_EQ(o.argumentos, QStringList{"coleta.mrl"});
    o = LeLinhaComando({"x.mrj", "--ini=b.ini"});
    EXPECT_EQ(o.arquivoIni, QStringLiteral("b.ini"));
    EXPECT_EQ(o.argumentos, QStringList{"x.mrj"});
    // With nothing after --ini there is no path to take: arquivoIni stays empty and erro carries a
    // message.
    o = LeLinhaComando({"--ini"});
    EXPECT_TRUE(o.arquivoIni.isEmpty());
    EXPECT_FALSE(o.erro.isEmpty());
}

class Startup : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    std::string ini;

    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv for its whole life, so both must outlive
        // this function. The object is made once per process and shared by the tests.
        static int argc = 1;
        static char nome[] = "teste_inicializacao";
        static char *argv[] = {nome, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        ASSERT_FALSE(pasta.Caminho().empty());
        ini = pasta / "MIRELO_II.INI";
        setenv("MIRELO_II_INI", ini.c_str(), 1);
    }
    void TearDown() override { Textos::RestauraPortugues(); }
    void Grava(const std::string &conteudo) { std::ofstream(ini, std::ios::binary) << conteudo; }
};

TEST_F(Startup, IdiomaOutOfRangeOrGarbageIsPortuguese)
{
    // Accepted numbers run from 0 to 255, so 255 passes and 256 falls back to 0. A missing key is
    // valid and gives 0, while a key with an empty value also gives 0 but is reported as invalid.
    struct {
        const char *conteudo;
        int idioma;
        bool valido;
    } casos[] = {
        {"", 0, true},
        {"[GERAL]\r\nIDIOMA=3\r\n", 3, true},
        {"[GERAL]\r\nIDIOMA= 7 \r\n", 7, true},
        {"[GERAL]\r\nIDIOMA=255\r\n", 255, true},
        {"[GERAL]\r\nIDIOMA=256\r\n", 0, false},
        {"[GERAL]\r\nIDIOMA=-1\r\n", 0, false},
        {"[GERAL]\r\nIDIOMA=inglês\r\n", 0, false},
        {"[GERAL]\r\nIDIOMA=\r\n", 0, false},
        {"[GERAL]\r\nIDIOMA=99999999999999999999\r\n", 0, false},
    };
    for (const auto &c : casos) {
        Grava(c.conteudo);
        // Starts as the opposite of what is expected, so the check below passes only if LeIdioma
        // really sets the flag.
        bool valido = !c.valido;
        EXPECT_EQ(LeIdioma(ArquivoIni(ini), &valido), c.idioma) << c.conteudo;
        EXPECT_EQ(valido, c.valido) << c.conteudo;
    }
}

TEST_F(Startup, AppliesTheLanguageAndWritesTheVersionKeepingTheRest)
{
    Grava("[GERAL]\r\nIDIOMA=3\r\nVERSAO=1.00\r\n\r\n[COMUNICACAO]\r\nPORTA=/dev/ttyUSB0\r\n");
    const ResultadoInicio r = IniciaPrograma({"Mirelo_II", "coleta.mrl"});
    EXPECT_EQ(r.arquivoIni, QString::fromStdString(ini));
    EXPECT_EQ(r.idioma, 3);
    EXPECT_EQ(r.opcoes.argumentos, QStringList{"coleta.mrl"});
    EXPECT_EQ(r.idiomaAplicado.situacao, ResultadoIdioma::Traduzido);
    EXPECT_NE(Texto(T1::Arquivo), QStringLiteral("&Arquivo")); // French menus
    EXPECT_TRUE(r.traducoesQt);
    // VERSAO changes in its own place, and MES and ANO go in after it, before the blank line that
    // ends [GERAL]. The other keys and sections keep their bytes.
    EXPECT_EQ(Le(ini), "[GERAL]\r\nIDIOMA=3\r\nVERSAO=2.27\r\nMES=11\r\nANO=2007\r\n\r\n"
                       "[COMUNICACAO]\r\nPORTA=/dev/ttyUSB0\r\n");
}

TEST_F(Startup, NoSettingsFileStartsInPortugueseAndCreatesIt)
{
    const ResultadoInicio r = IniciaPrograma({"Mirelo_II"});
    EXPECT_EQ(r.idioma, 0);
    EXPECT_EQ(Texto(T1::Arquivo), QStringLiteral("&Arquivo"));
    EXPECT_EQ(Le(ini), "[GERAL]\r\nVERSAO=2.27\r\nMES=11\r\nANO=2007\r\n");
}

// Qt gave the C library the user's locale when the application object was made; start-up takes
// the numeric part back to C (numbers in files keep their point), and leaves the rest alone.
TEST_F(Startup, NumbersGoBackToAPointTextsKeepTheUsersLocale)
{
    ASSERT_NE(::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr)
        << "pt_BR.UTF-8 is not installed (scripts/deps.sh)";
    char numero[16];
    std::snprintf(numero, sizeof numero, "%.1f", 54.6);
    // Proves that the comma is in force first; otherwise the check for a point after start-up
    // would pass without start-up having done anything.
    ASSERT_STREQ(numero, "54,6");
    IniciaPrograma({"Mirelo_II"});
    std::snprintf(numero, sizeof numero, "%.1f", 54.6);
    EXPECT_STREQ(numero, "54.6");
    EXPECT_EQ(std::strtod("54.6", nullptr), 54.6);
    EXPECT_STREQ(::setlocale(LC_TIME, nullptr), "pt_BR.UTF-8");
    ::setlocale(LC_ALL, "C");
}

TEST_F(Startup, CommandLineFileWhenNoEnvironment)
{
    // SetUp has set this variable for the fixture's own file; it is removed so that only --ini
    // names a file.
    unsetenv("MIRELO_II_INI");
    const std::string outro = pasta / "outro.ini";
    std::ofstream(outro, std::ios::binary) << "[GERAL]\r\nIDIOMA=4\r\n";
    const ResultadoInicio r = IniciaPrograma({"Mirelo_II", "--ini", QString::fromStdString(outro)});
    EXPECT_EQ(r.arquivoIni, QString::fromStdString(outro));
    EXPECT_EQ(r.idioma, 4);
    EXPECT_EQ(Texto(T1::Arquivo), QStringLiteral("&Archivo"));
    // Handed on to the formula library through the environment.
    EXPECT_STREQ(getenv("MIRELO_II_INI"), outro.c_str());
    DefineCaminhoIniLinhaComando("");
}

} // namespace
