// The download command against the logger simulator on a pseudo-terminal: each memory shape
// gives a document whose readings, instants, extremes and alarms match the logger's scenario,
// and every failure path restores the cursor and the busy flag with its message.

#include "app/data/PortasSeriais.h"
#include "tests/ui/Ambiente.h"

#include "app/config/ConversaoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/logger/Datalogger.h"
#include "tools/simulator/Memoria.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroGraficos.h"
#include "app/sessao/SessaoRegistrador.h"
#include "tests/support/SimuladorTeste.h"
#include "app/textos/Textos.h"
#include "app/views/UGrafico.h"
#include "app/main/UProgres.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorPortas.h"

#include "app/arquivodados/BancoArquivo.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/TextoColeta.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mirelo::sim;

namespace {

// 8760 days fall six leap days short of 24 years, so the 7 extra days land on 2 January 2024, at
// 08:00: 8767 * 86400 + 28800 = 757497600, which fits in 32 bits.
constexpr uint32_t Inicio = 24u * 365 * 86400 + 7 * 86400 + 8 * 3600; // early 2024, seconds since 2000
// Seconds between acquisitions. The scenario check divides by it, so run starts must lie a whole
// number of intervals apart.
constexpr uint16_t Intervalo = 60;

Onda Rampa(double media, double amplitude, double periodo)
{
    Onda o;
    o.forma = Forma::Rampa;
    o.media = media;
    o.amplitude = amplitude;
    o.periodo = periodo;
    return o;
}

// One row of the shape table, kept an aggregate so that rows are written as brace lists and may
// drop the trailing fields. The field order is therefore part of every row: a new field belongs at
// the end, with a default.
struct Forma_ {
    const char *nome;
    uint8_t modelo;
    int canais;
    EstadoMemoria estado;
    std::vector<Corrida> corridas;
    uint32_t tamanhoMemoria = 0;
    uint32_t fimNovos = 10;
    int leiturasEsperadas = -1; // -1: shape fills the memory; checked through the scenario
};

// gtest finds this overload by the argument's type and prints the row's name in a failure instead
// of a dump of its bytes.
void PrintTo(const Forma_ &f, std::ostream *os)
{
    *os << f.nome;
}

// Turns a row into the simulator's configuration. The tests that check values recompute them from
// this same configuration, so whatever is set here feeds both the simulated memory and the
// expected result. The second wave is set for one-channel rows too, where the check does not use
// it.
Configuracao Registrador(const Forma_ &f)
{
    Configuracao c = teste::ConfiguracaoTeste(f.modelo);
    c.cenario.intervalo = Intervalo;
    c.cenario.canais = f.canais;
    c.cenario.onda[0] = f.modelo == 6 ? Rampa(6000, 1500, 97) : Rampa(3000, 800, 97);
    c.cenario.onda[1] = Rampa(2500, 700, 61);
    c.cenario.corridas = f.corridas;
    c.cenario.estado = f.estado;
    c.cenario.tamanhoMemoria = f.tamanhoMemoria;
    c.cenario.fimNovos = f.fimNovos;
    return c;
}

// Converts a day count with a fraction into seconds since 2000; 36526 is the day number of 1
// January 2000 when counting from 30 December 1899. Inicio is day 45293.333..., which gives
// 8767.333... * 86400 = 757497600. It rounds because most minutes have no exact fraction in a
// double, and truncating could lose a second.
int64_t SegundosDe(double dias)
{
    return std::llround((dias - 36526.0) * 86400.0);
}

// Joins a running simulator to a real main window through the simulator's device path. Tests that
// need the port in another state first skip Inicia and build the two parts themselves.
class Download : public TesteJanelas {
protected:
    // The simulator has to run before the window is given its device, since choosing the port
    // opens it at once. It returns void because gtest's fatal assertions are allowed just in void
    // functions.
    void Inicia(const Configuracao &configuracao)
    {
        sim = std::make_unique<Simulador>(configuracao);
        ASSERT_TRUE(teste::IniciaSimulador(*sim));
        principal = std::make_unique<TFormPrinc>();
        principal->show();
        principal->Sessao().DefinePortas({QString::fromStdString(sim->caminhoDispositivo())});
        principal->Portas().Escolhe(0);
        // 0 is the state with the first port open; the tests of failed openings expect -1 here.
        ASSERT_EQ(principal->Sessao().EstadoPorta(), 0);
        ASSERT_TRUE(principal->Acao("ItemColetarDados")->isEnabled());
    }
    // Undoes the set-up from the outside in: documents, window, simulator, then the base fixture.
    // The window goes before the simulator so that the session does not outlive the device it
    // talks to. Both pointers are tested because some tests leave one empty: the missing-port test
    // has no simulator, and the command-line test drops its window early.
    void TearDown() override
    {
        if (principal)
            FechaDocumentos(principal->Documentos());
        principal.reset();
        if (sim)
            sim->parar();
        TesteJanelas::TearDown();
    }
    // Gives the texts in the order shown. Comparing the whole list also proves that no further
    // message appeared.
    QStringList TextosMostrados() const
    {
        QStringList textos;
        for (const auto &m : InterceptaMensagens::Mostradas())
            textos << m.texto;
        return textos;
    }
    // The busy flag and the cursor are back after any outcome.
    void EsperaEstadoLivre()
    {
        EXPECT_FALSE(principal->Sessao().ComandoEmCurso());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Declared before the window, so that even without TearDown the window would be destroyed
    // first.
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<TFormPrinc> principal;
};

class MemoryShapes : public Download, public testing::WithParamInterface<Forma_> {};

// Downloads one shape and rebuilds each expected reading from the scenario: the instant gives a
// position on the wave, the wave gives a count, and the count goes through the session's own
// conversion. The expected values thus follow the configuration, with no table of numbers to
// maintain.
TEST_P(MemoryShapes, DocumentMatchesTheScenario)
{
    const Forma_ forma = GetParam();
    const Configuracao configuracao = Registrador(forma);
    Inicia(configuracao);
    // Returns when the download is over, although window events still run meanwhile; the checks
    // can follow directly.
    principal->Descargas().ColetarDados();
    EsperaEstadoLivre();
    ASSERT_EQ(TextosMostrados(), QStringList({Texto(T14::ColetaRegistradorTerminouDependendo)}));
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    const TFormGrafico *g = principal->Documentos().Grafico(0);
    const COLETA &c = g->Coleta();
    ASSERT_TRUE(c.Leituras);
    const ListaLeituras &leituras = *c.Leituras;
    EXPECT_EQ(g->windowTitle().startsWith(Cp1252ParaQString(QByteArray::fromStdString(c.Titulo))), true);
    EXPECT_FALSE(g->Salvo());
    EXPECT_EQ(c.NumeroCanais, forma.canais);
    EXPECT_EQ(c.NumeroLeituras, int(leituras.size()));
    EXPECT_EQ(c.TotalAquisicoes, int(leituras.size()) * forma.canais);
    // Rows that fill the memory leave the count at -1. They must yield more than the 10
    // acquisitions their run declares, which shows that the memory was filled beyond that run.
    if (forma.leiturasEsperadas >= 0)
        ASSERT_EQ(int(leituras.size()), forma.leiturasEsperadas);
    else
        ASSERT_GT(leituras.size(), forma.corridas.front().aquisicoes);

    // Every reading sits on an instant of the scenario and holds the scenario's count there,
    // converted by the logger's own rules.
    const TDatalogger &dl = principal->Sessao().Datalogger();
    // Positions on the wave count from the start of the first run, also for readings of later
    // runs.
    const uint32_t origem = forma.corridas.front().inicio;
    // The conversion gets a COLETA of its own, as c is a const view of the document's record. The
    // copy still points to the same list of readings.
    COLETA conversao = c;
    double minimo1 = 1e300, maximo1 = -1e300;
    for (size_t k = 0; k < leituras.size(); ++k) {
        const int64_t t = SegundosDe(leituras[k].DataHora);
        // Fatal, because a reading off the grid would make the position below meaningless and
        // every later comparison noise.
        ASSERT_EQ((t - origem) % Intervalo, 0) << k;
        if (k > 0)
            ASSERT_GT(leituras[k].DataHora, leituras[k - 1].DataHora) << k;
        // Number of intervals since the origin, pauses included. In TwoRuns the second run begins
        // 21600 s later, so its first reading is at n = 360, not at 40: the wave goes on while
        // nothing is recorded.
        const double n = double(t - int64_t(origem)) / Intervalo;
        ContagensLeitura contagens;
        // The second count stays unset for one channel, which is how the conversion is told that
        // there is none.
        contagens.Canal1 = contagemArmazenada(valorOnda(configuracao.cenario.onda[0], n), forma.modelo);
        if (forma.canais == 2)
            contagens.Canal2 = contagemArmazenada(valorOnda(configuracao.cenario.onda[1], n), forma.modelo);
        const ValoresLeitura v = ConverteLeitura(contagens, conversao, dl);
        // Kept as the file keeps them, at each channel's decimals.
        EXPECT_EQ(leituras[k].ValorCanal1, TextoColeta::ValorGravado(v.Canal1, c.DecimaisCanal1)) << k;
        if (forma.canais == 2) {
            EXPECT_EQ(leituras[k].ValorCanal2, TextoColeta::ValorGravado(v.Canal2, c.DecimaisCanal2)) << k;
        } else {
            EXPECT_EQ(leituras[k].ValorCanal2, 0.0);
        }
        // Taken from the stored values, already at the channel's decimals, because the record's
        // extremes must agree with what the document shows and not with the unrounded conversion.
        minimo1 = std::min(minimo1, leituras[k].ValorCanal1);
        maximo1 = std::max(maximo1, leituras[k].ValorCanal1);
    }
    EXPECT_DOUBLE_EQ(c.PrimeiraAquisicao, leituras.front().DataHora);
    // The tolerance is in days: 1e-9 is under a tenth of a millisecond, far below the 60 s between
    // readings.
    EXPECT_NEAR(c.UltimaAquisicao, leituras.back().DataHora, 1e-9);
    EXPECT_DOUBLE_EQ(c.MinimoCanal1, minimo1);
    EXPECT_DOUBLE_EQ(c.MaximoCanal1, maximo1);
    EXPECT_EQ(bool(c.AlarmeInferior1), dl.AlarmeInferior1);
    EXPECT_EQ(bool(c.AlarmeSuperior1), dl.AlarmeSuperior1);
    // The alarm limit is held as a count, so it takes the same path as a reading, conversion and
    // then rounding, before it is compared. Without the alarm there is no value to compare.
    if (c.AlarmeSuperior1) {
        EXPECT_EQ(
            c.ValorAlarmeSuperior1,
            TextoColeta::ValorGravado(
                ConverteLeitura({dl.LimiteSuperior1, std::nullopt}, conversao, dl).Canal1, c.DecimaisCanal1));
    }

    // The runs of the scenario start where their marks say.
    if (forma.estado == EstadoMemoria::Normal)
        for (size_t r = 1, antes = forma.corridas[0].aquisicoes; r < forma.corridas.size();
             antes += forma.corridas[r++].aquisicoes)
            EXPECT_EQ(SegundosDe(leituras[antes].DataHora), int64_t(forma.corridas[r].inicio)) << r;
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation. In TwoRuns the first run holds readings 0 to 39, so the run check looks for the
// second start at index 40, and 40 + 35 gives the 75 expected.
INSTANTIATE_TEST_SUITE_P(
    Simulator, MemoryShapes,
    testing::Values(
        Forma_{"NormalOneChannel", 0, 1, EstadoMemoria::Normal, {{Inicio, 120}}, 0, 10, 120},
        Forma_{"NormalTwoChannels", 6, 2, EstadoMemoria::Normal, {{Inicio, 300}}, 0, 10, 300},
        Forma_{"TwoRuns", 0, 1, EstadoMemoria::Normal, {{Inicio, 40}, {Inicio + 21600, 35}}, 0, 10, 75},
        Forma_{"Full", 0, 1, EstadoMemoria::Cheia, {{Inicio, 10}}, 1500},
        Forma_{"CircularOneChannel", 0, 1, EstadoMemoria::CircularCompleta, {{Inicio, 10}}, 1200, 400},
        Forma_{"CircularTwoChannels", 6, 2, EstadoMemoria::CircularCompleta, {{Inicio, 10}}, 1200, 401}),
    [](const testing::TestParamInfo<Forma_> &info) { return std::string(info.param.nome); });

// No runs means nothing to download: the user gets a warning, no document is created and the
// progress window is gone again.
TEST_F(Download, EmptyMemoryWarnsWithoutADocument)
{
    Forma_ vazia{"Vazia", 0, 1, EstadoMemoria::Normal, {}};
    Inicia(Registrador(vazia));
    principal->Descargas().ColetarDados();
    EsperaEstadoLivre();
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T14::ErroLeituraOuInexistencia)}));
    EXPECT_EQ(principal->Documentos().Quantidade(), 0);
    EXPECT_FALSE(principal->Progresso()->isVisible());
}

