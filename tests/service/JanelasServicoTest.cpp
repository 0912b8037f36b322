// The monitor and the diagnostic windows offscreen, against the simulated logger on a pty.
#include "app/data/base/ArquivoIni.h"
#include "tests/support/BancadaSimulador.h"
#include "app/formula/CalculoFormula.h"
#include "app/logger/CodificacaoConfiguracao.h"
#include "app/formula/FormulasPrograma.h"
#include "app/data/ui/Mensagem.h"
#include "app/service/UComandos.h"
#include "app/service/UFramesRecebidos.h"
#include "app/service/UMonitor.h"
#include "app/service/UParametros.h"
#include "tests/support/PastaTemporaria.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

// Creates the process's single QApplication on the first call and does nothing afterwards. It is
// never deleted here, so it lasts until the process ends.
void GaranteAplicacao()
{
    // QApplication keeps a reference to argc and the pointer argv, so both must live as long as
    // the application; locals without static would be gone when this function returns.
    static int argc = 1;
    static char nome[] = "teste_servico";
    static char *argv[] = {nome, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

// Polls the condition while running the event loop, because frames and answers are delivered as
// events and would never arrive if the test just slept. The condition is called at least twice,
// even when it holds at once, so it must have no side effects.
template <class Condicao>
bool Aguarda(Condicao condicao, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Evaluated once more, so that events handled in the last pass still count when the time has
    // run out.
    return condicao();
}

class ServiceWindows : public testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        // The list of intercepted messages is shared by the whole process, so it is emptied before
        // and after each test; several tests compare it in full.
        InterceptaMensagens::Liga();
        InterceptaMensagens::Limpa();
    }
    void TearDown() override { InterceptaMensagens::Limpa(); }

    static QStringList Textos()
    {
        QStringList r;
        for (const auto &m : InterceptaMensagens::Mostradas())
            r << m.texto;
        return r;
    }
};

// A logger with one stored run of 30 samples and a ramp on each channel, so that live values
// change and differ between channels. Both waves are set even when canais is 1.
sim::Configuracao Registrador(uint8_t modelo, int canais)
{
    auto c = ConfiguracaoModelo(modelo);
    c.cenario.canais = canais;
    c.cenario.corridas = {{699990000, 30}};
    c.cenario.onda[0] = {sim::Forma::Rampa, 8000, 400, 10, 0, 1};
    c.cenario.onda[1] = {sim::Forma::Rampa, 9000, 400, 10, 0, 1};
    return c;
}

// The monitor shown, its own timer kept out of the way so the test drives every tick.
struct MonitorAberto {
    // The window is built before the body below runs, so its opening (clock reading, formula
    // question, failure) happens with the window's own Agora and before the timer is touched.
    TFrmMonitor janela;
    int tiques = 0;
    explicit MonitorAberto(TDatalogger &dl, const SessaoFormulas &formulas = SessaoFormulas())
        : janela(dl, formulas)
    {
        // A clock that moves only with the ticks: noon of day 46000 plus one second per tick, so
        // the eleventh tick falls at 0.5 + 11/86400 of the day. It captures this, so the object
        // must stay where it was built.
        janela.Agora = [this] { return 46000.5 + tiques / 86400.0; };
        // After a failed opening the window is neither shown nor ticked; the tests check
        // FalhaAbertura before they go on.
        if (janela.FalhaAbertura)
            return;
        janela.show();
        // The timer is stopped, and the interval of an hour keeps it from firing within a test
        // should the window start it again.
        janela.tMonitor.setInterval(3600 * 1000);
        janela.tMonitor.stop();
    }
    void Tique()
    {
        // Counted before the call, so the first point lies one second after noon rather than at
        // noon.
        ++tiques;
        janela.tMonitorTimer();
        // The handler may have started the timer again; without this a tick of its own could slip
        // in during a later processEvents.
        janela.tMonitor.stop();
    }
};

} // namespace

