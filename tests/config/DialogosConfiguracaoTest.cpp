// The eight configuration dialogs offscreen against the simulated logger: read, show, edit,
// OK, and the logger then holds the new record, the set clock and logging started.
#include "app/auditoria/MotivoAlteracao.h"
#include "app/data/ui/Ajuda.h"
#include "tests/ui/Ambiente.h"
#include "app/config/CamposEdicao.h"
#include "app/logger/CodificacaoConfiguracao.h"
#include "app/logger/Datalogger.h"
#include "app/config/EnvioConfiguracao.h"
#include "app/data/AnuncioAcoes.h"
#include "app/data/MapaAjuda.h"
#include "app/data/ui/Mensagem.h"
#include "tests/support/QuandoModal.h"
#include "app/sessao/SessaoRegistrador.h"
#include "tools/simulator/Simulador.h"
#include "app/textos/Textos.h"
#include "app/config/dialogos/UConfiguracaoBase.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorPortas.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sim = mirelo::sim;

namespace {

// Runs the configuration dialogs against a simulator and checks the messages shown, the state of
// the dialog and what reached the logger's memory. A typical test starts the simulator, opens the
// link, reads the configuration and builds a dialog on that same TDatalogger, so those steps must
// come in that order. OK then sends the edits back over the link, while Registro decodes the
// simulator's own words, which checks the result without using the link again. Answers to message
// boxes are set through InterceptaMensagens before OK is pressed. The last tests start from the
// main window, which opens the port through its own session.
CamposConfiguracao Registro(const sim::Simulador &s)
{
    const auto p = s.palavrasConfiguracao();
    BlocoConfiguracao b{};
    std::copy(p.begin(), p.end(), b.begin());
    CamposConfiguracao c;
    DecodificaConfiguracao(b, c);
    return c;
}

// Starts the logger clock at a fixed 700000000, so a test that expects the present time afterwards
// depends on the dialog having set it.
sim::Configuracao Logger(uint8_t modelo, uint16_t versao = 112)
{
    sim::Configuracao c;
    c.modelo = modelo;
    c.versaoFirmware = versao;
    c.publicar = false;
    c.relogio = 700000000;
    return c;
}

// Gathers the texts in the order Mostradas() holds them, so back() is the latest message. They
// pile up across several presses of OK until Limpa() is called.
QStringList Textos_()
{
    QStringList r;
    for (const auto &m : InterceptaMensagens::Mostradas())
        r << m.texto;
    return r;
}

// Holds the simulator and the link to it. The simulator is declared before the link object, so it
// is destroyed after it.
class ConfigurationDialogs : public TesteJanelas {
protected:
    // The ASSERT macros need a void function and leave only this one: after a failure here the
    // calling test still runs on.
    void Conecta(const sim::Configuracao &c)
    {
        s = std::make_unique<sim::Simulador>(c);
        ASSERT_TRUE(s->iniciar());
        dl.CaminhoBiblioteca = MIRELO_BIN_DIR "/libTelvane.so";
        ASSERT_TRUE(dl.AbreComunicacao(QString::fromStdString(s->caminhoDispositivo())));
        ASSERT_TRUE(LeConfiguracaoRegistrador(dl));
    }
    // Must follow Conecta when the dialog is to show the logger's record. It returns a value,
    // which rules out ASSERT, so EXPECT reports a failed read. The caller owns the dialog and
    // drops it at the end of the test body, before TearDown closes the link.
    std::unique_ptr<TFrmConfiguracao> Abre(Familia f)
    {
        auto d = CriaDialogoConfiguracao(f, dl, nullptr);
        EXPECT_TRUE(d->RecebeConfiguracoes());
        return d;
    }
    // Closes the link while the simulator is still there to answer, then stops the simulator. The
    // pointer is null in a test that did not call Conecta, such as HelpContextOfEachGroup.
    void TearDown() override
    {
        dl.FechaComunicacao(true);
        if (s)
            s->parar();
        TesteJanelas::TearDown();
    }
    // Matches object name and class together, at any depth below the dialog. A widget with the
    // right name but another class counts as not found, and the failure shows the name.
    template <class W>
    static W *Controle(QWidget *d, const char *nome)
    {
        W *w = d->findChild<W *>(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    std::unique_ptr<sim::Simulador> s;
    TDatalogger dl;
};

// The class name serves twice: as the object name expected of the dialog and as the suffix of the
// test's name. It must therefore be unique among the cases and use only letters, digits and
// underscores.
struct Caso {
    uint8_t modelo;
    uint16_t versao;
    Familia familia;
    const char *classe;
};

// GoogleTest finds this by argument lookup when it prints a parameter. The cast to int matters
// because a uint8_t would go to the stream as a character.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.classe << " (model " << int(c.modelo) << ")";
}

// Uses WithParamInterface instead of TestWithParam because the fixture already derives from
// testing::Test, and a second copy of that base would be ambiguous.
class EachDialog : public ConfigurationDialogs, public testing::WithParamInterface<Caso> {};

// Follows one edit through the audit announcement, the logger's memory and the command-line path,
// once for each model in the list below.
TEST_P(EachDialog, EditAndOkWriteTheLogger)
{
    const Caso c = GetParam();
    Conecta(Logger(c.modelo, c.versao));
    // Taken before the write because the command-line half of the test must start from the same
    // record as the dialog did.
    const CamposConfiguracao antes = Registro(*s);
    auto d = Abre(c.familia);
    EXPECT_EQ(d->objectName(), c.classe);
    EXPECT_EQ(d->stgInformacoesGerais->item(0, 1)->text(), Texto(16, c.modelo));
    EXPECT_EQ(d->stgInformacoesGerais->item(1, 1)->text(), "1001");
    EXPECT_TRUE(d->rdbImediato->isChecked());

    d->edtTitulo->setText(QStringLiteral("Linha %1").arg(c.modelo));
    d->medIntervalo->setText(QStringLiteral("00:02:00"));
    // The audit trail hears of the write the way the tool's does: the logger and each field
    // changed, before and after.
    std::vector<AcaoAnunciada> anunciadas;
    // The listener holds a reference to a local vector, so it is removed right after OK, before
    // the vector can go out of scope.
    DefineOuvinteAcoes([&anunciadas](const AcaoAnunciada &a) { anunciadas.push_back(a); });
    InterceptaMensagens::Responde(QMessageBox::Yes);
    d->btnOkClick();
    DefineOuvinteAcoes({});
    ASSERT_EQ(anunciadas.size(), 1u);
    EXPECT_EQ(anunciadas[0].Acao, QStringLiteral("config.write"));
    EXPECT_EQ(anunciadas[0].NumeroSerie, 1001);
    const QStringList novos = anunciadas[0].Novo.split(QLatin1Char('\n'));
    EXPECT_TRUE(novos.contains(QStringLiteral("Titulo: Linha %1").arg(c.modelo)))
        << novos.join('|').toStdString();
    EXPECT_TRUE(novos.contains(QStringLiteral("Intervalo: 00:02:00"))) << novos.join('|').toStdString();
    // Both texts hold one field per line, so equal counts of line breaks mean that each changed
    // field has both an old and a new entry.
    EXPECT_EQ(anunciadas[0].Anterior.count(QLatin1Char('\n')), anunciadas[0].Novo.count(QLatin1Char('\n')));
    const QStringList textos = Textos_();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos.back(), Texto(T14::ConfiguracaoRealizadaSucesso)) << textos.join(" | ").toStdString();
    EXPECT_EQ(d->result(), QDialog::Accepted);

