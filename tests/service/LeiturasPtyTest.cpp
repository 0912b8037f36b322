// Live counts and hand-sent commands against the simulated logger through a pty and the real
// link library.
#include "tests/support/BancadaSimulador.h"
#include "app/service/ComandosManuais.h"
#include "app/service/LeiturasInstantaneas.h"
#include "app/service/Quadros.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <ostream>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

// Built on the first call and reused afterwards. The arguments are static because QCoreApplication
// refers to them for its whole life.
QCoreApplication &Aplicacao()
{
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A logger of `modelo` whose live counts stand still at 5000 and 7000 (model 16: values 50.00
// and 70.00), with `aquisicoes` samples stored.
sim::Configuracao Constante(uint8_t modelo, uint32_t aquisicoes, int canais = 2)
{
    // With aquisicoes at 0 the runs of ConfiguracaoModelo stay as they are, for a test that sets
    // its own.
    auto c = ConfiguracaoModelo(modelo);
    c.cenario.canais = canais;
    c.cenario.onda[0] = {sim::Forma::Constante, 5000, 0, 1, 0, 1};
    c.cenario.onda[1] = {sim::Forma::Constante, 7000, 0, 1, 0, 1};
    if (aquisicoes)
        c.cenario.corridas = {{699990000, aquisicoes}};
    return c;
}

struct CasoFamilia {
    uint8_t modelo;
    int canais;
};

// The model is cast to int because a uint8_t would be written to the stream as a character.
void PrintTo(const CasoFamilia &c, std::ostream *os)
{
    *os << "model " << int(c.modelo) << ", " << c.canais << " channel(s)";
}

class LiveCountsPerFamily : public testing::TestWithParam<CasoFamilia> {};

} // namespace

TEST_P(LiveCountsPerFamily, CountsAndStoredPositionsComeFromTheModelsRam)
{
    Aplicacao();
    const CasoFamilia caso = GetParam();
    Bancada b(Constante(caso.modelo, 40, caso.canais));
    ASSERT_TRUE(b.aberta);
    // The identification has to come first: the reads that follow depend on the model, as the
    // checks on RAM start and word 14 show.
    ASSERT_TRUE(b.dl.LeIdentificacao(0));
    LeiturasInstantaneas l;
    ASSERT_TRUE(LeLeiturasInstantaneas(b.dl, 0, l));
    EXPECT_EQ(l.LeituraCanal1, 5000);
    EXPECT_EQ(l.LeituraCanal2, 7000);
    // The simulator counts the two positions of the start mark; the field holds the stored
    // positions without them.
    EXPECT_EQ(b.dl.PosicoesGravadas, b.sim.posicoesEscritas() - 2);
    EXPECT_FALSE(b.dl.MemoriaCircularCompleta);

    // The reads the model's family asks for.
    const auto ram = b.Mensagens('R');
    ASSERT_FALSE(ram.empty());
    // Below model 16 the live block is read from RAM position 168, from 16 on from position 0, in
    // both cases with a count of 10. These are bytes 6 and 7 of the message.
    const bool palavras = caso.modelo >= 16;
    EXPECT_EQ(ram.back()[6], palavras ? 0 : 168);
    EXPECT_EQ(ram.back()[7], 10);
    EXPECT_EQ(b.Mensagens('P').size(), palavras ? 1u : 2u); // identification, then word 14 below 16
}

// The names end up in the test identifiers, so they must be unique and contain only letters,
// digits and underscores; each model may therefore appear only once.
INSTANTIATE_TEST_SUITE_P(Models, LiveCountsPerFamily,
                         testing::Values(CasoFamilia{0, 1}, CasoFamilia{4, 2}, CasoFamilia{5, 2},
                                         CasoFamilia{6, 2}, CasoFamilia{16, 2}),
                         [](const auto &info) { return "Modelo" + std::to_string(info.param.modelo); });

// One model from each side of the limit at 16, since the two families read different RAM. The
// memory is cut to 200 to go with the state of a completed circle.
TEST(LiveCounts, WrappedCircularMemoryIsReported)
{
    Aplicacao();
    for (uint8_t modelo : {uint8_t(6), uint8_t(16)}) {
        auto c = Constante(modelo, 0);
        c.cenario.tamanhoMemoria = 200;
        c.cenario.estado = sim::EstadoMemoria::CircularCompleta;
        c.cenario.corridas = {{699990000, 10}};
        Bancada b(c);
        ASSERT_TRUE(b.aberta);
        ASSERT_TRUE(b.dl.LeIdentificacao(0));
        LeiturasInstantaneas l;
        ASSERT_TRUE(LeLeiturasInstantaneas(b.dl, 0, l)) << int(modelo);
        EXPECT_TRUE(b.dl.MemoriaCircularCompleta) << int(modelo);
    }
}

TEST(LiveCounts, SilentLoggerFailsAndLeavesTheFieldsAlone)
{
    Aplicacao();
    Bancada b(Constante(6, 40));
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeIdentificacao(0));
    // Recognisable values here and in l below, so that a failed read that overwrites anything,
    // even with zero, is noticed.
    b.dl.PosicoesGravadas = 1234;
    sim::Falhas f;
    // Zero means silence from the next request on. It is set only now because the identification
    // above still needed answers.
    f.silenciarApos = 0;
    b.sim.definirFalhas(f);
    b.dl.LimiteTransacaoMs = 3000;
    LeiturasInstantaneas l{1, 2};
    EXPECT_FALSE(LeLeiturasInstantaneas(b.dl, 0, l));
    EXPECT_EQ(l.LeituraCanal1, 1);
    EXPECT_EQ(b.dl.PosicoesGravadas, 1234);
}

