/*
 * Lists serial ports from a made-up system and checks their order, captions, states and messages.
 * The fixture builds class, device and simulator folders in a temporary folder and points origem
 * at them; pseudo-terminals take the place of the hardware, reached through symbolic links. A test
 * adds ports, then calls ListaEstadoPortas for the full state or ListaPortasSeriais for the names
 * that can be opened. Tests that need another process or another user fork a child and reap it.
 * Messages, the simulator folder's path and old port numbers are tested without the fixture.
 */
#include "app/data/PortasSeriais.h"
#include "app/textos/TextosAdicionais.h"
#include "tests/support/PastaTemporaria.h"

#include "tests/support/ImpressaoQt.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
        // On failure caminho stays empty, which a test can check, and descriptors still at -1 are
        // not closed by the destructor.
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
            // The presence of this folder marks real hardware. The maker and product files are
            // written with a line break, as sysfs gives them, and the captions must not show it.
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
    // 0 means at least one port was listed, 1 that there was none, and 2 that the class folder
    // could not be read, as the later tests show.
    ASSERT_EQ(ListaPortasSeriais(nomes, legendas, origem), 0);
    // Ordered by kind and then by number: ttyS2 comes before ttyS10, which plain text order would
    // turn round, then ttyUSB, ttyACM and the simulators.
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
    // TIOCEXCL does not refuse a later open by a process with CAP_SYS_ADMIN, so for such a process
    // the listing has to notice the mark itself.
    ASSERT_EQ(ioctl(fd, TIOCEXCL), 0);

    QStringList nomes, legendas;
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 1);
    EXPECT_TRUE(nomes.isEmpty());

    // The exclusive mark goes first, so that the lock alone is what holds the port in the second
    // listing.
    ioctl(fd, TIOCNXCL);
    // flock belongs to the open file, not the process, so a second open by this same test meets
    // the lock.
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0); // a lock holds it too
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 1);
    close(fd);
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 0);
}

// A USB port goes by its by-id link, captioned with maker, product and serial number; a setting
// that still names ttyUSB0 finds it.
TEST_F(SerialPorts, UsbPortsGoByTheirByIdLink)
{
    Pty a, b;
    Tty("ttyUSB0", true, a.caminho, "FTDI", "FT232R USB UART");
    PastaTemporaria::Grava(raiz / "classe/ttyUSB0/device/serial", "A10K3\n");
    Tty("ttyACM3", true, b.caminho); // no sysfs names: the link's name tells them
    fs::create_directories(raiz / "dev/serial/by-id");
    const fs::path ftdi = raiz / "dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3-if00-port0";
    const fs::path acm = raiz / "dev/serial/by-id/usb-Marlo_Registrador_0042-if00";
    // The links are relative to by-id and lead to dev/ttyUSB0, itself a link to the pty. The
    // listing must stop at the first: resolving all the way gives the pty's path, and dispositivo
    // would not be ttyUSB0.
    fs::create_symlink("../../ttyUSB0", ftdi);
    fs::create_symlink("../../ttyACM3", acm);
    fs::create_symlink("../../ttyUSB7", raiz / "dev/serial/by-id/usb-Gone_Cable_1-if00-port0"); // unplugged

    int resultado = -1;
    const std::vector<PortaSerial> portas = ListaEstadoPortas(origem, &resultado);
    EXPECT_EQ(resultado, 0);
    ASSERT_EQ(portas.size(), 2u);
    EXPECT_EQ(portas[0].nome, QString::fromStdString(ftdi));
    EXPECT_EQ(portas[0].dispositivo, Dev("ttyUSB0"));
    EXPECT_EQ(portas[0].legenda, "FTDI FT232R USB UART A10K3 (ttyUSB0)");
    EXPECT_EQ(portas[1].nome, QString::fromStdString(acm));
    // Made from usb-Marlo_Registrador_0042-if00: the usb- prefix and the interface suffix go, and
    // underscores become blanks.
    EXPECT_EQ(portas[1].legenda, "Marlo Registrador 0042 (ttyACM3)");

    QStringList nomes, legendas;
    ASSERT_EQ(ListaPortasSeriais(nomes, legendas, origem), 0);
    // A port is found by its by-id link as well as by its device name; the unplugged ttyUSB7 and
    // an empty name give -1.
    EXPECT_EQ(IndicePorta(nomes, QString::fromStdString(ftdi)), 0);
    EXPECT_EQ(IndicePorta(nomes, Dev("ttyUSB0")), 0) << "an old ttyUSBn in the settings";
    EXPECT_EQ(IndicePorta(nomes, Dev("ttyACM3")), 1);
    EXPECT_EQ(IndicePorta(nomes, Dev("ttyUSB7")), -1);
    EXPECT_EQ(IndicePorta(nomes, QString()), -1);
}