TEST_F(ServiceWindows, MonitorKeepsTheLastTenValuesOfBothChannels)
{
    Bancada b(Registrador(6, 2));
    ASSERT_TRUE(b.aberta);
    MonitorAberto m(b.dl);
    ASSERT_FALSE(m.janela.FalhaAbertura) << Textos().join('\n').toStdString();
    EXPECT_TRUE(m.janela.ckbEscala->isEnabled());
    EXPECT_TRUE(m.janela.Canal2->visible());
    // One tick more than a series holds, so the oldest point of each channel has to be dropped.
    for (int i = 0; i < 11; ++i)
        m.Tique();
    EXPECT_EQ(m.janela.Canal1->data()->size(), 10);
    EXPECT_EQ(m.janela.Canal2->data()->size(), 10);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty()) << Textos().join('\n').toStdString();
    // The newest point is the last tick's time of day.
    EXPECT_NEAR((m.janela.Canal1->data()->constEnd() - 1)->key, 0.5 + 11 / 86400.0, 1e-9);
    EXPECT_TRUE(m.janela.lblCanal1->text().contains(": ")) << m.janela.lblCanal1->text().toStdString();
    EXPECT_TRUE(m.janela.lblCanal2->text().contains(": "));
    EXPECT_TRUE(m.janela.TheChart->xAxis->label().startsWith("Aquisições realizadas: "));
    // The common scale puts both axes on one range.
    m.janela.ckbEscala->click();
    // Compared with no tick in between: the click itself has to rescale the axes.
    EXPECT_EQ(m.janela.TheChart->yAxis->range(), m.janela.TheChart->yAxis2->range());
}

// The second graph exists even with a single channel, but it is hidden and receives no points.
TEST_F(ServiceWindows, OneChannelLoggerHasNoCommonScale)
{
    Bancada b(Registrador(0, 1));
    ASSERT_TRUE(b.aberta);
    MonitorAberto m(b.dl);
    ASSERT_FALSE(m.janela.FalhaAbertura);
    EXPECT_FALSE(m.janela.ckbEscala->isEnabled());
    EXPECT_FALSE(m.janela.Canal2->visible());
    m.Tique();
    EXPECT_EQ(m.janela.Canal1->data()->size(), 1);
    EXPECT_EQ(m.janela.Canal2->data()->size(), 0);
}

// Formula 5 (2 x + 1.5 on channel 1, "Dobro" in "x") as the logger's and as the next downloads'.
class MonitorFormula : public ServiceWindows {
protected:
    void SetUp() override
    {
        ServiceWindows::SetUp();
        // The environment belongs to the whole process, so the value found is kept for TearDown to
        // put back.
        anterior_ = qgetenv("MIRELO_II_INI");
        ini_ = pasta_ / "MIRELO_II.INI";
        ArquivoIni ini(ini_);
        ini.EscreveInteiro("GERAL", "IDIOMA", 0);
        // FORMULA 5 serves the next downloads and FORMULA_MR 5 the logger's own formula. Both get
        // the same texts and coefficients, so the cases can expect the same label by either route.
        for (const char *secao : {"FORMULA 5", "FORMULA_MR 5"}) {
            ini.EscreveTexto(secao, "TITULO", "Dobrado");
            ini.EscreveTexto(secao, "INDICE", "5");
            ini.EscreveTexto(secao, "CANAL", "1");
            ini.EscreveTexto(secao, "TAG1", "Dobro");
            ini.EscreveTexto(secao, "UNIDADE1", "x");
            ini.EscreveTexto(secao, "PARM_A1", "2");
            ini.EscreveTexto(secao, "PARM_B1", "1.5");
        }
        // This entry is what makes formula 5 the choice for the next downloads.
        ini.EscreveInteiro("FORMULA", "INDICE", 5);
        qputenv("MIRELO_II_INI", QByteArray::fromStdString(ini_));
        DefineCaminhoFormulon(std::string(MIRELO_BIN_DIR) + "/libFormulon.so");
        // Comes last, when the ini file, the variable pointing to it and the path of the formula
        // library are all in place. A failed assertion in SetUp also keeps the test body from
        // running.
        ASSERT_TRUE(formulas_.Carrega());
    }
    void TearDown() override
    {
        // The library path is also global; the empty path withdraws the one set in SetUp.
        DefineCaminhoFormulon({});
        qputenv("MIRELO_II_INI", anterior_);
        ServiceWindows::TearDown();
    }