    const CamposConfiguracao depois = Registro(*s);
    EXPECT_EQ(QString::fromLatin1(depois.Titulo.c_str()), QStringLiteral("Linha %1").arg(c.modelo));
    // The interval is stored in seconds: 00:02:00 is 2 x 60 = 120.
    EXPECT_EQ(depois.Intervalo, 120);
    EXPECT_EQ(depois.ModoInicio, InicioImediato);
    EXPECT_TRUE(s->registrando());
    // The logger counts seconds from OrigemRegistrador, hence the subtraction. The margin of 60
    // allows for the time that passes between setting the clock and this check.
    EXPECT_NEAR(double(s->relogio()), double(InstanteAgora() - OrigemRegistrador), 60);

    // The command-line tool makes the same record from the same edits.
    EdicaoConfiguracao e =
        LeEdicao(c.familia, antes, dl.TamanhoMemoria, dl.PosicoesPorAquisicao, InstanteAgora());
    ASSERT_FALSE(DefineCamposEdicao(
        e, antes, {{"Titulo", QStringLiteral("Linha %1").arg(c.modelo)}, {"Intervalo", "00:02:00"}},
        InstanteAgora()));
    ASSERT_TRUE(ValidaTudo(e, antes, InstanteAgora()).ok());
    CamposConfiguracao viaCli = AplicaEdicao(e, antes, InstanteAgora());
    BlocoConfiguracao a{}, b{};
    // Both blocks start zeroed and go through the same encoder, so a difference between them comes
    // from the fields and not from leftover memory.
    AplicaEscritas(CodificaConfiguracao(viaCli), a);
    AplicaEscritas(CodificaConfiguracao(depois), b);
    for (size_t i = 0; i < 64; ++i)
        if (i != 4 && i != 5 && i != 14) // the immediate start instant; the live status word
            EXPECT_EQ(a[i], b[i]) << "word " << i;
}

// With a reason required, OK writes the logger only once the reason is given: cancelled, the
// logger keeps its configuration and the dialog its edits; given, the write goes ahead.
TEST_F(ConfigurationDialogs, OkWaitsForTheReasonTheSettingsAskFor)
{
    // A null result means the variable was not set. The end of the test uses that to unset it
    // again instead of leaving it defined as empty.
    const QByteArray iniAntes = qgetenv("MIRELO_II_INI");
    const QString ini = Caminho(QStringLiteral("MIRELO_II.INI"));
    {
        // The inner scope closes the file, which flushes its text to disk before the variable
        // points the program at it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[AUDITORIA]\r\nEXIGE_MOTIVO=1\r\n");
    }
    qputenv("MIRELO_II_INI", ini.toLocal8Bit());
    Conecta(Logger(5, 112));
    auto d = Abre(Familia::MarloAA);
    d->edtTitulo->setText(QStringLiteral("Camara fria"));
    // The cancelled pass must come first. The title is typed once, before the loop, so the second
    // pass can succeed only if the dialog kept the edit after the cancellation.
    for (const bool dado : {false, true}) {
        SCOPED_TRACE(dado ? "reason given" : "cancelled");
        InterceptaMensagens::Responde(QMessageBox::Yes);
        QStringList perguntas;
        // The callback refers to the list of this pass, so it is uninstalled straight after OK.
        // Returning nullopt stands for the user cancelling.
        InstalaPerguntaMotivo([&](const QString &alteracao) {
            perguntas << alteracao;
            return dado ? std::optional<QString>(QStringLiteral("novo lote")) : std::nullopt;
        });
        d->btnOkClick();
        InstalaPerguntaMotivo({});
        EXPECT_EQ(perguntas, QStringList{Texto(T2::ConfigurarAquisicoes)});
        // Compares two booleans: the new title must be in the logger when the reason was given,
        // and must be absent when it was not.
        EXPECT_EQ(QString::fromLatin1(Registro(*s).Titulo.c_str()) == QStringLiteral("Camara fria"), dado);
        EXPECT_EQ(d->result(), dado ? QDialog::Accepted : QDialog::Rejected);
    }
    if (iniAntes.isNull())
        qunsetenv("MIRELO_II_INI");
    else
        qputenv("MIRELO_II_INI", iniAntes);
}

// The firmware version differs between the models, so it travels with each case instead of using
// Logger's default of 112.
INSTANTIATE_TEST_SUITE_P(Models, EachDialog,
                         testing::Values(Caso{5, 112, Familia::MarloAA, "TFrmConfigMarloAA"},
                                         Caso{6, 112, Familia::MarloRHT, "TFrmConfigMarloRHT"},
                                         Caso{16, 112, Familia::MarloRHT_LCD, "TFrmConfigMarloRHT_LCD"},
                                         Caso{3, 112, Familia::TeskoRH, "TFrmConfigTeskoRH"},
                                         Caso{0, 103, Familia::Tesko, "TFrmConfigTesko"},
                                         Caso{7, 103, Familia::Brisel, "TFrmConfigBrisel"},
                                         Caso{1, 102, Familia::Pulso, "TFrmConfigPulso"},
                                         Caso{4, 112, Familia::Pulso2Canais, "TFrmConfigPulso2Canais"}),
                         [](const testing::TestParamInfo<Caso> &i) { return std::string(i.param.classe); });

// The first OK fails at the last step, after the record is already written. The second must start
// over from the stop request and not resume at the start command.
TEST_F(ConfigurationDialogs, FailedStepLeavesTheDialogOpenAndOkRepeatsTheSequence)
{
    Conecta(Logger(6));
    auto d = Abre(Familia::MarloRHT);
    d->edtTitulo->setText("Segunda vez");
    // Stop and the six blocks of the record are answered, the two clock writes too; the
    // start command is refused (dropped with every retry).
    sim::Falhas f;
    // Messages 1 to 9 are answered: 1 stop, 6 blocks and 2 clock writes. Message 10 is the first
    // start command, and dropping 10 to 23 leaves 14 attempts unanswered, which uses up the
    // retries.
    for (uint32_t i = 10; i < 24; ++i)
        f.descartar.mensagens.push_back(i);
    s->definirFalhas(f);
    InterceptaMensagens::Responde(QMessageBox::Yes);
    d->btnOkClick();
    EXPECT_EQ(Textos_().back(), Texto(T14::ErroEnvioComando));
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->tDataHorario.isActive());
    EXPECT_EQ(d->edtTitulo->text(), "Segunda vez");

