// The language library as the program sees it: loaded with dlopen, texts by group/number.
#include "tests/support/BibliotecaParlane.h"
#include "language/LiteralCp1252.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Parlane::Literais;

namespace {

// The fixture opens the language library for each test and closes it afterwards, and the tests
// read texts through its two exports by language, group and number. The chosen language is state
// inside the library, so a read means something only after SetLanguage. Expected texts are
// compared byte for byte, and a missing text must come back as an empty string, not as null.
class ParlaneTest : public ::testing::Test {
protected:
    BibliotecaParlane lib;

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so Texto can call both pointers
        // unchecked. The handle is tested first because the two pointers are also null when the
        // load fails.
        ASSERT_NE(lib.handle, nullptr) << dlerror();
        ASSERT_NE(lib.SetLanguage, nullptr);
        ASSERT_NE(lib.GetStr, nullptr);
    }

    std::string Texto(int32_t idioma, int32_t grupo, int32_t numero)
    {
        // Set on every read, so no result depends on the language an earlier call left behind.
        lib.SetLanguage(idioma);
        const char *texto = lib.GetStr(grupo, numero);
        EXPECT_NE(texto, nullptr) << idioma << ":" << grupo << "/" << numero;
        return texto ? texto : "<null>";
    }
};

// Runs in a child so the library instance is one nobody has set a language on.
TEST(ParlaneStart, EnglishBeforeAnySetLanguage)
{
    // The child reports through its exit status: 0 for English, 1 for a failed load or another
    // text, 2 when the library was already mapped.
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // RTLD_NOLOAD yields a handle only if the library is already in the process, where it
        // could still hold a language set earlier. That handle counts as a reference, hence the
        // dlclose.
        if (void *carregada = dlopen(BibliotecaParlane::Caminho().c_str(), RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(carregada);
            _exit(2); // still mapped by an earlier test in this process
        }
        BibliotecaParlane lib;
        // _exit skips the exit handlers and the stdio buffers inherited from the parent, so the
        // child cannot print gtest output a second time. The null test on GetStr turns a failed
        // load into status 1 instead of a crash.
        _exit(lib.GetStr && std::strcmp(lib.GetStr(1, 1), "&File") == 0 ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    // WEXITSTATUS is meaningful only after a normal exit; a child killed by a signal fails here.
    ASSERT_TRUE(WIFEXITED(estado));
    if (WEXITSTATUS(estado) == 2)
        GTEST_SKIP() << "library already loaded in this process";
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

TEST_F(ParlaneTest, LanguageNumbers)
{
    struct Caso {
        int32_t idioma;
        const char *esperado;
    };
    // Only 2, 3 and 4 leave English. The order matters for -1: it follows French, so a SetLanguage
    // that ignored unknown numbers would still return "&Fichier" and fail.
    const Caso casos[] = {
        {4, "&Archivo"_w}, {1, "&File"_w},    {9, "&File"_w},  {0, "&File"_w},
        {2, "&Fájl"_w},    {3, "&Fichier"_w}, {-1, "&File"_w}, {INT32_MAX, "&File"_w},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Texto(c.idioma, 1, 1), c.esperado) << "language " << c.idioma;
}

TEST_F(ParlaneTest, TellingRows)
{
    struct Caso {
        int32_t grupo, numero;
        const char *hungaro, *frances, *espanhol;
    };
    // Groups 15 and 16 count from 0, so their first rows are checked too. Row 16/2 is the same
    // model code with a different name in Spanish.
    const Caso casos[] = {
        {1, 1, "&Fájl"_w, "&Fichier"_w, "&Archivo"_w},
        {1, 2, "Meg&nyitás"_w, "&Ouvrir Fichier"_w, "&Abrir"_w},
        {6, 9, "Nincs meg az FORMULON.DLL fájl. Kérem ellenorizze."_w,
         "Le fichier FORMULON.DLL n'a pas été trouvé."_w,
         "No fue posible encontrar FORMULON.DLL. Por favor, verifique."_w},
        {14, 26, "Kevés a memória. Indítsa újra a Mirelo II-t."_w,
         "Mémoire insuffisante. Redémarrez Mirelo II."_w, "Memoria insuficiente. Reinicie el Mirelo II."_w},
        {15, 0, "None"_w, "Aucune"_w, "Ninguna"_w},
        {15, 8, "V[m³] = áramlás[m³/h] x idõ[h]"_w, "Vol[m³] = Flux[m³/h] x temps[h]"_w,
         "Vol[m³] = Escape[m³/h] x tiempo[h]"_w},
        {16, 0, "Tesko T"_w, "Tesko T"_w, "Tesko T"_w},
        {16, 2, "Marlo Pulse"_w, "Marlo Pulse"_w, "Marlo Zaror"_w},
        {16, 17, "Nem definiált"_w, "Indéfini"_w, "No definido"_w},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.grupo) + "/" + std::to_string(c.numero));
        EXPECT_EQ(Texto(2, c.grupo, c.numero), c.hungaro);
        EXPECT_EQ(Texto(3, c.grupo, c.numero), c.frances);
        EXPECT_EQ(Texto(4, c.grupo, c.numero), c.espanhol);
    }
}

TEST_F(ParlaneTest, EnglishRowsAsWritten)
{
    struct Caso {
        int32_t grupo, numero;
        const char *texto;
    };
    // Bytes are written as Windows-1252 escapes. "\xBA" is split from the "C" after it because C
    // is a hex digit and would be taken into the escape. Row 14/55 is compared as a raw format
    // string, with its % fields unfilled.
    const Caso casos[] = {
        {1, 28, "COM"},
        {3, 43, "m\xB3/h"},
        {3, 44,
         "\xBA"
         "C"},
        {12, 6, "This data logger model doesn\xB4t need manufacturing calibration."},
        {14, 2,
         "Applying data logger configuration will erase all logged data from the device memory. If necessary "
         "choose 'No' and download the data logger loggings first. \n\r Do you really want to replace the "
         "data "
         "logger configuration?"},
        {14, 43, "Save graph \""},
        {14, 55, "The range of valid values for %u decimal digits lies from %.*f to %.*f."},
        {15, 81,
         "Calculation of pasteurisation unit (PU) in function of temperature [\xBA"
         "C]. Two parameters can be adjusted: 'a' and 'b'."},
        {15, 84, "1,393000"},
        {16, 2, "Marlo Zaror"},
        {16, 17, "Not defined"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Texto(1, c.grupo, c.numero), c.texto) << c.grupo << "/" << c.numero;
}

TEST_F(ParlaneTest, FormulaElevenDescribedInPortugueseEverywhere)
{
    const std::string portugues =
        "y é função de x dividido por 'd' elevados na potência 'c'. O produto 'ab' é o ganho."_w;
    for (int32_t idioma : {1, 2, 3, 4})
        EXPECT_EQ(Texto(idioma, 15, 89), portugues) << idioma;
}

TEST_F(ParlaneTest, GroupOutsideRangeReadsGroup14)
{
    // The expected value is read from the library itself, so the rule is checked in each language
    // without listing texts: (20, 26) must equal (14, 26).
    for (int32_t idioma : {1, 2, 3, 4}) {
        SCOPED_TRACE(idioma);
        const std::string grupo14 = Texto(idioma, 14, 26);
        EXPECT_EQ(Texto(idioma, 0, 26), grupo14);
        EXPECT_EQ(Texto(idioma, 20, 26), grupo14);
        EXPECT_EQ(Texto(idioma, -3, 58), Texto(idioma, 14, 58));
        EXPECT_EQ(Texto(idioma, 17, 1), Texto(idioma, 14, 1));
    }
}

TEST_F(ParlaneTest, ModelCodesWithoutModelAreEmpty)
{
    // Codes 8 to 15 lie between the valid models 7 and 16, so they are gaps inside the group's
    // range and must give "", not null.
    for (int32_t idioma : {0, 1, 2, 3, 4})
        for (int32_t codigo = 8; codigo <= 15; ++codigo)
            EXPECT_EQ(Texto(idioma, 16, codigo), "") << idioma << ":" << codigo;
}

// The library is asked only within each group's range; anything else is "" and never a
// read outside the tables.
TEST_F(ParlaneTest, NumbersOutsideAGroupAreEmpty)
{
    // Mostly numbers just past a group's ends, such as 0 and 68 for group 14. Groups 0 and 99 fall
    // back to group 14, so their numbers must be outside that group's range as well. The INT32
    // extremes would expose index arithmetic that overflows before the range check.
    const int32_t casos[][2] = {
        {1, 0},
        {1, 41},
        {1, -1},
        {2, 24},
        {3, 82},
        {4, 0},
        {4, 2},
        {13, 4},
        {14, 0},
        {14, 68},
        {15, -1},
        {15, 96},
        {16, -1},
        {16, 18},
        {0, 68},
        {99, 0},
        {1, INT32_MAX},
        {1, INT32_MIN},
        {INT32_MIN, INT32_MIN},
    };
    for (int32_t idioma : {1, 2, 3, 4})
        for (const auto &c : casos)
            EXPECT_EQ(Texto(idioma, c[0], c[1]), "") << idioma << ":" << c[0] << "/" << c[1];
}

TEST_F(ParlaneTest, ExportsOnlyItsTwoFunctions)
{
    FILE *saida =
        popen(("nm -D --defined-only '" + BibliotecaParlane::Caminho() + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(saida, nullptr);
    std::set<std::string> exportados;
    char linha[512];
    while (std::fgets(linha, sizeof linha, saida)) {
        // The widths 7 and 399 leave room for the terminator. The address column is skipped, and a
        // line without all three fields is ignored.
        char tipo[8], nome[400];
        if (std::sscanf(linha, "%*s %7s %399s", tipo, nome) == 2)
            exportados.insert(nome);
    }
    const int estado = pclose(saida);
    // popen succeeds even when the shell cannot find nm, so its absence shows only in the exit
    // status or in empty output.
    if (estado != 0 || exportados.empty())
        GTEST_SKIP() << "nm not available";
    // Comparing whole sets makes an extra exported symbol fail as surely as a missing one.
    EXPECT_EQ(exportados, (std::set<std::string>{"GetStr", "SetLanguage"}));
}

} // namespace