    // A Marlo RHT LCD reading 500.0 on channel 1 and 700.0 on channel 2.
    static sim::Configuracao Constante(int formulaRegistrador)
    {
        // The counts stand still at 5000 and 7000, which this model shows with one decimal as
        // 500.0 and 700.0, so the expected labels do not depend on when a tick happens.
        auto c = ConfiguracaoModelo(16);
        c.cenario.canais = 2;
        c.cenario.onda[0] = {sim::Forma::Constante, 5000, 0, 1, 0, 1};
        c.cenario.onda[1] = {sim::Forma::Constante, 7000, 0, 1, 0, 1};
        // Index of the logger's own formula on channel 1; with 0 it has none, and the formula of
        // the next downloads is offered instead.
        c.formula[0] = formulaRegistrador;
        return c;
    }

    // Declared first and so destroyed last: the folder with the ini file outlives the formulas
    // loaded from it.
    PastaTemporaria pasta_;
    std::string ini_;
    QByteArray anterior_;
    SessaoFormulas formulas_;
};

// Worked value: channel 1 reads 500.0 and the formula gives 2 x 500.0 + 1.5 = 1001.5, with tag
// "Dobro". Channel 2 stays at 700.0 in all three cases.
TEST_F(MonitorFormula, AppliesTheLoggersOrTheConfirmedFormulaToChannelOne)
{
    struct Caso {
        const char *nome;
        int formulaRegistrador;
        QMessageBox::StandardButton resposta; // to the next-downloads question
        bool perguntada;
        QString canal1, canal2;
        bool tituloFormula;
    };
    // The first case has No as its answer and the formula still applies, so its result cannot have
    // come from a question.
    const Caso casos[] = {
        {"the logger's own, without a question", 5, QMessageBox::No, false, "Dobro: 1001.5", "Umid: 700.0",
         true},
        {"next downloads, confirmed", 0, QMessageBox::Yes, true, "Dobro: 1001.5", "Umid: 700.0", true},
        {"next downloads, refused", 0, QMessageBox::No, true, "Temp: 500.0", "Umid: 700.0", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        InterceptaMensagens::Limpa();
        // The reply has to be set before the monitor is built, because the question is asked while
        // the window opens.
        InterceptaMensagens::Responde(c.resposta);
        Bancada b(Constante(c.formulaRegistrador));
        ASSERT_TRUE(b.aberta);
        MonitorAberto m(b.dl, formulas_);
        ASSERT_FALSE(m.janela.FalhaAbertura);
        const auto &mostradas = InterceptaMensagens::Mostradas();
        // Counted before any tick, so what is measured is the opening alone: one question, or
        // complete silence.
        ASSERT_EQ(mostradas.size(), c.perguntada ? 1 : 0) << Textos().join('\n').toStdString();
        if (c.perguntada) {
            EXPECT_EQ(mostradas.front().tipo, TipoMensagem::Confirmacao);
            EXPECT_TRUE(mostradas.front().texto.contains("Confirma aplicação?"));
        }
        m.Tique();
        EXPECT_EQ(m.janela.lblCanal1->text(), c.canal1);
        EXPECT_EQ(m.janela.lblCanal2->text(), c.canal2);
        // The chart's title is expected in the top-left cell of the plot layout; the cast gives
        // null for any other kind of element, hence the assertion before its text is read.
        auto *titulo = qobject_cast<QCPTextElement *>(m.janela.TheChart->plotLayout()->element(0, 0));
        ASSERT_TRUE(titulo);
        // Compares two truths: the title must be "Dobrado" when the formula applies and must not
        // be when it was refused.
        EXPECT_EQ(titulo->text() == "Dobrado", c.tituloFormula) << titulo->text().toStdString();
    }
}

TEST_F(MonitorFormula, SectionMissingWarnsAndShowsTheLoggersValues)
{
    // Written after SetUp has already loaded a good section. The warning therefore shows that the
    // logger's section is read from the file when the monitor opens, not taken from what Carrega
    // saw.
    ArquivoIni(ini_).EscreveTexto("FORMULA_MR 5", "INDICE", "99"); // a section no formula can use
    Bancada b(Constante(5));
    ASSERT_TRUE(b.aberta);
    MonitorAberto m(b.dl, formulas_);
    ASSERT_FALSE(m.janela.FalhaAbertura);
    // The only message is the warning: a logger with a formula of its own gets no question about
    // the next downloads, even when that formula cannot be used.
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos().front().contains("coeficientes não foram encontrados"));
    m.Tique();
    EXPECT_EQ(m.janela.lblCanal1->text(), "Temp: 500.0");
}

