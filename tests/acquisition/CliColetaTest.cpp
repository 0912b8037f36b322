// mirelo-cli dump and convert, run as the user runs them.
#include "tests/support/ArquivosTeste.h"
#include "tests/support/ExecutaCli.h"

#include <gtest/gtest.h>

using namespace teste;

// The expected fragments pair a key with its value, so a value that slips into a neighbouring
// field fails the test. -12.34 must come out with a decimal point, the quotes inside a mark's text
// must be escaped, and the unit must be UTF-8: the m is followed by C2 B3, the superscript three.
TEST(CliAcquisitionFile, DumpShowsEveryFieldAndReading)
{
    const Saida s = Executa("dump '" + Fixture("completo.mrl") + "' --json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    for (const char *trecho :
         {"\"Leituras\": [", "\"ValorCanal1\": -12.34", "\"ValorFormula2\": -4",
          "\"DataHora\": \"2024-02-01T07:00:05\"", "\"TextoMarca1\": \"a \\\"b\\\" c\"",
          "\"TextoMarca2\": \"umidade\"", "\"FonteMarcas1\": {", "\"Nome\": \"Courier New\"",
          "\"CorFundoMarcas1\": 65535", "\"Modelo\": 17", "\"DataInicio\": \"2024-02-01T06:00:00\"",
          "\"UnidadeFormula1\": \"m\xC2\xB3\"", "\"Comentario\": \"coment\xC3\xA1rio\"",
          "\"ValorAlarmeSuperior2\": 90", "\"MinMaxTrocados2\": 0"})
        EXPECT_NE(s.texto.find(trecho), std::string::npos) << trecho;
    // Without --json the same command gives plain text, a label followed by its value.
    const Saida texto = Executa("dump '" + Fixture("exemplo.mrl") + "'");
    EXPECT_EQ(texto.codigo, 0);
    EXPECT_NE(texto.texto.find("Titulo: CAMARA 2"), std::string::npos);
}

TEST(CliAcquisitionFile, ConvertGivesBackTheSameBytes)
{
    const PastaTemporaria pasta;
    for (const char *nome : {"exemplo.mrl", "completo.mrl"}) {
        const std::string saida = pasta / nome;
        const Saida s = Executa("convert '" + Fixture(nome) + "' '" + saida + "'");
        ASSERT_EQ(s.codigo, 0) << s.texto;
        // Comparing bytes also covers what a comparison of fields would miss, such as line endings
        // and the way numbers are written.
        EXPECT_EQ(LeBytes(saida), LeBytes(Fixture(nome))) << nome;
    }
    // An earliest-layout file comes out in the current layout and reads back the same.
    const std::string novo = pasta / "novo.mrl";
    ASSERT_EQ(Executa("convert '" + Fixture("antigo.mrl") + "' '" + novo + "'").codigo, 0);
    const Saida a = Executa("dump '" + Fixture("antigo.mrl") + "' --json");
    const Saida b = Executa("dump '" + novo + "' --json");
    // Here the output differs from the input by design, so bytes can't be compared; the version is
    // checked in the new file and one formula value in both dumps.
    EXPECT_NE(b.texto.find("\"VersaoArquivo\": 227"), std::string::npos);
    EXPECT_NE(a.texto.find("\"ValorFormula1\": 0.75"), std::string::npos);
    EXPECT_NE(b.texto.find("\"ValorFormula1\": 0.75"), std::string::npos);
}

TEST(CliAcquisitionFile, UnreadableFilesGiveTheirMessage)
{
    const PastaTemporaria pasta;
    const std::string cortado = pasta / "cortado.mrl";
    const std::string bytes = LeBytes(Fixture("exemplo.mrl"));
    // Half the bytes give a file that starts correctly and ends too early.
    GravaBytes(cortado, bytes.substr(0, bytes.size() / 2));
    for (const std::string &comando :
         {"dump '" + cortado + "' --json", "convert '" + cortado + "' '" + cortado + ".x'"}) {
        const Saida s = Executa(comando);
        EXPECT_NE(s.codigo, 0);
        EXPECT_NE(
            s.texto.find("Formato de arquivo inv\xC3\xA1lido. Verifique sua configura\xC3\xA7\xC3\xA3o."),
            std::string::npos)
            << s.texto;
    }
    // The / binds tighter than +, so the path is joined before the quotes are put around it.
    const Saida faltando = Executa("dump '" + pasta / "nada.mrl" + "'");
    EXPECT_NE(faltando.codigo, 0);
    EXPECT_NE(faltando.texto.find("Esse arquivo n\xC3\xA3o existe!"), std::string::npos) << faltando.texto;
    // The input is readable and the folder nao is never created, so the failure comes from writing
    // and must carry its own message, not the one for a bad input.
    const Saida gravacao = Executa("convert '" + Fixture("exemplo.mrl") + "' '" + pasta / "nao/x.mrl" + "'");
    EXPECT_NE(gravacao.codigo, 0);
    EXPECT_NE(gravacao.texto.find("Erro na grava\xC3\xA7\xC3\xA3o do arquivo"), std::string::npos)
        << gravacao.texto;
}
