// The logger session: the busy flag keeps a second command out, and the port state follows
// opening, closing, letting go and taking back a real port with the simulated logger on it.

#include "tests/support/BancadaSimulador.h"
#include "app/sessao/SessaoRegistrador.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

void GaranteAplicacao()
{
    static int argc = 1;
    static char nome[] = "teste_sessao";
    static char *argv[] = {nome, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

class LoggerSession : public testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        sessao.Datalogger().CaminhoBiblioteca = teste::CaminhoTelvane();
    }
    SessaoRegistrador sessao;
};

TEST_F(LoggerSession, ASecondCommandIsRefusedWhileOneRuns)
{
    QSignalSpy mudancas(&sessao, &SessaoRegistrador::ComandoMudou);
    ASSERT_TRUE(sessao.IniciaComando(ComandoRegistrador::Descarga));
    for (ComandoRegistrador outro :
         {ComandoRegistrador::Descarga, ComandoRegistrador::Parada, ComandoRegistrador::Configuracao,
          ComandoRegistrador::Monitor, ComandoRegistrador::Calibracao, ComandoRegistrador::ColetaTodos}) {
        EXPECT_FALSE(sessao.IniciaComando(outro));
        ReservaRegistrador reserva(sessao, outro);
        EXPECT_FALSE(reserva);
    }
    // A refused reservation leaves the command that holds the session alone.
    EXPECT_EQ(sessao.Comando(), ComandoRegistrador::Descarga);
    EXPECT_EQ(mudancas.count(), 1);
    sessao.TerminaComando();
    EXPECT_FALSE(sessao.ComandoEmCurso());
    EXPECT_EQ(mudancas.count(), 2);

    {
        ReservaRegistrador reserva(sessao, ComandoRegistrador::Monitor);
        ASSERT_TRUE(reserva);
        EXPECT_EQ(sessao.Comando(), ComandoRegistrador::Monitor);
    }
    EXPECT_FALSE(sessao.ComandoEmCurso());
    EXPECT_FALSE(sessao.IniciaComando(ComandoRegistrador::Nenhum));
}

TEST_F(LoggerSession, PortNamesKeepTheirCaptions)
{
    sessao.DefinePortas({"/dev/ttyS0", "/dev/ttyUSB0"}, {"COM1", ""});
    EXPECT_EQ(sessao.LegendaPorta("/dev/ttyS0"), "COM1");
    EXPECT_EQ(sessao.LegendaPorta("/dev/ttyUSB0"), "/dev/ttyUSB0"); // no caption: the path
    EXPECT_EQ(sessao.AcrescentaPorta("/dev/ttyUSB0"), 1);           // already listed
    EXPECT_EQ(sessao.AcrescentaPorta("/tmp/p", "simulador"), 2);
    EXPECT_EQ(sessao.NomesPortas(), QStringList({"/dev/ttyS0", "/dev/ttyUSB0", "/tmp/p"}));
    EXPECT_EQ(sessao.LegendaPorta("/tmp/p"), "simulador");
}

TEST_F(LoggerSession, ARelistingKeepsTheHeldPortInPlaceWhileItsDeviceIsThere)
{
    mirelo::sim::Simulador sim(teste::ConfiguracaoModelo(6));
    ASSERT_TRUE(teste::IniciaSimulador(sim));
    const QString porta = QString::fromStdString(sim.caminhoDispositivo());
    sessao.DefinePortas({"/dev/ttyS0", porta, "/dev/ttyUSB3"}, {"COM1", "sim", "USB"});
    ASSERT_TRUE(sessao.AbrePorta(porta));
    // The port held by this program is not free, so a listing leaves it out: it stays, in its place.
    sessao.AtualizaPortas({"/dev/ttyS0", "/dev/ttyUSB3", "/dev/ttyUSB4"}, {"COM1", "USB", "USB 2"});
    EXPECT_EQ(sessao.NomesPortas(), QStringList({"/dev/ttyS0", porta, "/dev/ttyUSB3", "/dev/ttyUSB4"}));
    EXPECT_EQ(sessao.LegendaPorta(porta), "sim");
    EXPECT_EQ(sessao.LegendaPorta("/dev/ttyUSB4"), "USB 2");
    // Its device gone, it leaves the list (the port itself is the main window's to close).
    sessao.AtualizaPortas({"/dev/ttyS0"}, {"COM1"}, [](const QString &) { return false; });
    EXPECT_EQ(sessao.NomesPortas(), QStringList({"/dev/ttyS0"}));
    // A port let go for a while is kept the same way.
    sessao.DefinePortas({"/dev/ttyS0", porta}, {"COM1", "sim"});
    sessao.CedePorta();
    sessao.AtualizaPortas({}, {});
    EXPECT_EQ(sessao.NomesPortas(), QStringList({porta}));
    EXPECT_TRUE(sessao.RetomaPorta());
    sessao.FechaPorta();
}

