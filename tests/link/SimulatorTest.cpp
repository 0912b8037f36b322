// The link library against the logger simulator: the host written against the
// exports alone, framing modes and slots, and the simulator's faults.
#include <gtest/gtest.h>

#include "tests/support/BibliotecaTelvane.h"
#include "tests/support/SimuladorTeste.h"
#include "tests/link/ExportsOnly.h"

using namespace linktest;
using namespace mirelo::sim;

namespace {

Configuracao Logger(Enquadramento modo = Enquadramento::Enquadrado, uint8_t slot = 0)
{
    Configuracao c = teste::ConfiguracaoTeste(6);
    c.enquadramento = modo;
    c.slot = slot;
    return c;
}

Bytes Address(uint32_t a)
{
    return {uint8_t(a >> 24), uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a)};
}

} // namespace

TEST(LinkExportsOnly, MessageWithAddressZeroGetsTheLoggersAnswer)
{
    Simulador sim(Logger());
    ASSERT_TRUE(teste::IniciaSimulador(sim));
    uint8_t answer[TELVANE_QUADRO_MAX];
    uint16_t n = 0;
    char why[160] = {};
    int r = ExchangeThroughExports(MIRELO_BIN_DIR "/libTelvane.so", sim.caminhoDispositivo().c_str(), answer,
                                   &n, why, sizeof why);
    ASSERT_EQ(r, 3) << why;
    ASSERT_EQ(n, 4 + 1 + 2 + 2);
    EXPECT_EQ(Bytes(answer, answer + 4), Address(sim.endereco()));
    uint16_t word0 = sim.palavrasConfiguracao().at(0);
    EXPECT_EQ(answer[5], word0 >> 8);
    EXPECT_EQ(answer[6], word0 & 0xFF);
}

struct SimCase {
    const char *name;
    Enquadramento modo;
    uint8_t slot;
};

void PrintTo(const SimCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinkWithSimulator : public ::testing::TestWithParam<SimCase> {};

TEST_P(LinkWithSimulator, FindsTheLoggerAndReadsItsConfiguration)
{
    Simulador sim(Logger(GetParam().modo, GetParam().slot));
    ASSERT_TRUE(teste::IniciaSimulador(sim));
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, sim.caminhoDispositivo().c_str(), 4, 250, 0, 0), 0);
    for (uint16_t word = 0; word < 64; word += 16) {
        std::vector<uint8_t> answer;
        ASSERT_EQ(lib.Exchange({0, 0, 0, 0, 'P', 0, uint8_t(word), 16}, &answer), TELVANE_RESPOSTA) << word;
        ASSERT_EQ(answer.size(), 5u + 32u + 2u);
        auto words = sim.palavrasConfiguracao();
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(uint16_t(answer[5 + 2 * i] << 8 | answer[6 + 2 * i]), words[word + i]) << word + i;
    }
    // A plain logger is found in the second round, after the second burst.
    EXPECT_EQ(sim.contadores().despertares, GetParam().modo == Enquadramento::Simples ? 2u : 1u);
    EXPECT_EQ(sim.velocidadeTermios(), 115200u) << "the fastest speed both offer";
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

INSTANTIATE_TEST_SUITE_P(Loggers, LinkWithSimulator,
                         ::testing::Values(SimCase{"framed", Enquadramento::Enquadrado, 0},
                                           // Plain on slot 0 is covered with the scripted peer: the
                                           // simulator takes the discovery's leading 0xFF for the end
                                           // of the burst that came 600 ms before it.
                                           SimCase{"plain_slot1", Enquadramento::Simples, 1},
                                           SimCase{"framed_slot3", Enquadramento::Enquadrado, 3},
                                           SimCase{"plain_slot5", Enquadramento::Simples, 5}),
                         [](const auto &info) { return std::string(info.param.name); });

// A logger that falls silent after being found: the message goes out five
// times (Tentativas 4), then "no answer".
TEST(LinkWithSimulatorFaults, SilentLoggerGetsFiveTries)
{
    Configuracao c = Logger();
    Simulador sim(c);
    ASSERT_TRUE(teste::IniciaSimulador(sim));
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, sim.caminhoDispositivo().c_str(), 4, 250, 0, 0), 0);
    ASSERT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    Falhas f;
    f.silenciarApos = 0;
    sim.definirFalhas(f);
    sim.zerarContadores();
    EXPECT_EQ(lib.Exchange(ReadConfig()), TELVANE_SEM_RESPOSTA);
    EXPECT_EQ(sim.contadores().quadrosRecebidos, 5u);
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// The device disappears under a running exchange: it ends with 4, later ones
// too, and the link still ends cleanly.
TEST(LinkWithSimulatorFaults, DisappearingDeviceEndsTheExchange)
{
    Simulador sim(Logger());
    ASSERT_TRUE(teste::IniciaSimulador(sim));
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, sim.caminhoDispositivo().c_str(), 4, 250, 0, 0), 0);
    ASSERT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    Falhas f;
    f.desaparecerApos = 0;
    sim.definirFalhas(f);
    EXPECT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA_ERRO);
    EXPECT_TRUE(lib.Errors() & TELVANE_ERRO_ES);
    EXPECT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA_ERRO);
    EXPECT_EQ(lib.bEndNetwork(), 0);
}

// Corrupted answers and garbage before the start marker: retried, and the
// exchange still succeeds when a later try comes through.
TEST(LinkWithSimulatorFaults, CorruptedAndNoisyAnswersAreRetried)
{
    Simulador sim(Logger());
    ASSERT_TRUE(teste::IniciaSimulador(sim));
    BibliotecaTelvane lib;
    ASSERT_EQ(lib.bInitNetwork(kHost, sim.caminhoDispositivo().c_str(), 4, 250, 0, 0), 0);
    ASSERT_EQ(lib.Exchange(ReadConfig()), TELVANE_RESPOSTA);
    Falhas f;
    f.corromper.mensagens = {1, 2};
    f.lixo.mensagens = {4};
    sim.definirFalhas(f);
    std::vector<uint8_t> answer;
    EXPECT_EQ(lib.Exchange(ReadConfig(), &answer), TELVANE_RESPOSTA) << "third try is clean";
    EXPECT_EQ(lib.Exchange(ReadConfig(), &answer), TELVANE_RESPOSTA)
        << "garbage before the marker is dropped";
    ASSERT_EQ(answer.size(), 9u);
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 4), Address(sim.endereco()));
    EXPECT_EQ(lib.bEndNetwork(), 0);
}