TEST_F(ServiceWindows, UnreadableClockKeepsTheMonitorClosed)
{
    auto c = Registrador(6, 2);
    // Silent once the configuration (and the memory size after it) has been read.
    c.falhas.silenciarApos = int32_t(TrechosLeitura(6).size() + 1);
    Bancada b(c);
    ASSERT_TRUE(b.aberta);
    // Limits how long a transaction may go on without an answer, so the failure arrives within the
    // test's time.
    b.dl.LimiteTransacaoMs = 5000;
    MonitorAberto m(b.dl);
    EXPECT_TRUE(m.janela.FalhaAbertura);
    // Comparing the whole list also proves that nothing else was shown.
    EXPECT_EQ(Textos(), QStringList{"Erro na leitura do horário do registrador."});
}

// The tick before the logger disappears leaves one point. The two after it give one message each
// and no point, and the window stays open.
TEST_F(ServiceWindows, VanishingLoggerWarnsOncePerFailingTick)
{
    Bancada b(Registrador(6, 2));
    ASSERT_TRUE(b.aberta);
    b.dl.LimiteTransacaoMs = 5000;
    MonitorAberto m(b.dl);
    ASSERT_FALSE(m.janela.FalhaAbertura);
    m.Tique();
    b.sim.desaparecer();
    m.Tique();
    m.Tique();
    EXPECT_EQ(Textos(), (QStringList{"Erro na aquisição de dados.", "Erro na aquisição de dados."}));
    EXPECT_EQ(m.janela.Canal1->data()->size(), 1);
    EXPECT_TRUE(m.janela.isVisible());
    m.janela.close();
    EXPECT_FALSE(m.janela.tMonitor.isActive());
}

// Wires the three diagnostic windows together. The order of the members matters: comandos is built
// with a reference to parametros, which must already exist.
struct Diagnostico {
    TfrmFramesRecebidos quadros;
    TfrmParametros parametros;
    TfrmComandos comandos;
    explicit Diagnostico(TDatalogger &dl) : comandos(dl, parametros)
    {
        // Having quadros as the context object ends the connection when that window is destroyed.
        QObject::connect(&dl, &TDatalogger::QuadroRegistrado, &quadros,
                         [this, &dl](unsigned, const QByteArray &r) { quadros.MensagemAplicacao(dl, r); });
        // Without this the lines still appear in the memo, but Quadros keeps none of them and its
        // size could not be compared.
        quadros.RegistraQuadros = true;
        comandos.show();
    }
    // Acts as the user does: command, text, then button. A click on a disabled button does nothing
    // in Qt, so the first two steps must have enabled it.
    void Envia(int comando, const QString &parametros)
    {
        comandos.cbbComando->setCurrentIndex(comando);
        comandos.cbbParametros->setEditText(parametros);
        comandos.btnEnviaComando->click();
    }
};

TEST_F(ServiceWindows, HandSentReadShowsItsFramesAndOutcome)
{
    Bancada b(Registrador(6, 2));
    ASSERT_TRUE(b.aberta);
    Diagnostico d(b.dl);
    EXPECT_FALSE(d.comandos.btnEnviaComando->isEnabled());
    // Command 4 with address 0, word 14 and a count of 1. On the wire this is 'P' (50), the word
    // as 00 0E and the count 01, which is the text looked for below.
    d.Envia(4, "0,14,1");
    ASSERT_TRUE(
        Aguarda([&] { return !d.parametros.mmListaParametrosLidos->toPlainText().isEmpty(); }, 20000));
    EXPECT_EQ(d.parametros.mmListaParametrosLidos->toPlainText(), "    1 - O Marlo respondeu ao comando.");
    // Frames reach the window as queued events: wait for the command's own frame and its answer.
    ASSERT_TRUE(Aguarda([&] {
        const QStringList l = d.quadros.mmFramesRecebidos->toPlainText().split('\n');
        return !l.filter(" 50 00 0E 01 ").isEmpty() && l.last().startsWith("rMR: ");
    })) << d.quadros.mmFramesRecebidos->toPlainText().toStdString();
    // Read again after the wait, so the checks work on the text that satisfied it.
    const QStringList linhas = d.quadros.mmFramesRecebidos->toPlainText().split('\n');
    // Wake-up and discovery come first; the command itself is sent once and answered once.
    const QStringList enviadas = linhas.filter(" 50 00 0E 01 ");
    EXPECT_EQ(enviadas.size(), 1) << linhas.join('\n').toStdString();
    EXPECT_TRUE(enviadas.value(0).startsWith("pMR: "));
    EXPECT_TRUE(linhas.last().startsWith("rMR: ")) << linhas.join('\n').toStdString();
    // Window and log receive the same frames. The sizes agree because the memo is far from its
    // limit, where it would start again and the log would not follow.
    EXPECT_EQ(d.quadros.Quadros.Tamanho(), size_t(linhas.size()));
    // The simulator's own count confirms from the other end of the line that the command was not
    // repeated.
    EXPECT_EQ(b.Mensagens('P').size(), 1u);
    // The text goes to the list of earlier parameters and the box is cleared.
    EXPECT_EQ(d.comandos.cbbParametros->findText("0,14,1"), 0);
    EXPECT_TRUE(d.comandos.cbbParametros->currentText().isEmpty());
}