// The mark takes two positions: 50 gives 48. Counts of 0 and 1 would go negative, or wrap if
// unsigned, so the result stops at 0.
TEST(LiveCounts, StoredCountBelowTheStartMarkGivesZero)
{
    EXPECT_EQ(DescontaMarcaMonitor(0), 0);
    EXPECT_EQ(DescontaMarcaMonitor(1), 0);
    EXPECT_EQ(DescontaMarcaMonitor(2), 0);
    EXPECT_EQ(DescontaMarcaMonitor(50), 48);
}

TEST(HandCommandOverPty, ReadOfWord14ShowsOneSentAndOneReceivedFrame)
{
    Aplicacao();
    Bancada b(Constante(6, 40));
    ASSERT_TRUE(b.aberta);
    ASSERT_TRUE(b.dl.LeIdentificacao(0));
    // Delivers the identification's waiting frames while nothing is connected yet, which keeps
    // most of them out of linhas.
    QCoreApplication::processEvents();

    QStringList linhas;
    QObject::connect(&b.dl, &TDatalogger::QuadroRegistrado, [&](unsigned, const QByteArray &registro) {
        uint8_t tipo = 0;
        QString texto;
        uint32_t tempo = 0;
        // ASSERT leaves only this lambda, not the test; it compiles here because the lambda
        // returns nothing.
        ASSERT_TRUE(b.dl.DescreveQuadro(registro, tipo, texto, tempo));
        linhas << LinhaQuadro(tipo, texto, tempo);
    });
    const auto p = AnalisaParametros(4, QStringLiteral("0,14,1"));
    ASSERT_EQ(p.erro, ParametrosComando::Erro::Nenhum);
    // Clears the simulator's record of the identification, whose own 'P' read would otherwise be
    // counted with the command's.
    b.sim.limparQuadros();
    // Zero says that the command was started; its outcome comes from the wait that follows, where
    // 3 is the code LinhaResposta turns into "respondeu ao comando".
    ASSERT_EQ(EnviaComandoManual(b.dl, 4, p.valores), 0);
    EXPECT_EQ(b.dl.AguardaTransacao(), 3);
    // Frames arrive as queued events: the identification's last ones may still be on their way,
    // so look from the command's own frame on, and wait until its answer follows it.
    auto doComando = [&] {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(" 50 00 0E 01 "))
                return linhas.mid(i);
        return QStringList();
    };
    QElapsedTimer t;
    t.start();
    while (doComando().size() < 2 && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    // One more pass after the second frame lets a surplus one arrive, so the count of two below is
    // a real upper limit too.
    QCoreApplication::processEvents();
    linhas = doComando();

    ASSERT_EQ(linhas.size(), 2) << linhas.join('\n').toStdString();
    // Sent: address (discovered), 'P', word 14, one word, check value.
    EXPECT_TRUE(linhas[0].startsWith("pMR: ")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].contains(" 50 00 0E 01 ")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].endsWith(" ms"));
    EXPECT_TRUE(linhas[1].startsWith("rMR: ")) << linhas[1].toStdString();
    ASSERT_EQ(b.Mensagens('P').size(), 1u); // the logger's frames were cleared before the command
    EXPECT_EQ(b.Mensagens('P').back()[6], 14);
}
