// Answers that come after the link has already asked again: a slow adapter, a loaded hub, a
// logger waking slowly. A download is then either the logger's memory word for word or a
// failure, never a success with another block's words in it; a configuration read the
// logger's record or a failure. Two kinds of late line: the simulator answering chosen
// messages late (later answers may overtake them), and a relay in front of it holding the
// answers to chosen messages back (what follows waits behind them, in order).
#include "tests/support/BancadaSimulador.h"
#include "tests/support/ReleLinha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <utility>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

// A full memory of 40 blocks, every block unlike its neighbours (the fixture checks it), so
// a block taken for another shows.
constexpr uint32_t kWords = 10000;

sim::Configuracao FullMemory()
{
    auto c = ConfiguracaoModelo(6);
    c.cenario.tamanhoMemoria = kWords;
    c.cenario.corridas = {{700000000, kWords / 2 - 1}};
    c.cenario.estado = sim::EstadoMemoria::Cheia;
    return c;
}

bool BlocksAllDiffer(const std::vector<uint16_t> &m)
{
    for (size_t a = 0; a + 250 <= m.size(); a += 250)
        for (size_t b = a + 250; b + 250 <= m.size(); b += 250)
            if (std::equal(m.begin() + long(a), m.begin() + long(a) + 250, m.begin() + long(b)))
                return false;
    return true;
}

// The simulator, and the TDatalogger on its pty or on a relay in front of it.
struct LateLine {
    sim::Simulador sim;
    std::unique_ptr<ReleLinha> rele;
    TDatalogger dl;
    bool aberta = false;

    LateLine(const sim::Configuracao &c, std::set<std::pair<char, uint32_t>> retidas, int atrasoMs) : sim(c)
    {
        const auto iniciado = IniciaSimulador(sim);
        if (!iniciado) {
            ADD_FAILURE() << iniciado.message();
            return;
        }
        std::string porta = sim.caminhoDispositivo();
        if (!retidas.empty()) {
            rele = std::make_unique<ReleLinha>(porta, std::move(retidas), atrasoMs);
            if (!rele->aberto()) {
                ADD_FAILURE() << "relay not started";
                return;
            }
            porta = rele->caminho();
        }
        dl.CaminhoBiblioteca = CaminhoTelvane();
        aberta = dl.AbreComunicacao(QString::fromStdString(porta));
        EXPECT_TRUE(aberta) << dl.MensagemErro.toStdString();
    }
};

} // namespace

struct LateCase {
    const char *name;
    // The simulator's late answers (message numbers counted from the download's first).
    std::vector<uint32_t> simulatorAt;
    double simulatorShare;
    uint32_t seed;
    // The relay's held answers, by command letter and ordinal.
    std::set<std::pair<char, uint32_t>> relayHolds;
    int delayMs;
    // Within the time the link waits out after a time-out, the download must succeed;
    // beyond it, it may also fail (never with other words).
    bool mustSucceed;
};

void PrintTo(const LateCase &c, std::ostream *os)
{
    *os << c.name;
}

class LateAnswers : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateAnswers, DownloadIsTheMemoryOrFails)
{
    const auto &k = GetParam();
    LateLine l(FullMemory(), k.relayHolds, k.delayMs);
    ASSERT_TRUE(l.aberta);
    ASSERT_TRUE(l.dl.LeConfiguracao(0));
    ASSERT_EQ(l.dl.TamanhoMemoria, kWords);
    const auto memory = l.sim.memoriaDados();
    ASSERT_TRUE(BlocksAllDiffer(memory)) << "the fixture must tell blocks apart";