    s->definirFalhas(sim::Falhas{});
    // Forgets the frames of the failed attempt, so the first valid frame found below belongs to
    // the second OK. The messages are cleared for the same reason.
    s->limparQuadros();
    InterceptaMensagens::Limpa();
    InterceptaMensagens::Responde(QMessageBox::Yes);
    d->btnOkClick();
    EXPECT_EQ(Textos_().back(), Texto(T14::ConfiguracaoRealizadaSucesso));
    // The whole sequence again, from the stop request.
    const auto q = s->quadrosRecebidos();
    auto primeiro = std::find_if(q.begin(), q.end(), [](const sim::Quadro &x) { return x.valido; });
    ASSERT_NE(primeiro, q.end());
    EXPECT_EQ(primeiro->mensagem[4], uint8_t('B'));
    EXPECT_EQ(primeiro->mensagem[5], 172);
    EXPECT_TRUE(s->registrando());
    // "Segunda vez" has 11 characters. Comparing just those ignores anything that follows them in
    // the title field.
    EXPECT_EQ(QByteArray::fromStdString(Registro(*s).Titulo).left(11), QByteArray("Segunda vez"));
}

// One message is answered, the stop request, and then the logger goes silent. The first block of
// the record therefore fails, and the words must equal those copied beforehand.
TEST_F(ConfigurationDialogs, LoggerSilentAfterStopReportsTheWrite)
{
    Conecta(Logger(16));
    auto d = Abre(Familia::MarloRHT_LCD);
    const auto palavras = s->palavrasConfiguracao();
    d->medIntervalo->setText("00:03:00");
    sim::Falhas f;
    f.silenciarApos = 1;
    s->definirFalhas(f);
    InterceptaMensagens::Responde(QMessageBox::Yes);
    d->btnOkClick();
    EXPECT_EQ(Textos_().back(), Texto(T14::ErroEscritaParametrosConfiguracao));
    EXPECT_EQ(s->palavrasConfiguracao(), palavras);
}