// Losing the device is told apart from a logger that merely stops answering: the text here is
// about the port, and the part already received does not become a document.
TEST_F(Download, LoggerVanishesMidDownload)
{
    Configuracao c = Registrador({"", 0, 1, EstadoMemoria::Normal, {{Inicio, 3000}}});
    c.falhas.desaparecerApos = 8; // past the configuration, during the memory blocks
    Inicia(c);
    principal->Descargas().ColetarDados();
    EsperaEstadoLivre();
    // The device went with it: the message names the port and says nothing was kept.
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T33::PortaFoiDesconectadaDurante)
                                                  .arg(QString::fromStdString(sim->caminhoDispositivo()))}));
    EXPECT_EQ(principal->Documentos().Quantidade(), 0);
    EXPECT_FALSE(principal->Progresso()->isVisible());
}

TEST_F(Download, SilentLoggerFailsAtTheConfiguration)
{
    Configuracao c = Registrador({"", 0, 1, EstadoMemoria::Normal, {{Inicio, 30}}});
    // Silent from the first exchange. Inicia still passes, since opening the port needs no answer
    // from the logger, and the failure comes with the first thing the download asks for.
    c.falhas.silenciarApos = 0;
    Inicia(c);
    principal->Descargas().ColetarDados();
    EsperaEstadoLivre();
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T14::ErroLeituraParametrosConfiguracao)}));
    EXPECT_EQ(principal->Documentos().Quantidade(), 0);
}

