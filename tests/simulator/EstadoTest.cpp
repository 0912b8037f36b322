// The state file keeps what was written to the logger across a restart.
#include <cstdio>
#include <fstream>

#include "tools/simulator/Estado.h"
#include "tests/support/SimuladorTeste.h"

using namespace mirelo::sim;
using teste::Bytes;

namespace {

// Deletes a leftover file of the same name, so a test never begins with the state of an earlier
// run. The result of std::remove is ignored, because having no such file is the normal case.
std::string arquivoTemporario(const char *nome)
{
    const std::string caminho = ::testing::TempDir() + "/mirelo-sim-" + nome + ".state";
    std::remove(caminho.c_str());
    return caminho;
}

TEST(LoggerState, SaveAndLoadGiveTheSameLogger)
{
    Configuracao c;
    c.modelo = 3;
    c.relogio = 0x20000000;
    c.cenario.tamanhoMemoria = 300;
    c.cenario.canais = 2;
    c.cenario.estado = EstadoMemoria::CircularCompleta;
    c.cenario.fimNovos = 40;
    c.cenario.corridas = {{0x1F000000, 10}};
    Registrador original(c, 0);
    // The data bytes are 0, the first word's position, the word count, then the words with the
    // high byte first: here word 23 becomes 0x4F4B.
    ASSERT_TRUE(original.executar('Q', {0, 23, 1, 'O', 'K'}, 0));
    const EstadoEnlace enlace{Enquadramento::Ambos, 4, 0x0E, 0xCAFE};
    const std::string texto = serializarEstado(enlace, original, 0);

    // Model, slot, speeds, address and framing differ from the saved ones, so the comparisons
    // below pass only if loading really replaced them.
    Configuracao outra;
    outra.modelo = 0;
    Registrador copia(outra, 0);
    EstadoEnlace lido{Enquadramento::Enquadrado, 0, 0x3E, 1};
    std::string erro;
    ASSERT_TRUE(carregarEstado(texto, lido, copia, 0, &erro)) << erro;
    EXPECT_EQ(copia.modelo(), 3);
    EXPECT_EQ(copia.interna(), original.interna());
    EXPECT_EQ(copia.memoria().palavras(), original.memoria().palavras());
    EXPECT_EQ(copia.memoria().ponteiro(), original.memoria().ponteiro());
    EXPECT_TRUE(copia.memoria().completa());
    EXPECT_EQ(copia.memoria().canais(), 2);
    EXPECT_EQ(copia.posicoesEscritas(), original.posicoesEscritas());
    EXPECT_EQ(copia.registrando(), original.registrando());
    EXPECT_EQ(lido.modo, Enquadramento::Ambos);
    EXPECT_EQ(lido.slot, 4);
    EXPECT_EQ(lido.velocidades, 0x0E);
    EXPECT_EQ(lido.endereco, 0xCAFEu);
    // The clock keeps running from where it was, so it stays close.
    EXPECT_NEAR(static_cast<double>(copia.relogio(0)), static_cast<double>(original.relogio(0)), 2.0);
}

TEST(LoggerState, InvalidTextChangesNothing)
{
    Configuracao c;
    Registrador r(c, 0);
    const auto antes = r.interna();
    EstadoEnlace e{Enquadramento::Enquadrado, 0, 0x3E, 1};
    std::string erro;
    for (const char *texto :
         {"", "[enlace]\nslot=1\n", "[enlace]\n[registrador]\nmodelo=6\n[interna]\n[memoria]\ntamanho=2\n",
          "[enlace]\n[registrador]\nmodelo=6\n[interna]\n0000=12G4\n[memoria]\ntamanho=100\n"}) {
        EXPECT_FALSE(carregarEstado(texto, e, r, 0, &erro)) << texto;
        EXPECT_FALSE(erro.empty());
    }
    EXPECT_EQ(r.interna(), antes);
    EXPECT_EQ(e.slot, 0);
}

struct StateFile : teste::ComSimulador {};

TEST_F(StateFile, WrittenConfigurationSurvivesARestart)
{
    const std::string arquivo = arquivoTemporario("reinicio");
    Configuracao c = teste::configuracaoTeste("estado");
    c.arquivoEstado = arquivo;
    c.cenario.tamanhoMemoria = 1000;
    c.cenario.corridas = {{0x1E000000 - 3600, 50}};
    iniciar(c);
    // Seven bytes are an answer without data: four of address, one of command and two of check
    // value.
    ASSERT_EQ(comando('Q', {0, 23, 2, 'S', 'a', 'l', 'a'}).size(), 7u);
    ASSERT_EQ(comando('Q', {0, 6, 1, 0x01, 0x2C}).size(), 7u); // interval 300 s
    // The expected words are copied while the first simulator still runs, since the second iniciar
    // puts another one behind sim.
    const std::vector<uint16_t> escritas = sim->palavrasConfiguracao();
    const std::vector<uint16_t> memoria = sim->memoriaDados();
    sim->parar();

    // Started again with another model and memory: the state file wins.
    Configuracao d = teste::configuracaoTeste("estado", 0);
    d.arquivoEstado = arquivo;
    iniciar(d);
    EXPECT_EQ(sim->palavrasConfiguracao(), escritas);
    EXPECT_EQ(sim->memoriaDados(), memoria);
    EXPECT_EQ(palavras(comando('P', {0, 23, 2})), (std::vector<uint16_t>{0x5361, 0x6C61}));
    // The upper six bits of word 1 hold the model. The second start asked for model 0, so reading
    // 6 shows that it came from the file.
    EXPECT_EQ(palavras(comando('P', {0, 1, 1}))[0] >> 10, 6);
    std::remove(arquivo.c_str());
}

// The text ends before [interna] and [memoria]. The message has to contain the path, so that the
// user knows which file stopped the start.
TEST_F(StateFile, CorruptFileStopsTheStartWithAMessage)
{
    const std::string arquivo = arquivoTemporario("corrompido");
    std::ofstream(arquivo) << "[enlace]\nslot=2\n[registrador]\nmodelo=6\n";
    Configuracao c = teste::configuracaoTeste("corrompido");
    c.arquivoEstado = arquivo;
    Simulador s(c);
    std::string erro;
    EXPECT_FALSE(s.iniciar(&erro));
    EXPECT_NE(erro.find(arquivo), std::string::npos);
    std::remove(arquivo.c_str());
}

} // namespace