TEST_F(LoggerSession, PortStateFollowsTheLink)
{
    mirelo::sim::Simulador sim(teste::ConfiguracaoModelo(6));
    ASSERT_TRUE(teste::IniciaSimulador(sim));
    const QString porta = QString::fromStdString(sim.caminhoDispositivo());
    QSignalSpy mudancas(&sessao, &SessaoRegistrador::PortaMudou);

    ASSERT_TRUE(sessao.AbrePorta(porta)) << sessao.Datalogger().MensagemErro.toStdString();
    EXPECT_TRUE(sessao.PortaEstaAberta());
    EXPECT_EQ(sessao.PortaAberta(), porta);
    ASSERT_EQ(mudancas.count(), 1);
    EXPECT_EQ(mudancas.at(0).at(0).toBool(), true);
    EXPECT_TRUE(sessao.Datalogger().LeIdentificacao(0));

    // No port is changed under a running command.
    ASSERT_TRUE(sessao.IniciaComando(ComandoRegistrador::Descarga));
    EXPECT_FALSE(sessao.AbrePorta(QStringLiteral("/dev/nao-existe-mirelo")));
    EXPECT_EQ(sessao.PortaAberta(), porta);
    EXPECT_TRUE(sessao.PortaEstaAberta());
    sessao.TerminaComando();

    // Let go for another process and taken back: the same port, talking again.
    sessao.CedePorta();
    EXPECT_FALSE(sessao.PortaEstaAberta());
    EXPECT_TRUE(sessao.RetomaPorta());
    EXPECT_TRUE(sessao.PortaEstaAberta());
    EXPECT_EQ(sessao.PortaAberta(), porta);
    EXPECT_TRUE(sessao.Datalogger().LeIdentificacao(0));

    sessao.FechaPorta();
    EXPECT_FALSE(sessao.PortaEstaAberta());
    EXPECT_EQ(sessao.EstadoPorta(), -1);
    EXPECT_EQ(mudancas.last().at(0).toBool(), false);

    // A port that will not open leaves the session with none.
    EXPECT_FALSE(sessao.AbrePorta(QStringLiteral("/dev/nao-existe-mirelo")));
    EXPECT_FALSE(sessao.PortaEstaAberta());
    EXPECT_TRUE(sessao.PortaAberta().isEmpty());
}

TEST_F(LoggerSession, APortThatIsGoneWhenTakenBackLeavesNoPort)
{
    auto sim = std::make_unique<mirelo::sim::Simulador>(teste::ConfiguracaoModelo(6));
    ASSERT_TRUE(teste::IniciaSimulador(*sim));
    ASSERT_TRUE(sessao.AbrePorta(QString::fromStdString(sim->caminhoDispositivo())));
    sessao.CedePorta();
    sim.reset(); // the pty goes with the simulator
    EXPECT_FALSE(sessao.RetomaPorta());
    EXPECT_FALSE(sessao.PortaEstaAberta());
    EXPECT_TRUE(sessao.PortaAberta().isEmpty());
    EXPECT_TRUE(sessao.RetomaPorta()); // nothing left to take back
}

} // namespace
