// Automatic storage's commands without the main window: a session and a parent are all the
// controller needs.
#include "app/armazenamento/Armazenamento.h"
#include "app/data/ui/Mensagem.h"
#include "app/main/ControladorArmazenamento.h"
#include "app/sessao/SessaoRegistrador.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class StorageController : public testing::Test {
protected:
    QTemporaryDir pasta;
    QByteArray iniAntes = qgetenv("MIRELO_II_INI");
    std::unique_ptr<QWidget> janela;
    std::unique_ptr<SessaoRegistrador> sessao;
    std::unique_ptr<ControladorArmazenamento> armazenamento;

    void SetUp() override
    {
        static int argc = 1;
        static char nome[] = "teste_controlador_armazenamento";
        static char *argv[] = {nome, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        ASSERT_TRUE(pasta.isValid());
        qputenv("MIRELO_II_INI", pasta.filePath("MIRELO_II.INI").toLocal8Bit());
        InterceptaMensagens::Liga();
        InterceptaMensagens::Limpa();
        janela = std::make_unique<QWidget>();
        sessao = std::make_unique<SessaoRegistrador>();
        armazenamento = std::make_unique<ControladorArmazenamento>(*sessao, janela.get());
        armazenamento->setParent(nullptr); // the test owns it: it goes before the session
    }
    void TearDown() override
    {
        armazenamento.reset();
        sessao.reset();
        janela.reset();
        qputenv("MIRELO_II_INI", iniAntes);
        InterceptaMensagens::Limpa();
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

TEST_F(StorageController, DownloadOnConnectingIsKeptInTheSettings)
{
    for (const bool ligado : {true, false, true, false}) {
        SCOPED_TRACE(ligado);
        armazenamento->ColetaAoConectar(ligado);
        EXPECT_EQ(LeConfiguracaoArmazenamento().coletaAoConectar, ligado);
    }
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}
