// mirelo-cli join, dump and convert of junction files, run as the user runs them.
#include "app/junction/ArquivoJuncao.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/ExecutaCli.h"

#include <gtest/gtest.h>

using namespace teste;

namespace {

std::string Dado(const std::string &nome)
{
    return std::string(MIRELO_SOURCE_DIR) + "/tests/junction/data/" + nome;
}

// Quotes a path for the shell so that spaces do not split it. The path itself must not contain a
// single quote.
std::string Aspas(const std::string &s)
{
    return "'" + s + "'";
}

} // namespace

TEST(CliJunction, DumpReadsAFileMadeByTheOtherProgramsRules)
{
    const Saida s = Executa("dump " + Aspas(Dado("marcas.mrj")) + " --json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // The dump is UTF-8, so the file's single byte BA comes out as C2 BA, and dates are in ISO
    // order instead of day first.
    for (const char *trecho :
         {"\"UnidadeEsquerda\": \"\xC2\xBA"
          "C\"",
          "\"UnidadeDireita\": \"%\"", "\"TextoMarca1\": \"abc\"", "\"ValorCanal1\": 21.5",
          "\"CanaisAtivos\": 2", "\"DataHora\": \"2024-05-03T08:01:00\"", "\"TagCanal2\": \"Umidade\""})
        EXPECT_NE(s.texto.find(trecho), std::string::npos) << trecho;
    const Saida texto = Executa("dump " + Aspas(Dado("dois_blocos.mrj")));
    ASSERT_EQ(texto.codigo, 0) << texto.texto;
    EXPECT_NE(texto.texto.find("Blocos: 2"), std::string::npos) << texto.texto;
    // Instant, channel 1 and channel 2 are separated by tabs, each value with its block's
    // decimals: two for channel 1 and none for channel 2 in this block.
    EXPECT_NE(texto.texto.find("2024-05-04T08:04:00\t-3.25\t60"), std::string::npos) << texto.texto;
}

TEST(CliJunction, ConvertGivesTheSameBytes)
{
    const PastaTemporaria pasta;
    for (const char *nome : {"um_bloco.mrj", "dois_blocos.mrj", "oito_canais.mrj"}) {
        const std::string saida = pasta / nome;
        const Saida s = Executa("convert " + Aspas(Dado(nome)) + " " + Aspas(saida));
        ASSERT_EQ(s.codigo, 0) << s.texto;
        // Converting junction to junction goes through reading and writing, so equal bytes show
        // that neither step loses anything in these files.
        EXPECT_EQ(LeBytes(saida), LeBytes(Dado(nome))) << nome;
    }
}

TEST(CliJunction, JoinWritesWhatTheWindowWouldAndRefusesWhatItRefuses)
{
    const PastaTemporaria pasta;
    const std::string a = Aspas(Fixture("exemplo.mrl")), b = Aspas(Fixture("completo.mrl"));
    const std::string saida = pasta / "j.mrj";
    // a brings one unit and b brings V and %, as the later joins show. Together they make three,
    // one more than the two axes can take.
    const Saida s = Executa("join " + a + " " + b + " --output " + Aspas(saida));
    EXPECT_NE(s.codigo, 0);
    EXPECT_NE(s.texto.find("As unidades de engenharia excedem o limite do gr\xC3\xA1"
                           "fico de jun\xC3\xA7\xC3\xA3o."),
              std::string::npos)
        << s.texto;
    const Saida tres = Executa("join " + a + " " + b + " " + b + " --output " + Aspas(saida));
    EXPECT_NE(tres.codigo, 0);
    // The same file may be given twice; each mention becomes a block of its own.
    const Saida dois = Executa("join " + b + " " + b + " --output " + Aspas(saida));
    ASSERT_EQ(dois.codigo, 0) << dois.texto;
    Juncao j;
    ASSERT_EQ(LeArquivoJuncao(saida, j), JuncaoLida);
    ASSERT_EQ(j.Nodos.size(), 2u);
    EXPECT_EQ(j.UnidadeEsquerda, "V");
    EXPECT_EQ(j.UnidadeDireita, "%");
    EXPECT_EQ(j.Nodos[1].NumeroCanais, 2);
    EXPECT_EQ(j.Nodos[1].NumeroLeituras, 3);
    // Written to the same path as the join before, so the units checked next also show that the
    // earlier file was replaced.
    ASSERT_EQ(Executa("join " + a + " " + a + " --output " + Aspas(saida)).codigo, 0);
    ASSERT_EQ(LeArquivoJuncao(saida, j), JuncaoLida);
    EXPECT_EQ(j.UnidadeEsquerda, "\xBA"
                                 "C");
    EXPECT_EQ(j.UnidadeDireita, "");

    // Five times two channels is 10, over the limit of 8. The units are still only V and %, so the
    // refusal can come only from the channel count.
    const Saida cinco =
        Executa("join " + b + " " + b + " " + b + " " + b + " " + b + " --output " + Aspas(pasta / "x.mrj"));
    EXPECT_NE(cinco.codigo, 0);
    EXPECT_NE(cinco.texto.find("O n\xC3\xBAmero de canais excede o limite do gr\xC3\xA1"
                               "fico de jun\xC3\xA7\xC3\xA3o."),
              std::string::npos)
        << cinco.texto;
    const Saida um = Executa("join " + a + " --output " + Aspas(pasta / "y.mrj"));
    EXPECT_NE(um.codigo, 0);
    EXPECT_NE(um.texto.find("N\xC3\xBAmero insuficiente de gr\xC3\xA1"
                            "ficos abertos."),
              std::string::npos);
    // Leaving out --output is a usage error with its own exit code, 2; for the refusals above only
    // a code other than 0 is required.
    EXPECT_EQ(Executa("join " + a + " " + b).codigo, 2);
}

TEST(CliJunction, UnreadableJunctionsGiveTheirMessage)
{
    const PastaTemporaria pasta;
    const std::string bytes = LeBytes(Dado("dois_blocos.mrj"));
    // Dropping the last 30 bytes cuts into the readings and leaves the header whole, so the
    // message is about the format and not about a missing file.
    GravaBytes(pasta / "cortado.mrj", bytes.substr(0, bytes.size() - 30));
    const Saida cortado = Executa("dump " + Aspas(pasta / "cortado.mrj"));
    EXPECT_NE(cortado.codigo, 0);
    EXPECT_NE(cortado.texto.find("Formato de arquivo inv\xC3\xA1lido."), std::string::npos) << cortado.texto;
    const Saida faltando = Executa("dump " + Aspas(pasta / "nada.mrj"));
    EXPECT_NE(faltando.codigo, 0);
    EXPECT_NE(faltando.texto.find("Esse arquivo n\xC3\xA3o existe!"), std::string::npos) << faltando.texto;
}
