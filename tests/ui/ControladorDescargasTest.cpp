// The downloads and the formula question without the main window: a session, a registry of
// documents, a progress window and a parent are all the controller needs.
#include "app/auditoria/MotivoAlteracao.h"
#include "app/data/ui/Mensagem.h"
#include "app/logger/Datalogger.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/UProgres.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"
#include "app/views/JanelaDocumento.h"
#include "app/views/RegistroDocumentos.h"
#include "tests/support/BancadaControlador.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class DownloadController : public BancadaControlador {
protected:
    std::unique_ptr<RegistroDocumentos> documentos;
    std::unique_ptr<ControladorDescargas> descargas;
    int aposComando = 0;

    void SetUp() override
    {
        BancadaControlador::SetUp();
        documentos = std::make_unique<RegistroDocumentos>();
        auto *progresso = new TFrmProgress(janela.get());
        descargas = std::make_unique<ControladorDescargas>(*sessao, *documentos, *progresso, janela.get());
        descargas->setParent(nullptr); // the test owns it: it goes before the session
        descargas->AposComando = [this] { ++aposComando; };
    }
    void TearDown() override
    {
        descargas.reset();
        documentos.reset();
        BancadaControlador::TearDown();
    }
};

} // namespace

TEST_F(DownloadController, LoggerCommandsWaitForTheRunningOne)
{
    ASSERT_TRUE(sessao->IniciaComando(ComandoRegistrador::Configuracao));
    descargas->ColetarDados();
    descargas->Parar();
    descargas->Configurar();
    EXPECT_EQ(sessao->Comando(), ComandoRegistrador::Configuracao);
    sessao->TerminaComando();
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    EXPECT_EQ(aposComando, 0);
}

// With a reason required and none given, the logger is not touched: no download or stop is
// tried (without a port either would fail with a message), and the logger is free for the next
// command.
TEST_F(DownloadController, LoggerChangesWaitForTheirReason)
{
    QFile ini(pasta.filePath("MIRELO_II.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[AUDITORIA]\r\nEXIGE_MOTIVO=1\r\n");
    ini.close();
    const struct {
        const char *comando;
        std::function<void()> faz;
        QString pergunta;
    } casos[] = {
        {"download", [this] { descargas->ColetarDados(); }, Texto(T42::ColetarDadosRegistrador)},
        {"stop", [this] { descargas->Parar(); }, Texto(T2::PararAquisicoes)},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.comando);
        QStringList perguntas;
        InstalaPerguntaMotivo([&](const QString &alteracao) {
            perguntas << alteracao;
            return std::optional<QString>();
        });
        caso.faz();
        InstalaPerguntaMotivo({});
        EXPECT_EQ(perguntas, QStringList{caso.pergunta});
        EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty())
            << InterceptaMensagens::Mostradas().value(0).texto.toStdString();
        EXPECT_EQ(aposComando, 0);
        EXPECT_EQ(sessao->Comando(), ComandoRegistrador::Nenhum);
    }
}

TEST_F(DownloadController, FailedFormulaWriteKeepsTheLoggersNumbers)
{
    // No port: the write fails, and the numbers in memory stay those the logger holds.
    TDatalogger &dl = sessao->Datalogger();
    dl.FormulaCanal1 = 3;
    dl.FormulaCanal2 = 5;
    EXPECT_FALSE(descargas->AtualizaFormula(7, 2));
    EXPECT_EQ(dl.FormulaCanal1, 3);
    EXPECT_EQ(dl.FormulaCanal2, 5);
}

TEST_F(DownloadController, MissingFormulaLibraryIsToldOncePerChange)
{
    descargas->DefineTesteFormula(nullptr);
    EXPECT_FALSE(descargas->FormulaDisponivel().has_value()); // no test: the command stays off

    // The library's state at each activation, and whether that activation may warn.
    struct Passo {
        bool disponivel, avisa;
    };
    const std::vector<Passo> passos = {{false, true}, {false, false}, {false, false},
                                       {true, false}, {false, true},  {true, false}};
    std::vector<bool> avisos;
    size_t i = 0;
    descargas->DefineTesteFormula([&](bool avisar) {
        avisos.push_back(avisar);
        return passos[i].disponivel;
    });
    for (i = 0; i < passos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(descargas->FormulaDisponivel(), std::optional<bool>(passos[i].disponivel));
        EXPECT_EQ(avisos.back(), passos[i].avisa);
    }
}
