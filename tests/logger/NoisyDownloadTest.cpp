// Downloads over a noisy line: the simulated logger drops, corrupts and cuts a share of its
// answers (seeded, so every run hits the same messages), and the download still brings the
// memory over word for word; a block the link gave up is asked again a bounded number of
// times, and a logger that stays silent still ends the download with a failure.
#include "tests/support/BancadaSimulador.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

// A full memory, small enough to keep the test quick, large enough for 40 block reads.
constexpr uint32_t kWords = 10000;

sim::Configuracao FullMemory(sim::Enquadramento framing)
{
    auto c = ConfiguracaoModelo(0);
    c.enquadramento = framing;
    c.cenario.tamanhoMemoria = kWords;
    c.cenario.corridas = {{700000000, 100}};
    c.cenario.estado = sim::EstadoMemoria::Cheia;
    return c;
}

// The reads of the data memory the logger was asked for, by word address.
std::vector<uint16_t> ReadAddresses(const Bancada &b)
{
    std::vector<uint16_t> r;
    for (const auto &m : b.Mensagens('J'))
        r.push_back(uint16_t(m[5] << 8 | m[6]));
    return r;
}

bool SameImage(const TDatalogger &dl, const std::vector<uint16_t> &memory)
{
    return memory.size() == kWords && std::equal(memory.begin(), memory.end(), dl.Amostras.begin());
}

} // namespace

struct NoiseCase {
    const char *name;
    double share; // of the answers dropped, of those corrupted, and of those cut
    uint32_t seed;
    sim::Enquadramento framing;
};

void PrintTo(const NoiseCase &c, std::ostream *os)
{
    *os << c.name;
}

class NoisyLine : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(NoisyLine, FullDownloadIsIdenticalWordForWord)
{
    const auto &k = GetParam();
    Bancada b(FullMemory(k.framing));
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    ASSERT_EQ(b.dl.TamanhoMemoria, kWords);