// The value is refused before any confirmation is asked, so no answer is prepared and the list of
// messages must hold exactly one text.
TEST_F(ConfigurationDialogs, RefusedFieldShowsItsPageAndWritesNothing)
{
    Conecta(Logger(6));
    auto d = Abre(Familia::MarloRHT);
    auto *caixa = Controle<QCheckBox>(d.get(), "ckbLimiarSuperior1");
    caixa->click(); // fills the field from the record
    auto *campo = Controle<QLineEdit>(d.get(), "medLimiarSuperior1");
    EXPECT_TRUE(campo->isEnabled());
    EXPECT_FALSE(campo->text().isEmpty());
    campo->setText("125");
    const auto palavras = s->palavrasConfiguracao();
    s->limparQuadros();
    d->btnOkClick();
    EXPECT_EQ(Textos_(), QStringList{Texto(T14::ValorForaFaixa)});
    EXPECT_EQ(d->pgcConfiguracao->currentWidget(), d->tshCanais);
    EXPECT_EQ(s->palavrasConfiguracao(), palavras);
    // A frame of four bytes or fewer has no byte at index 4; it counts as 0 and so passes the
    // check.
    for (const auto &q : s->quadrosRecebidos())
        EXPECT_NE(q.mensagem.size() > 4 ? q.mensagem[4] : 0, uint8_t('Q'));
}