// One refusal of each kind: two values where command 9 needs another count, 19 parts, and a value
// that is not a number. Each shows one message, in the order sent.
TEST_F(ServiceWindows, RefusedParametersSendNothing)
{
    Bancada b(Registrador(6, 2));
    ASSERT_TRUE(b.aberta);
    Diagnostico d(b.dl);
    d.Envia(9, "0,1");
    d.Envia(0, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18");
    d.Envia(2, "0,abc,1");
    const auto &m = InterceptaMensagens::Mostradas();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].titulo, "ATENÇÃO");
    EXPECT_EQ(m[0].texto, "O número de parâmetros é incompatível ao exigido pelo comando.");
    EXPECT_EQ(m[1].texto, "O número de parâmetros excedeu ao máximo permitido.");
    EXPECT_TRUE(m[2].texto.startsWith("Valor inválido."));
    // Lets anything queued by a refused command run first, so the zero below cannot be merely a
    // send still waiting.
    QCoreApplication::processEvents();
    EXPECT_EQ(b.sim.contadores().comandos, 0u);
    EXPECT_FALSE(d.comandos.AguardandoResposta());
}

// The button's text names what the next click will do. Lines that arrive while frozen are dropped
// and not held back: after thawing, the single line added makes the size 1, not 2.
TEST_F(ServiceWindows, FrozenFramesWindowNeitherShowsNorLogs)
{
    TfrmFramesRecebidos f;
    f.RegistraQuadros = true;
    f.spbCongelaMensagens->click();
    EXPECT_EQ(f.spbCongelaMensagens->text(), "Mostra Mensagens");
    f.AdicionaLinha("pMR:   1 00 1 ms");
    EXPECT_TRUE(f.mmFramesRecebidos->toPlainText().isEmpty());
    EXPECT_EQ(f.Quadros.Tamanho(), 0u);
    f.spbCongelaMensagens->click();
    EXPECT_EQ(f.spbCongelaMensagens->text(), "Congela Mensagens");
    f.AdicionaLinha("x");
    EXPECT_EQ(f.Quadros.Tamanho(), 1u);
}

TEST_F(ServiceWindows, MemosStartAgainWhenFull)
{
    TfrmFramesRecebidos f;
    // Fills the memo exactly to its limit of 1000 lines, which must all still be there. The next
    // line empties it and becomes its only content.
    for (int i = 0; i < TfrmFramesRecebidos::LimiteLinhasMemo; ++i)
        f.AdicionaLinha(QString::number(i));
    EXPECT_EQ(f.mmFramesRecebidos->blockCount(), 1000);
    f.AdicionaLinha("novo");
    EXPECT_EQ(f.mmFramesRecebidos->toPlainText(), "novo");
    EXPECT_EQ(f.Quadros.Tamanho(), 0u); // not in debug mode nor logging

    TfrmParametros p;
    for (int i = 0; i < 500; ++i)
        p.AdicionaLinha(QString::number(i));
    EXPECT_EQ(p.mmListaParametrosLidos->blockCount(), 500);
    p.AdicionaLinha("novo");
    EXPECT_EQ(p.mmListaParametrosLidos->toPlainText(), "novo");
}
