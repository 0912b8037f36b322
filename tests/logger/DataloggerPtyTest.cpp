// TDatalogger against the simulated logger, through a pty and the real link library.
#include "tests/support/BancadaSimulador.h"
#include "app/logger/CodificacaoConfiguracao.h"
#include "app/logger/MemoriaDados.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

std::string Preenchido(std::string s, size_t n)
{
    s.resize(n, '\0');
    return s;
}

// --- Configuration record, every model -----------------------------------------------

class ConfigurationPerModel : public ::testing::TestWithParam<int> {};

TEST_P(ConfigurationPerModel, ReadChangedWrittenAndReadBackEqual)
{
    // The record is read, changed, written, and then read again by a second object on a new
    // connection, so the comparison cannot be met by values the first object still holds.
    const auto modelo = uint8_t(GetParam());
    Bancada b(ConfiguracaoModelo(modelo));
    ASSERT_TRUE(b.aberta);
    auto &dl = b.dl;
    ASSERT_TRUE(dl.LeIdentificacao(0));
    EXPECT_EQ(dl.Modelo, modelo);
    ASSERT_TRUE(dl.LeConfiguracao(0));
    EXPECT_EQ(dl.TamanhoMemoria, sim::Simulador::tamanhoMemoriaPadrao(modelo));

    // Texts come back at full width with their NULs, so they are padded before writing; otherwise
    // the records would differ.
    dl.Titulo = Preenchido("Camara fria 3", 16);
    dl.Intervalo = 300;
    dl.ModoInicio = 8;
    dl.InicioAquisicoes = 720000000;
    dl.ModoFim = 4;
    dl.FimAquisicoes = 5000;
    dl.LimiteSuperior1 = 1234;
    dl.AlarmeSuperior1 = true;
    dl.ModoAquisicaoCanal1 = 1;
    dl.FormulaCanal1 = 3;
    if (modelo == ModeloDorvane || modelo == ModeloZaror) {
        dl.FatorPulso = 2; // as the dialog sets it: a factor that is defined
        // The factor and this flag go together: 2 is stored as 3 and reads back as a defined
        // factor. With the flag left set, the two records could not match.
        dl.FatorPulsoIndefinido = false;
    }
    // Models without a second channel do not store these fields, so values set there would be lost
    // and the comparison would fail. The tag of channel 1 belongs here too, since its words are
    // written only by the two-channel models.
    if (ModeloTemCanal2(modelo)) {
        dl.TagCanal1 = Preenchido("Entrada", 8);
        dl.TagCanal2 = Preenchido("Saida", 8);
        dl.LimiteInferior2 = 77;
        dl.LimiarInferior2 = true;
    }
    // Copies just the configuration part of the object, as the values to be found again.
    const CamposConfiguracao escrito = dl;
    ASSERT_TRUE(dl.SolicitaParada(0));
    ASSERT_TRUE(dl.GravaConfiguracao(0));

    TDatalogger outro;
    outro.CaminhoBiblioteca = CaminhoTelvane();
    // The first object gives the port up before the second one opens it.
    dl.FechaComunicacao(false);
    ASSERT_TRUE(outro.AbreComunicacao(QString::fromStdString(b.sim.caminhoDispositivo())));
    ASSERT_TRUE(outro.LeConfiguracao(0));
    EXPECT_EQ(static_cast<const CamposConfiguracao &>(outro), escrito);

    // The logger holds exactly what the encoding says.
    BlocoConfiguracao esperado;
    const auto palavras = b.sim.palavrasConfiguracao();
    std::copy_n(palavras.begin(), 64, esperado.begin());
    auto lido = esperado;
    // The encoding is laid over the words the logger now holds. If that changes nothing, each
    // encoded word had already arrived there.
    AplicaEscritas(CodificaConfiguracao(escrito), esperado);
    EXPECT_EQ(lido, esperado);
}

// The generator makes names such as Model16, which can be used in a test filter; parameterized
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Models, ConfigurationPerModel, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 16),
                         [](const auto &info) { return "Model" + std::to_string(info.param); });