// Choosing the setpoint start also changes the stop group: two of its choices are disabled, memory
// full becomes the selected one, and the estimated time turns indefinite.
TEST_F(ConfigurationDialogs, SetpointStartRelabelsTheLimitsAndLimitsTheStop)
{
    Conecta(Logger(6));
    auto d = Abre(Familia::MarloRHT);
    d->rdbSetPoint->click();
    EXPECT_EQ(Controle<QLabel>(d.get(), "lblLimiares1")->text(), Texto(T3::Setpoint) + ':');
    EXPECT_FALSE(d->rdbNrAquisicoes->isEnabled());
    EXPECT_FALSE(d->rdbDataFinal->isEnabled());
    EXPECT_TRUE(d->rdbMemoriaCheia->isChecked());
    EXPECT_EQ(d->lblTempoEstimado->text(), Texto(T9::Indefinido));
}

TEST_F(ConfigurationDialogs, PulseScaleFactorCalculatorAndItsQuestion)
{
    Conecta(Logger(2));
    auto d = Abre(Familia::Pulso);
    auto *unidade = Controle<QComboBox>(d.get(), "cbbUnidade1");
    unidade->setCurrentIndex(3); // l/min
    d->medIntervalo->setText("00:05:00");
    // setText does not emit textEdited, so the new interval is collected into the edit and shown
    // again by hand. The calculator button is checked after that.
    d->ColetaEdicao();
    d->MostraEdicao();
    auto *calculo = Controle<QToolButton>(d.get(), "spbCalculo");
    ASSERT_TRUE(calculo->isEnabled());
    calculo->click();
    // One unit in a 5 minute interval is 1 / 5 = 0.2 per minute.
    EXPECT_EQ(Controle<QLineEdit>(d.get(), "medFatorEscala")->text(), "0.2");
    // The factor stays at 0.2 although the same flow per hour would be 0.2 x 60 = 12. That
    // mismatch makes OK ask its question, and answering No keeps the configuration from being
    // sent.
    unidade->setCurrentIndex(5); // l/h, not recalculated
    InterceptaMensagens::Responde(QMessageBox::No);
    d->btnOkClick();
    ASSERT_FALSE(InterceptaMensagens::Mostradas().isEmpty());
    EXPECT_EQ(InterceptaMensagens::Mostradas().back().texto, Texto(T14::FatorEscalaNaoFoi));
    EXPECT_EQ(InterceptaMensagens::Mostradas().back().tipo, TipoMensagem::Confirmacao);
    unidade->setCurrentIndex(3);
    InterceptaMensagens::Responde(QMessageBox::Yes);
    d->btnOkClick();
    EXPECT_EQ(Textos_().back(), Texto(T14::ConfiguracaoRealizadaSucesso));
    const CamposConfiguracao r = Registro(*s);
    // The factor 0.2 is stored as the integer 2 with one decimal.
    EXPECT_EQ(r.EscalaSuperior1, 2);
    EXPECT_EQ(r.DecimaisCanal1, 1);
}

