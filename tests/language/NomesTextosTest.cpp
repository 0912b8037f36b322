// Every text a call site reaches by name exists in the five languages: the built-in
// Portuguese, the language library's four tables for groups 1-16, the added groups' own
// arrays for 17 and up. A missing one is reported by its name, not shown as Portuguese.
#include "app/textos/NomesTextos.h"
#include "app/textos/Textos.h"
#include "app/textos/TextosAdicionais.h"
#include "language/Tabelas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

const char *const NomesIdiomas[TextosAdicionais::Idiomas] = {"Portuguese", "English", "Hungarian", "French",
                                                             "Spanish"};

// The text of a named text in one language, as its table keeps it (empty when missing).
std::string TextoNoIdioma(const Textos::NomeTexto &n, int idioma)
{
    if (n.grupo >= TextosAdicionais::PrimeiroGrupo) {
        const TextosAdicionais::Grupo *g = TextosAdicionais::Procura(n.grupo);
        if (!g || n.numero < 1 || n.numero > g->quantidade)
            return {};
        return g->textos[idioma][n.numero - 1];
    }
    if (idioma == 0)
        return Texto(n.grupo, n.numero).toStdString();
    const Parlane::TabelaIdioma &tabela = Parlane::TabelaDoIdioma(idioma);
    const char *texto = Parlane::TextoDaTabela(tabela, n.grupo, n.numero);
    return texto ? texto : "";
}

TEST(NomesTextos, EveryNamedTextInFiveLanguages)
{
    Textos::RestauraPortugues();
    ASSERT_GT(Textos::QuantidadeNomes, 0);
    for (int i = 0; i < Textos::QuantidadeNomes; ++i) {
        const Textos::NomeTexto &n = Textos::Nomes[i];
        for (int idioma = 0; idioma < TextosAdicionais::Idiomas; ++idioma)
            EXPECT_FALSE(TextoNoIdioma(n, idioma).empty()) << n.nome << " (" << n.grupo << ", " << n.numero
                                                           << ") has no " << NomesIdiomas[idioma] << " text";
    }
}

// A name is one text: no number named twice, no name used twice in a group.
TEST(NomesTextos, NamesAreOneToOne)
{
    std::set<std::pair<int, int>> numeros;
    std::set<std::string> nomes;
    for (int i = 0; i < Textos::QuantidadeNomes; ++i) {
        const Textos::NomeTexto &n = Textos::Nomes[i];
        EXPECT_TRUE(numeros.insert({n.grupo, n.numero}).second) << n.nome;
        EXPECT_TRUE(nomes.insert(n.nome).second) << n.nome;
        EXPECT_EQ(std::string(n.nome).rfind("T" + std::to_string(n.grupo) + "::", 0), 0u) << n.nome;
    }
}

TEST(NomesTextos, NameReadsTheNumberedText)
{
    Textos::RestauraPortugues();
    EXPECT_EQ(&Texto(T14::Aviso), &Texto(14, 58));
    EXPECT_EQ(&Texto(T16::Indefinido), &Texto(16, 17));
    EXPECT_EQ(&Texto(T17::Idioma), &Texto(17, 2));
    EXPECT_EQ(Texto(T1::Arquivo), QStringLiteral("&Arquivo"));
}

} // namespace
