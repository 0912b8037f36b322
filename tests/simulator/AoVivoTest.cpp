// A logger that keeps logging as its clock runs, and one that falls asleep when left alone.
#include "tests/support/SimuladorTeste.h"
#include "tools/simulator/Estado.h"
#include "tools/simulator/Registrador.h"

using namespace mirelo::sim;
using teste::Bytes;

namespace {

constexpr uint32_t kRelogio = 0x1E000000;
constexpr int64_t kMinutoMs = 60 * 1000;

Configuracao aoVivo(uint8_t modelo = 6)
{
    Configuracao c;
    c.modelo = modelo;
    c.relogio = kRelogio;
    c.aquisicaoAoVivo = true;
    c.cenario.tamanhoMemoria = 40;
    return c;
}

// The clock runs minute by minute up to `ate`, as it would between commands.
void correr(Registrador &r, int64_t desde, int64_t ate)
{
    for (int64_t t = desde; t <= ate; t += kMinutoMs / 2)
        r.avancar(t);
}

// Sets the record's words 6 (interval) and 10 (start and stop modes), then activates it.
void ativar(Registrador &r, uint16_t intervalo, uint16_t modos, int64_t agora, uint32_t fim = 0)
{
    ASSERT_TRUE(r.executar(
        'Q', {0, 6, 1, static_cast<uint8_t>(intervalo >> 8), static_cast<uint8_t>(intervalo)}, agora));
    ASSERT_TRUE(r.executar('Q',
                           {0, 7, 2, static_cast<uint8_t>(fim >> 24), static_cast<uint8_t>(fim >> 16),
                            static_cast<uint8_t>(fim >> 8), static_cast<uint8_t>(fim)},
                           agora));
    ASSERT_TRUE(
        r.executar('Q', {0, 10, 1, static_cast<uint8_t>(modos >> 8), static_cast<uint8_t>(modos)}, agora));
    ASSERT_TRUE(r.executar('B', {173, 8, 1, 0, 1}, agora));
}

TEST(Live, ActivationStartsARunThatGrowsWithTheClock)
{
    Registrador r(aoVivo(), 0);
    ativar(r, 60, 0x0011, 0);           // at once, until full
    EXPECT_EQ(r.posicoesEscritas(), 3); // the mark and the first acquisition
    correr(r, 0, 5 * kMinutoMs + 500);
    EXPECT_EQ(r.posicoesEscritas(), 8);
    const auto &p = r.memoria().palavras();
    EXPECT_EQ((static_cast<uint32_t>(p[0] & 0x3FFF) << 16) | p[1], kRelogio);
    for (int k = 2; k < 8; ++k)
        EXPECT_FALSE(p[k] & 0x8000) << k;
    // Until the memory is full: then it stops, with the full bit set.
    correr(r, 5 * kMinutoMs, 100 * kMinutoMs);
    EXPECT_TRUE(r.memoria().cheia());
    EXPECT_FALSE(r.registrando());
    EXPECT_EQ(r.palavraEstado() & 1, 1);
    EXPECT_EQ(r.posicoesEscritas(), 40);
}

TEST(Live, EndModeByNumberOfAcquisitions)
{
    Registrador r(aoVivo(), 0);
    ativar(r, 60, 0x0041, 0, 4); // at once, stop after 4 acquisitions
    correr(r, 0, 30 * kMinutoMs);
    EXPECT_FALSE(r.registrando());
    EXPECT_EQ(r.posicoesEscritas(), 2 + 4);
}

TEST(Live, CircularMemoryWrapsAndMarksTheStatus)
{
    Registrador r(aoVivo(), 0);
    ativar(r, 60, 0x0021, 0); // at once, never stop
    correr(r, 0, 60 * kMinutoMs);
    EXPECT_TRUE(r.registrando());
    EXPECT_TRUE(r.memoria().completa());
    EXPECT_EQ(r.palavraEstado() & 3, 2);
    // Status answer of a wrapped memory: all of the (small) memory.
    const auto s = r.executar('I', {0, 0, 0}, 60 * kMinutoMs);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), 4u + 2u * 40u);
}

