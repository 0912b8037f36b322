// Seeded faults: which answer each one hits and what it does to it.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include "tests/support/SimuladorTeste.h"

using namespace mirelo::sim;
using teste::Bytes;

namespace {

struct WithFaults : teste::ComSimulador {
    // Reads two words from position 0. A good answer has 7 + 2 * 2 = 11 bytes, and the short wait
    // keeps the tests that expect silence quick.
    Bytes leitura() { return comando('P', {0, 0, 2}, true, 150); }
};

// Message numbers count from 1: with {2} the first and third reads are answered and the second is
// lost, which adds one to falhasAplicadas.
TEST_F(WithFaults, DropHitsTheChosenMessage)
{
    iniciar(teste::configuracaoTeste("descarte"));
    Falhas f;
    f.descartar.mensagens = {2};
    sim->definirFalhas(f);
    EXPECT_FALSE(leitura().empty());
    EXPECT_TRUE(leitura().empty());
    EXPECT_FALSE(leitura().empty());
    EXPECT_EQ(sim->contadores().falhasAplicadas, 1u);
}

// The two faults differ in what a host can notice. Corruption keeps the 11 bytes but breaks the
// check value; a wrong length removes one word, 11 - 2 = 9, and computes the check over what is
// left, so only the length gives it away.
TEST_F(WithFaults, CorruptedOrWrongLengthAnswer)
{
    iniciar(teste::configuracaoTeste("corrompe"));
    Falhas f;
    f.corromper.mensagens = {1};
    f.tamanhoErrado.mensagens = {2};
    sim->definirFalhas(f);
    const Bytes corrompida = leitura();
    ASSERT_EQ(corrompida.size(), 11u);
    EXPECT_FALSE(teste::verificacaoBoa(corrompida, true));
    const Bytes curta = leitura();
    ASSERT_EQ(curta.size(), 9u); // one word short, and a good check value
    EXPECT_TRUE(teste::verificacaoBoa(curta, true));
}

TEST_F(WithFaults, GarbageBeforeTheStartMarker)
{
    iniciar(teste::configuracaoTeste("lixo"));
    Falhas f;
    f.lixo.mensagens = {1};
    sim->definirFalhas(f);
    // Sent and received by hand, because the garbage has to be seen in the raw bytes before
    // desenquadrar drops it.
    cliente->escrever(teste::paraLinha(
        teste::comVerificacao(teste::mensagem(sim->endereco(), 'P', {0, 0, 2}), true), true));
    const Bytes linha = cliente->receber();
    ASSERT_GT(linha.size(), 3u);
    EXPECT_NE(linha[0], 0xC0);
    const Bytes m = teste::ClienteLinha::desenquadrar(linha, true);
    EXPECT_EQ(m.size(), 11u);
    EXPECT_TRUE(teste::verificacaoBoa(m, true));
}

// With a limit of 2 the third read goes unanswered, and so does a discovery sent to the broadcast
// address.
TEST_F(WithFaults, SilenceAfterNMessagesCountsDiscovery)
{
    iniciar(teste::configuracaoTeste("silencio"));
    Falhas f;
    f.silenciarApos = 2;
    sim->definirFalhas(f);
    EXPECT_FALSE(leitura().empty());
    EXPECT_FALSE(leitura().empty());
    EXPECT_TRUE(leitura().empty());
    EXPECT_TRUE(cliente->trocar(teste::mensagem(0xFFFFFFFF, 'D', {0, 0, 0}), true, 150).empty());
    // New faults bring it back.
    sim->definirFalhas({});
    EXPECT_FALSE(leitura().empty());
}

TEST_F(WithFaults, AnswerDelay)
{
    iniciar(teste::configuracaoTeste("atraso"));
    Falhas f;
    f.atraso.mensagens = {1};
    f.atrasoMs = 300;
    sim->definirFalhas(f);
    // The first wait of 100 ends before the delay of 300 has passed. The answer is late, not lost,
    // so the longer receber then collects it complete.
    EXPECT_TRUE(comando('P', {0, 0, 2}, true, 100).empty());
    EXPECT_EQ(teste::ClienteLinha::desenquadrar(cliente->receber(1000), true).size(), 11u);
}

TEST_F(WithFaults, DeviceVanishes)
{
    Configuracao c = teste::configuracaoTeste("some");
    c.falhas.desaparecerApos = 1;
    iniciar(c);
    // The path is kept now, while the simulator still runs, to look for the link after it has
    // vanished.
    const std::string link = sim->caminhoLink();
    EXPECT_FALSE(leitura().empty());
    EXPECT_TRUE(leitura().empty());
    EXPECT_TRUE(teste::Espera([&] { return !sim->ativo(); }));
    struct stat st {};
    // lstat looks at the link itself, so a link left dangling would still be found and fail the
    // test.
    EXPECT_NE(lstat(link.c_str(), &st), 0);
    // The host side sees the hang-up.
    pollfd p{cliente->fd(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 100), 1);
    // poll reports POLLHUP even though just POLLIN was asked for.
    EXPECT_TRUE(p.revents & POLLHUP);
}

// Twelve reads become a string such as "R.RR", and two simulators with the same seed must give the
// same one. Both characters have to occur, otherwise a run without faults would pass as well.
TEST_F(WithFaults, SameSeedSameFaults)
{
    auto padrao = [this](uint32_t semente) {
        Configuracao c = teste::configuracaoTeste("semente");
        c.falhas.semente = semente;
        c.falhas.descartar.probabilidade = 0.5;
        iniciar(c);
        std::string respondidas;
        for (int i = 0; i < 12; ++i)
            respondidas += leitura().empty() ? '.' : 'R';
        sim.reset();
        return respondidas;
    };
    const std::string a = padrao(42);
    EXPECT_EQ(a, padrao(42));
    EXPECT_NE(a.find('.'), std::string::npos);
    EXPECT_NE(a.find('R'), std::string::npos);
}

} // namespace