// --- Commands and small operations ------------------------------------------------------

TEST(Commands, LayoutsAndNrWordsLimits)
{
    Bancada b(ConfiguracaoModelo(6));
    ASSERT_TRUE(b.aberta);
    auto &dl = b.dl;
    // A send result of 0 means the message was accepted, and 3 from the wait means the answer came
    // in. Both are needed before the recorded message is examined.
    auto troca = [&](uint8_t envio) { return envio == 0 && dl.AguardaTransacao() == 3; };
    // Strips the four address bytes in front and the two check bytes at the end, leaving the
    // command letter and its arguments.
    auto semVerificacao = [&] {
        auto m = b.UltimaMensagem();
        m.resize(m.size() >= 2 ? m.size() - 2 : 0);
        return std::vector<uint8_t>(m.begin() + 4, m.end());
    };
    const uint32_t end = b.sim.endereco();

    // Twenty words are asked for, but the message carries the limit of 16. The answer then has 16
    // words of two bytes plus 7 bytes around them.
    ASSERT_TRUE(troca(dl.bReadRAM(0, 160, 20)));
    EXPECT_EQ(semVerificacao(), (std::vector<uint8_t>{'R', 0, 160, 16}));
    EXPECT_EQ(dl.TamanhoResposta(), 7 + 32);
    // The discovered address went into the message.
    const auto m = b.UltimaMensagem();
    // The address is sent with its most significant byte first.
    EXPECT_EQ(uint32_t(m[0] << 24 | m[1] << 16 | m[2] << 8 | m[3]), end);

    // For external memory the limit is 250 words, and a count of 0 also becomes 250.
    ASSERT_TRUE(troca(dl.bReadExtE2PROM(0, 0x0102, 0)));
    EXPECT_EQ(semVerificacao(), (std::vector<uint8_t>{'J', 1, 2, 250}));
    ASSERT_TRUE(troca(dl.bReadExtE2PROM(0, 0, 255)));
    EXPECT_EQ(semVerificacao(), (std::vector<uint8_t>{'J', 0, 0, 250}));

    // Internal memory has the lower limit of 16 words, so 40 is cut.
    ASSERT_TRUE(troca(dl.bReadIntE2PROM(0, 3, 40)));
    EXPECT_EQ(semVerificacao(), (std::vector<uint8_t>{'P', 0, 3, 16}));

    const uint16_t val[3] = {0x1234, 0xABCD, 0x00FF};
    ASSERT_TRUE(troca(dl.bWriteIntE2PROM(0, 60, 3, val)));
    EXPECT_EQ(semVerificacao(), (std::vector<uint8_t>{'Q', 0, 60, 3, 0x12, 0x34, 0xAB, 0xCD, 0x00, 0xFF}));
    // Writing starts at word 60, so word 61 must hold the second value.
    EXPECT_EQ(b.sim.palavrasConfiguracao()[61], 0xABCD);

    ASSERT_TRUE(troca(dl.bWriteBitRAM(0, 172, 32, true)));
    EXPECT_EQ(semVerificacao(), (std::vector<uint8_t>{'B', 172, 32, 1, 0, 1}));

    ASSERT_TRUE(troca(dl.bReadE2PROMStatus(0, 0x0203)));
    EXPECT_EQ(semVerificacao(), (std::vector<uint8_t>{'I', 2, 3, 0}));

    ASSERT_TRUE(troca(dl.bPolling(0)));
    EXPECT_EQ(semVerificacao(), (std::vector<uint8_t>{'E', 0, 0, 0}));
}

class OperationsPerFamily : public ::testing::TestWithParam<int> {};

