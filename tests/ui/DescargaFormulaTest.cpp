// Formulas at download against the logger simulator on a pseudo-terminal: the question for the
// next downloads' formula answered both ways, and a logger formula written from the configuration
// dialog's formula button, read back by the next download and applied without a question.

#include "app/data/TextoColeta.h"
#include "tests/ui/Ambiente.h"

#include "app/data/base/ArquivoIni.h"
#include "app/formula/CalculoFormula.h"
#include "app/logger/Datalogger.h"
#include "app/formula/FormulaIni.h"
#include "app/formula/FormulasPrograma.h"
#include "app/data/ui/Mensagem.h"
#include "tests/support/QuandoModal.h"
#include "app/data/Regional.h"
#include "app/views/RegistroGraficos.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/sessao/SessaoRegistrador.h"
#include "tests/support/SimuladorTeste.h"
#include "app/textos/Textos.h"
#include "app/config/dialogos/UConfiguracaoBase.h"
#include "app/formula/ui/UFormula.h"
#include "app/views/UGrafico.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorPortas.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

using namespace mirelo::sim;

namespace {

// Runs the whole program window against a simulated logger with one channel and 20 readings.
// Formula 5 is set up twice in the settings file, once for the next downloads and once as the
// logger's own, so each test chooses which path applies it.
class DownloadFormula : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        // Default regional settings, so the tests do not depend on what was in force before.
        DefineRegional(ConfiguracaoRegional{});
        ini_ = Caminho(QStringLiteral("MIRELO_II.INI")).toStdString();
        ArquivoIni ini(ini_);
        ini.EscreveInteiro("GERAL", "IDIOMA", 0);
        // y = 2x + 1 on channel 1, for the next downloads and as the logger's formula.
        for (const char *secao : {"FORMULA 5", "FORMULA_MR 5"}) {
            // With these parameters a reading of 20.5 becomes 2 * 20.5 + 1 = 42.
            ini.EscreveTexto(secao, "TITULO", "Dobro");
            ini.EscreveTexto(secao, "INDICE", "5");
            ini.EscreveTexto(secao, "CANAL", "1");
            ini.EscreveTexto(secao, "TAG1", "Y");
            ini.EscreveTexto(secao, "PARM_A1", "2");
            ini.EscreveTexto(secao, "PARM_B1", "1");
        }
        // Selects formula 5 for the next downloads; IndiceColetas is checked for it once the
        // window is up.
        ini.EscreveInteiro("FORMULA", "INDICE", 5);
        // Set before the main window is built, so the program works with this file and not the
        // user's.
        setenv("MIRELO_II_INI", ini_.c_str(), 1);
        DefineCaminhoFormulon(std::string(MIRELO_BIN_DIR) + "/libFormulon.so");

        Configuracao c = teste::ConfiguracaoTeste(0);
        c.cenario.intervalo = 60;
        c.cenario.canais = 1;
        // The product is 756864000, well within 32 bits; the 20 is the number of readings the
        // tests expect back.
        c.cenario.corridas = {{24u * 365 * 86400, 20}};
        sim = std::make_unique<Simulador>(c);
        // A failed ASSERT leaves SetUp at once, but TearDown still runs; that is why it checks
        // principal and sim for null.
        ASSERT_TRUE(teste::IniciaSimulador(*sim));
        principal = std::make_unique<TFormPrinc>();
        principal->show();
        principal->FormShow({});
        ASSERT_EQ(principal->Descargas().Formulas().IndiceColetas(), 5);
        // The simulator's device is the only port listed, so index 0 below can only mean it.
        principal->Sessao().DefinePortas({QString::fromStdString(sim->caminhoDispositivo())});
        principal->Portas().Escolhe(0);
        ASSERT_EQ(principal->Sessao().EstadoPorta(), 0);
    }
    void TearDown() override
    {
        // Documents are closed as saved before the window goes, so none of them asks a question.
        if (principal)
            FechaDocumentos(principal->Documentos());
        // The window, and the session with it, goes while the simulator is still running at the
        // other end of the port.
        principal.reset();
        if (sim)
            sim->parar();
        // The library path is set for the whole process, so it is cleared for the tests that
        // follow.
        DefineCaminhoFormulon({});
        TesteJanelas::TearDown();
    }
    QStringList TextosMostrados() const
    {
        QStringList textos;
        for (const auto &m : InterceptaMensagens::Mostradas())
            textos << m.texto;
        return textos;
    }
    QString Pergunta() const
    {
        // A local copy of the text is changed; %s takes the formula's general form, not the
        // numbers 2 and 1.
        QString texto = Texto(T14::FormulaSeraAplicadaAquisicoes);
        return texto.replace(QStringLiteral("%s"), QStringLiteral("y = ax + b"));
    }

    std::string ini_;
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<TFormPrinc> principal;
};

