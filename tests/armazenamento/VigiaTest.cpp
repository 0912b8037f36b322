// mirelo-cli watch: a simulated logger plugged in is downloaded and stored once, its removal
// is logged, plugging it in again files a second download beside the first, and SIGTERM ends
// the tool cleanly. Ctrl+C (SIGINT to the terminal's whole process group) lets the download
// under way be stored; a second one stops at once and says what was not stored. Its
// alerts: the alert program reads each event as JSON (a logger's title never reaches a command
// line), one that fails, hangs or is missing is reported and the watching goes on, and a desktop
// notification reaches a private session bus.
#include "tests/armazenamento/VariosRegistradores.h"

#include "app/textos/Textos.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using teste::VariosRegistradores;

// Runs the real command-line tool as a child process against simulated loggers and judges it from
// outside, by its printed text, its exit code and the .mrl files in its store. Inicia starts
// watch, publishing a simulator makes a port appear, Espera gathers output until an expected text
// shows, and Encerra asks for a clean end. Everything read collects in the shared field saida, so
// a test that waits twice for the same text has to clear it in between. Loggers are published
// after "watching" has been seen, which makes them new arrivals.
class Vigia : public VariosRegistradores {
protected:
    // Qt keeps references to argc and argv for as long as the application lives, hence the
    // statics. The instance is created by the first test that runs and shared by the later ones.
    void SetUp() override
    {
        static int argc = 1;
        static char nome[] = "teste_vigia";
        static char *argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    // Waits until the tool's output holds `texto` (30 s at most).
    bool Espera(QProcess &p, const std::string &texto)
    {
        QElapsedTimer t;
        t.start();
        // Text already in saida ends the wait at once without reading anything, so stale output
        // can satisfy a new wait.
        while (saida.find(texto) == std::string::npos && t.elapsed() < 30000) {
            p.waitForReadyRead(50);
            QCoreApplication::processEvents(); // a bus listener of the test's own
            saida += p.readAllStandardOutput().toStdString();
        }
        return saida.find(texto) != std::string::npos;
    }
    // watch with `extras`, on no session bus unless one is given.
    void Inicia(QProcess &p, const QStringList &extras, const QString &barramento = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIRELO_PORTS_DIR"), QString::fromStdString(portas()));
        env.insert(QStringLiteral("MIRELO_II_INI"), QString::fromStdString(pasta / "MIRELO_II.INI"));
        // Both variables have to go: with no bus address set, a D-Bus client can still find the
        // user's bus through the runtime folder, and a test run would then pop up notifications on
        // the real desktop.
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        if (!barramento.isEmpty())
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), barramento);
        p.setProcessEnvironment(env);
        // Error output joins standard output, so messages on either stream can be matched in
        // saida.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(
            QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"),
            QStringList{QStringLiteral("watch"), QStringLiteral("--store"), QString::fromStdString(loja())}
                + extras);
        ASSERT_TRUE(p.waitForStarted());
        // Returning only after this line lets the caller publish a logger knowing that watch is
        // already looking at the ports folder.
        ASSERT_TRUE(Espera(p, "watching")) << saida;
    }
    // Ends watch with SIGTERM and takes in what it printed while stopping, so saida is complete
    // for the caller's later checks and for the failure message here.
    void Encerra(QProcess &p)
    {
        p.terminate();
        EXPECT_TRUE(p.waitForFinished(15000));
        saida += p.readAllStandardOutput().toStdString();
        EXPECT_EQ(p.exitCode(), 0) << saida;
    }
    // A logger whose readings go beyond its high alarm now and then, with a title full of what a
    // shell would act on.
    void PublicaComAlarme()
    {
        Publica(1, [this](int, mirelo::sim::Configuracao &c) {
            // The full set of default words is laid down first, so that the alarm word below is
            // the single difference from an ordinary logger.
            c.palavras = mirelo::sim::Simulador::palavrasPadrao(c.modelo, c.versaoFirmware, c.numeroSerie);
            // The two parts share no bits: 8300 is 0x206C, below 0x4000, so the word is 0x606C and
            // the limit can be read back unchanged.
            c.palavras[11] = 0x4000 | 8300; // high alarm on channel 1, above the wave's mean
            c.titulo = titulo;
        });
    }
    std::string loja() const { return pasta / "loja"; }
    // Serves two tests: the command substitution would show if a shell evaluated the title, and
    // the angle brackets would show if a notification took it as markup.
    const std::string titulo = "S<2> $(touch x)";
    // Counts through all subfolders, because the store files downloads in folders below its root.
    // A store that does not exist yet counts as 0.
    int Armazenados(const std::string &loja) const
    {
        int n = 0;
        QDirIterator it(QString::fromStdString(loja), {QStringLiteral("*.mrl")}, QDir::Files,
                        QDirIterator::Subdirectories);
        for (; it.hasNext(); it.next())
            ++n;
        return n;
    }
    std::string saida;
};

