// The simulator's logger side driven through its pseudo-terminal with raw frames.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "tests/support/SimuladorTeste.h"

using namespace mirelo::sim;
using teste::Bytes;
using teste::ClienteLinha;

namespace {

// The address that any logger listens to, used for discovery before the logger's own address is
// known.
constexpr uint32_t kTodos = 0xFFFFFFFF;

Configuracao configuracaoBase(const char *nome)
{
    Configuracao c = teste::ConfiguracaoTeste(6);
    c.nome = nome;
    c.numeroSerie = 0x12C07D01; // an address that needs stuffing
    c.relogio = 0x1E000000;
    return c;
}

// Started asleep: each test sends its own wake-up burst.
struct Line : teste::ComSimulador {
    // Hides ComSimulador::iniciar and passes false, so a test here gets no answer until it has
    // called despertar().
    void iniciar(Configuracao c) { ComSimulador::iniciar(std::move(c), false); }
    // The second data byte is the slot being called. The wait is short because many of these calls
    // expect silence.
    Bytes descobrir(uint8_t slot, bool enquadrado = true)
    {
        return cliente->trocar(teste::mensagem(kTodos, 'D', {0, slot, 0}), enquadrado, 150);
    }
};

TEST_F(Line, PublishesTheDeviceAndRemovesTheLinkOnStop)
{
    Configuracao c = configuracaoBase("publica");
    c.publicar = true;
    iniciar(c);
    const std::string link = sim->caminhoLink();
    ASSERT_FALSE(link.empty());
    char alvo[256] = {};
    // readlink writes no terminator. The zeroed array and the length of one less than its size
    // keep alvo a valid string.
    ASSERT_GT(readlink(link.c_str(), alvo, sizeof alvo - 1), 0);
    EXPECT_EQ(std::string(alvo), sim->caminhoDispositivo());
    sim->parar();
    struct stat st {};
    EXPECT_NE(lstat(link.c_str(), &st), 0);
}

// The same discovery is sent before and after the burst, so the burst is the one thing that
// changes the outcome. The answer begins with the logger's address, high word first, which equals
// the configured serial number.
TEST_F(Line, AsleepIgnoresEverythingUntilTheBurst)
{
    iniciar(configuracaoBase("dorme"));
    EXPECT_TRUE(descobrir(0).empty());
    EXPECT_FALSE(sim->acordado());
    despertar();
    EXPECT_TRUE(sim->acordado());
    const Bytes r = descobrir(0);
    ASSERT_EQ(r.size(), 10u);
    EXPECT_TRUE(teste::verificacaoBoa(r, true));
    EXPECT_EQ(teste::palavra(r, 0) << 16 | teste::palavra(r, 2), 0x12C07D01u);
    EXPECT_EQ(r[4], 'D');
    EXPECT_EQ(sim->contadores().despertares, 1u);
}

// Slots 0 to 5 are tried in both modes. A plain logger in slot 3 must stay silent for the six
// framed calls and for five of the plain ones, so exactly one of the twelve is answered.
TEST_F(Line, AnswersOnlyInItsSlotAndItsMode)
{
    Configuracao c = configuracaoBase("slot");
    c.slot = 3;
    c.enquadramento = Enquadramento::Simples;
    iniciar(c);
    despertar();
    for (uint8_t s = 0; s < 6; ++s) {
        EXPECT_TRUE(descobrir(s, true).empty()) << "framed slot " << int(s);
    }
    for (uint8_t s = 0; s < 6; ++s) {
        const Bytes r = descobrir(s, false);
        if (s == 3) {
            ASSERT_EQ(r.size(), 10u);
            EXPECT_TRUE(teste::verificacaoBoa(r, false));
        } else {
            EXPECT_TRUE(r.empty()) << "plain slot " << int(s);
        }
    }
}

TEST_F(Line, FramedAnswerComesStuffed)
{
    iniciar(configuracaoBase("enchimento"));
    despertar();
    // Written and read raw, since trocar would hand back the message with the stuffing already
    // undone.
    cliente->escrever(
        teste::paraLinha(teste::comVerificacao(teste::mensagem(kTodos, 'D', {0, 0, 0}), true), true));
    const Bytes linha = cliente->receber();
    // Address 12 C0 7D 01 goes out as 12 7D E0 7D 5D 01.
    ASSERT_GE(linha.size(), 8u);
    // A reserved byte is sent as 0x7D followed by the byte XOR 0x20: 0xC0 gives 0xE0 and 0x7D
    // gives 0x5D. The markers at both ends are not stuffed. The length check above keeps this
    // range inside the answer.
    EXPECT_EQ(Bytes(linha.begin(), linha.begin() + 7), (Bytes{0xC0, 0x12, 0x7D, 0xE0, 0x7D, 0x5D, 0x01}));
    EXPECT_EQ(linha.back(), 0xC1);
}

TEST_F(Line, FrameWithAWrongCheckGetsNoAnswer)
{
    iniciar(configuracaoBase("crc"));
    despertar();
    Bytes m = teste::comVerificacao(teste::mensagem(kTodos, 'D', {0, 0, 0}), true);
    // Flips one bit of the check value before stuffing, so the frame keeps its shape and can fail
    // on the check alone.
    m.back() ^= 0x01;
    cliente->escrever(teste::paraLinha(m, true));
    EXPECT_TRUE(cliente->receber(150).empty());
    EXPECT_EQ(sim->contadores().quadrosInvalidos, 1u);
}

TEST_F(Line, ConnectionPicksTheFastestCommonSpeedAndSwitchesTermios)
{
    Configuracao c = configuracaoBase("conexao");
    c.velocidades = 0x0E; // up to 38400
    iniciar(c);
    despertar();
    const uint32_t a = sim->endereco();
    // The host offers 0x3E and the logger has 0x0E. The common bits are 0x0E and the highest is
    // 0x08, which is 38400; the answer carries that single bit.
    const Bytes r = cliente->trocar(teste::mensagem(a, 'C', {0, 0x3E, 0}));
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[5], 0x08);
    // The speed may change shortly after the answer has arrived, hence the wait. Its result is not
    // tested here: on a timeout the next lines fail and show the actual speed.
    teste::Espera([&] { return sim->velocidade() == 38400; });
    EXPECT_EQ(sim->velocidade(), 38400u);
    EXPECT_EQ(sim->velocidadeTermios(), 38400u);
    // Answers at 38400 and above carry the preamble.
    cliente->escrever(
        teste::paraLinha(teste::comVerificacao(teste::mensagem(a, 'E', {0, 0, 0}), true), true));
    const Bytes linha = cliente->receber();
    ASSERT_GE(linha.size(), 5u);
    EXPECT_EQ(Bytes(linha.begin(), linha.begin() + 5), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xC0}));
    // A new wake-up burst brings it back to 9600.
    despertar();
    // velocidade is the simulator's own idea of the speed and velocidadeTermios the one set on the
    // terminal; both have to return together.
    EXPECT_EQ(sim->velocidade(), 9600u);
    EXPECT_EQ(sim->velocidadeTermios(), 9600u);
}