// The timer fires inside the running ColetarDados and calls the commands again from there, as a
// second click would. The single message and the full 4000 readings at the end show that the
// refused calls were silent and did not disturb the exchange.
TEST_F(Download, SecondCommandDuringADownloadIsRefused)
{
    Configuracao c = Registrador({"", 0, 1, EstadoMemoria::Normal, {{Inicio, 4000}}});
    c.ritmar = true; // a download long enough to click again during it
    Inicia(c);
    // Both stay 0 if the timer never fires, so the checks after the download also prove that the
    // code inside it ran. The second becomes 1 if the port was still open after the choice and -1
    // if not.
    int segundos = 0, outraPorta = 0;
    QTimer::singleShot(150, principal.get(), [&] {
        ++segundos;
        EXPECT_TRUE(principal->Sessao().ComandoEmCurso());
        principal->Descargas().ColetarDados();
        principal->Descargas().Parar();
        // Picking a port now must not stop the link under the running exchange.
        principal->Portas().Escolhe(0);
        outraPorta = principal->Sessao().EstadoPorta() == 0 ? 1 : -1;
    });
    principal->Descargas().ColetarDados();
    EsperaEstadoLivre();
    EXPECT_EQ(segundos, 1);
    EXPECT_EQ(outraPorta, 1);
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T14::ColetaRegistradorTerminouDependendo)}));
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    EXPECT_EQ(principal->Documentos().Grafico(0)->Coleta().NumeroLeituras, 4000);
}