// Follows one port through arrival, removal and return, with the environment written out here
// instead of through Inicia.
TEST_F(Vigia, DownloadsALoggerWhenItAppearsAndStopsOnSigterm)
{
    // The local variable hides the method of the same name from its own initialiser on, so this->
    // is needed to reach the method.
    const std::string loja = this->loja();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIRELO_PORTS_DIR"), QString::fromStdString(portas()));
    env.insert(QStringLiteral("MIRELO_II_INI"), QString::fromStdString(pasta / "MIRELO_II.INI"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"),
            {QStringLiteral("watch"), QStringLiteral("--store"), QString::fromStdString(loja)});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(Espera(p, "watching")) << saida;

    Publica(1);
    // Copied while the simulator exists: Link asks the simulator itself, and its at() throws once
    // sims has been cleared.
    const std::string link = Link(0);
    ASSERT_TRUE(Espera(p, "appeared " + link)) << saida;
    ASSERT_TRUE(Espera(p, link + ": serial 81001")) << saida;
    // There is no wait before this count, so the file has to be in the store by the time the
    // serial line is printed.
    EXPECT_EQ(Armazenados(loja), 1) << saida;

    sims.at(0)->parar();
    EXPECT_TRUE(Espera(p, "gone " + link)) << saida;

    // Plugged in again: downloaded again, filed beside the first.
    sims.clear();
    // The same configuration is published again, and the waits below rely on the port coming back
    // under the same link.
    Publica(1);
    // Without this the first download's serial line would satisfy the next wait. Nothing is lost
    // by clearing after Publica, since output that arrived meanwhile is still held by the process
    // object and not yet in saida.
    saida.clear();
    ASSERT_TRUE(Espera(p, link + ": serial 81001")) << saida;
    // Serial and readings equal those of the first download, so the name is already taken and the
    // second file gets the suffix.
    EXPECT_NE(saida.find("-2.mrl"), std::string::npos) << saida;
    EXPECT_EQ(Armazenados(loja), 2);

    p.terminate();
    ASSERT_TRUE(p.waitForFinished(15000));
    saida += p.readAllStandardOutput().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << saida;
    EXPECT_NE(saida.find("stopped"), std::string::npos) << saida;
}

TEST_F(Vigia, TheAlertProgramReadsEachEventAsJsonAndTakesItsArgumentsAsGiven)
{
    // With sh -c, the first argument after the script becomes $0 and the next one $1. The extra
    // "sh" fills $0, which makes this path the $1 that cat appends to.
    const QString registro = QString::fromStdString(pasta / "eventos.jsonl");
    QProcess p;
    // One argument with blanks and quotes: the program gets it whole, as given.
    Inicia(p, {"--alert-command", "/bin/sh", "--alert-arg", "-c", "--alert-arg", "cat >> \"$1\"",
               "--alert-arg", "sh", "--alert-arg", registro});
    PublicaComAlarme();
    ASSERT_TRUE(Espera(p, Link(0) + ": serial 81001")) << saida;
    QElapsedTimer t;
    t.start();
    QByteArray linhas;
    // The alert program runs apart from the download, so its file may be absent or half written
    // when the serial line appears. The file is read again from its start on each turn until it
    // ends in a newline.
    while (!linhas.endsWith('\n') && t.elapsed() < 15000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QFile f(registro);
        if (f.open(QIODevice::ReadOnly))
            linhas = f.readAll();
    }
    Encerra(p);
    // One newline means one event, which also lets the whole content be parsed as a single JSON
    // document.
    ASSERT_EQ(linhas.count('\n'), 1) << linhas.toStdString() << saida;
    const QJsonObject o = QJsonDocument::fromJson(linhas).object();
    EXPECT_EQ(o.value("event").toString(), "excursions") << linhas.toStdString();
    EXPECT_EQ(o.value("serial").toInt(), 81001);
    EXPECT_EQ(o.value("port").toString().toStdString(), Link(0));
    EXPECT_EQ(o.value("title").toString().toStdString(), titulo);
    EXPECT_GT(o.value("excursions").toInt(), 0);
    EXPECT_GT(o.value("longestExcursionSeconds").toDouble(), 0);
    // An absent key and an empty string both pass here, as either converts to an empty QString.
    EXPECT_EQ(o.value("error").toString(), QString());
    EXPECT_TRUE(QFileInfo::exists(o.value("file").toString())) << linhas.toStdString();
    EXPECT_TRUE(o.value("file").toString().startsWith(QString::fromStdString(loja())));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(pasta / "x")));
}