TEST_P(OperationsPerFamily, ClockStopActivationAndCounts)
{
    const auto modelo = uint8_t(GetParam());
    auto cfg = ConfiguracaoModelo(modelo);
    cfg.cenario.corridas = {{700000000, 50}};
    // A size that differs from the model's usual one shows that TamanhoMemoria comes from the
    // logger's answer.
    cfg.cenario.tamanhoMemoria = 4000;
    Bancada b(cfg);
    ASSERT_TRUE(b.aberta);
    auto &dl = b.dl;
    ASSERT_TRUE(dl.LeConfiguracao(0));
    EXPECT_EQ(dl.TamanhoMemoria, 4000u);

    ASSERT_TRUE(dl.AcertaRelogio(0, 0x12345678));
    const uint32_t r = b.sim.relogio();
    EXPECT_GE(r, 0x12345678u);
    // The simulated clock goes on running, so up to three seconds may pass between the command and
    // the check.
    EXPECT_LE(r, 0x12345678u + 3);
    ASSERT_TRUE(dl.LeRelogio(0));
    EXPECT_GE(dl.RelogioRegistrador, 0x12345678u);
    EXPECT_LE(dl.RelogioRegistrador, 0x12345678u + 3);

    ASSERT_TRUE(dl.LeNumeroAquisicoes(0));
    EXPECT_EQ(dl.PosicoesEscritas, b.sim.posicoesEscritas());
    // The first two positions are the time mark and do not count as samples.
    EXPECT_EQ(dl.PosicoesGravadas, b.sim.posicoesEscritas() - 2);

    ASSERT_TRUE(dl.EncerraAquisicoes(0));
    EXPECT_FALSE(b.sim.registrando());
    ASSERT_TRUE(dl.AtivaConfiguracao(0));
    ASSERT_TRUE(dl.GravaFormulas(0));
}

INSTANTIATE_TEST_SUITE_P(Families, OperationsPerFamily, ::testing::Values(6, 16),
                         [](const auto &info) { return "Model" + std::to_string(info.param); });

TEST(Commands, LoggerDateAndTime)
{
    // 36526 is the day number of 2000-01-01 in a calendar that counts from 1899-12-30; the logger
    // counts seconds from that same moment.
    EXPECT_DOUBLE_EQ(TDatalogger::SegundosParaDataHora(0), 36526.0);
    // Half a day is 43200 seconds.
    EXPECT_EQ(TDatalogger::DataHoraParaSegundos(36526.5), 43200u);
    EXPECT_EQ(TDatalogger::DataHoraParaSegundos(36526.0 + 1.5 / 86400), 2u); // half away from zero
    // A date before 2000 gives 0 and does not wrap to a huge unsigned value.
    EXPECT_EQ(TDatalogger::DataHoraParaSegundos(30000.0), 0u);
    // A day fraction in a double is not exact, so the way back has to round to recover the same
    // second.
    EXPECT_EQ(TDatalogger::DataHoraParaSegundos(TDatalogger::SegundosParaDataHora(700000123)), 700000123u);
}

// --- Memory download --------------------------------------------------------------------

std::vector<uint16_t> Inicio(const std::vector<uint16_t> &v, size_t n)
{
    return {v.begin(), v.begin() + n};
}

TEST(Download, HundredPositionsInOneExchange)
{
    auto cfg = ConfiguracaoModelo(0);
    // 98 samples and the two words of the time mark make exactly 100 positions.
    cfg.cenario.corridas = {{700000000, 98}};
    Bancada b(cfg);
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    // Drops the frames of the configuration read, so the counts below cover the download alone.
    b.sim.limparQuadros();
    ASSERT_EQ(b.sim.posicoesEscritas(), 100);
    ASSERT_TRUE(b.dl.ColetaMemoria(0));
    EXPECT_EQ(b.dl.PosicoesGravadas, 98);
    // 100 positions take 200 bytes; the other 11 surround them in the status answer.
    EXPECT_EQ(b.dl.TamanhoResposta(), 211);
    EXPECT_EQ(b.Mensagens('I').size(), 1u);
    // The status answer already brought the data, so no separate memory read follows.
    EXPECT_TRUE(b.Mensagens('J').empty());
    EXPECT_EQ(Inicio(b.dl.Amostras, 100), Inicio(b.sim.memoriaDados(), 100));
    EXPECT_EQ(b.dl.BlocosLidos, 1);
}

