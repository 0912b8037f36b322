// The service commands without the main window: a session, a progress window and a parent are
// all the controller needs.
#include "app/data/ui/Mensagem.h"
#include "app/formula/FormulasPrograma.h"
#include "app/main/ControladorServico.h"
#include "app/main/UProgres.h"
#include "app/service/UComandos.h"
#include "app/service/UFramesRecebidos.h"
#include "app/service/UParametros.h"
#include "app/sessao/SessaoRegistrador.h"
#include "tests/support/BancadaControlador.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The base fixture supplies the session, the parent window and the temporary folder; this one adds
// the controller and counts its callbacks.
class ServiceController : public BancadaControlador {
protected:
    SessaoFormulas formulas;
    TFrmProgress *progresso = nullptr;
    std::unique_ptr<ControladorServico> servico;
    int aposComando = 0;
    int documentos = 0;

    void SetUp() override
    {
        // Must run first: janela and sessao, dereferenced just below, come from the base.
        BancadaControlador::SetUp();
        progresso = new TFrmProgress(janela.get());
        servico = std::make_unique<ControladorServico>(*sessao, formulas, *progresso, janela.get());
        // Were janela still its QObject parent, the window's destructor would delete the
        // controller that the unique_ptr also deletes.
        servico->setParent(nullptr); // the test owns it: it goes before the session
        servico->AposComando = [this] { ++aposComando; };
        servico->NovoDocumento = [this](const QString &, const COLETA &) { ++documentos; };
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the controller was given the session by
        // dereference, so it may not outlive what the base tears down.
        servico.reset();
        BancadaControlador::TearDown();
    }
};

} // namespace

TEST_F(ServiceController, LoggerCommandsRefusedLeaveNothingBehind)
{
    // Calibration without an open port, and both commands while another one runs: no dialog, no
    // message, no document, the running command untouched.
    servico->Calibrar();
    // An assertion that stops the test, because the refusals below mean something only while the
    // session really has a command running.
    ASSERT_TRUE(sessao->IniciaComando(ComandoRegistrador::Descarga));
    servico->Calibrar();
    servico->Monitorar();
    EXPECT_EQ(sessao->Comando(), ComandoRegistrador::Descarga);
    // Ending the session's own command must not fire AposComando either: the counter is read after
    // this call and is still 0.
    sessao->TerminaComando();
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    EXPECT_FALSE(progresso->isVisible());
    EXPECT_EQ(aposComando, 0);
    EXPECT_EQ(documentos, 0);
}

TEST_F(ServiceController, DiagnosticWindowsAreHiddenUntilAsked)
{
    // With the parent on screen, a window that is still invisible is hidden on its own account and
    // not through a hidden parent.
    janela->show();
    ASSERT_NE(servico->FramesRecebidos(), nullptr);
    EXPECT_FALSE(servico->FramesRecebidos()->isVisible());
    servico->MostraDiagnostico();
    EXPECT_TRUE(servico->FramesRecebidos()->isVisible());
    EXPECT_TRUE(servico->Parametros()->isVisible());
    EXPECT_TRUE(servico->Comandos()->isVisible());
}

// Either flag alone is enough to write the file. With both off, the line offered to the window
// must not reach the disk.
TEST_F(ServiceController, FrameLogWrittenOnlyInDebugModeOrWithLogging)
{
    struct Caso {
        bool depuracao, grava, escrito;
    };
    for (const Caso caso : {Caso{false, false, false}, Caso{true, false, true}, Caso{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "debug " << caso.depuracao << " logging " << caso.grava);
        // The file left by one case would satisfy the next: the second case writes it and the
        // third expects it.
        QFile::remove(pasta.filePath("Frames.txt"));
        sessao->DefineModoDepuracao(caso.depuracao);
        sessao->DefineGravaQuadros(caso.grava);
        // The controller is told the combination of the two flags and must pass it on to the
        // window's RegistraQuadros, which decides whether lines are kept.
        servico->DefineRegistroQuadros(caso.depuracao || caso.grava);
        EXPECT_EQ(servico->FramesRecebidos()->RegistraQuadros, caso.escrito);
        // A line is offered in each case, so the absent file in the first one comes from the flags
        // and not from nothing having arrived.
        servico->FramesRecebidos()->AdicionaLinha("pMR:   9 FF FF FF FF 44 00 00 00 12 ms");
        servico->SalvaQuadros();
        EXPECT_EQ(QFile::exists(pasta.filePath("Frames.txt")), caso.escrito);
    }
}
