// Parameters typed by hand in the command window, as a table: what is sent and what is refused.
#include "app/service/ComandosManuais.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The position found here is the index that AnalisaParametros and DescricaoComando take. It gives
// -1 when no entry has the name, so the names in the tables must be spelled exactly as in the
// list.
int Indice(const char *nome)
{
    const auto &lista = ComandosManuais();
    for (size_t i = 0; i < lista.size(); ++i)
        if (std::string(lista[i].Nome) == nome)
            return int(i);
    return -1;
}

using Erro = ParametrosComando::Erro;

// For each refusal in the table valores is empty, so the values accepted before the bad one must
// not survive: "0,256,1" gives {} although its first value is fine. The elements are 64 bits wide
// and hold both 4294967295 and -3.
struct CasoParametros {
    const char *comando;
    const char *texto;
    Erro erro;
    std::vector<int64_t> valores;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoParametros. A failure then names the call, as in bReadRAM("0,256,1"), instead of dumping the
// bytes of the structure.
void PrintTo(const CasoParametros &c, std::ostream *os)
{
    *os << c.comando << "(\"" << c.texto << "\")";
}

class HandParameters : public testing::TestWithParam<CasoParametros> {};

} // namespace

TEST_P(HandParameters, ParsesOrRefuses)
{
    const CasoParametros &c = GetParam();
    const ParametrosComando p = AnalisaParametros(Indice(c.comando), QString::fromUtf8(c.texto));
    EXPECT_EQ(p.erro, c.erro);
    EXPECT_EQ(p.valores, c.valores);
    // The message is tied to the error in both directions: empty for Nenhum, some text for every
    // other outcome in the table.
    EXPECT_EQ(MensagemParametros(p).isEmpty(), c.erro == Erro::Nenhum);
}

// In the write commands the third value announces how many words follow: "0,17,2,5,6" announces 2
// and brings 2, while "0,17,3,5,6" announces 3 and is refused. The longest list accepted has 18
// parts (3 plus 15 words); the row with 19 gets ExcessoPartes. 4294967295 is the top of an
// unsigned 32-bit value, so one more falls outside the range.
INSTANTIATE_TEST_SUITE_P(
    Table, HandParameters,
    testing::Values(
        CasoParametros{"bReadIntE2PROM", "0,14,1", Erro::Nenhum, {0, 14, 1}},
        CasoParametros{"bReadIntE2PROM", " 0 , 14 ,1 ", Erro::Nenhum, {0, 14, 1}},
        CasoParametros{"bPolling", "0,1", Erro::ContagemIncompativel, {}},
        CasoParametros{"bPolling", "4294967295", Erro::Nenhum, {4294967295}},
        CasoParametros{"bPolling", "4294967296", Erro::ForaDaFaixa, {}},
        CasoParametros{"bReadRAM", "0,256,1", Erro::ForaDaFaixa, {}},
        CasoParametros{"bReadRAM", "0,-1,1", Erro::ForaDaFaixa, {}},
        CasoParametros{"bReadRAM", "0,x,1", Erro::ValorInvalido, {}},
        CasoParametros{"bReadRAM", "0,,1", Erro::ValorInvalido, {}},
        CasoParametros{"bReadRAM", "0,1.5,1", Erro::ValorInvalido, {}},
        CasoParametros{"bWriteRAM", "0,160,65535", Erro::Nenhum, {0, 160, 65535}},
        CasoParametros{"bWriteRAM", "0,160,65536", Erro::ForaDaFaixa, {}},
        CasoParametros{"bWriteIntE2PROM", "0,17,2,5,6", Erro::Nenhum, {0, 17, 2, 5, 6}},
        CasoParametros{"bWriteIntE2PROM", "0,17,3,5,6", Erro::ContagemIncompativel, {}}, // a word missing
        CasoParametros{"bWriteIntE2PROM", "0,17,1", Erro::ContagemIncompativel, {}},
        CasoParametros{"bWriteIntE2PROM", "0,17,1,70000", Erro::ForaDaFaixa, {}},
        CasoParametros{"bWriteBitRAM", "0,100,2,-3", Erro::Nenhum, {0, 100, 2, -3}},
        CasoParametros{
            "bReadE2PROMStatus", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18", Erro::ExcessoPartes, {}},
        CasoParametros{"bWriteIntE2PROM",
                       "0,1,15,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15",
                       Erro::Nenhum,
                       {0, 1, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}));

TEST(ComandosManuais, MessagesAreTheWindowsOwn)
{
    ParametrosComando p;
    p.erro = Erro::ExcessoPartes;
    EXPECT_EQ(MensagemParametros(p), "O número de parâmetros excedeu ao máximo permitido.");
    p.erro = Erro::ContagemIncompativel;
    EXPECT_EQ(MensagemParametros(p), "O número de parâmetros é incompatível ao exigido pelo comando.");
    // Code 4 has a text of its own; a code without one, such as 7, must give an empty string.
    EXPECT_EQ(TextoResultado(4), "A rotina não pode ser executada, pois a BC está bloqueada.");
    EXPECT_TRUE(TextoResultado(7).isEmpty());
    // The first argument is the outcome and the second a number right-aligned in five columns: 1
    // takes four spaces before it, 12 takes three. Outcome 1 gives no line at all.
    EXPECT_EQ(LinhaResposta(3, 1), "    1 - O Marlo respondeu ao comando.");
    EXPECT_EQ(LinhaResposta(2, 12), "   12 - O Marlo não respondeu ao comando.");
    EXPECT_EQ(LinhaResposta(4, 3), "    3 - Erro na resposta do Marlo.");
    EXPECT_TRUE(LinhaResposta(1, 3).isEmpty());
}

TEST(ComandosManuais, DescriptionShowsTextAndPrototype)
{
    // Other tests pick commands by position (0, 2, 4 and 9), so the order of the list matters to
    // them as much as its size.
    ASSERT_EQ(ComandosManuais().size(), 10u);
    const QString d = DescricaoComando(Indice("bPolling"));
    EXPECT_TRUE(d.startsWith("Descrição:\nNão sei."));
    EXPECT_TRUE(d.endsWith("Protótipo:\nfunction bPolling(DevAdd:DWORD) : BYTE;"));
}