TEST(Download, SixHundredPositionsInThreeExchanges)
{
    auto cfg = ConfiguracaoModelo(0);
    cfg.cenario.corridas = {{700000000, 598}};
    Bancada b(cfg);
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    b.sim.limparQuadros();
    ASSERT_TRUE(b.dl.ColetaMemoria(0));
    EXPECT_EQ(b.dl.PosicoesGravadas, 598);
    const auto leituras = b.Mensagens('J');
    // The status answer carries the first 250 positions; 600 therefore need only two reads more,
    // for 250 and 100.
    ASSERT_EQ(leituras.size(), 2u);
    // Skips the four address bytes and the command letter, leaving the start position, high byte
    // first, and the word count.
    EXPECT_EQ(std::vector<uint8_t>(leituras[0].begin() + 5, leituras[0].begin() + 8),
              (std::vector<uint8_t>{0, 250, 250}));
    // 0x01F4 is 500, where the previous read ended.
    EXPECT_EQ(std::vector<uint8_t>(leituras[1].begin() + 5, leituras[1].begin() + 8),
              (std::vector<uint8_t>{1, 0xF4, 100}));
    EXPECT_EQ(Inicio(b.dl.Amostras, 600), Inicio(b.sim.memoriaDados(), 600));
    EXPECT_EQ(b.dl.BlocosTotal, 3);
    EXPECT_EQ(b.dl.BlocosLidos, 3);
}

TEST(Download, FullMemoryOfSixtyFiveThousandPositions)
{
    auto cfg = ConfiguracaoModelo(4);
    cfg.cenario.corridas = {{700000000, 10}};
    cfg.cenario.estado = sim::EstadoMemoria::Cheia;
    Bancada b(cfg);
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    ASSERT_EQ(b.dl.TamanhoMemoria, 65536u);
    ASSERT_TRUE(b.dl.ColetaMemoria(0));
    EXPECT_TRUE(b.dl.MemoriaCheia);
    // 65536 positions in blocks of 250 take 262 full ones and a last one of 36.
    EXPECT_EQ(b.dl.BlocosLidos, 263);
    const auto memoria = b.sim.memoriaDados();
    EXPECT_EQ(b.dl.Amostras, memoria);
    // The count keeps every position read: it must not wrap at 16 bits.
    size_t fim = 2;
    // The data ends at the first 0xFFFF that directly follows a sample; one after anything else is
    // passed over. The search starts at 2, behind the time mark.
    while (fim < memoria.size() && !(memoria[fim] == 0xFFFF && EhAmostra(memoria[fim - 1])))
        ++fim;
    EXPECT_EQ(b.dl.PosicoesGravadas, fim - 2);
    EXPECT_GT(b.dl.PosicoesGravadas, 65000);
}

struct CasoCircular {
    const char *nome;
    uint8_t modelo;
    int canais;
};

void PrintTo(const CasoCircular &c, std::ostream *os)
{
    *os << c.nome;
}

class CircularDownload : public ::testing::TestWithParam<CasoCircular> {};