// Every port that exists is listed with its state: free, in use (by whom), not permitted. A
// removed device is not listed at all.
TEST_F(SerialPorts, EveryPortIsListedWithItsState)
{
    // Root is needed for the chown below and for the child to change its user.
    ASSERT_EQ(geteuid(), 0u) << "nobody's view is taken in a child process";
    Pty livre, ocupada, fechada;
    Tty("ttyUSB0", true, livre.caminho);
    Tty("ttyUSB1", true, ocupada.caminho);
    Tty("ttyUSB2", true, fechada.caminho);
    Tty("ttyUSB3", true, raiz / "dev/removido"); // its node went away
    // Shares a pty that opens, so type 0 alone is what keeps ttyS0 out of the list.
    Tty("ttyS0", true, livre.caminho);
    PastaTemporaria::Grava(raiz / "classe/ttyS0/type", "0\n"); // a UART without a chip

    // A machine may have no dialout group; group 0, root, then takes its place in the owner and in
    // the expected line.
    const group *dialout = getgrnam("dialout");
    const gid_t gid = dialout ? dialout->gr_gid : 0;
    const QString grupo = dialout ? QStringLiteral("dialout") : QStringLiteral("root");
    ASSERT_EQ(chown(fechada.caminho.c_str(), 0, gid), 0);
    ASSERT_EQ(chmod(fechada.caminho.c_str(), 0660), 0);
    // So nobody can walk the fixture.
    for (const auto &p : fs::recursive_directory_iterator(raiz.Caminho()))
        if (!p.is_symlink()) // chmod would follow it to the pty
            chmod(p.path().c_str(), p.is_directory() ? 0755 : 0644);
    chmod(raiz.Caminho().c_str(), 0755);

    // Another process holds ttyUSB1 with its lock, as serial programs do.
    int sinal[2];
    // The child writes one byte after trying the lock, and the parent's read waits for it; without
    // that the listing could run before the port is held.
    ASSERT_EQ(pipe(sinal), 0);
    const pid_t dono = fork();
    if (dono == 0) {
        const int fd = open(ocupada.caminho.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        const char ok = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
        (void)!write(sinal[1], &ok, 1);
        for (;;)
            pause();
    }
    char ok = 0;
    ASSERT_EQ(read(sinal[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    const std::vector<PortaSerial> raizVe = ListaEstadoPortas(origem);
    ASSERT_EQ(raizVe.size(), 3u);
    EXPECT_EQ(raizVe[0].estado, EstadoPorta::Livre);
    EXPECT_EQ(raizVe[1].estado, EstadoPorta::EmUso);
    EXPECT_EQ(raizVe[1].erro, EBUSY);
    EXPECT_EQ(raizVe[1].processo, dono);
    EXPECT_FALSE(raizVe[1].programa.isEmpty()) << "its name from /proc";
    EXPECT_EQ(raizVe[2].estado, EstadoPorta::Livre) << "root may open it";
    QStringList nomes, legendas;
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 0);
    EXPECT_EQ(nomes, (QStringList{Dev("ttyUSB0"), Dev("ttyUSB2")})) << "the menu of free ports";

    // The same listing as an ordinary user: the root:dialout port is not permitted.
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    // A child, because a process that gives up root this way cannot take it back, and the test
    // still needs it.
    const pid_t filho = fork();
    if (filho == 0) {
        // Groups and group id go before the user id: after setuid the process has no right to
        // change them. Dropping the extra groups matters, as one of them could be dialout.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(90);
        const std::vector<PortaSerial> v = ListaEstadoPortas(origem);
        QByteArray linhas;
        for (const PortaSerial &p : v)
            linhas += QStringLiteral("%1 %2 %3 %4\n")
                          .arg(QFileInfo(p.nome).fileName(), ChaveEstadoPorta(p.estado),
                               NomeErroSistema(p.erro), p.grupo)
                          .toUtf8();
        (void)!write(canal[1], linhas.constData(), size_t(linhas.size()));
        // _exit skips the destructors, so the child does not tear down the fixture its parent
        // still uses.
        _exit(0);
    }
    // With its own write end open the parent would never see the end of the pipe. The lock holder
    // was forked before this pipe was made and has no copy of it.
    close(canal[1]);
    QByteArray visto;
    char b[512];
    for (ssize_t n; (n = read(canal[0], b, sizeof b)) > 0;)
        visto.append(b, n);
    close(canal[0]);
    int estado = -1;
    waitpid(filho, &estado, 0);
    // Comes before the next assertion, whose failure would end the test and leave the lock holder
    // running.
    kill(dono, SIGKILL);
    waitpid(dono, nullptr, 0);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "could not drop to nobody";
    // Whether nobody may open the other ptys depends on how they were made: only the dialout
    // port's line is certain.
    EXPECT_TRUE(visto.contains(QStringLiteral("ttyUSB2 denied EACCES %1\n").arg(grupo).toUtf8()))
        << visto.toStdString();
}

// A UUCP lock file of a live process (minicom keeps them) makes the port busy, naming its owner.
TEST_F(SerialPorts, AUucpLockFileOfALiveProcessMakesThePortBusy)
{
    if (access("/run/lock", W_OK) != 0)
        GTEST_SKIP() << "no lock folder to write";
    Pty a;
    Tty("ttyUSB0", true, a.caminho);
    // Drops /dev/, 5 characters, and turns the rest into a lock name: /dev/pts/3 gives LCK..pts_3.
    // The lock is named after the pty, not after ttyUSB0.
    std::string nome = a.caminho.substr(5); // pts/N
    std::replace(nome.begin(), nome.end(), '/', '_');
    const std::string trava = "/run/lock/LCK.." + nome;
    const pid_t dono = fork();
    if (dono == 0) {
        for (;;)
            pause();
    }
    PastaTemporaria::Grava(trava, "      " + std::to_string(dono) + "\n");
    const std::vector<PortaSerial> portas = ListaEstadoPortas(origem);
    kill(dono, SIGKILL);
    // Reaping matters for the last listing: until then the dead child is a zombie and its number
    // still exists.
    waitpid(dono, nullptr, 0);
    ASSERT_EQ(portas.size(), 1u);
    EXPECT_EQ(portas[0].estado, EstadoPorta::EmUso);
    EXPECT_EQ(portas[0].processo, dono);
    // The lock file is still there, so a number without a process must not count as an owner.
    EXPECT_EQ(ListaEstadoPortas(origem)[0].estado, EstadoPorta::Livre) << "its owner is gone";
    unlink(trava.c_str());
}

// The captions and states follow the interface language, like every other text.
TEST_F(SerialPorts, CaptionsFollowTheInterfaceLanguage)
{
    Pty a, b;
    Tty("ttyS1", true, a.caminho);
    fs::create_symlink(b.caminho, raiz / "simulador/sala");
    // The row is the language number given to DefineIdioma; the columns are the port's caption,
    // the simulator's caption and the free state.
    const char *esperadas[][3] = {
        {"Porta serial (ttyS1)", "Registrador simulado (sala)", "livre"},
        {"Serial port (ttyS1)", "Simulated logger (sala)", "free"},
        {"Soros port (ttyS1)", "Szimulált adatgyűjtő (sala)", "szabad"},
        {"Port série (ttyS1)", "Enregistreur simulé (sala)", "libre"},
        {"Puerto serie (ttyS1)", "Registrador simulado (sala)", "libre"},
    };
    for (int idioma = 0; idioma < 5; ++idioma) {
        TextosAdicionais::DefineIdioma(idioma);
        const std::vector<PortaSerial> portas = ListaEstadoPortas(origem);
        ASSERT_EQ(portas.size(), 2u);
        EXPECT_EQ(portas[0].legenda, QString::fromUtf8(esperadas[idioma][0])) << idioma;
        EXPECT_EQ(portas[1].legenda, QString::fromUtf8(esperadas[idioma][1])) << idioma;
        EXPECT_EQ(TextoEstadoPorta(portas[0]), QString::fromUtf8(esperadas[idioma][2])) << idioma;
    }
    // The language is shared by the whole program, and the other tests expect Portuguese, number
    // 0.
    TextosAdicionais::DefineIdioma(0);
}

// What each state says, as a table: the port, the system's reason and the remedy.
TEST(MensagemPorta, EachStateSaysWhyAndWhatToDo)
{
    const auto porta = [](EstadoPorta estado, int erro, QString grupo = {}, QString programa = {},
                          pid_t pid = 0) {
        PortaSerial p;
        p.nome = QStringLiteral("/dev/serial/by-id/usb-FTDI_X-if00-port0");
        p.estado = estado;
        p.erro = erro;
        p.grupo = grupo;
        p.programa = programa;
        p.processo = pid;
        return p;
    };
    const QString n = QStringLiteral("/dev/serial/by-id/usb-FTDI_X-if00-port0");
    struct Caso {
        PortaSerial porta;
        QString estado;
        QString mensagem;
    } casos[] = {
        {porta(EstadoPorta::Livre, 0), "livre", ""},
        {porta(EstadoPorta::SemPermissao, EACCES, "dialout"), "sem permissão",
         "A porta " + n
             + " não pode ser aberta: sem permissão (EACCES). O dispositivo pertence ao grupo "
               "dialout. Para ter acesso, execute \"sudo adduser $USER dialout\" e entre novamente na "
               "sessão."},
        {porta(EstadoPorta::SemPermissao, EACCES, "root"), "sem permissão",
         "A porta " + n
             + " não pode ser aberta: sem permissão (EACCES). Peça ao administrador do computador "
               "acesso a este dispositivo."},
        {porta(EstadoPorta::EmUso, EBUSY, "", "minicom", 4242), "em uso por minicom (4242)",
         "A porta " + n
             + " está em uso por minicom (4242) (EBUSY). Feche o outro programa, ou escolha outra "
               "porta, e tente novamente."},
        {porta(EstadoPorta::EmUso, EBUSY), "em uso",
         "A porta " + n
             + " está em uso por outro programa (EBUSY). Feche o outro programa, ou escolha outra "
               "porta, e tente novamente."},
        {porta(EstadoPorta::EmUso, EBUSY, "", "teste", getpid()), "em uso por este programa",
         "A porta " + n
             + " está em uso por este programa (EBUSY). Feche o outro programa, ou escolha outra "
               "porta, e tente novamente."},
        {porta(EstadoPorta::Inacessivel, EIO), "inacessível (EIO)",
         "A porta " + n + " não pode ser aberta (EIO)."},
    };
    // The text depends on the details: the group dialout brings the adduser command, root sends
    // the user to the administrator, and a process number equal to getpid() says this program
    // instead of the name.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado.toStdString());
        EXPECT_EQ(TextoEstadoPorta(c.porta), c.estado);
        EXPECT_EQ(MensagemEstadoPorta(c.porta), c.mensagem);
    }
    // Opening errors with nothing listed: gone, not a port.
    EXPECT_EQ(MensagemAberturaPorta("/dev/ttyUSB9", ENOENT),
              "A porta /dev/ttyUSB9 não existe (ENOENT): o cabo foi desconectado ou o nome está errado.");
    EXPECT_EQ(MensagemAberturaPorta("/etc/hosts", ENOTTY), "/etc/hosts não é uma porta serial (ENOTTY).");
    // Without the system's reason a trial open finds it.
    EXPECT_EQ(MensagemAberturaPorta("/etc/hosts", -1), "/etc/hosts não é uma porta serial (ENOTTY).");
    // -1 stands for an unknown reason; the trial open of a missing path ends in ENOENT, so both
    // texts agree.
    EXPECT_EQ(MensagemAberturaPorta("/dev/nada", -1), MensagemAberturaPorta("/dev/nada", ENOENT));
}

TEST_F(SerialPorts, NoClassFolderMeansTheListCannotBeHad)
{
    Pty a;
    fs::create_symlink(a.caminho, raiz / "simulador/simulador");
    origem.classeTty = QString::fromStdString(raiz / "nada");
    QStringList nomes, legendas;
    // 2 says the hardware list could not be had, yet the simulators are still handed out.
    EXPECT_EQ(ListaPortasSeriais(nomes, legendas, origem), 2);
    EXPECT_EQ(legendas, QStringList{"Registrador simulado (simulador)"});
}

TEST_F(SerialPorts, EmptySystemGivesOne)
{
    // Old contents, to prove both lists are cleared even when no port is found. The class folder
    // exists here, so the result is 1 and not 2.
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
    // The places are tried in this order: MIRELO_PORTS_DIR as given, then a folder under
    // XDG_RUNTIME_DIR, then one in /tmp with the user id, which keeps users apart.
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
    // An old number n, with or without COM in either case, is /dev/ttyS(n-1): 2 gives ttyS1 and
    // COM3 gives ttyS2. Numbers below 1 and other words give an empty path, and a device path
    // passes unchanged.
    for (const auto &c : casos)
        EXPECT_EQ(CaminhoPortaSerial(QString::fromLatin1(c.valor)), QString::fromLatin1(c.caminho))
            << c.valor;
}

} // namespace