TEST_F(DownloadFormula, TheQuestionAnsweredNoThenYes)
{
    // Drops whatever was shown during SetUp, so the list compared below holds this download's
    // boxes alone.
    InterceptaMensagens::Limpa();
    InterceptaMensagens::Responde(QMessageBox::No);
    principal->Descargas().ColetarDados();
    ASSERT_EQ(TextosMostrados(), QStringList({Pergunta(), Texto(T14::ColetaRegistradorTerminouDependendo)}));
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    // A copy, not a reference: these plain readings are the base for checking the second download.
    const ListaLeituras simples = *principal->Documentos().Grafico(0)->Coleta().Leituras;
    ASSERT_EQ(simples.size(), 20u);
    // Answered No, the download is still made, but index 0 shows that no formula was applied to
    // it.
    EXPECT_EQ(principal->Documentos().Grafico(0)->ParametrosFormula().IndiceFormula, 0);

    InterceptaMensagens::Limpa();
    InterceptaMensagens::Responde(QMessageBox::Yes);
    principal->Descargas().ColetarDados();
    ASSERT_EQ(TextosMostrados(), QStringList({Pergunta(), Texto(T14::ColetaRegistradorTerminouDependendo)}));
    // The second download opens a document of its own and leaves the first one as it was.
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    const TFormGrafico *formula = principal->Documentos().Grafico(1);
    // 2 marks the formula for the next downloads; the logger's own formula gives 3 in the next
    // test.
    EXPECT_EQ(formula->ParametrosFormula().Destino, 2);
    EXPECT_EQ(formula->Coleta().TagCanal1, "Y");
    const ListaLeituras &feitas = *formula->Coleta().Leituras;
    ASSERT_EQ(feitas.size(), simples.size());
    // The simulator gives the same readings again, so each one can be computed from its plain
    // partner. ValorGravado brings the expected value to the precision of the stored one, which is
    // what lets doubles be compared exactly.
    for (size_t i = 0; i < feitas.size(); ++i)
        EXPECT_EQ(feitas[i].ValorCanal1,
                  TextoColeta::ValorGravado(2 * simples[i].ValorCanal1 + 1, formula->Coleta().DecimaisCanal1))
            << i;
    EXPECT_FALSE(principal->Sessao().ComandoEmCurso());
}

