// Completeness of the four language tables, read directly and through the loaded library.
#include "tests/support/BibliotecaParlane.h"
#include "language/LiteralCp1252.h"
#include "language/Tabelas.h"
#include "formula/TextosFormulas.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using Parlane::TabelaIdioma;

namespace {

// Pairs the number given to SetLanguage with the table that the library must then serve.
// LibraryServesTheTables depends on the two agreeing.
struct Idioma {
    int32_t numero;
    const TabelaIdioma *tabela;
};
const Idioma Idiomas[] = {
    {1, &Parlane::TabelaIngles},
    {2, &Parlane::TabelaHungaro},
    {3, &Parlane::TabelaFrances},
    {4, &Parlane::TabelaEspanhol},
};

// Returns a std::string so that the comparisons below are by content, not by address.
std::string Texto(const TabelaIdioma &tabela, int grupo, int numero)
{
    return Parlane::TextoDaTabela(tabela, grupo, numero);
}

// Parts that the program relies on and that a translation must carry over unchanged.
std::vector<std::string> Formatos(const std::string &texto)
{
    // A match runs from the percent sign through flags, width and precision to the first letter:
    // "%5.1f m" gives "%5.1f", "%ld" gives "%l". Static, so the pattern is compiled once.
    static const std::regex formato(R"(%[-+ #0-9.*]*[a-zA-Z])");
    std::vector<std::string> achados;
    for (std::sregex_iterator i(texto.begin(), texto.end(), formato), fim; i != fim; ++i)
        achados.push_back(i->str());
    return achados;
}

long Conta(const std::string &texto, const std::string &parte)
{
    long n = 0;
    // The search goes on after the whole match, so "\n\r\n\r" counts as two. parte must not be
    // empty, or the position would never advance.
    for (auto pos = texto.find(parte); pos != std::string::npos; pos = texto.find(parte, pos + parte.size()))
        ++n;
    return n;
}

TEST(Tabelas, SameShapeInEveryLanguage)
{
    for (const Idioma &idioma : Idiomas) {
        SCOPED_TRACE(idioma.tabela->nome);
        for (int g = 1; g <= 16; ++g) {
            const Parlane::Grupo &grupo = idioma.tabela->grupos[g - 1];
            EXPECT_EQ(grupo.primeiroNumero, g >= 15 ? 0 : 1) << g;
            // The count must agree with the last number: 40 texts from 1 end at 40, 18 texts from
            // 0 end at 17.
            EXPECT_EQ(grupo.primeiroNumero + grupo.quantidade - 1, Parlane::UltimoNumero[g - 1]) << g;
            for (int i = 0; i < grupo.quantidade; ++i)
                EXPECT_NE(grupo.textos[i], nullptr) << g << "/" << i;
        }
    }
}

TEST(Tabelas, EveryTextTranslated)
{
    for (const Idioma &idioma : Idiomas) {
        SCOPED_TRACE(idioma.tabela->nome);
        for (int g = 1; g <= 16; ++g) {
            for (int i = Parlane::PrimeiroNumero(g); i <= Parlane::UltimoNumero[g - 1]; ++i) {
                const std::string ingles = Texto(Parlane::TabelaIngles, g, i);
                const std::string texto = Texto(*idioma.tabela, g, i);
                const std::string onde = std::to_string(g) + "/" + std::to_string(i);
                // A slot empty in English must be empty in every language, and a filled one
                // filled.
                EXPECT_EQ(texto.empty(), ingles.empty()) << onde;
                // The vectors compare in order, so a translation may not swap two formats even
                // when it holds the same ones: arguments are matched to formats by position.
                EXPECT_EQ(Formatos(texto), Formatos(ingles)) << onde;
                EXPECT_EQ(Conta(texto, "&"), Conta(ingles, "&")) << onde;
                EXPECT_EQ(Conta(texto, "\n\r"), Conta(ingles, "\n\r")) << onde;
            }
        }
    }
}

TEST(Tabelas, LibraryServesTheTables)
{
    BibliotecaParlane lib;
    // ASSERT leaves the test here, before a null function pointer could be called.
    ASSERT_TRUE(lib.SetLanguage && lib.GetStr) << dlerror();
    for (const Idioma &idioma : Idiomas) {
        lib.SetLanguage(idioma.numero);
        for (int g = 1; g <= 16; ++g)
            for (int i = Parlane::PrimeiroNumero(g); i <= Parlane::UltimoNumero[g - 1]; ++i)
                EXPECT_EQ(lib.GetStr(g, i), Texto(*idioma.tabela, g, i))
                    << idioma.numero << ":" << g << "/" << i;
    }
}

// The formula catalogue converts coefficient texts to numbers; every language, and the
// built-in Portuguese, must give the same defaults.
TEST(Tabelas, FormulaCoefficientsAgreeWithPortuguese)
{
    for (int f = 0; f <= TextosFormulas::UltimaFormula; ++f) {
        // Starts at the fifth text of each formula; the first four may differ between languages as
        // far as this test goes.
        for (int k = 4; k < TextosFormulas::TextosPorFormula; ++k) {
            const int numero = f * TextosFormulas::TextosPorFormula + k;
            for (const Idioma &idioma : Idiomas)
                EXPECT_EQ(Texto(*idioma.tabela, 15, numero), TextosFormulas::Portugues(numero))
                    << idioma.tabela->nome << " 15/" << numero;
        }
    }
}

TEST(TextosFormulas, PortugueseCatalogue)
{
    struct Caso {
        int numero;
        const char *texto;
    };
    // Number 1 is an empty text inside the catalogue; 96 and -1 lie outside it. EXPECT_STREQ tells
    // null from "", so those must give an empty string and not a null pointer.
    const Caso casos[] = {
        {0, "Nenhuma"},
        {1, ""},
        {8, "Vol[m³] = Vazão[m³/h] x tempo[h]"},
        {72, "y = a SZ(x) + b"},
        {82, "UP"},
        {84, "1,393000"},
        {89, "y é função de x dividido por 'd' elevados na potência 'c'. O produto 'ab' é o ganho."},
        {95, "1"},
        {96, ""},
        {-1, ""},
    };
    for (const Caso &c : casos)
        EXPECT_STREQ(TextosFormulas::Portugues(c.numero), c.texto) << c.numero;
}

TEST(Cp1252, ConvertsAtCompileTime)
{
    using namespace Parlane::Literais;
    EXPECT_STREQ("idõ"_w, "id\xF5");
    // The expected literal is cut after \xBA because a hex escape takes every hex digit that
    // follows: "\xBAC" would read the C as part of the number.
    EXPECT_STREQ("m³ ºC ´ é"_w, "m\xB3 \xBA"
                                "C \xB4 \xE9");
    // These characters sit in 0x80-0x9F, where Windows-1252 and Latin-1 differ.
    EXPECT_STREQ("€ “ok” Ÿ"_w, "\x80 \x93ok\x94 \x9F");
    EXPECT_STREQ(""_w, "");
}

} // namespace
