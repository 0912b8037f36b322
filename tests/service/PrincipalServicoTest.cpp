// The main window's service commands offscreen: calibration refused without a port or while a
// command runs, the debug button, and the frame log written beside the settings file.
#include "app/data/ui/Mensagem.h"
#include "app/service/Quadros.h"
#include "app/service/UComandos.h"
#include "app/service/UFramesRecebidos.h"
#include "app/service/UParametros.h"
#include "app/main/UProgres.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/main/ControladorServico.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorPortas.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives a TFormPrinc with no logger attached and checks what its service actions leave behind:
// intercepted messages, the session's current command, window visibility and a file on disk. Each
// test has its own temporary folder, and MIRELO_II_INI points into it before the form exists, so
// the settings a test writes and the Frames.txt it looks for share that folder. A test that needs
// settings writes them first, then constructs the form and calls FormShow; the log is looked for
// only after close().
class ServiceMainWindow : public testing::Test {
protected:
    QTemporaryDir pasta;
    // Read when the fixture is constructed, before SetUp changes the variable, so TearDown can put
    // the earlier value back.
    QByteArray iniAntes = qgetenv("MIRELO_II_INI");

    void SetUp() override
    {
        // QApplication keeps a reference to argc and to the argv data, so they are static and
        // outlive this call. The application is created once and shared by the tests that follow
        // in the process.
        static int argc = 1;
        static char nome[] = "teste_principal_servico";
        static char *argv[] = {nome, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        ASSERT_TRUE(pasta.isValid());
        qputenv("MIRELO_II_INI", pasta.filePath("MIRELO_II.INI").toLocal8Bit());
        InterceptaMensagens::Liga();
        // The message list outlives a single test, so it is emptied here as well as in TearDown.
        InterceptaMensagens::Limpa();
    }
    void TearDown() override
    {
        qputenv("MIRELO_II_INI", iniAntes);
        InterceptaMensagens::Limpa();
    }
};

} // namespace

TEST_F(ServiceMainWindow, CalibrationNeedsAnOpenPortAndNoCommandRunning)
{
    // Without the guard the dialog would open and its first read would fail with a message.
    TFormPrinc p;
    p.Acao("actCalibracao")->trigger();
    EXPECT_TRUE(InterceptaMensagens::Mostradas().empty());
    EXPECT_FALSE(p.Progresso()->isVisible());
    ASSERT_TRUE(p.Sessao().IniciaComando(ComandoRegistrador::Descarga));
    p.Acao("actCalibracao")->trigger();
    EXPECT_TRUE(InterceptaMensagens::Mostradas().empty());
    EXPECT_FALSE(p.Progresso()->isVisible());
    // A refused action must not end or replace the command that already holds the session.
    EXPECT_EQ(p.Sessao().Comando(), ComandoRegistrador::Descarga);
    p.Sessao().TerminaComando();
}

TEST_F(ServiceMainWindow, MonitorIsALoggerCommandLikeTheOthers)
{
    TFormPrinc p;
    EXPECT_FALSE(p.Acao("ItemMonitorar")->isEnabled());
    // Enables the commands without opening a device, so the action's state can be checked with no
    // port at all.
    p.Portas().HabilitaComandos();
    EXPECT_TRUE(p.Acao("ItemMonitorar")->isEnabled());
    // While another command runs the monitor does not open (nothing is read, nothing shown).
    ASSERT_TRUE(p.Sessao().IniciaComando(ComandoRegistrador::Configuracao));
    p.Servico().Monitorar();
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    EXPECT_EQ(p.Sessao().Comando(), ComandoRegistrador::Configuracao);
    p.Sessao().TerminaComando();
}

TEST_F(ServiceMainWindow, DebugButtonShowsTheThreeWindows)
{
    {
        // The inner block closes the file, which flushes it, before the form is constructed.
        QFile ini(pasta.filePath("MIRELO_II.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[COMUNICACAO]\r\nDEBUG=TRUE\r\nPORTA=/dev/mirelo-nao-existe\r\n");
    }
    TFormPrinc p;
    p.show();
    p.FormShow({"Mirelo_II"});
    ASSERT_TRUE(p.Sessao().ModoDepuracao());
    ASSERT_NE(p.Servico().FramesRecebidos(), nullptr);
    // The window already exists but stays hidden; debug mode alone does not show it, the click
    // does.
    EXPECT_FALSE(p.Servico().FramesRecebidos()->isVisible());
    p.findChild<QToolButton *>("spbDebug")->click();
    EXPECT_TRUE(p.Servico().FramesRecebidos()->isVisible());
    EXPECT_TRUE(p.Servico().Parametros()->isVisible());
    EXPECT_TRUE(p.Servico().Comandos()->isVisible());
    EXPECT_TRUE(p.Servico().FramesRecebidos()->RegistraQuadros); // debug mode keeps the frame log
    p.close();
}

TEST_F(ServiceMainWindow, FrameLogIsWrittenBesideTheSettingsOnClosing)
{
    {
        QFile ini(pasta.filePath("MIRELO_II.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // ARQUIVO is set without DEBUG: logging to file has to work outside debug mode.
        ini.write("[COMUNICACAO]\r\nARQUIVO=TRUE\r\nPORTA=/dev/mirelo-nao-existe\r\n");
    }
    TFormPrinc p;
    p.FormShow({"Mirelo_II"});
    EXPECT_TRUE(p.Sessao().GravaQuadros());
    // The line is added by hand, so no port traffic is needed. The exact comparison below also
    // fails if opening or closing the form adds a line of its own.
    p.Servico().FramesRecebidos()->AdicionaLinha("pMR:   9 FF FF FF FF 44 00 00 00 12 ms");
    p.close();
    QFile quadros(pasta.filePath("Frames.txt"));
    ASSERT_TRUE(quadros.open(QIODevice::ReadOnly));
    EXPECT_EQ(quadros.readAll(), QByteArray("pMR:   9 FF FF FF FF 44 00 00 00 12 ms\r\n"));
}

TEST_F(ServiceMainWindow, NoFrameLogWithoutDebugOrLogging)
{
    TFormPrinc p;
    p.FormShow({"Mirelo_II"});
    // A line is offered to the log, so the absent file cannot be put down to there having been
    // nothing to add.
    p.Servico().FramesRecebidos()->AdicionaLinha("x");
    p.close();
    EXPECT_FALSE(QFile::exists(pasta.filePath("Frames.txt")));
}