// Four blocks of 16 cover the 64 configuration words. An answer has 7 bytes around its data, and
// the words begin at byte 5, so word k of a block is at 5 + 2 * k.
TEST_F(Line, ReadsTheConfigurationInBlocksOfSixteenWords)
{
    iniciar(configuracaoBase("config"));
    despertar();
    const uint32_t a = sim->endereco();
    const std::vector<uint16_t> esperado = sim->palavrasConfiguracao();
    std::vector<uint16_t> lido;
    for (uint16_t inicio : {0, 16, 32, 48}) {
        const Bytes r = cliente->trocar(teste::mensagem(a, 'P', {0, static_cast<uint8_t>(inicio), 16}));
        ASSERT_EQ(r.size(), 7u + 32u) << inicio;
        ASSERT_TRUE(teste::verificacaoBoa(r, true));
        for (size_t k = 0; k < 16; ++k)
            lido.push_back(teste::palavra(r, 5 + 2 * k));
    }
    EXPECT_EQ(lido, esperado);
    EXPECT_EQ(lido[1] >> 10, 6);
    // Words 2 and 3 hold the serial number, high half first.
    EXPECT_EQ((static_cast<uint32_t>(lido[2]) << 16) | lido[3], 0x12C07D01u);
    // NrWords 0 reads the maximum of 16.
    EXPECT_EQ(cliente->trocar(teste::mensagem(a, 'P', {0, 0, 0})).size(), 7u + 32u);
}