    sim::Falhas f;
    f.semente = k.seed;
    f.descartar.probabilidade = k.share;
    f.corromper.probabilidade = k.share;
    f.cortar.probabilidade = k.share;
    b.sim.definirFalhas(f);
    ASSERT_TRUE(b.dl.ColetaMemoria(0));
    EXPECT_GT(b.sim.contadores().falhasAplicadas, 0u) << "the seed must hit some answers";
    EXPECT_TRUE(SameImage(b.dl, b.sim.memoriaDados()));
    // Blocks of 250 words, a word shorter after each answer the link gave up for; the
    // progress never runs past its total.
    EXPECT_GE(b.dl.BlocosLidos, (kWords * 2 + 499) / 500);
    EXPECT_LE(b.dl.BlocosLidos, b.dl.BlocosTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, NoisyLine,
    ::testing::Values(NoiseCase{"OnePercentFramed", 0.01, 7, sim::Enquadramento::Enquadrado},
                      NoiseCase{"FivePercentFramed", 0.05, 11, sim::Enquadramento::Enquadrado},
                      NoiseCase{"TenPercentFramed", 0.10, 13, sim::Enquadramento::Enquadrado},
                      NoiseCase{"OnePercentPlain", 0.01, 7, sim::Enquadramento::Simples},
                      NoiseCase{"FivePercentPlain", 0.05, 17, sim::Enquadramento::Simples},
                      NoiseCase{"TenPercentPlain", 0.10, 19, sim::Enquadramento::Simples}),
    [](const auto &info) { return std::string(info.param.name); });

struct ExhaustedCase {
    const char *name;
    bool corrupt; // the answers come bad; else none comes
    // Five tries, then asked again once; an answer that never came may still come, so then
    // the block is asked once more, at a size not asked before.
    long readsAt250;
};

void PrintTo(const ExhaustedCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExhaustedBlock : public ::testing::TestWithParam<ExhaustedCase> {};

// Five failed tries in a row use up the link's retries for the block at word 250; the block is
// asked again from there and the download goes on to the end.
TEST_P(ExhaustedBlock, IsAskedAgainFromWhereItStopped)
{
    Bancada b(FullMemory(sim::Enquadramento::Enquadrado));
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    b.sim.limparQuadros();
    sim::Falhas f;
    // Message 1 is the status read, 2 the block at word 250.
    (GetParam().corrupt ? f.corromper : f.descartar).mensagens = {2, 3, 4, 5, 6};
    b.sim.definirFalhas(f);
    ASSERT_TRUE(b.dl.ColetaMemoria(0));
    EXPECT_TRUE(SameImage(b.dl, b.sim.memoriaDados()));
    const auto reads = ReadAddresses(b);
    EXPECT_EQ(std::count(reads.begin(), reads.end(), 250), GetParam().readsAt250);
    EXPECT_TRUE(std::is_sorted(reads.begin(), reads.end()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExhaustedBlock,
                         ::testing::Values(ExhaustedCase{"NoAnswer", false, 7},
                                           ExhaustedCase{"BadAnswers", true, 6}),
                         [](const auto &info) { return std::string(info.param.name); });

// A logger that falls silent: its block is asked for a bounded number of times, then the
// download fails (the download command then shows its message).
TEST(ExhaustedBlockLimit, SilentLoggerEndsTheDownloadAfterTheLastAsk)
{
    Bancada b(FullMemory(sim::Enquadramento::Enquadrado));
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    b.sim.limparQuadros();
    sim::Falhas f;
    f.silenciarApos = 2; // the status answer and one read
    b.sim.definirFalhas(f);
    EXPECT_FALSE(b.dl.ColetaMemoria(0));
    EXPECT_EQ(b.dl.BlocosLidos, 2);
    const auto reads = ReadAddresses(b);
    EXPECT_EQ(std::count(reads.begin(), reads.end(), 500), 5 * (1 + TDatalogger::RepeticoesBloco));
    EXPECT_EQ(reads.back(), 500) << "nothing is asked beyond the block that failed";
}

// Cut answers only: a frame that stops short never passes for a good one, whatever the
// framing; the image stays exact.
TEST(CutAnswers, AreNeverTakenForGood)
{
    for (auto framing : {sim::Enquadramento::Enquadrado, sim::Enquadramento::Simples}) {
        Bancada b(FullMemory(framing));
        ASSERT_TRUE(b.aberta);
        ASSERT_TRUE(b.dl.LeConfiguracao(0));
        sim::Falhas f;
        f.semente = 3;
        f.cortar.probabilidade = 0.3;
        b.sim.definirFalhas(f);
        ASSERT_TRUE(b.dl.ColetaMemoria(0));
        EXPECT_GT(b.sim.contadores().falhasAplicadas, 5u);
        EXPECT_TRUE(SameImage(b.dl, b.sim.memoriaDados()));
    }
}

// [COMUNICACAO] PAUSA_MINIMA sets the line's turnaround: no message follows an answer sooner.
TEST(Turnaround, SettingKeepsMessagesApartFromAnswers)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("mirelo-turnaround-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto ini = dir / "MIRELO_II.INI";
    std::ofstream(ini) << "[COMUNICACAO]\r\nPAUSA_MINIMA=60\r\n";
    const char *old = getenv("MIRELO_II_INI");
    const std::string saved = old ? old : "";
    setenv("MIRELO_II_INI", ini.c_str(), 1);

    auto c = FullMemory(sim::Enquadramento::Enquadrado);
    c.cenario.tamanhoMemoria = 2000;
    Bancada b(c);
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    b.sim.limparQuadros();
    ASSERT_TRUE(b.dl.ColetaMemoria(0));
    // The logger's clock: when each message arrived and when the answer before it had been
    // written (its last byte, a little after the link may have read it). No faults: every
    // message has exactly one answer, in order.
    const auto answers = b.sim.quadrosEnviados();
    const auto messages = b.sim.quadrosRecebidos();
    ASSERT_GE(messages.size(), 8u);
    // The last answer may be read by the link before the logger has logged it.
    ASSERT_GE(answers.size() + 1, messages.size());
    for (size_t i = 1; i < messages.size() && i - 1 < answers.size(); ++i)
        EXPECT_GE(messages[i].instanteMs - answers[i - 1].instanteMs, 60 - 10) << i;

    if (old)
        setenv("MIRELO_II_INI", saved.c_str(), 1);
    else
        unsetenv("MIRELO_II_INI");
    std::filesystem::remove_all(dir);
}