TEST(Live, ScheduledStartWaitsForItsInstant)
{
    Registrador r(aoVivo(), 0);
    const uint32_t inicio = kRelogio + 600;
    ASSERT_TRUE(r.executar('Q',
                           {0, 4, 2, static_cast<uint8_t>(inicio >> 24), static_cast<uint8_t>(inicio >> 16),
                            static_cast<uint8_t>(inicio >> 8), static_cast<uint8_t>(inicio)},
                           0));
    ativar(r, 60, 0x0018, 0); // at the start instant, until full
    correr(r, 0, 5 * kMinutoMs);
    EXPECT_EQ(r.posicoesEscritas(), 0);
    correr(r, 5 * kMinutoMs, 10 * kMinutoMs + 500);
    EXPECT_TRUE(r.registrando());
    const auto &p = r.memoria().palavras();
    EXPECT_EQ((static_cast<uint32_t>(p[0] & 0x3FFF) << 16) | p[1], inicio);
}

TEST(Live, ClockJumpStartsANewRun)
{
    Registrador r(aoVivo(), 0);
    ativar(r, 60, 0x0011, 0);
    correr(r, 0, 2 * kMinutoMs);
    const uint16_t antes = r.posicoesEscritas();
    r.acertarRelogio(kRelogio + 86400, 2 * kMinutoMs);
    r.avancar(2 * kMinutoMs + 10);
    const auto &p = r.memoria().palavras();
    ASSERT_EQ(r.posicoesEscritas(), antes + 3);
    EXPECT_EQ((static_cast<uint32_t>(p[antes] & 0x3FFF) << 16) | p[antes + 1], kRelogio + 86400);
    EXPECT_EQ(p[antes] & 0xC000, 0x8000);
}

TEST(Live, WithoutLiveAcquisitionTheMemoryStaysTheSame)
{
    Configuracao c = aoVivo();
    c.aquisicaoAoVivo = false;
    c.cenario.corridas = {{kRelogio - 600, 5}};
    Registrador r(c, 0);
    const uint16_t antes = r.posicoesEscritas();
    correr(r, 0, 60 * kMinutoMs);
    EXPECT_EQ(r.posicoesEscritas(), antes);
}

struct Awake : teste::ComSimulador {};

TEST_F(Awake, FallsAsleepByItselfAndReturnsTo9600)
{
    Configuracao c = teste::configuracaoTeste("vigilia");
    c.vigiliaMs = 300;
    iniciar(c);
    ASSERT_EQ(comando('C', {0, 0x3E, 0}).size(), 8u);
    EXPECT_TRUE(teste::Espera([&] { return !sim->acordado(); }));
    EXPECT_EQ(sim->velocidade(), 9600u);
    EXPECT_TRUE(comando('E', {0, 0, 0}, true, 150).empty());
    despertar();
    EXPECT_EQ(comando('E', {0, 0, 0}).size(), 7u);
}

} // namespace

namespace {

TEST(Live, ReloadFillsTheTimeItWasStopped)
{
    Configuracao c = aoVivo();
    c.cenario.tamanhoMemoria = 1000;
    c.cenario.corridas = {{kRelogio - 600, 10}}; // ten readings up to now
    Registrador r(c, 0);
    EstadoEnlace e{Enquadramento::Enquadrado, 0, 0x3E, 1};
    std::string texto = serializarEstado(e, r, 0);
    // Saved an hour ago: the clock ran on and so did the logging.
    const std::string chave = "desvio_relogio=";
    const size_t i = texto.find(chave) + chave.size();
    const size_t fim = texto.find('\n', i);
    const int64_t desvio = std::stoll(texto.substr(i, fim - i));
    texto.replace(i, fim - i, std::to_string(desvio + 3600));
    Registrador copia(aoVivo(), 0);
    std::string erro;
    ASSERT_TRUE(carregarEstado(texto, e, copia, 0, &erro)) << erro;
    copia.avancar(0);
    EXPECT_GE(copia.posicoesEscritas(), 2 + 10 + 60);
    EXPECT_LE(copia.posicoesEscritas(), 2 + 10 + 62);
    for (uint32_t k = 2; k < copia.posicoesEscritas(); ++k)
        EXPECT_FALSE(copia.memoria().palavras()[k] & 0x8000) << k; // one run, no new mark
}

} // namespace
