// Every text a call site reaches by name exists in the five languages: the built-in
// Portuguese, the language library's four tables for groups 1-16, the added groups' own
// arrays for 17 and up. A missing one is reported by its name, not shown as Portuguese.
#include "app/textos/Idioma.h"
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

// A number that is data (a model code, a reader's result code) reaches a text only when its
// group has a text of that number; the binary search must find every name of the list.
TEST(NomesTextos, NumberAsDataOnlyReachesANamedText)
{
    for (int i = 0; i < Textos::QuantidadeNomes; ++i)
        EXPECT_TRUE(Textos::TemNome(Textos::Nomes[i].grupo, Textos::Nomes[i].numero))
            << Textos::Nomes[i].nome;

    struct Caso {
        int numero;
        int esperado;
    };
    const Caso modelos[] = {{0, 0},   {5, 5},   {7, 7},   {8, 17}, {15, 17},
                            {16, 16}, {17, 17}, {18, 17}, {-1, 17}};
    for (const Caso &c : modelos)
        EXPECT_EQ(NomeDoNumero(c.numero, T16::Indefinido), c.esperado) << "model " << c.numero;
    const Caso codigos[] = {{24, 24}, {25, 25}, {63, 63}, {0, 24}, {68, 24}, {-25, 24}};
    for (const Caso &c : codigos)
        EXPECT_EQ(NomeDoNumero(c.numero, T14::FormatoArquivoInvalidoVerifique), c.esperado)
            << "code " << c.numero;
    // An added group: numbered from 1, its own count.
    EXPECT_EQ(NomeDoNumero(2, T17::Opcoes), T17::Idioma);
    EXPECT_EQ(NomeDoNumero(0, T17::Opcoes), T17::Opcoes);
    EXPECT_EQ(NomeDoNumero(Textos::UltimoNumero(17) + 1, T17::Opcoes), T17::Opcoes);
}

TEST(NomesTextos, ModelNamesAndReaderMessages)
{
    Textos::RestauraPortugues();
    struct Caso {
        int modelo;
        const char *portugues, *ingles;
    };
    const Caso casos[] = {
        {0, "Tesko T", "Tesko T"},
        {2, "Zaror", "Marlo Zaror"},
        {16, "Marlo RHT LCD", "Marlo RHT LCD"},
        {8, "Indefinido", "Not defined"},
        {17, "Indefinido", "Not defined"},
        {255, "Indefinido", "Not defined"},
        {-3, "Indefinido", "Not defined"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(NomeModelo(c.modelo), QString::fromUtf8(c.portugues)) << c.modelo;
    EXPECT_EQ(MensagemArquivo(25), QString::fromUtf8("Esse arquivo não existe!"));
    EXPECT_EQ(MensagemArquivo(63), QString::fromUtf8("Erro: arquivo somente de leitura."));
    EXPECT_EQ(MensagemArquivo(0), Texto(T14::FormatoArquivoInvalidoVerifique));
    EXPECT_EQ(MensagemArquivo(1000), Texto(T14::FormatoArquivoInvalidoVerifique));

    ASSERT_EQ(AplicaIdioma(1, QStringLiteral(MIRELO_BIN_DIR "/libParlane.so")).situacao,
              ResultadoIdioma::Traduzido);
    for (const Caso &c : casos)
        EXPECT_EQ(NomeModelo(c.modelo), QString::fromUtf8(c.ingles)) << c.modelo;
    EXPECT_EQ(MensagemArquivo(25), QStringLiteral("File does not exist!"));
    Textos::RestauraPortugues();
}

} // namespace