TEST_F(ConfigurationDialogs, PulseMeterFactorAboveTheSignedRangeShowsAndWritesAsItIs)
{
    auto c = Logger(1);
    // Word 15 holds 40000, which with 4 decimals reads 40000 / 10000 = 4.0000. Taken as a signed
    // 16-bit number it would be -25536 and show as -2.5536.
    c.palavrasDefinidas = {{13, 5 << 10}, {15, 40000}}; // 4 decimals (stored plus one), 4.0000
    Conecta(c);
    auto d = Abre(Familia::Pulso);
    EXPECT_EQ(Controle<QComboBox>(d.get(), "cbbFatorMedidor")->currentText(), "4.0000");
    d->edtTitulo->setText("Vazao");
    InterceptaMensagens::Responde(QMessageBox::Yes);
    d->btnOkClick();
    EXPECT_EQ(Textos_().back(), Texto(T14::ConfiguracaoRealizadaSucesso));
    EXPECT_EQ(s->palavrasConfiguracao()[15], 40000);
    // This is the number of decimals, not the factor itself; both happen to be 4 here.
    EXPECT_EQ(Registro(*s).FatorPulso, 4);
}

TEST_F(ConfigurationDialogs, MarloAAChannelOffAndInputRange)
{
    Conecta(Logger(5));
    auto d = Abre(Familia::MarloAA);
    auto *sensor = Controle<QComboBox>(d.get(), "cbbSensor1");
    sensor->setCurrentIndex(2); // Termopar K
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it to run the dialog's reaction. The same holds for the other sensor changes.
    emit sensor->activated(2);
    EXPECT_EQ(Controle<QLineEdit>(d.get(), "medEscalaInferior1")->text(), "-90");
    EXPECT_EQ(Controle<QLineEdit>(d.get(), "medEscalaSuperior1")->text(), "1370");
    EXPECT_FALSE(Controle<QLineEdit>(d.get(), "medEscalaInferior1")->isEnabled());
    sensor->setCurrentIndex(0);
    emit sensor->activated(0);
    auto *sensor2 = Controle<QComboBox>(d.get(), "cbbSensor2");
    sensor2->setCurrentIndex(0);
    emit sensor2->activated(0);
    EXPECT_EQ(d->stgInformacoesGerais->item(1, 3)->text(), Texto(T9::Indefinido));
    EXPECT_EQ(d->btnFormula->property("tag").toInt(), 0);
    // Both channels are off by now, so OK must end in the refusal.
    d->btnOkClick();
    EXPECT_EQ(Textos_().back(), Texto(T14::MenosCanaisDeveEstar));
}

TEST_F(ConfigurationDialogs, ClickOnTheSelectedModeButtonKeepsWhatWasTyped)
{
    Conecta(Logger(6));
    auto d = Abre(Familia::MarloRHT);
    d->rdbNrAquisicoes->click();
    ASSERT_TRUE(d->rdbNrAquisicoes->isChecked());
    d->medNrAquisicoes->setText("123");
    // Stands in for typing, since setText alone does not emit textEdited and the edit would not
    // receive the 123.
    emit d->medNrAquisicoes->textEdited("123");
    d->rdbNrAquisicoes->click(); // Qt sends the click although the button is already on
    EXPECT_TRUE(d->rdbNrAquisicoes->isChecked());
    EXPECT_EQ(d->medNrAquisicoes->text(), "123");
    EXPECT_EQ(d->Edicao().nrAquisicoes, "123");

    d->rdbDataFinal->click();
    // Counted from today, so the date stays in the future whenever the test runs.
    const QDate data = QDate::currentDate().addDays(9);
    d->dtpDataFinal->setDate(data);
    d->rdbDataFinal->click();
    EXPECT_TRUE(d->rdbDataFinal->isChecked());
    EXPECT_EQ(d->dtpDataFinal->date(), data);
}

