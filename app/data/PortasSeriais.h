#pragma once
// The serial ports the port menu offers: real ports (/dev/ttyS* backed by hardware,
// /dev/ttyUSB*, /dev/ttyACM*) and the ports the logger simulator publishes as links in its
// runtime folder. A port is named by the path to open and keep in the settings: a USB port by
// its /dev/serial/by-id link when it has one (the same cable keeps its name whatever ttyUSBn it
// gets), any other by its device path. Every port that exists is listed with its state; why a
// port cannot be opened is told by one message, for the menu, the open errors and mirelo-cli.

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

// Where the listing looks; the defaults are the system's, tests point them at fake folders.
struct OrigemPortas {
    QString classeTty = QStringLiteral("/sys/class/tty");
    QString pastaDispositivos = QStringLiteral("/dev"); // with serial/by-id below it
    QString pastaSimulador = PastaPortasSimuladas();
    QString pastaProcessos = QStringLiteral("/proc"); // who holds a busy port

    // $MIRELO_PORTS_DIR, else $XDG_RUNTIME_DIR/mirelo-ii-ports, else /tmp/mirelo-ii-ports-<uid>.
    static QString PastaPortasSimuladas();
};

enum class EstadoPorta {
    Livre,        // it opens now
    EmUso,        // another program holds it (exclusive mode or lock)
    SemPermissao, // this user may not open it
    Inacessivel,  // any other reason (erro says which)
};

struct PortaSerial {
    QString nome;        // the path to open and keep: by-id link, device path or simulator link
    QString dispositivo; // the device node it stands for (/dev/ttyUSB0), or the simulator link
    QString legenda;     // "FTDI FT232R USB UART A10K3 (ttyUSB0)", "Porta serial (ttyS0)"
    EstadoPorta estado = EstadoPorta::Livre;
    int erro = 0;       // the system's error of the trial open (0 when free)
    QString programa;   // who holds a busy port, when the process table tells ("minicom")
    pid_t processo = 0; // its process id, 0 when unknown
    QString grupo;      // the device's group (dialout)
};

// Every port that exists, in a stable order (ttyS, ttyUSB, ttyACM by number, then simulated
// ports by name). `resultado` (when given): 0 at least one port, 1 none, 2 the system's list
// of tty devices cannot be read (the list then holds the simulated ports only).
std::vector<PortaSerial> ListaEstadoPortas(const OrigemPortas &origem = OrigemPortas(),
                                           int *resultado = nullptr);

// The ports that can be opened now: their names and captions. 0 = at least one port, 1 =
// none, 2 = the system's list of tty devices cannot be read.
int ListaPortasSeriais(QStringList &nomes, QStringList &legendas);
int ListaPortasSeriais(QStringList &nomes, QStringList &legendas, const OrigemPortas &origem);

// The device path of a stored [COMUNICACAO] PORTA value: a device path as it is; an old
// number n (or "COMn") means /dev/ttyS(n-1). Empty when the value names no port.
QString CaminhoPortaSerial(const QString &valorArmazenado);

// The index in `nomes` of the port `caminho` names: the same path, else the same device (an
// old /dev/ttyUSB0 in the settings finds the by-id name it has now); -1 when none.
int IndicePorta(const QStringList &nomes, const QString &caminho);

// The state as the menu and `mirelo-cli ports` show it ("sem permissão", "em uso por minicom").
QString TextoEstadoPorta(const PortaSerial &porta);
// A stable word for scripts: "free", "busy", "denied", "inaccessible".
QString ChaveEstadoPorta(EstadoPorta estado);

// Why `porta` cannot be opened, from the system's error `erro`: the port, the reason (with the
// error's name, EACCES...) and the remedy (for a permission: the device's group and the command
// to join it). Looks the device's group and the holding program up itself.
QString MensagemAberturaPorta(const QString &porta, int erro, const OrigemPortas &origem = OrigemPortas());
// The message for a port of the listing that is not free (empty for a free one).
QString MensagemEstadoPorta(const PortaSerial &porta);

// The system's symbolic name of an error number ("EACCES"); the number when it has none.
QString NomeErroSistema(int erro);
