#pragma once
// The serial ports the port menu offers: real ports (/dev/ttyS* backed by hardware,
// /dev/ttyUSB*, /dev/ttyACM*) that can be opened now, and the ports the logger simulator
// publishes as links in its runtime folder. A port is named by its device path.

#include <QString>
#include <QStringList>

// Where the listing looks; the defaults are the system's, tests point them at fake folders.
struct OrigemPortas {
    QString classeTty = QStringLiteral("/sys/class/tty");
    QString pastaDispositivos = QStringLiteral("/dev");
    QString pastaSimulador = PastaPortasSimuladas();

    // $MIRELO_PORTS_DIR, else $XDG_RUNTIME_DIR/mirelo-ii-ports, else /tmp/mirelo-ii-ports-<uid>.
    static QString PastaPortasSimuladas();
};

// Fills the device paths and their captions in a stable order (ttyS, ttyUSB, ttyACM by
// number, then simulated ports by name). 0 = at least one port, 1 = none, 2 = the system's
// list of tty devices cannot be read (the lists then hold the simulated ports only).
int ListaPortasSeriais(QStringList &nomes, QStringList &legendas);
int ListaPortasSeriais(QStringList &nomes, QStringList &legendas, const OrigemPortas &origem);

// The device path of a stored [COMUNICACAO] PORTA value: a device path as it is; an old
// number n (or "COMn") means /dev/ttyS(n-1). Empty when the value names no port.
QString CaminhoPortaSerial(const QString &valorArmazenado);
