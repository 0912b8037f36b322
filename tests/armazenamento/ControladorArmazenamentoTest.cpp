// Automatic storage's commands without the main window: a session and a parent are all the
// controller needs.
#include "app/armazenamento/Armazenamento.h"
#include "app/auditoria/MotivoAlteracao.h"
#include "app/data/ui/Mensagem.h"
#include "app/main/ControladorArmazenamento.h"
#include "app/sessao/SessaoRegistrador.h"
#include "tests/support/BancadaControlador.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class StorageController : public BancadaControlador {
protected:
    std::unique_ptr<ControladorArmazenamento> armazenamento;

    void SetUp() override
    {
        BancadaControlador::SetUp();
        armazenamento = std::make_unique<ControladorArmazenamento>(*sessao, janela.get());
        armazenamento->setParent(nullptr); // the test owns it: it goes before the session
    }
    void TearDown() override
    {
        armazenamento.reset();
        BancadaControlador::TearDown();
    }
};

} // namespace

TEST_F(StorageController, DownloadOfManyRefusedWhileAnotherCommandRuns)
{
    // The port is not let go and no window opens: the running command keeps the logger.
    ASSERT_TRUE(sessao->IniciaComando(ComandoRegistrador::Descarga));
    EXPECT_FALSE(armazenamento->ColetaTodosPortas({QStringLiteral("/dev/mirelo-nao-existe")}, {}));
    EXPECT_EQ(armazenamento->ColetaTodos(), nullptr);
    EXPECT_EQ(sessao->Comando(), ComandoRegistrador::Descarga);
    sessao->TerminaComando();
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}

// With a reason required: a busy logger refuses before any question; a question cancelled starts
// nothing and leaves the logger free.
TEST_F(StorageController, DownloadOfManyWaitsForItsReason)
{
    QFile ini(pasta.filePath("MIRELO_II.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[AUDITORIA]\r\nEXIGE_MOTIVO=1\r\n");
    ini.close();
    int perguntas = 0;
    InstalaPerguntaMotivo([&](const QString &) {
        ++perguntas;
        return std::optional<QString>();
    });
    ASSERT_TRUE(sessao->IniciaComando(ComandoRegistrador::Descarga));
    EXPECT_FALSE(armazenamento->ColetaTodosPortas({QStringLiteral("/dev/mirelo-nao-existe")}, {}));
    EXPECT_EQ(perguntas, 0);
    sessao->TerminaComando();
    EXPECT_FALSE(armazenamento->ColetaTodosPortas({QStringLiteral("/dev/mirelo-nao-existe")}, {}));
    InstalaPerguntaMotivo({});
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(armazenamento->ColetaTodos(), nullptr);
    EXPECT_EQ(sessao->Comando(), ComandoRegistrador::Nenhum);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}

TEST_F(StorageController, DownloadOnConnectingIsKeptInTheSettings)
{
    for (const bool ligado : {true, false, true, false}) {
        SCOPED_TRACE(ligado);
        armazenamento->ColetaAoConectar(ligado);
        EXPECT_EQ(LeConfiguracaoArmazenamento().coletaAoConectar, ligado);
    }
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}