// The alarm fields take the channel's decimals, which follow the scale ends as they are typed.
TEST_F(ConfigurationDialogs, AlarmFieldsTakeTheChannelsDecimals)
{
    Conecta(Logger(5));
    auto d = Abre(Familia::MarloAA);
    auto *sensor = Controle<QComboBox>(d.get(), "cbbSensor1");
    sensor->setCurrentIndex(11); // 4-20mA
    emit sensor->activated(11);
    auto *inferior = Controle<QLineEdit>(d.get(), "medEscalaInferior1");
    auto *superior = Controle<QLineEdit>(d.get(), "medEscalaSuperior1");
    // The ends have 2 and 0 decimals, and the larger count applies: the alarm field takes two.
    inferior->setText("0.00");
    emit inferior->textEdited("0.00");
    superior->setText("100");
    emit superior->textEdited("100");
    Controle<QCheckBox>(d.get(), "ckbAlarmeInferior1")->click();
    auto *alarme = Controle<QLineEdit>(d.get(), "medAlarmeInferior1");
    ASSERT_TRUE(alarme->isEnabled());
    alarme->clear();
    // Real key events go through the field's input limits, which setText would bypass. The 5 would
    // be a third decimal and is refused, leaving 12.34.
    QTest::keyClicks(alarme, "12.345");
    EXPECT_EQ(alarme->text(), "12.34");
    // One decimal less on the scale: the alarm is rewritten with it, and typing follows.
    inferior->setText("0.0");
    emit inferior->textEdited("0.0");
    EXPECT_EQ(alarme->text(), "12.3");
    // Moves the cursor to the end without selecting, so the 9 would be appended as 12.39. The
    // field now takes one decimal and refuses it.
    alarme->end(false);
    QTest::keyClicks(alarme, "9");
    EXPECT_EQ(alarme->text(), "12.3");
}

// F1 inside a group opens the group's page; elsewhere the dialog's.
TEST_F(ConfigurationDialogs, HelpContextOfEachGroup)
{
    // Hides the outer Caso inside this test. The group contexts are offsets from forma: for 600,
    // interval is 603, start 604, stop 605, first channel 606 and second channel 607.
    struct Caso {
        Familia familia;
        int forma, informacao;
        bool doisCanais;
    };
    const Caso casos[] = {
        {Familia::MarloAA, 600, 602, true},      {Familia::MarloRHT, 400, 202, true},
        {Familia::MarloRHT_LCD, 400, 202, true}, {Familia::TeskoRH, 400, 202, true},
        {Familia::Tesko, 300, 202, false},       {Familia::Brisel, 300, 202, false},
        {Familia::Pulso, 200, 202, false},       {Familia::Pulso2Canais, 500, 202, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NomeClasseDialogo(c.familia));
        // Needs no logger: the dialog is built on a link that was not opened, and its
        // configuration is not requested.
        auto d = CriaDialogoConfiguracao(c.familia, dl, nullptr);
        const std::pair<QWidget *, int> esperados[] = {
            {d->edtTitulo, 201},
            {d->stgInformacoesGerais, c.informacao},
            {d->medIntervalo, c.forma + 3},
            {d->rdbImediato, c.forma + 4},
            {d->rdbMemoriaCheia, c.forma + 5},
            {Controle<QComboBox>(d.get(), "cbbSensor1"), c.forma + 6},
            {d->btnFormula, 750},
            {d->btnOk, c.forma},
        };
        for (const auto &[w, contexto] : esperados) {
            EXPECT_EQ(ContextoAjuda(w), contexto) << w->objectName().toStdString();
            // Each context has a page of its own in the help.
            EXPECT_FALSE(PaginaDoContexto(contexto).arquivo.isEmpty()) << contexto;
        }
        if (c.doisCanais) {
            EXPECT_EQ(ContextoAjuda(Controle<QComboBox>(d.get(), "cbbSensor2")), c.forma + 7);
        }
        EXPECT_NE(PaginaDoContexto(c.forma + 4).secao, PaginaDoContexto(c.forma).secao);
    }
}

// --- The command of the main window ------------------------------------------------------