TEST_P(CircularDownload, ComesBackInTimeOrder)
{
    const auto &k = GetParam();
    auto cfg = ConfiguracaoModelo(k.modelo);
    cfg.cenario.tamanhoMemoria = 1500;
    cfg.cenario.canais = k.canais;
    cfg.cenario.corridas = {{700000000, 100}};
    cfg.cenario.estado = sim::EstadoMemoria::CircularCompleta;
    // Puts the end mark at position 400: newer data lies before it and the oldest data after it.
    cfg.cenario.fimNovos = 400;
    Bancada b(cfg);
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    // Makes sure the decoded sensors agree with the channel count of the case, on which the layout
    // of the memory depends.
    ASSERT_EQ(b.dl.SensorCanal2 != 0, k.canais == 2);
    ASSERT_TRUE(b.dl.ColetaMemoria(0));
    EXPECT_TRUE(b.dl.MemoriaCircularCompleta);

    // Reference order: the time mark, the oldest data after the end mark (unwritten words
    // left out, up to the data end), then the newest data before the end mark.
    const auto m = b.sim.memoriaDados();
    ASSERT_EQ(m[400], 0xFFFF);
    std::vector<uint16_t> esperado = {m[0], m[1]};
    // The end mark takes one word per channel, so the oldest data starts at 401 with one channel
    // and at 402 with two.
    for (size_t k2 = 400 + size_t(k.canais); k2 < m.size(); ++k2) {
        if (m[k2] == 0xFFFE)
            break;
        if (m[k2] != 0xFFFF)
            esperado.push_back(m[k2]);
    }
    // The time mark is already in the list and is not part of the older data.
    const size_t antigas = esperado.size() - 2;
    // The newest data adds 398 words, positions 2 to 399.
    for (size_t k2 = 2; k2 < 400; ++k2)
        esperado.push_back(m[k2]);
    EXPECT_EQ(Inicio(b.dl.Amostras, esperado.size()), esperado);
    EXPECT_EQ(b.dl.PosicoesAposFim, antigas);
    EXPECT_EQ(b.dl.PosicoesGravadas, esperado.size() - 2);
}

INSTANTIATE_TEST_SUITE_P(Table, CircularDownload,
                         ::testing::Values(CasoCircular{"OneChannel", 0, 1},
                                           CasoCircular{"TwoChannels", 6, 2}),
                         [](const auto &info) { return std::string(info.param.nome); });

// --- Faults -----------------------------------------------------------------------------

TEST(Faults, LoggerThatStopsAnsweringMidDownload)
{
    auto cfg = ConfiguracaoModelo(0);
    // 2002 positions need nine blocks, so the silence after the third falls well inside the
    // download.
    cfg.cenario.corridas = {{700000000, 2000}};
    Bancada b(cfg);
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    sim::Falhas f;
    f.silenciarApos = 3; // status answer and two reads, then silence
    b.sim.definirFalhas(f);
    EXPECT_FALSE(b.dl.ColetaMemoria(0));
    // The progress count keeps what arrived before the failure.
    EXPECT_EQ(b.dl.BlocosLidos, 3);

    b.sim.definirFalhas({});
    // Reconnecting lets the next download begin on a fresh link; it must then deliver the full
    // 2000 samples.
    b.dl.ForcaReconexao();
    ASSERT_TRUE(b.dl.ColetaMemoria(0));
    EXPECT_EQ(b.dl.PosicoesGravadas, 2000);
}

TEST(Faults, AnswerOfTheWrongLength)
{
    auto cfg = ConfiguracaoModelo(0);
    cfg.cenario.corridas = {{700000000, 1000}};
    Bancada b(cfg);
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    // 1002 positions take five exchanges, so there is a third answer to damage. The numbering has
    // to start again with each new set of faults.
    for (uint32_t mensagem : {1u, 3u}) { // the status answer, then a later read
        sim::Falhas f;
        f.tamanhoErrado.mensagens = {mensagem};
        b.sim.definirFalhas(f);
        EXPECT_FALSE(b.dl.ColetaMemoria(0)) << mensagem;
    }
    b.sim.definirFalhas({});
    EXPECT_TRUE(b.dl.ColetaMemoria(0));
    // A short configuration answer fails too and never decodes stale bytes.
    sim::Falhas f;
    f.tamanhoErrado.mensagens = {1};
    b.sim.definirFalhas(f);
    EXPECT_FALSE(b.dl.LeIdentificacao(0));
    // Only the first answer was damaged, so the same operation works when repeated, with no
    // reconnection.
    EXPECT_TRUE(b.dl.LeIdentificacao(0));
}

