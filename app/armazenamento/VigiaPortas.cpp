/*
 * Turns inotify events on the device and simulator folders into signals about ports that came or
 * went. Inicia sets the watches and takes the first snapshot; after that the socket notifier calls
 * LeEventos, which restarts a timer, and Compara lists the ports again when it fires. The events
 * serve only as a trigger: what is reported is the difference between `presentes_` and the new
 * listing.
 */
#include "app/armazenamento/VigiaPortas.h"

#include "app/data/PortasSeriais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Quiet time needed before comparing. Each batch of events restarts it, so events at 0 and 300 ms
// lead to one comparison at about 700 ms.
constexpr int kAssentamentoMs = 400;

} // namespace

VigiaPortas::VigiaPortas(QObject *pai, QString pastaDispositivos, QString pastaSimulador)
    : QObject(pai), pastaDispositivos_(std::move(pastaDispositivos)),
      pastaSimulador_(pastaSimulador.isEmpty() ? OrigemPortas::PastaPortasSimuladas()
                                               : std::move(pastaSimulador))
{
    espera_.setSingleShot(true);
    espera_.setInterval(kAssentamentoMs);
    connect(&espera_, &QTimer::timeout, this, &VigiaPortas::Compara);
}

VigiaPortas::~VigiaPortas()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool VigiaPortas::Inicia(QString *erro)
{
    // Non-blocking, so that the read loop in LeEventos ends when the queue is empty instead of
    // freezing the event loop.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        if (erro)
            *erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Created before the watches are set, because VigiaPastas skips folders that do not exist.
    QDir().mkpath(pastaSimulador_);
    VigiaPastas();
    notificador_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, &VigiaPortas::LeEventos);
    // Taken after the watches are set, so a port arriving in between is not missed. Ports already
    // here send no PortaApareceu.
    presentes_ = ListaPresentes(pastaDispositivos_, pastaSimulador_);
    return true;
}

// May be called repeatedly: folders already watched are skipped, and those that appear later, such
// as "serial" under the device folder, are picked up on a later call.
void VigiaPortas::VigiaPastas()
{
    const uint32_t mascara = IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_ATTRIB | IN_DELETE_SELF;
    for (const QString &pasta : {pastaDispositivos_, pastaDispositivos_ + QStringLiteral("/serial"),
                                 pastaDispositivos_ + QStringLiteral("/serial/by-id"), pastaSimulador_}) {
        if (vigiadas_.contains(pasta) || !QFileInfo(pasta).isDir())
            continue;
        if (::inotify_add_watch(fd_, QFile::encodeName(pasta).constData(), mascara) >= 0)
            vigiadas_.insert(pasta);
    }
}

void VigiaPortas::LeEventos()
{
    alignas(inotify_event) char buffer[8192];
    bool removida = false;
    ssize_t lidos;
    while ((lidos = ::read(fd_, buffer, sizeof buffer)) > 0) {
        // Which entry changed does not matter: the folders are compared as a whole once they settle.
        for (char *p = buffer; p < buffer + lidos;) {
            const auto *e = reinterpret_cast<const inotify_event *>(p);
            if (e->mask & (IN_DELETE_SELF | IN_IGNORED))
                removida = true;
            // Records vary in length: `len` counts the bytes of the name that follows the fixed
            // header.
            p += sizeof(inotify_event) + e->len;
        }
    }
    if (removida)
        vigiadas_.clear(); // watches of removed folders are gone; set them again
    VigiaPastas();
    espera_.start();
}

QSet<QString> VigiaPortas::ListaPresentes(const QString &pastaDispositivos, const QString &pastaSimulador)
{
    QSet<QString> portas;
    const QDir dispositivos(pastaDispositivos);
    for (const QString &nome : dispositivos.entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                                                      QDir::System | QDir::Files))
        portas.insert(dispositivos.absoluteFilePath(nome));
    const QDir simulador(pastaSimulador);
    // Only links whose target exists count, so a link left behind by a simulator that ended is not
    // a port.
    for (const QFileInfo &link : simulador.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (link.isSymLink() && QFileInfo::exists(link.symLinkTarget()))
            portas.insert(link.absoluteFilePath());
    return portas;
}

void VigiaPortas::Compara()
{
    const QSet<QString> agora = ListaPresentes(pastaDispositivos_, pastaSimulador_);
    const QSet<QString> antes = presentes_;
    // Updated before the signals, so a slot that calls Presentes() sees the new set. A port that
    // left and returned within the quiet time causes only Mudou.
    presentes_ = agora;
    QStringList sumiram(antes.begin(), antes.end()), chegaram(agora.begin(), agora.end());
    sumiram.sort();
    chegaram.sort();
    for (const QString &porta : sumiram)
        if (!agora.contains(porta))
            emit PortaSumiu(porta);
    for (const QString &porta : chegaram)
        if (!antes.contains(porta))
            emit PortaApareceu(porta);
    emit Mudou();
}