// A close asked for in mid-download is turned down at that moment but remembered, and carried out
// when the command has ended. The document is still created first, so the user can be asked about
// saving it.
TEST_F(Download, ClosingTheProgramDuringADownloadWaitsForTheEnd)
{
    Configuracao c = Registrador({"", 0, 1, EstadoMemoria::Normal, {{Inicio, 4000}}});
    c.ritmar = true;
    Inicia(c);
    // Starts as true so that a timer that never fires fails the test instead of passing it.
    bool fechouDurante = true;
    QTimer::singleShot(150, principal.get(), [&] { fechouDurante = principal->close(); });
    // Replies are queued in the order the questions will come, so these two lines must not be
    // swapped.
    InterceptaMensagens::Responde(QMessageBox::Ok); // the end-of-download message
    InterceptaMensagens::Responde(QMessageBox::No); // do not save the new document
    principal->Descargas().ColetarDados();
    EXPECT_FALSE(fechouDurante);
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    // The close that waited runs once the command is over.
    for (int i = 0; i < 50 && principal->isVisible(); ++i) {
        // The delayed close needs the event loop, which no longer runs once ColetarDados has
        // returned. Up to 50 rounds with a 10 ms pause give it at least half a second, and the
        // loop ends as soon as the window is hidden.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    EXPECT_FALSE(principal->isVisible());
    EXPECT_EQ(principal->Sessao().EstadoPorta(), -1);
    ProcessaPendentes();
    EXPECT_EQ(principal->Documentos().Quantidade(), 0);
}

TEST_F(Download, PortThatWillNotOpenDisablesTheCommands)
{
    // Inicia is not used, as there is no simulator; the application object must still exist before
    // any window is built.
    GaranteAplicacao();
    principal = std::make_unique<TFormPrinc>();
    principal->Sessao().DefinePortas({QStringLiteral("/dev/nao-existe-mirelo")});
    principal->Portas().Escolhe(0);
    EXPECT_EQ(principal->Sessao().EstadoPorta(), -1);
    EXPECT_FALSE(principal->Acao("ItemColetarDados")->isEnabled());
    EXPECT_FALSE(principal->Acao("ItemParar")->isEnabled());
    // Said in the one message box, as mirelo-cli says it: the port, the reason, the remedy.
    EXPECT_EQ(TextosMostrados(), QStringList{MensagemAberturaPorta("/dev/nao-existe-mirelo", ENOENT)});
}

// A port another program holds is in the port menu with its state and why; choosing it says
// why in the one message box, and once the other program lets go it opens.
TEST_F(Download, PortMenuShowsAPortHeldElsewhereAndChoosingItSaysWhy)
{
    GaranteAplicacao();
    // Started without Inicia, because the port must already be held when the window is built.
    sim = std::make_unique<Simulador>(Registrador({"", 0, 1, EstadoMemoria::Normal, {{Inicio, 30}}}));
    ASSERT_TRUE(teste::IniciaSimulador(*sim));
    QTemporaryDir portas;
    const QString link = portas.filePath("sala");
    ASSERT_TRUE(QFile::link(QString::fromStdString(sim->caminhoDispositivo()), link));
    // Saved here and put back at the end, because the environment belongs to the whole test
    // process and later tests read it too.
    const QByteArray pastaAntes = qgetenv("MIRELO_PORTS_DIR"), iniAntes = qgetenv("MIRELO_II_INI");
    qputenv("MIRELO_PORTS_DIR", QFile::encodeName(portas.path()));
    qputenv("MIRELO_II_INI", QFile::encodeName(portas.filePath("MIRELO_II.INI"))); // it keeps the port

    int sinal[2];
    ASSERT_EQ(pipe(sinal), 0);
    // The holder has to be a real second process, since the message is checked for its process id.
    const pid_t dono = fork();
    if (dono == 0) {
        const int fd = open(sim->caminhoDispositivo().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // LOCK_NB makes a failed lock return at once, so the parent gets an answer of '0' instead
        // of waiting for a lock that does not come. The child then sleeps until it is killed and
        // never returns into the test code.
        const char ok = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
        (void)!write(sinal[1], &ok, 1);
        for (;;)
            pause();
    }
    char ok = 0;
    // Blocks until the child has tried the lock. Without this wait the window could look at the
    // port before it is held.
    ASSERT_EQ(read(sinal[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    principal = std::make_unique<TFormPrinc>();
    principal->FormShow({}, link); // at start a port that does not open is only marked
    EXPECT_TRUE(TextosMostrados().isEmpty());
    EXPECT_EQ(principal->Sessao().EstadoPorta(), -1);
    // The item is found by the path in its data, since its text changes with the port's state.
    QAction *item = nullptr;
    for (QAction *a : principal->findChild<QMenu *>("ItemPorta")->actions())
        if (a->data().toString() == link)
            item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->text().startsWith("Registrador simulado (sala) \u2014 em uso por "))
        << item->text().toStdString();
    EXPECT_TRUE(item->toolTip().contains(link));
    EXPECT_TRUE(item->toolTip().contains("(EBUSY)"));

    item->trigger();
    const QStringList mostrados = TextosMostrados();
    ASSERT_EQ(mostrados.size(), 1);
    EXPECT_TRUE(mostrados[0].contains(QStringLiteral("(%1) (EBUSY)").arg(dono)))
        << mostrados[0].toStdString();
    EXPECT_FALSE(principal->Acao("ItemColetarDados")->isEnabled());

    // The child sleeps in an endless loop, so it must be killed. Waiting for it guarantees that it
    // has ended and its lock is released before the port is chosen again; otherwise the next
    // trigger could still find it busy.
    kill(dono, SIGKILL);
    waitpid(dono, nullptr, 0);
    item->trigger();
    EXPECT_EQ(principal->Sessao().EstadoPorta(), 0);
    EXPECT_TRUE(principal->Acao("ItemColetarDados")->isEnabled());
    // Still the one message from the refused attempt: a port that opens says nothing.
    EXPECT_EQ(TextosMostrados().size(), 1);
    qputenv("MIRELO_PORTS_DIR", pastaAntes);
    qputenv("MIRELO_II_INI", iniAntes);
}

TEST_F(Download, StopTheAcquisitions)
{
    // The stop is a trail record of an archive of the test's own, naming the port.
    QTemporaryDir pasta;
    const QByteArray iniAntes = qgetenv("MIRELO_II_INI");
    const QString banco = QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("archive.sqlite"));
    {
        // The inner block closes the file, and so writes it out, before the settings are used.
        QFile ini(pasta.filePath(QStringLiteral("MIRELO_II.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ARQUIVO_DADOS]\r\nBANCO=" + banco.toUtf8() + "\r\n");
    }
    // Set before the window is built and restored after Parar, so both the start and the stop work
    // with the test's own archive.
    qputenv("MIRELO_II_INI", QFile::encodeName(pasta.filePath(QStringLiteral("MIRELO_II.INI"))));
    Inicia(Registrador({"", 0, 1, EstadoMemoria::Normal, {{Inicio, 30}}}));
    principal->Descargas().Parar();
    qputenv("MIRELO_II_INI", iniAntes);
    EsperaEstadoLivre();
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T14::AquisicoesEncerradas)}));
    // Asks the simulator itself, so the message alone cannot pass for a stop that never reached
    // the logger.
    EXPECT_FALSE(sim->registrando());
    // Opens the archive separately from the window, which proves that the record was really
    // stored. Exactly one record is allowed, so a stop written twice fails.
    BancoArquivo arquivo;
    ASSERT_TRUE(arquivo.Abre(banco)) << arquivo.Erro().toStdString();
    TrilhaAuditoria trilha(arquivo);
    const auto registros = trilha.Lista();
    ASSERT_TRUE(registros && registros->size() == 1u) << trilha.Erro().toStdString();
    EXPECT_EQ(registros->front().Dados.Acao, QStringLiteral("acquisitions.stop"));
    EXPECT_TRUE(registros->front().Dados.Novo.contains(QString::fromStdString(sim->caminhoDispositivo())))
        << registros->front().Dados.Novo.toStdString();
}

// Downloads the same memory twice, through the window and through the tool, and compares the two
// saved files after reading both with the same reader. The scenario has two runs twelve hours
// apart, 150 + 50 = 200 readings, so the pause between them is compared as well.
TEST_F(Download, CommandLineSavesTheSameAsTheDocument)
{
    Configuracao c = Registrador({"", 6, 2, EstadoMemoria::Normal, {{Inicio, 150}, {Inicio + 43200, 50}}});
    Inicia(c);
    principal->Descargas().ColetarDados();
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    const QString salvo = Caminho(QStringLiteral("janela.mrl"));
    ASSERT_TRUE(principal->Documentos().Grafico(0)->GravaArquivo(salvo));
    principal->Documentos().Grafico(0)->close();
    ProcessaPendentes();
    // TearDown accepts the empty pointer; the simulator keeps running for the second download.
    principal.reset(); // the port is free for the tool

    const QString saida = Caminho(QStringLiteral("cli.mrl"));
    QProcess cli;
    cli.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"),
              {QStringLiteral("download"), QStringLiteral("--port"),
               QString::fromStdString(sim->caminhoDispositivo()), QStringLiteral("--output"), saida});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    COLETA daJanela, daLinha;
    ASSERT_EQ(LeArquivoColeta(salvo.toStdString(), daJanela), ArquivoLido);
    ASSERT_EQ(LeArquivoColeta(saida.toStdString(), daLinha), ArquivoLido);
    ASSERT_EQ(daLinha.NumeroLeituras, 200);
    // Fatal, as the loop below uses one file's size to index both lists.
    ASSERT_EQ(daLinha.Leituras->size(), daJanela.Leituras->size());
    for (size_t k = 0; k < daLinha.Leituras->size(); ++k) {
        EXPECT_EQ((*daLinha.Leituras)[k].DataHora, (*daJanela.Leituras)[k].DataHora) << k;
        EXPECT_EQ((*daLinha.Leituras)[k].ValorCanal1, (*daJanela.Leituras)[k].ValorCanal1) << k;
        EXPECT_EQ((*daLinha.Leituras)[k].ValorCanal2, (*daJanela.Leituras)[k].ValorCanal2) << k;
    }
    EXPECT_EQ(daLinha.MinimoCanal2, daJanela.MinimoCanal2);
    EXPECT_EQ(daLinha.TotalAquisicoes, daJanela.TotalAquisicoes);
    EXPECT_EQ(daLinha.Titulo, daJanela.Titulo);
}

} // namespace