TEST(Faults, MemoryThatStartsErased)
{
    auto cfg = ConfiguracaoModelo(0);
    // No run was recorded, so where the time mark should be there is only erased memory. The
    // download must fail and not pass that off as samples, and the clock read after it shows that
    // the link still works.
    cfg.cenario.posicoesEscritasForcadas = 10; // a fresh memory that claims data
    Bancada b(cfg);
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    EXPECT_FALSE(b.dl.ColetaMemoria(0));
    EXPECT_TRUE(b.dl.LeRelogio(0));
}

TEST(Faults, OnePositionCountDoesNotWrap)
{
    for (int modelo : {0, 16}) {
        auto cfg = ConfiguracaoModelo(uint8_t(modelo));
        cfg.cenario.corridas = {{700000000, 10}};
        // One position is fewer than the two of the time mark. An unsigned 1 - 2 would wrap to a
        // huge count, so the result must be 0.
        cfg.cenario.posicoesEscritasForcadas = 1;
        Bancada b(cfg);
        ASSERT_TRUE(b.aberta);
        ASSERT_TRUE(b.dl.LeConfiguracao(0));
        ASSERT_TRUE(b.dl.LeNumeroAquisicoes(0));
        EXPECT_EQ(b.dl.PosicoesEscritas, 1);
        EXPECT_EQ(b.dl.PosicoesGravadas, 0) << modelo;
    }
}

TEST(Faults, RefusedSendFailsAtOnce)
{
    Bancada b(ConfiguracaoModelo(16));
    ASSERT_TRUE(b.aberta);
    auto &dl = b.dl;
    ASSERT_TRUE(dl.LeIdentificacao(0));
    // An exchange in progress (a timer's, say): the next operation's send is refused and
    // must not take that exchange's answer for its own.
    ASSERT_EQ(dl.bReadIntE2PROM(0, 0, 2), 0);
    // Each of these must return false without waiting, and none may disturb the exchange already
    // under way.
    EXPECT_FALSE(dl.LeRelogio(0));
    EXPECT_FALSE(dl.AcertaRelogio(0, 5));
    EXPECT_FALSE(dl.AtivaConfiguracao(0));
    // The first exchange is still intact and completes as usual; after it the line is free for the
    // clock read.
    EXPECT_EQ(dl.AguardaTransacao(), 3);
    EXPECT_TRUE(dl.LeRelogio(0));
}

// An event loop for the tests whose operations run window events while they wait.
struct ComEventos {
    // argc and argv must outlive app, which keeps references to them, so they are declared first.
    int argc = 1;
    char nome[6] = "teste";
    char *argv[2] = {nome, nullptr};
    QCoreApplication app{argc, argv};
};