TEST_F(Vigia, AnAlertProgramThatFailsHangsOrIsMissingIsReportedAndTheWatchingGoesOn)
{
    struct Caso {
        const char *nome;
        QStringList opcoes;
        // The message the tool should print, built from the program's own text table so that the
        // test follows its wording.
        QString relato;
    } casos[] = {
        {"fails",
         {"--alert-command", "/bin/sh", "--alert-arg", "-c", "--alert-arg", "exit 3"},
         Texto(T33::SaiuCodigo).arg(3)},
        {"hangs",
         {"--alert-command", "/bin/sleep", "--alert-arg", "60", "--alert-timeout", "2"},
         Texto(T33::AlertaNaoTerminouEncerrado).arg(2)},
        {"missing",
         {"--alert-command", QString::fromStdString(pasta / "nao-ha")},
         Texto(T33::NaoPodeSerIniciado).arg(QString())},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases run in one fixture, so the output and simulators of the case before are
        // dropped before a new watch starts. The store is shared, which is harmless here because
        // no files are counted.
        saida.clear();
        sims.clear();
        QProcess p;
        Inicia(p, c.opcoes);
        Publica(1);
        // Only the part before an opening parenthesis is compared, since what follows can vary.
        // With no parenthesis indexOf gives -1, and left(-1) returns the whole text. In the
        // hanging case the report comes after the 2 second limit, well inside Espera's 30 seconds,
        // while the program itself would sleep for 60.
        const std::string relato = c.relato.left(c.relato.indexOf('(')).toStdString();
        ASSERT_TRUE(Espera(p, relato)) << saida;
        // The next logger is downloaded all the same.
        const std::string link = Link(0);
        sims.at(0)->parar();
        ASSERT_TRUE(Espera(p, "gone " + link)) << saida;
        sims.clear();
        // Cleared once the removal has been seen, so the serial line awaited below belongs to the
        // second download.
        saida.clear();
        Publica(1);
        EXPECT_TRUE(Espera(p, Link(0) + ": serial 81001")) << saida;
        Encerra(p);
    }
}

// The notification server of a desktop, on a private session bus: it keeps every Notify call.
class ServidorNotificacoes : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    // Called from the event loop of the test's own thread, so calls are answered only while the
    // test processes events. Returning false tells Qt that the message was not handled here.
    bool handleMessage(const QDBusMessage &m, const QDBusConnection &conexao) override
    {
        if (m.member() != QLatin1String("Notify"))
            return false;
        chamadas << m.arguments();
        // Notify answers with an unsigned id that must be above zero. The call is appended first,
        // so the first id is 1.
        conexao.send(m.createReply(QVariant::fromValue(uint(chamadas.size()))));
        return true;
    }
    // One entry per Notify call in order of arrival, each holding that call's arguments.
    QList<QVariantList> chamadas;
};