TEST_F(DownloadFormula, ALoggerFormulaIsWrittenReadBackAndAppliedWithoutAQuestion)
{
    // The configuration dialog's formula button, for a logger with channel 1 only.
    InterceptaMensagens::Responde(QMessageBox::No);
    principal->Descargas().ColetarDados(); // learns the logger's address and configuration
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    bool visto = false;
    // Answers the formula dialog from within the menu command further down, so it has to be in
    // place before that runs.
    Respostas().Formula = [&](TFrmFormula &d) {
        visto = true;
        // Opened from the configuration dialog, only the logger's formula can be chosen, and
        // channel 2 is off because the simulator has one channel.
        EXPECT_TRUE(d.rdbMarlo->isChecked());
        EXPECT_FALSE(d.rdbProximasColetas->isEnabled());
        EXPECT_FALSE(d.rdbCanal2->isEnabled());
        // Row 5 of the list is the formula that the logger is later found to hold as number 5.
        d.lsbFormula->setCurrentRow(5);
        d.btnOkClick();
        return true;
    };
    bool botaoAtivo = false;
    // Prepared before the command is triggered, because trigger returns only after the modal
    // dialog has closed.
    teste::QuandoModal<TFrmConfiguracao>([&](TFrmConfiguracao &d) {
        botaoAtivo = d.btnFormula->isEnabled();
        EXPECT_EQ(d.btnFormula->property("tag").toInt(), 1);
        // Cleared here, so the formula button's message is the only one left to compare.
        InterceptaMensagens::Limpa();
        d.btnFormula->click();
        // The configuration is cancelled, yet the formula stays: its button writes to the logger
        // by itself.
        d.btnCancel->click();
    });
    principal->Acao("ItemConfigurar")->trigger();
    EXPECT_TRUE(botaoAtivo);
    ASSERT_TRUE(visto);
    QString informa = Texto(T6::FormulaSeraAplicadaRegistrador);
    EXPECT_EQ(TextosMostrados(),
              QStringList({informa.replace(QStringLiteral("%s"), QStringLiteral("y = ax + b"))}));
    EXPECT_EQ(principal->Sessao().Datalogger().FormulaCanal1, 5);

    // The next download reads the number back from the logger and applies it unasked.
    principal->Sessao().Datalogger().FormulaCanal1 = 0;
    InterceptaMensagens::Limpa();
    principal->Descargas().ColetarDados();
    // No question in the list, although the answer No is still prepared: the logger's formula is
    // applied without asking.
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T14::ColetaRegistradorTerminouDependendo)}));
    // The number in memory was set to 0 before the download, so this 5 was read from the logger.
    EXPECT_EQ(principal->Sessao().Datalogger().FormulaCanal1, 5);
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    EXPECT_EQ(principal->Documentos().Grafico(1)->ParametrosFormula().Destino, 3);
    const ListaLeituras &simples = *principal->Documentos().Grafico(0)->Coleta().Leituras;
    const ListaLeituras &feitas = *principal->Documentos().Grafico(1)->Coleta().Leituras;
    ASSERT_EQ(feitas.size(), simples.size());
    // The dialog showed the logger's saved section (y = 2x + 1) and wrote it back as shown.
    for (size_t i = 0; i < feitas.size(); ++i)
        EXPECT_EQ(feitas[i].ValorCanal1,
                  TextoColeta::ValorGravado(2 * simples[i].ValorCanal1 + 1,
                                            principal->Documentos().Grafico(1)->Coleta().DecimaisCanal1))
            << i;
    // The parameter is still 2 after the dialog wrote its section back, in agreement with the
    // readings above.
    EXPECT_EQ(ArquivoIni(ini_).LeTexto("FORMULA_MR 5", "PARM_A1", ""), "2");
}

TEST_F(DownloadFormula, AFailedLoggerWriteKeepsTheOldNumbers)
{
    InterceptaMensagens::Responde(QMessageBox::No);
    principal->Descargas().ColetarDados();
    // The first download went through; with the simulator stopped, the write that follows gets no
    // answer and fails.
    sim->parar();
    TDatalogger &dl = principal->Sessao().Datalogger();
    // Neither 3 nor 0 appears in the call below, so a number stored despite the failure would
    // show.
    dl.FormulaCanal1 = 3;
    dl.FormulaCanal2 = 0;
    EXPECT_FALSE(principal->Descargas().AtualizaFormula(7, 2));
    EXPECT_EQ(dl.FormulaCanal1, 3);
    EXPECT_EQ(dl.FormulaCanal2, 0);
}

} // namespace
