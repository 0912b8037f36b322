// Loggers that come and go (offscreen, simulated loggers published in a ports folder of the
// test's own): the port menu's controller follows a logger started and stopped, the port in use
// pulled out closes and opens again when it is back; in the main window a download cut by the
// pull says so and keeps nothing, and a logger downloaded because it was plugged in runs the
// alert program.
#include "tests/ui/Ambiente.h"

#include "app/armazenamento/Armazenamento.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/ui/Mensagem.h"
#include "app/logger/Datalogger.h"
#include "app/armazenamento/ui/UColetaTodos.h"
#include "app/main/ControladorArmazenamento.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/ControladorPortas.h"
#include "app/main/UProtot.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"
#include "app/views/JanelaDocumento.h"
#include "app/views/RegistroDocumentos.h"
#include "tests/armazenamento/VariosRegistradores.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QTimer>

#include <functional>

namespace {

// Plays loggers being plugged in and pulled out by starting and stopping simulators in a ports
// folder, and watches the program react through the event loop. PortasJanela does it with the
// whole main window, PortasControlador with just a session, a menu and the controller whose
// callbacks it records. A test publishes a logger, waits with Ate until the menu shows its port,
// then triggers the item to open it. The environment variables must be set before the objects are
// built and stay until they are gone.
class PortasJanela : public TesteJanelas {
protected:
    void SetUp() override
    {
        setenv("MIRELO_II_INI", (local / "MIRELO_II.INI").c_str(), 1);
        setenv("MIRELO_PORTS_DIR", registradores.portas().c_str(), 1);
        TesteJanelas::SetUp();
        principal = std::make_unique<TFormPrinc>();
        principal->Armazenamento().DefineProgramaCli(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"));
        principal->show();
        principal->FormShow({});
        menu = principal->menuBar()->findChild<QMenu *>(QStringLiteral("ItemPorta"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use menu without
        // checking it.
        ASSERT_TRUE(menu);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed part of the way, when the window may not exist yet.
        if (principal)
            FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
        unsetenv("MIRELO_PORTS_DIR");
        unsetenv("MIRELO_II_INI");
    }

public:
    // Runs the event loop until `feito` (15 s at most).
    static bool Ate(const std::function<bool()> &feito)
    {
        // The condition is asked again on every pass, so it should be quick and bear being
        // repeated.
        QElapsedTimer t;
        t.start();
        while (!feito() && t.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more after the loop, so a condition met by the very last pass still counts.
        return feito();
    }

protected:
    // The port is matched against the action's data, not its caption. Tests look the item up
    // afresh each time, as the action may be replaced when the menu is refreshed.
    QAction *ItemDaPorta(const std::string &porta) const
    {
        for (QAction *a : menu->actions())
            if (a->data().toString().toStdString() == porta)
                return a;
        return nullptr;
    }
    bool ColetaHabilitada() const { return principal->Acao("ItemColetarDados")->isEnabled(); }

    // The fixture is itself a test class with a pure TestBody; the empty override lets it be a
    // plain member. The framework does not call SetUp or TearDown on it.
    struct Registradores : teste::VariosRegistradores {
        void TestBody() override {}
    } registradores;
    PastaTemporaria local;
    std::unique_ptr<TFormPrinc> principal;
    QMenu *menu = nullptr;
};

// The port menu's controller alone: a session, a menu and a parent.
class PortasControlador : public TesteJanelas {
protected:
    void SetUp() override
    {
        setenv("MIRELO_II_INI", (local / "MIRELO_II.INI").c_str(), 1);
        setenv("MIRELO_PORTS_DIR", registradores.portas().c_str(), 1);
        TesteJanelas::SetUp();
        janela = std::make_unique<QWidget>();
        menu = std::make_unique<QMenu>();
        sessao = std::make_unique<SessaoRegistrador>();
        portas = std::make_unique<ControladorPortas>(*sessao, *menu, janela.get());
        portas->setParent(nullptr); // the test owns it: it goes before the session
        // The callbacks go in before Inicia, so nothing it reports is missed.
        portas->ComandosMudaram = [this](bool h) { comandos = h; };
        portas->AtualizaMenus = [this] { ++atualizacoes; };
        portas->MostraEstado = [this](const QString &m) { estado = m; };
        portas->Inicia(QString());
    }
    void TearDown() override
    {
        // Torn down in the reverse order of creation: the controller was given references to the
        // session and the menu, so it goes before both.
        portas.reset();
        sessao.reset();
        menu.reset();
        janela.reset();
        TesteJanelas::TearDown();
        unsetenv("MIRELO_PORTS_DIR");
        unsetenv("MIRELO_II_INI");
    }
    QAction *ItemDaPorta(const std::string &porta) const
    {
        for (QAction *a : menu->actions())
            if (a->data().toString().toStdString() == porta)
                return a;
        return nullptr;
    }

    struct Registradores : teste::VariosRegistradores {
        void TestBody() override {}
    } registradores;
    PastaTemporaria local;
    std::unique_ptr<QWidget> janela;
    std::unique_ptr<QMenu> menu;
    std::unique_ptr<SessaoRegistrador> sessao;
    std::unique_ptr<ControladorPortas> portas;
    // Holds the last state told by the controller; it starts false, so a true value proves that a
    // call came.
    bool comandos = false;
    int atualizacoes = 0;
    QString estado;
};

TEST_F(PortasControlador, ThePortMenuAndTheLoggerCommandsFollowALoggerThatComesAndGoes)
{
    registradores.Publica(1);
    const std::string link = registradores.Link(0);
    ASSERT_TRUE(PortasJanela::Ate([&] { return ItemDaPorta(link) != nullptr; })) << link;
    ItemDaPorta(link)->trigger();
    ASSERT_TRUE(sessao->PortaEstaAberta());
    EXPECT_TRUE(ItemDaPorta(link)->isChecked());
    EXPECT_TRUE(comandos);
    EXPECT_EQ(ArquivoIni(local / "MIRELO_II.INI").LeTexto("COMUNICACAO", "PORTA", ""), link);
    // The port held open is still offered, though a listing cannot open it now.
    registradores.Publica(1, [](int, mirelo::sim::Configuracao &c) { c.nome = "outro"; });
    // Publica adds to the loggers already running, so the new one is number 1. It was given
    // another name to have a link of its own.
    const std::string outro = registradores.Link(1);
    ASSERT_TRUE(PortasJanela::Ate([&] { return ItemDaPorta(outro) != nullptr; })) << outro;
    ASSERT_TRUE(ItemDaPorta(link));
    EXPECT_TRUE(ItemDaPorta(link)->isChecked());

    // Pulled out: gone from the menu, the commands off, the port closed, the status bar told.
    const QString legenda = sessao->LegendaPorta(QString::fromStdString(link));
    registradores.sims.at(0)->parar();
    // Only the menu item is waited for: the port must already be closed and the callbacks made by
    // the time it is gone.
    ASSERT_TRUE(PortasJanela::Ate([&] { return ItemDaPorta(link) == nullptr; }));
    EXPECT_FALSE(sessao->PortaEstaAberta());
    EXPECT_FALSE(comandos);
    // The controller remembers which port went away, the same one it is expected to reopen below.
    EXPECT_EQ(portas->PortaAusente().toStdString(), link);
    EXPECT_EQ(estado, Texto(T33::PortaFoiDesconectada).arg(legenda));
    EXPECT_TRUE(ItemDaPorta(outro));

    // Plugged in again: back in the menu and in use again, the status line cleared.
    registradores.Publica(1);
    // Waits for both conditions, since the item's return alone does not show that the port was
    // opened again.
    ASSERT_TRUE(PortasJanela::Ate([&] { return ItemDaPorta(link) != nullptr && sessao->PortaEstaAberta(); }));
    EXPECT_EQ(sessao->PortaAberta().toStdString(), link);
    EXPECT_TRUE(ItemDaPorta(link)->isChecked());
    EXPECT_TRUE(comandos);
    EXPECT_TRUE(estado.isEmpty());
    EXPECT_TRUE(portas->PortaAusente().isEmpty());
    // A lower bound only, as the number of refreshes depends on how the changes are picked up.
    EXPECT_GE(atualizacoes, 2);
    // A real exchange with the logger, which a port merely marked as open would not pass.
    EXPECT_TRUE(sessao->Datalogger().LeIdentificacao(0));
}

TEST_F(PortasJanela, APortPulledOutDuringADownloadEndsItWithItsMessageAndKeepsNothing)
{
    // A memory long enough, at the line's own pace, to be pulled out half-way.
    registradores.Publica(1, [](int, mirelo::sim::Configuracao &c) {
        c.cenario.corridas = {{700000000, 20000}};
        c.ritmar = true;
    });
    const std::string link = registradores.Link(0);
    ASSERT_TRUE(Ate([&] { return ItemDaPorta(link) != nullptr; }));
    ItemDaPorta(link)->trigger();
    ASSERT_TRUE(principal->Sessao().PortaEstaAberta());
    // ColetarDados returns only when the download is over, so the pull has to come from a timer
    // fired while it runs.
    QTimer puxa;
    puxa.setInterval(20);
    QObject::connect(&puxa, &QTimer::timeout, [&] {
        // Two blocks read show that the download is under way; pulled earlier, the test would not
        // cover a cut transfer.
        if (principal->Sessao().Datalogger().BlocosLidos >= 2 && !registradores.sims.empty()) {
            registradores.sims.at(0)->parar();
            puxa.stop();
        }
    });
    puxa.start();
    // Emptied here, so the single message expected below can only come from this download.
    InterceptaMensagens::Limpa();
    principal->Descargas().ColetarDados();
    puxa.stop();
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas().at(0).texto,
              Texto(T33::PortaFoiDesconectadaDurante)
                  .arg(principal->Sessao().LegendaPorta(QString::fromStdString(link))));
    EXPECT_EQ(principal->Documentos().Quantidade(), 0);
    // The message may come before the port is closed and the menu refreshed, so these are waited
    // for.
    ASSERT_TRUE(Ate([&] { return !principal->Sessao().PortaEstaAberta() && ItemDaPorta(link) == nullptr; }));
    EXPECT_FALSE(ColetaHabilitada());
}

TEST_F(PortasJanela, ALoggerDownloadedBecauseItWasPluggedInRunsTheAlertProgram)
{
    ConfiguracaoArmazenamento c;
    c.ativo = true;
    c.pasta = QString::fromStdString(local / "loja");
    c.modeloNome = QStringLiteral("{serial}/{serial}_{first:yyyyMMdd-HHmmss}");
    // An empty string means that the settings were written; otherwise it would carry the error.
    ASSERT_EQ(GravaConfiguracaoArmazenamento(c), QString());
    const std::string registro = local / "eventos.jsonl";
    {
        ArquivoIni ini(local / "MIRELO_II.INI");
        ini.EscreveTexto("ALERTAS", "COMANDO", "/bin/sh");
        ini.EscreveTexto("ALERTAS", "ARGUMENTO1", "-c");
        // Run as sh -c 'cat >> $1' sh FILE: the word after the script becomes $0 and the log's
        // path $1, so whatever arrives on standard input is appended to the log.
        ini.EscreveTexto("ALERTAS", "ARGUMENTO2", "cat >> $1");
        ini.EscreveTexto("ALERTAS", "ARGUMENTO3", "sh");
        ini.EscreveTexto("ALERTAS", "ARGUMENTO4", registro);
        ini.EscreveTexto("ALERTAS", "NOTIFICACOES", "FALSE");
    }
    // Switched on before the logger is published, so its arrival is what starts the download.
    principal->Acao("ItemColetaAoConectar")->setChecked(true);
    registradores.Publica(1);
    QByteArray linhas;
    ASSERT_TRUE(Ate([&] {
        QFile f(QString::fromStdString(registro));
        if (f.open(QIODevice::ReadOnly))
            linhas = f.readAll();
        // Until the program has run the file does not exist and linhas stays empty; waiting for
        // the newline avoids parsing half a line.
        return linhas.endsWith('\n');
    }));
    // The whole file is parsed as one document, so a second event in it would make the parse fail
    // and leave the object empty.
    const QJsonObject o = QJsonDocument::fromJson(linhas).object();
    EXPECT_EQ(o.value("event").toString(), "stored") << linhas.toStdString();
    EXPECT_EQ(o.value("serial").toInt(), 81001);
    EXPECT_EQ(o.value("port").toString().toStdString(), registradores.Link(0));
    EXPECT_TRUE(o.value("file").toString().startsWith(QString::fromStdString(local / "loja")));
    // The alert can be written while the download window is still busy, so its end is awaited
    // before it is closed.
    ASSERT_TRUE(Ate([&] {
        return principal->Armazenamento().ColetaTodos()
               && !principal->Armazenamento().ColetaTodos()->EmCurso();
    }));
    principal->Acao("ItemColetaAoConectar")->setChecked(false);
    principal->Armazenamento().ColetaTodos()->close();
}

} // namespace