TEST_F(Vigia, ADownloadWithAlarmExcursionsIsADesktopNotification)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    ASSERT_FALSE(daemon.isEmpty()) << "dbus-daemon (scripts/deps.sh)";
    QProcess bus;
    // Without forking, the daemon stays this process's child and terminate() reaches it. Its
    // address is printed on descriptor 1, where the loop below reads it up to the newline.
    bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(bus.waitForStarted());
    QElapsedTimer t;
    t.start();
    QByteArray endereco;
    while (!endereco.contains('\n') && t.elapsed() < 10000 && bus.waitForReadyRead(200))
        endereco += bus.readAllStandardOutput();
    endereco = endereco.trimmed();
    ASSERT_FALSE(endereco.isEmpty());
    {
        // The block makes this connection object and the server go out of scope before
        // disconnectFromBus, which closes the connection only when no object refers to it any
        // longer.
        QDBusConnection conexao = QDBusConnection::connectToBus(QString::fromUtf8(endereco), "teste");
        ASSERT_TRUE(conexao.isConnected());
        ServidorNotificacoes servidor;
        ASSERT_TRUE(
            conexao.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &servidor));
        // The name is taken after the object is in place, so a client that finds the service also
        // finds something to answer it.
        ASSERT_TRUE(conexao.registerService(QStringLiteral("org.freedesktop.Notifications")));

        QProcess p;
        Inicia(p, {}, QString::fromUtf8(endereco));
        PublicaComAlarme();
        ASSERT_TRUE(Espera(p, Link(0) + ": serial 81001")) << saida;
        t.restart();
        // The test is itself the notification server, so it must keep processing events for the
        // call to arrive.
        while (servidor.chamadas.isEmpty() && t.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        Encerra(p);
        ASSERT_EQ(servidor.chamadas.size(), 1);
        const QVariantList &a = servidor.chamadas.at(0);
        // Notify has eight arguments. Those checked here are the application name at 0, the
        // summary at 3, the body at 4 and the hints at 6.
        ASSERT_EQ(a.size(), 8);
        EXPECT_EQ(a.at(0).toString(), "Mirelo II");
        EXPECT_EQ(a.at(3).toString(), Texto(T33::ExcursoesAlarmeRegistrador).arg(81001));
        // The title is shown as text, never read as markup.
        EXPECT_TRUE(a.at(4).toString().contains("S&lt;2&gt; $(touch x)")) << a.at(4).toString().toStdString();
        const QString modelo = Texto(T33::ExcursoesAlarmeMaisLonga);
        // Turns the message template into a pattern: fixed text is escaped, %1 becomes a count
        // above zero and %2 a duration. %1 has to come before %2. For "a %1 b %2 c", um is 2 and
        // dois is 7, so the middle part is mid(4, 3), " b ".
        const qsizetype um = modelo.indexOf(QStringLiteral("%1")),
                        dois = modelo.indexOf(QStringLiteral("%2"));
        const QString quantas = QRegularExpression::escape(modelo.left(um)) + QStringLiteral("[1-9][0-9]*")
                                + QRegularExpression::escape(modelo.mid(um + 2, dois - um - 2))
                                + QStringLiteral("[0-9]{2}:[0-9]{2}:[0-9]{2}")
                                + QRegularExpression::escape(modelo.mid(dois + 2));
        EXPECT_TRUE(a.at(4).toString().contains(QRegularExpression(quantas)))
            << a.at(4).toString().toStdString();
        // The hints travel as a D-Bus map and need the cast before they can be searched. Urgency 2
        // is the critical level.
        EXPECT_EQ(qdbus_cast<QVariantMap>(a.at(6)).value("urgency").toInt(), 2);
        conexao.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
    QDBusConnection::disconnectFromBus("teste");
    bus.terminate();
    bus.waitForFinished(5000);
}

} // namespace