class ConfigureCommand : public TesteJanelas {
protected:
    // Checks that the command is disabled until a port is chosen. The ports are defined first
    // because Escolhe takes an index into that list, and the session must report state 0 before
    // the command is expected to be enabled.
    void Inicia(const sim::Configuracao &c)
    {
        s = std::make_unique<sim::Simulador>(c);
        ASSERT_TRUE(s->iniciar());
        principal = std::make_unique<TFormPrinc>();
        principal->show();
        EXPECT_FALSE(principal->Acao("ItemConfigurar")->isEnabled());
        principal->Sessao().DefinePortas({QString::fromStdString(s->caminhoDispositivo())});
        principal->Portas().Escolhe(0);
        ASSERT_EQ(principal->Sessao().EstadoPorta(), 0);
        ASSERT_TRUE(principal->Acao("ItemConfigurar")->isEnabled());
    }
    void TearDown() override
    {
        // The window goes first, so its session lets go of the port while the simulated device
        // still exists.
        principal.reset();
        if (s)
            s->parar();
        TesteJanelas::TearDown();
    }
    // Runs `acao` on the dialog once it is shown modally.
    static void QuandoAberto(std::function<void(TFrmConfiguracao &)> acao)
    {
        // Must be called before the menu action is triggered, because trigger() does not return
        // while the modal dialog is open. For the same reason the action passed in has to close
        // the dialog, or the test would hang.
        teste::QuandoModal<TFrmConfiguracao>(std::move(acao));
    }
    std::unique_ptr<sim::Simulador> s;
    std::unique_ptr<TFormPrinc> principal;
};

TEST_F(ConfigureCommand, MenuItemOpensTheModelsDialogAndWrites)
{
    Inicia(Logger(7, 103));
    QString classe;
    QuandoAberto([&](TFrmConfiguracao &d) {
        // Copies the name out, because the dialog may be gone by the time trigger() returns.
        classe = d.objectName();
        EXPECT_TRUE(principal->Sessao().ComandoEmCurso());
        d.edtTitulo->setText("Pelo menu");
        InterceptaMensagens::Responde(QMessageBox::Yes);
        d.btnOk->click();
    });
    principal->Acao("ItemConfigurar")->trigger();
    EXPECT_EQ(classe, "TFrmConfigBrisel");
    EXPECT_FALSE(principal->Sessao().ComandoEmCurso());
    EXPECT_EQ(Textos_().back(), Texto(T14::ConfiguracaoRealizadaSucesso));
    EXPECT_EQ(QByteArray::fromStdString(Registro(*s).Titulo).left(9), QByteArray("Pelo menu"));
}

// Model 9 has no dialog of its own. In normal mode the command ends with a message and is no
// longer in progress; in debug mode the same logger gets the Pulso dialog.
TEST_F(ConfigureCommand, UnknownModelOpensNothingOutsideDebugMode)
{
    Inicia(Logger(9));
    principal->Acao("ItemConfigurar")->trigger();
    EXPECT_EQ(Textos_(), QStringList{Texto(T14::VersaoNaoServeModelo)});
    EXPECT_FALSE(principal->Sessao().ComandoEmCurso());

    InterceptaMensagens::Limpa();
    principal->Sessao().DefineModoDepuracao(true);
    QString classe;
    QuandoAberto([&](TFrmConfiguracao &d) {
        classe = d.objectName();
        d.btnCancel->click();
    });
    principal->Acao("ItemConfigurar")->trigger();
    EXPECT_EQ(classe, "TFrmConfigPulso");
}

// The warning does not block the command: the message comes first and the dialog still opens.
TEST_F(ConfigureCommand, SensorErrorWarnsThenOpens)
{
    auto c = Logger(16);
    c.erroSensor = true;
    Inicia(c);
    bool aberto = false;
    QuandoAberto([&](TFrmConfiguracao &d) {
        aberto = true;
        d.reject();
    });
    principal->Acao("ItemConfigurar")->trigger();
    EXPECT_TRUE(aberto);
    // value(0) gives an empty string when no message was shown, so that case fails as a mismatch
    // instead of reading past the end of the list.
    EXPECT_EQ(Textos_().value(0), Texto(T14::ErroSensor));
}

} // namespace
