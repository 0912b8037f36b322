#pragma once
// Watches for serial ports that appear and disappear: USB adapters (/dev/ttyUSB*, /dev/ttyACM*,
// and /dev/serial/by-id when udev makes it) and the simulator's published ports, through
// inotify. A port counts as present while its device exists, whatever holds it open, so a
// download in progress never looks like an unplug.

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class QSocketNotifier;

class VigiaPortas : public QObject {
    Q_OBJECT
public:
    // `pastaDispositivos` and `pastaSimulador` are the system's unless a test points them
    // elsewhere (the simulator's folder is created when missing).
    explicit VigiaPortas(QObject *pai = nullptr, QString pastaDispositivos = QStringLiteral("/dev"),
                         QString pastaSimulador = {});
    ~VigiaPortas() override;

    // False with the reason when inotify could not be set up.
    bool Inicia(QString *erro = nullptr);
    QSet<QString> Presentes() const { return presentes_; }

    // The ports present now, by the rule above.
    static QSet<QString> ListaPresentes(const QString &pastaDispositivos, const QString &pastaSimulador);

signals:
    void PortaApareceu(const QString &porta);
    void PortaSumiu(const QString &porta);
    // Something changed in the folders watched and has settled (after the two above, if any): a
    // port's permissions, a by-id link, a port of another kind.
    void Mudou();

private:
    void LeEventos();
    void Compara();
    void VigiaPastas();

    QString pastaDispositivos_, pastaSimulador_;
    int fd_ = -1;
    QSocketNotifier *notificador_ = nullptr;
    QSet<QString> presentes_;
    QSet<QString> vigiadas_;
    // A new device node gets its permissions from udev a moment later: look once things settle.
    QTimer espera_;
};