TEST(Faults, OperationRunDuringAWaitDoesNotHandItsAnswerToTheWait)
{
    // Declared before the bench, so the application is destroyed after the objects that use its
    // event loop.
    ComEventos eventos;
    Bancada b(ConfiguracaoModelo(0));
    ASSERT_TRUE(b.aberta);
    auto &dl = b.dl;
    ASSERT_TRUE(dl.LeIdentificacao(0));
    ASSERT_EQ(dl.Modelo, 0);

    // Another window's timer runs during the identification's wait, right after the
    // identification's answer came in, and reads the clock: the library accepts that
    // message and the clock's answer replaces the identification's.
    void *biblioteca = dlopen(CaminhoTelvane().c_str(), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD returns a handle only if the library is already loaded, so these calls reach the
    // same copy, with the same state, that dl uses.
    ASSERT_NE(biblioteca, nullptr);
    using Recebe = uint8_t (*)(uint8_t *, uint16_t *);
    const auto recebe = reinterpret_cast<Recebe>(dlsym(biblioteca, "bReceiveMessage"));
    ASSERT_NE(recebe, nullptr);
    bool executado = false, relogioLido = false;
    // Queued, so it does not run here but when the identification below handles events while it
    // waits. It captures locals by reference and therefore has to run before the test ends.
    QMetaObject::invokeMethod(
        &dl,
        [&] {
            std::vector<uint8_t> resposta(TDatalogger::TamanhoBuffer);
            uint16_t n = 0;
            QElapsedTimer espera;
            espera.start();
            // A result of 1 means the exchange is still in progress. Polling here makes sure the
            // identification's answer is in before the clock read replaces it; ten seconds bound
            // the loop.
            while (recebe(resposta.data(), &n) == 1 && espera.elapsed() < 10000)
                QThread::msleep(1);
            executado = true;
            relogioLido = dl.LeRelogio(0);
        },
        Qt::QueuedConnection);
    // The clock's high word taken for word 1 would change the model.
    EXPECT_FALSE(dl.LeIdentificacao(0));
    // Shows that the nested read really ran and succeeded, so the false above was not caused by a
    // plain timeout.
    EXPECT_TRUE(executado);
    EXPECT_TRUE(relogioLido);
    EXPECT_EQ(dl.Modelo, 0);
    // Gives back only the reference taken by dlopen above; dl still holds its own.
    dlclose(biblioteca);

    EXPECT_TRUE(dl.LeIdentificacao(0));
    EXPECT_EQ(dl.Modelo, 0);
}

TEST(Faults, Model16WithoutAnswerReturnsFalse)
{
    Bancada b(ConfiguracaoModelo(16));
    ASSERT_TRUE(b.aberta);
    auto &dl = b.dl;
    // Identifies the model while the logger still answers, so the calls below run with model 16
    // known.
    ASSERT_TRUE(dl.LeIdentificacao(0));
    sim::Falhas f;
    f.silenciarApos = 0;
    b.sim.definirFalhas(f);
    EXPECT_FALSE(dl.LeRelogio(0));
    EXPECT_FALSE(dl.AcertaRelogio(0, 5));
    EXPECT_FALSE(dl.AtivaConfiguracao(0));
    EXPECT_FALSE(dl.LeNumeroAquisicoes(0));
    b.sim.definirFalhas({});
    // The link is renewed after the silence, before the next command is expected to work.
    dl.ForcaReconexao();
    EXPECT_TRUE(dl.LeRelogio(0));
}

TEST(Faults, VanishingPortDoesNotHoldTheWait)
{
    auto cfg = ConfiguracaoModelo(0);
    cfg.cenario.corridas = {{700000000, 3000}};
    Bancada b(cfg);
    ASSERT_TRUE(b.aberta);
    b.dl.LimiteTransacaoMs = 5000;
    ASSERT_TRUE(b.dl.LeConfiguracao(0));
    sim::Falhas f;
    // 3002 positions need 13 blocks, so the port vanishes after two answers, long before the end.
    f.desaparecerApos = 2;
    b.sim.definirFalhas(f);
    EXPECT_FALSE(b.dl.ColetaMemoria(0));
    EXPECT_FALSE(b.dl.LeRelogio(0));
}

TEST(Faults, LibraryMissingOrIncompleteThenLoaded)
{
    TDatalogger dl;
    dl.CaminhoBiblioteca = std::string(MIRELO_BIN_DIR) + "/libNaoExiste.so";
    // Loading the library fails first, so the device name plays no part in the expected message.
    EXPECT_FALSE(dl.AbreComunicacao("/dev/null"));
    EXPECT_EQ(dl.MensagemErro, QStringLiteral("Não foi possível carregar a DLL."));
    // Without a loaded library an operation returns false and does not call a missing function.
    EXPECT_FALSE(dl.LeRelogio(0));

    dl.CaminhoBiblioteca = std::string(MIRELO_BIN_DIR) + "/libTelvaneSemSendMessage.so";
    EXPECT_FALSE(dl.AbreComunicacao("/dev/null"));
    // The message names the function that could not be found.
    EXPECT_EQ(dl.MensagemErro, QStringLiteral("Não foi possível encontrar a função bSendMessage()"));
    // A library that lacks one function counts as not loaded, which lets the next attempt start
    // from the beginning.
    EXPECT_FALSE(dl.BibliotecaCarregada());

    // The next attempt loads again.
    sim::Simulador s(ConfiguracaoModelo(3));
    ASSERT_TRUE(IniciaSimulador(s));
    dl.CaminhoBiblioteca = CaminhoTelvane();
    ASSERT_TRUE(dl.AbreComunicacao(QString::fromStdString(s.caminhoDispositivo())));
    // Opening successfully clears the message left by the failed attempts.
    EXPECT_TRUE(dl.MensagemErro.isEmpty());
    EXPECT_TRUE(dl.LeIdentificacao(0));
    EXPECT_EQ(dl.Modelo, 3);
}

// --- Frame notifications ---------------------------------------------------------------

TEST(Notifications, ArriveOnTheMainThreadWithTheFrame)
{
    ComEventos eventos;
    Bancada b(ConfiguracaoModelo(0));
    ASSERT_TRUE(b.aberta);
    std::vector<std::pair<unsigned, QByteArray>> recebidos;
    bool foraDaThread = false;
    // Connected without a context object, the lambda runs in whichever thread emits the signal, so
    // the thread check inside it would notice a signal sent from another thread.
    QObject::connect(&b.dl, &TDatalogger::QuadroRegistrado,
                     [&](unsigned mensagem, const QByteArray &registro) {
                         foraDaThread |= QThread::currentThread() != eventos.app.thread();
                         recebidos.emplace_back(mensagem, registro);
                     });
    ASSERT_TRUE(b.dl.LeIdentificacao(0));
    // The library hands a frame over right after its step, which may be just after the
    // exchange ended.
    auto respostaChegou = [&] {
        // A record has three bytes in front of the frame and the frame starts with four address
        // bytes, so the command letter is at index 7. The size is checked before that byte is
        // read.
        return std::any_of(recebidos.begin(), recebidos.end(), [](const auto &r) {
            return r.first == TDatalogger::MensagemQuadroRecebido && r.second.size() > 7
                   && uint8_t(r.second[3 + 4]) == 'P';
        });
    };
    QElapsedTimer espera;
    espera.start();
    // Notifications that are still queued arrive only while events are processed; five seconds
    // bound the wait.
    while (!respostaChegou() && espera.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(foraDaThread);
    ASSERT_FALSE(recebidos.empty());

    // The last frame received is the identification answer: kind 1, 4 data bytes.
    auto ultimo = std::find_if(recebidos.rbegin(), recebidos.rend(),
                               [](const auto &r) { return r.first == TDatalogger::MensagemQuadroRecebido; });
    ASSERT_NE(ultimo, recebidos.rend());
    const QByteArray &reg = ultimo->second;
    // The first two bytes hold the frame length plus one, high byte first.
    const int n = (uint8_t(reg[0]) << 8 | uint8_t(reg[1])) - 1;
    // Address and command letter take 5 bytes, the two words read take 4 and the check bytes 2: 11
    // in all.
    EXPECT_EQ(n, 5 + 4 + 2);
    // The record is seven bytes longer than the frame, three of them in front of it.
    EXPECT_EQ(reg.size(), n + 7);
    EXPECT_EQ(reg[2], 1);
    EXPECT_EQ(uint8_t(reg[3 + 4]), 'P');
    // Starts at a value other than the expected 1, so the check below shows that DescreveQuadro
    // filled it in.
    uint8_t tipo = 9;
    QString texto;
    uint32_t tempo = 0;
    ASSERT_TRUE(b.dl.DescreveQuadro(reg, tipo, texto, tempo));
    EXPECT_EQ(tipo, 1);
    // The description opens with the frame length, the same 11 as above.
    EXPECT_TRUE(texto.startsWith(QStringLiteral(" 11 "))) << texto.toStdString();
    EXPECT_TRUE(std::any_of(recebidos.begin(), recebidos.end(),
                            [](const auto &r) { return r.first == TDatalogger::MensagemQuadroEnviado; }));
}

} // namespace
