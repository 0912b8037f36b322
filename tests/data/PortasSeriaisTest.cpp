#include "app/data/PortasSeriais.h"
#include "tests/support/PastaTemporaria.h"

#include "tests/support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A pseudo-terminal standing in for a serial port.
struct Pty {
    int mestre = -1;
    int escravo = -1;
    std::string caminho;
    Pty()
    {
        char nome[256] = {};
        if (openpty(&mestre, &escravo, nome, nullptr, nullptr) == 0)
            caminho = nome;
    }
    ~Pty()
    {
        if (escravo >= 0)
            close(escravo);
        if (mestre >= 0)
            close(mestre);
    }
};

// Fake /sys/class/tty, /dev and simulator folder.
class SerialPorts : public ::testing::Test {
protected:
    PastaTemporaria raiz;
    OrigemPortas origem;

    void SetUp() override
    {
        for (const char *p : {"classe", "dev", "simulador"})
            fs::create_directory(raiz / p);
        origem.classeTty = QString::fromStdString(raiz / "classe");
        origem.pastaDispositivos = QString::fromStdString(raiz / "dev");
        origem.pastaSimulador = QString::fromStdString(raiz / "simulador");
    }

    // A tty in the class folder; `hardware` gives it a device folder, `alvo` a device node.
    void Tty(const std::string &nome, bool hardware, const std::string &alvo,
             const std::string &fabricante = {}, const std::string &produto = {})
    {
        fs::create_directories(raiz / ("classe/" + nome));
        if (hardware) {
            const std::string dispositivo = raiz / ("classe/" + nome + "/device");
            fs::create_directories(dispositivo);
            if (!fabricante.empty())
                PastaTemporaria::Grava(dispositivo + "/manufacturer", fabricante + "\n");
            if (!produto.empty())
                PastaTemporaria::Grava(dispositivo + "/product", produto + "\n");
        }
        if (!alvo.empty())
            fs::create_symlink(alvo, raiz / ("dev/" + nome));
    }

    QString Dev(const std::string &nome) { return QString::fromStdString(raiz / ("dev/" + nome)); }
};

TEST_F(SerialPorts, ListsOpenablePortsInStableOrderWithCaptions)
{
    Pty a, b, c, d, e;
    ASSERT_FALSE(e.caminho.empty());
    Tty("ttyS10", true, a.caminho);
    Tty("ttyS2", true, b.caminho);
    Tty("ttyS3", false, c.caminho); // no device folder: virtual, not listed
    Tty("ttyACM0", true, c.caminho);
    Tty("ttyUSB0", true, d.caminho, "FTDI", "FT232R USB UART");
    Tty("ttyUSB1", true, "/nonexistent/tty"); // cannot be opened
    Tty("tty5", true, e.caminho);             // not a serial port name
    fs::create_symlink(e.caminho, raiz / "simulador/simulador");
    fs::create_symlink("/dev/pts/999999", raiz / "simulador/antigo"); // simulator gone

    QStringList nomes, legendas;
    ASSERT_EQ(ListaPortasSeriais(nomes, legendas, origem), 0);
    EXPECT_EQ(nomes, (QStringList{Dev("ttyS2"), Dev("ttyS10"), Dev("ttyUSB0"), Dev("ttyACM0"),
                                  QString::fromStdString(raiz / "simulador/simulador")}));
    EXPECT_EQ(legendas,
              (QStringList{"Porta serial (ttyS2)", "Porta serial (ttyS10)", "FTDI FT232R USB UART (ttyUSB0)",
                           "Porta serial USB (ttyACM0)", "Registrador simulado (simulador)"}));

    // The listing closed every port again: each one opens now.
    for (const QString &n : nomes) {
        const int fd = open(n.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd, 0) << n.toStdString();
        if (fd >= 0)
            close(fd);
    }
}

TEST_F(SerialPorts, APortHeldByAnotherProgramIsLeftOut)
{
    Pty a;
    Tty("ttyUSB0", true, a.caminho);
    const int fd = open(a.caminho.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ioctl(fd, TIOCEXCL), 0);

    QStringList nomes, legendas;
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 1);
    EXPECT_TRUE(nomes.isEmpty());

    ioctl(fd, TIOCNXCL);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0); // a lock holds it too
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 1);
    close(fd);
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 0);
}

TEST_F(SerialPorts, NoClassFolderMeansTheListCannotBeHad)
{
    Pty a;
    fs::create_symlink(a.caminho, raiz / "simulador/simulador");
    origem.classeTty = QString::fromStdString(raiz / "nada");
    QStringList nomes, legendas;
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 2);
    EXPECT_EQ(legendas, QStringList{"Registrador simulado (simulador)"});
}

TEST_F(SerialPorts, EmptySystemGivesOne)
{
    QStringList nomes{"lixo"}, legendas{"lixo"};
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 1);
    EXPECT_TRUE(nomes.isEmpty());
    EXPECT_TRUE(legendas.isEmpty());
}

TEST(PastaPortasSimuladas, FromEnvironment)
{
    const QByteArray salvo = qgetenv("MIRELO_PORTS_DIR");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("MIRELO_PORTS_DIR", "/tmp/p");
    EXPECT_EQ(OrigemPortas::PastaPortasSimuladas(), QStringLiteral("/tmp/p"));
    qunsetenv("MIRELO_PORTS_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/7");
    EXPECT_EQ(OrigemPortas::PastaPortasSimuladas(), QStringLiteral("/run/user/7/mirelo-ii-ports"));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(OrigemPortas::PastaPortasSimuladas(), QStringLiteral("/tmp/mirelo-ii-ports-%1").arg(getuid()));
    qputenv("MIRELO_PORTS_DIR", salvo);
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtime);
}

TEST(CaminhoPortaSerial, OldNumbersAndDevicePaths)
{
    struct {
        const char *valor;
        const char *caminho;
    } casos[] = {
        {"2", "/dev/ttyS1"},
        {"1", "/dev/ttyS0"},
        {" 12 ", "/dev/ttyS11"},
        {"COM3", "/dev/ttyS2"},
        {"com4", "/dev/ttyS3"},
        {"0", ""},
        {"-1", ""},
        {"abc", ""},
        {"", ""},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/run/user/0/mirelo-ii-ports/simulador", "/run/user/0/mirelo-ii-ports/simulador"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CaminhoPortaSerial(QString::fromLatin1(c.valor)), QString::fromLatin1(c.caminho))
            << c.valor;
}

} // namespace