// The frame is well formed and merely meant for another logger, so it counts as ignored and not as
// invalid.
TEST_F(Line, MessageToAnotherAddressGetsNoAnswer)
{
    iniciar(configuracaoBase("outro"));
    despertar();
    EXPECT_TRUE(cliente->trocar(teste::mensagem(0x01020304, 'P', {0, 0, 2}), true, 150).empty());
    EXPECT_EQ(sim->contadores().quadrosIgnorados, 1u);
}

} // namespace

namespace {

// Both calls go to the same awake logger with no burst between them. The check value differs
// between the modes, so a good one also proves which mode the answer used.
TEST_F(Line, InBothModesAnswersInTheModeItWasCalledIn)
{
    Configuracao c = configuracaoBase("ambos");
    c.enquadramento = Enquadramento::Ambos;
    iniciar(c);
    despertar();
    // Right after the burst, as the second round of discovery does: the frame begins with 0xFF.
    const Bytes simples = descobrir(0, false);
    ASSERT_EQ(simples.size(), 10u);
    EXPECT_TRUE(teste::verificacaoBoa(simples, false));
    const Bytes enquadrada = descobrir(0, true);
    ASSERT_EQ(enquadrada.size(), 10u);
    EXPECT_TRUE(teste::verificacaoBoa(enquadrada, true));
}

} // namespace

namespace {

TEST_F(Line, GarbageOnTheLineNeitherCrashesNorSilencesTheLogger)
{
    Configuracao c = configuracaoBase("ruido");
    c.enquadramento = Enquadramento::Ambos;
    iniciar(c);
    despertar();
    // A fixed start value gives the same 20000 bytes in each run, so a failure can be repeated.
    // The bytes are taken from bit 16 up because the low bits of such a generator repeat quickly.
    uint32_t x = 12345;
    Bytes lixo;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        lixo.push_back(static_cast<uint8_t>(x >> 16));
    }
    // Some markers and escapes in odd places, a lone start marker and an overlong frame.
    lixo.insert(lixo.end(), {0xC0, 0x7D, 0xC1, 0x7D, 0xC0, 0xC0, 0xC1});
    lixo.insert(lixo.end(), 3000, 0x41);
    // bytesRecebidos counts from earlier traffic on, so the target is the present count plus the
    // 23007 bytes about to be sent. It has to be taken before writing.
    const uint64_t lido = sim->contadores().bytesRecebidos + lixo.size();
    cliente->escrever(lixo);
    cliente->receber(300); // whatever it made of that
    // Discovery must wait until the garbage has been consumed, and the receber above has cleared
    // answers that could be mistaken for the one expected below.
    esperaLido(lido);
    const Bytes r = descobrir(0);
    ASSERT_EQ(r.size(), 10u);
    EXPECT_TRUE(teste::verificacaoBoa(r, true));
}

TEST_F(Line, StoppedCanBeStartedAgain)
{
    iniciar(configuracaoBase("reinicio"));
    sim->acertarRelogio(0x22222222);
    sim->parar();
    EXPECT_FALSE(sim->ativo());
    std::string erro;
    ASSERT_TRUE(sim->iniciar(&erro)) << erro;
    // The old client belongs to the device of the first start, so a new one is opened on the path
    // the restarted simulator reports.
    cliente = std::make_unique<ClienteLinha>(sim->caminhoDispositivo());
    despertar();
    EXPECT_EQ(descobrir(0).size(), 10u);
    // The clock set before the stop must survive it. It keeps running, so the test asks for at
    // least that value.
    EXPECT_GE(sim->relogio(), 0x22222222u);
}

} // namespace
