// mirelo-cli watch: a simulated logger plugged in is downloaded and stored once, its removal
// is logged, plugging it in again files a second download beside the first, and SIGTERM ends
// the tool cleanly. Ctrl+C (SIGINT to the terminal's whole process group) lets the download
// under way be stored; a second one stops at once and says what was not stored.
#include "tests/armazenamento/VariosRegistradores.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using teste::VariosRegistradores;

class Vigia : public VariosRegistradores {
protected:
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
        while (saida.find(texto) == std::string::npos && t.elapsed() < 30000) {
            p.waitForReadyRead(200);
            saida += p.readAllStandardOutput().toStdString();
        }
        return saida.find(texto) != std::string::npos;
    }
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

TEST_F(Vigia, DownloadsALoggerWhenItAppearsAndStopsOnSigterm)
{
    const std::string loja = pasta / "loja";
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
    const std::string link = Link(0);
    ASSERT_TRUE(Espera(p, "appeared " + link)) << saida;
    ASSERT_TRUE(Espera(p, link + ": serial 81001")) << saida;
    EXPECT_EQ(Armazenados(loja), 1) << saida;

    sims.at(0)->parar();
    EXPECT_TRUE(Espera(p, "gone " + link)) << saida;

    // Plugged in again: downloaded again, filed beside the first.
    sims.clear();
    Publica(1);
    saida.clear();
    ASSERT_TRUE(Espera(p, link + ": serial 81001")) << saida;
    EXPECT_NE(saida.find("-2.mrl"), std::string::npos) << saida;
    EXPECT_EQ(Armazenados(loja), 2);

    p.terminate();
    ASSERT_TRUE(p.waitForFinished(15000));
    saida += p.readAllStandardOutput().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << saida;
    EXPECT_NE(saida.find("stopped"), std::string::npos) << saida;
}

} // namespace

namespace {

TEST_F(Vigia, CtrlCStoresTheDownloadUnderWayAndASecondOneStopsAtOnce)
{
    const struct {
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
        saida.clear();
        ASSERT_TRUE(Espera(p, "watching")) << saida;

        // A memory that takes seconds to read at the line's pace.
        Publica(1, [](int, mirelo::sim::Configuracao &cfg) {
            cfg.ritmar = true;
            cfg.cenario.corridas = {{700000000, 12000}};
        });
        const std::string link = Link(0);
        ASSERT_TRUE(Espera(p, "appeared " + link)) << saida;
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        for (int i = 0; i < c.sinais; ++i) {
            ::kill(-static_cast<pid_t>(p.processId()), SIGINT);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        ASSERT_TRUE(p.waitForFinished(60000)) << saida;
        saida += p.readAllStandardOutput().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << saida;
        EXPECT_EQ(p.exitCode(), c.codigo) << saida;
        EXPECT_NE(saida.find(link + c.linha), std::string::npos) << saida;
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
    const pid_t morto = ::fork();
    if (morto == 0)
        ::_exit(0);
    ::waitpid(morto, nullptr, 0);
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
    ASSERT_TRUE(Espera(p, "watching")) << saida;
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(15000));
    EXPECT_NE(saida.find(loja + "/81001/81001_20240301.mrl"), std::string::npos) << saida;
    EXPECT_FALSE(std::filesystem::exists(sobra));
    EXPECT_TRUE(std::filesystem::exists(loja + "/81001/81001_20240301.mrl"));
}

} // namespace