namespace {

TEST_F(Vigia, CtrlCStoresTheDownloadUnderWayAndASecondOneStopsAtOnce)
{
    const struct {
        // One signal lets the download finish, leaving one file and status 0. Two signals leave no
        // file and status 1.
        int sinais;
        int armazenados, codigo;
        const char *linha; // after the port's name
    } casos[] = {
        {1, 1, 0, ": serial 81001"},
        {2, 0, 1, ": interrompido"},
    };
    int k = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sinais);
        // A store for each case, loja0 and loja1, so the file count starts from zero.
        const std::string loja = pasta / ("loja" + std::to_string(k++));
        sims.clear();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIRELO_PORTS_DIR"), QString::fromStdString(portas()));
        env.insert(QStringLiteral("MIRELO_II_INI"), QString::fromStdString(pasta / "MIRELO_II.INI"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Its own process group, as a shell gives a command it runs in the foreground.
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        p.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"),
                {QStringLiteral("watch"), QStringLiteral("--store"), QString::fromStdString(loja)});
        ASSERT_TRUE(p.waitForStarted());
        // The previous case's "watching" is still in saida and would end the next wait too early.
        saida.clear();
        ASSERT_TRUE(Espera(p, "watching")) << saida;

        // A memory that takes seconds to read at the line's pace.
        Publica(1, [](int, mirelo::sim::Configuracao &cfg) {
            // Pacing and 12000 readings instead of the usual 300 keep the transfer running long
            // enough for the signals to land inside it.
            cfg.ritmar = true;
            cfg.cenario.corridas = {{700000000, 12000}};
        });
        const std::string link = Link(0);
        ASSERT_TRUE(Espera(p, "appeared " + link)) << saida;
        // Gives the download time to get under way, so that the first signal does not arrive
        // before there is anything to interrupt.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        // The negative process id addresses the whole group, which is the tool's own and does not
        // include the test. The pause between signals matters because two pending SIGINTs would
        // merge into one.
        for (int i = 0; i < c.sinais; ++i) {
            ::kill(-static_cast<pid_t>(p.processId()), SIGINT);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        ASSERT_TRUE(p.waitForFinished(60000)) << saida;
        saida += p.readAllStandardOutput().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << saida;
        EXPECT_EQ(p.exitCode(), c.codigo) << saida;
        EXPECT_NE(saida.find(link + c.linha), std::string::npos) << saida;
        // The signal also reaches child processes of the tool, and the death of one must not
        // surface as a crash message.
        EXPECT_EQ(saida.find("Process crashed"), std::string::npos) << saida;
        EXPECT_EQ(Armazenados(loja), c.armazenados) << saida;
    }
}

} // namespace

namespace {

// A store killed before its rename left a complete temporary: watch keeps it under its name
// when it starts, and says so.
TEST_F(Vigia, StartingRecoversWhatAnInterruptedStoreLeft)
{
    const std::string loja = pasta / "loja";
    std::filesystem::create_directories(loja + "/81001");
    const teste::Saida gravada = Cli("convert " + std::string(MIRELO_SOURCE_DIR)
                                     + "/tests/acquisition/data/exemplo.mrl " + loja + "/modelo.mrl");
    ASSERT_EQ(gravada.codigo, 0) << gravada.texto;
    // A child that exits at once and is waited for yields a process id that was real and is no
    // longer running, which marks the temporary's writer as dead. _exit skips the exit handlers
    // and buffers copied from the test process.
    const pid_t morto = ::fork();
    if (morto == 0)
        ::_exit(0);
    ::waitpid(morto, nullptr, 0);
    // The name is a dot, the final name without its extension, the writer's process id and a
    // suffix. Recovery should turn it back into 81001_20240301.mrl.
    const std::string sobra = loja + "/81001/.81001_20240301." + std::to_string(morto) + "-0badf00d.tmp";
    std::filesystem::rename(loja + "/modelo.mrl", sobra);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIRELO_PORTS_DIR"), QString::fromStdString(portas()));
    env.insert(QStringLiteral("MIRELO_II_INI"), QString::fromStdString(pasta / "MIRELO_II.INI"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"),
            {QStringLiteral("watch"), QStringLiteral("--store"), QString::fromStdString(loja)});
    ASSERT_TRUE(p.waitForStarted());
    // Output is not read again after this wait, so the recovery message has to be printed no later
    // than "watching".
    ASSERT_TRUE(Espera(p, "watching")) << saida;
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(15000));
    EXPECT_NE(saida.find(loja + "/81001/81001_20240301.mrl"), std::string::npos) << saida;
    EXPECT_FALSE(std::filesystem::exists(sobra));
    EXPECT_TRUE(std::filesystem::exists(loja + "/81001/81001_20240301.mrl"));
}

} // namespace