    if (!k.simulatorAt.empty() || k.simulatorShare > 0) {
        sim::Falhas f;
        f.semente = k.seed;
        f.atraso.mensagens = k.simulatorAt;
        f.atraso.probabilidade = k.simulatorShare;
        f.atrasoMs = uint32_t(k.delayMs);
        l.sim.definirFalhas(f);
    }
    const bool ok = l.dl.ColetaMemoria(0);
    if (l.rele)
        EXPECT_GT(l.rele->retidasFeitas(), 0u) << "the relay must hold some answers";
    else
        EXPECT_GT(l.sim.contadores().falhasAplicadas, 0u) << "the seed must hit some answers";
    if (k.mustSucceed)
        ASSERT_TRUE(ok);
    if (ok) {
        ASSERT_EQ(l.dl.BytesLidos, kWords * 2);
        EXPECT_TRUE(std::equal(memory.begin(), memory.end(), l.dl.Amostras.begin()))
            << "a download that succeeds holds the logger's memory, word for word";
    }
}

// Messages of the download: 1 the status read, then the block reads ('J' 1 is the block at
// word 250). The link's time-out is 250 ms and it waits 1000 ms after one.
INSTANTIATE_TEST_SUITE_P(
    Lines, LateAnswers,
    ::testing::Values(LateCase{"Simulator300msOneInSeven", {}, 0.15, 2, {}, 300, true},
                      LateCase{"Simulator300msTwoBlocksInARow", {5, 6, 7}, 0, 1, {}, 300, true},
                      LateCase{"Simulator600msStatusAndBlocks", {1, 9, 20}, 0, 1, {}, 600, true},
                      LateCase{"Simulator1500msBeyondTheWait", {8, 15}, 0, 1, {}, 1500, false},
                      LateCase{"Simulator3000msOneInTwenty", {}, 0.05, 5, {}, 3000, false},
                      LateCase{"Relay300msThreeBlocks", {}, 0, 1, {{'J', 3}, {'J', 4}, {'J', 12}}, 300, true},
                      LateCase{"Relay300msStatus", {}, 0, 1, {{'I', 1}}, 300, true},
                      LateCase{"Relay700msLastBlock", {}, 0, 1, {{'J', 39}}, 700, true},
                      LateCase{"Relay1500msBeyondTheWait", {}, 0, 1, {{'J', 5}, {'J', 20}}, 1500, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A configuration read behind a relay holding the answers to some of its reads: the record
// read is the logger's, or the read fails.
TEST(LateConfigurationAnswers, RecordIsTheLoggersOrFails)
{
    const auto c = FullMemory();
    CamposConfiguracao referencia;
    {
        LateLine direta(c, {}, 0);
        ASSERT_TRUE(direta.aberta);
        ASSERT_TRUE(direta.dl.LeConfiguracao(0));
        referencia = direta.dl;
    }
    struct Caso {
        std::set<std::pair<char, uint32_t>> holds;
        int delayMs;
        bool mustSucceed;
    };
    for (const Caso &k : {Caso{{{'P', 2}}, 300, true}, Caso{{{'P', 1}, {'P', 3}, {'R', 1}}, 400, true},
                          Caso{{{'P', 2}, {'P', 4}}, 1500, false}}) {
        LateLine l(c, k.holds, k.delayMs);
        ASSERT_TRUE(l.aberta);
        const bool ok = l.dl.LeConfiguracao(0);
        EXPECT_GT(l.rele->retidasFeitas(), 0u);
        if (k.mustSucceed)
            EXPECT_TRUE(ok) << k.delayMs;
        if (ok)
            EXPECT_EQ(static_cast<const CamposConfiguracao &>(l.dl), referencia) << k.delayMs;
    }
    // The simulator answering reads late, later ones overtaking them: past the link's wait
    // too, where only the lengths and a second read tell the answers apart.
    for (const uint32_t delayMs : {400u, 1300u, 3000u}) {
        LateLine l(c, {}, 0);
        ASSERT_TRUE(l.aberta);
        sim::Falhas f;
        f.atraso.mensagens = {1, 2, 4};
        f.atrasoMs = delayMs;
        l.sim.definirFalhas(f);
        const bool ok = l.dl.LeConfiguracao(0);
        if (delayMs < 1000)
            EXPECT_TRUE(ok) << delayMs;
        if (ok)
            EXPECT_EQ(static_cast<const CamposConfiguracao &>(l.dl), referencia) << delayMs;
    }
}
