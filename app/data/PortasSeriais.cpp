/*
 * Finds the serial ports of the machine from sysfs and the simulator's folder, tries each one, and
 * turns the outcome into states and texts. ListaEstadoPortas collects the real ports, sorts them
 * and appends the simulated ones; every candidate goes through TentaAbrir, whose error Classifica
 * maps to a state, looking up the group or the holder when the error calls for it. The messages
 * for listed ports use those stored fields, while MensagemAberturaPorta starts from a path and
 * does the lookups itself. A state is a snapshot: a port listed as free may be taken before the
 * caller opens it.
 */
#include "app/data/PortasSeriais.h"

#include "app/data/base/PastaPortas.h"
#include "app/textos/Textos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <linux/serial.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Wraps a port with its sort key while the list is built. The kinds are 0 ttyS, 1 ttyUSB, 2 ttyACM
// and 3 simulated; numero stays 0 for simulated ports, which are appended after the sort.
struct Porta {
    int tipo = 0;   // order of the kinds in the menu
    int numero = 0; // ttyS0, ttyS1, ... ttyS10 in numeric order
    PortaSerial p;
};

// Texts carry %1 (port), %2 (error name) and %3 (group or program), not all of them each.
QString Preenche(T32::Nome texto, const QString &porta, const QString &erro = {}, const QString &extra = {})
{
    QString t = Texto(texto);
    // replace() leaves a text without the marker as it is, so one helper serves texts with
    // different sets of markers; arg() would warn about a missing one.
    t.replace(QLatin1String("%1"), porta);
    t.replace(QLatin1String("%2"), erro);
    t.replace(QLatin1String("%3"), extra);
    return t;
}

// Descriptors open on the device in the processes we can see (root sees all), ours included.
int DescritoresAbertos(const QString &pastaProcessos, const QString &caminho)
{
    // The links under /proc/<pid>/fd name the real node, so a by-id or simulator link has to be
    // resolved before comparing. A path that does not exist resolves to an empty string and counts
    // as no descriptors.
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    if (alvo.isEmpty())
        return 0;
    int total = 0;
    const QDir proc(pastaProcessos);
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit())
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        // QDir::System is needed because Qt leaves device files, sockets and broken links out of a
        // listing without it. A process whose fd folder may not be read gives an empty list and
        // adds nothing.
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            total += QFile::symLinkTarget(fds.filePath(fd)) == alvo;
    }
    return total;
}

// The process a UUCP lock file (/run/lock/LCK..ttyUSB0, as minicom leaves it) names, when it
// is alive and not us; 0 otherwise. The link library keeps the same convention.
pid_t DonoTravaUucp(const QString &caminho)
{
    QString dispositivo = QFileInfo(caminho).canonicalFilePath();
    if (dispositivo.isEmpty())
        return 0;
    // The lock name is the path below /dev with slashes turned into underscores: /dev/pts/3 gives
    // LCK..pts_3. A device outside /dev uses its bare file name.
    dispositivo = dispositivo.startsWith(QLatin1String("/dev/")) ? dispositivo.mid(5)
                                                                 : QFileInfo(dispositivo).fileName();
    QFile trava(QStringLiteral("/run/lock/LCK..") + dispositivo.replace(QLatin1Char('/'), QLatin1Char('_')));
    if (!trava.open(QIODevice::ReadOnly))
        return 0;
    // The file holds the process id as text, possibly padded with blanks, hence the trim. Text
    // that is not a number converts to 0 and is treated as no owner.
    const long pid = QString::fromLatin1(trava.read(32)).trimmed().toLong();
    if (pid <= 0 || pid == getpid())
        return 0;
    // Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but
    // belongs to another user, so it still counts; any other error marks a stale lock, which is
    // ignored.
    return kill(pid_t(pid), 0) == 0 || errno == EPERM ? pid_t(pid) : 0;
}

// A trial open, closed again at once: 0 when nobody holds the port locked or exclusively,
// else the reason as the system's error. `semHardware` tells a UART port without a chip.
// The link library decides the same way: a lock always counts; the exclusive mode, which root
// opens past, counts while another descriptor is open on the device (a pty keeps the mode
// after its holder is gone).
int TentaAbrir(const QString &caminho, bool exigeUart, bool &semHardware,
               const QString &pastaProcessos = QStringLiteral("/proc"))
{
    semHardware = false;
    struct stat st {};
    // The type is checked before the open. When stat itself fails, the code goes on so that open()
    // supplies the error, ENOENT for instance.
    if (stat(QFile::encodeName(caminho).constData(), &st) == 0 && !S_ISCHR(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : ENOTTY; // never opened for writing
    // O_NONBLOCK keeps the open from waiting for a carrier signal, O_NOCTTY keeps the port from
    // becoming our controlling terminal, and O_CLOEXEC keeps the descriptor out of programs
    // started meanwhile.
    const int fd = open(QFile::encodeName(caminho).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int erro = 0;
    int exclusivo = 0;
    // The tests run in order and the first that hits decides. A lock held elsewhere gives
    // EWOULDBLOCK, turned into EBUSY so that callers know one code for "in use". The descriptor
    // count includes the one just opened: holder plus ours is 2 and means busy, ours alone is 1
    // and means a leftover exclusive mode.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        erro = errno == EWOULDBLOCK ? EBUSY : errno;
    else if (ioctl(fd, TIOCGEXCL, &exclusivo) == 0 && exclusivo
             && DescritoresAbertos(pastaProcessos, caminho) > 1)
        erro = EBUSY;
    else if (DonoTravaUucp(caminho) != 0)
        erro = EBUSY;
    // Only a port that passed the tests above is asked for its chip. If the driver does not answer
    // TIOCGSERIAL, semHardware stays false and the port is kept.
    if (erro == 0 && exigeUart) {
        serial_struct info{};
        if (ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type == PORT_UNKNOWN)
            semHardware = true;
    }
    close(fd); // also drops the lock
    return erro;
}

// Returns at most 256 bytes without the trailing newline. A missing or unreadable file gives an
// empty string, the same as an empty file, so callers read "empty" as "not told". Also used for
// /proc/<pid>/comm.
QString LeTextoSysfs(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(256)).trimmed();
}

// USB maker, product and serial number from the device's folder or the USB device above it.
QString DescricaoUsb(const QString &pastaDispositivo)
{
    // The device entry is a link, so it is resolved first; climbing from the link's own path would
    // walk up the class folder. For a ttyUSB port the levels are typically 1-2:1.0/ttyUSB0, then
    // the interface 1-2:1.0, then the USB device 1-2, which holds the texts.
    QString pasta = QFileInfo(pastaDispositivo).canonicalFilePath();
    for (int nivel = 0; nivel < 3 && !pasta.isEmpty(); ++nivel) {
        const QString fabricante = LeTextoSysfs(pasta + QStringLiteral("/manufacturer"));
        const QString produto = LeTextoSysfs(pasta + QStringLiteral("/product"));
        if (!fabricante.isEmpty() || !produto.isEmpty()) {
            const QString serie = LeTextoSysfs(pasta + QStringLiteral("/serial"));
            // simplified() removes the extra blanks that an empty maker, product or serial leaves
            // in the join.
            return QStringList{fabricante, produto, serie}.join(QLatin1Char(' ')).simplified();
        }
        pasta = QFileInfo(pasta).path();
    }
    return {};
}

// The by-id link that leads to `dispositivo`, if any.
QString LinkPorId(const QString &pastaPorId, const QString &dispositivo)
{
    const QString alvo = QFileInfo(dispositivo).canonicalFilePath();
    if (alvo.isEmpty())
        return {};
    const QDir pasta(pastaPorId);
    // The listing is sorted by name, so a device with several links gets the same one on each call
    // and its stored name stays stable.
    for (const QString &nome :
         pasta.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QFileInfo link(pasta.filePath(nome));
        if (link.isSymLink() && link.canonicalFilePath() == alvo)
            return link.absoluteFilePath();
    }
    return {};
}

// "usb-FTDI_FT232R_USB_UART_A10K3-if00-port0" -> "FTDI FT232R USB UART A10K3".
QString DescricaoPorId(const QString &link)
{
    QString nome = QFileInfo(link).fileName();
    static const QRegularExpression prefixo(QStringLiteral("^usb-"));
    // The port part is optional, so both "-if00-port0" and a plain "-if00" are cut. A name
    // matching neither pattern keeps its text.
    static const QRegularExpression sufixo(QStringLiteral("-if\\d+(-port\\d+)?$"));
    nome.remove(prefixo).remove(sufixo);
    return nome.replace(QLatin1Char('_'), QLatin1Char(' ')).simplified();
}

// Gives the name of the group that owns the node, its number as text when no name is found, or an
// empty string when the node cannot be examined. stat follows links, so the group is the device's
// and not the link's.
QString GrupoDoDispositivo(const QString &caminho)
{
    struct stat st {};
    if (stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return {};
    // getgrgid_r stores the strings of the result in this buffer and gr_name points into it, so
    // the name is copied into a QString before returning.
    char memoria[4096];
    group g{};
    group *achado = nullptr;
    // A group that does not exist is reported as success with a null result, hence both tests.
    if (getgrgid_r(st.st_gid, &g, memoria, sizeof memoria, &achado) == 0 && achado)
        return QString::fromLocal8Bit(achado->gr_name);
    return QString::number(st.st_gid);
}

// The first process (other than us unless nothing else) with a descriptor on the device.
void ProcuraDono(const QString &pastaProcessos, const QString &caminho, QString &programa, pid_t &processo)
{
    // Both outputs are cleared first: on return, processo 0 means that no holder was found.
    programa.clear();
    processo = 0;
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    if (alvo.isEmpty())
        return;
    const QDir proc(pastaProcessos);
    // A lock file names its owner even where the process table hides its descriptors.
    if (const pid_t dono = DonoTravaUucp(caminho)) {
        processo = dono;
        programa = LeTextoSysfs(proc.filePath(QStringLiteral("%1/comm").arg(dono)));
        return;
    }
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!numero.match(pid).hasMatch())
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFile::symLinkTarget(fds.filePath(fd)) != alvo)
                continue;
            const pid_t encontrado = pid_t(pid.toLong());
            // Our own process is only a provisional answer. The break leaves this process's
            // descriptors, and the scan goes on; a later foreign holder overwrites both outputs
            // and ends the search.
            if (encontrado == getpid() && processo == 0) {
                processo = encontrado; // ourselves: keep looking for another holder
                programa = LeTextoSysfs(proc.filePath(pid + QStringLiteral("/comm")));
                break;
            }
            if (encontrado != getpid()) {
                processo = encontrado;
                programa = LeTextoSysfs(proc.filePath(pid + QStringLiteral("/comm")));
                return;
            }
        }
    }
}

// Turns the error of a trial open into a state and fills only the details that state needs, so the
// process table is searched for busy ports alone. p.dispositivo must be set before the call, since
// both lookups start from it.
void Classifica(PortaSerial &p, int erro, const OrigemPortas &origem)
{
    p.erro = erro;
    switch (erro) {
    case 0:
        p.estado = EstadoPorta::Livre;
        break;
    case EACCES:
    case EPERM:
        p.estado = EstadoPorta::SemPermissao;
        p.grupo = GrupoDoDispositivo(p.dispositivo);
        break;
    case EBUSY:
        p.estado = EstadoPorta::EmUso;
        ProcuraDono(origem.pastaProcessos, p.dispositivo, p.programa, p.processo);
        break;
    default:
        p.estado = EstadoPorta::Inacessivel;
        break;
    }
}

// A hardware UART port without a chip behind it (most ttyS of a PC): sysfs says so without
// opening it, which also works for a user who may not open it.
bool UartSemChip(const QString &pastaClasse)
{
    // A missing type file reads as empty and not "0", so the port is not dropped here; the trial
    // open then has its say through semHardware.
    const QString tipo = LeTextoSysfs(pastaClasse + QStringLiteral("/type"));
    return tipo == QLatin1String("0");
}

// Tells the errors of a node that is missing or has no device behind it, as when a cable is pulled
// between the sysfs listing and the open. Such ports are left out of the list instead of being
// shown as inaccessible.
bool DispositivoSumiu(int erro)
{
    return erro == ENOENT || erro == ENODEV || erro == ENXIO || erro == ENOTDIR;
}

void ListaPortasReais(const OrigemPortas &origem, const QStringList &entradas, std::vector<Porta> &portas)
{
    // The anchors reject names such as tty1 or ttyprintk, and the limit of four digits keeps the
    // number within an int.
    static const QRegularExpression padrao(QStringLiteral("^tty(S|USB|ACM)(\\d{1,4})$"));
    const QString pastaPorId = origem.pastaDispositivos + QStringLiteral("/serial/by-id");
    for (const QString &entrada : entradas) {
        const auto achado = padrao.match(entrada);
        if (!achado.hasMatch())
            continue;
        const QString tipo = achado.captured(1);
        const QString pastaClasse = origem.classeTty + QLatin1Char('/') + entrada;
        const QString pastaDispositivo = pastaClasse + QStringLiteral("/device");
        if (!QFileInfo::exists(pastaDispositivo))
            continue; // a virtual tty, no hardware behind it
        const bool uart = tipo == QLatin1String("S");
        if (uart && UartSemChip(pastaClasse))
            continue;
        const QString caminho = origem.pastaDispositivos + QLatin1Char('/') + entrada;
        bool semHardware = false;
        const int erro = TentaAbrir(caminho, uart, semHardware, origem.pastaProcessos);
        if (semHardware || DispositivoSumiu(erro))
            continue; // no such port now

        Porta porta;
        // Must agree with the order promised for the list: ttyS first, then ttyUSB, then ttyACM.
        porta.tipo = uart ? 0 : (tipo == QLatin1String("USB") ? 1 : 2);
        porta.numero = achado.captured(2).toInt();
        PortaSerial &p = porta.p;
        p.dispositivo = caminho;
        const QString porId = uart ? QString() : LinkPorId(pastaPorId, caminho);
        p.nome = porId.isEmpty() ? caminho : porId;
        // The caption takes the first source that has something: the USB texts in sysfs, then the
        // by-id name, then a generic text. A ttyS port goes straight to the generic one.
        QString descricao = uart ? QString() : DescricaoUsb(pastaDispositivo);
        if (descricao.isEmpty() && !porId.isEmpty())
            descricao = DescricaoPorId(porId);
        if (descricao.isEmpty())
            descricao = Texto(uart ? T32::PortaSerial : T32::PortaSerialUsb);
        // Both values go into a single arg() call, so a percent sign in a product name is not
        // taken for a marker.
        p.legenda = QStringLiteral("%1 (%2)").arg(descricao, entrada);
        Classifica(p, erro, origem);
        portas.push_back(porta);
    }
}

void ListaPortasSimuladas(const OrigemPortas &origem, std::vector<Porta> &portas)
{
    // QDir takes an empty path for the working directory, whose links would otherwise be offered
    // as ports.
    if (origem.pastaSimulador.isEmpty())
        return;
    const QDir pasta(origem.pastaSimulador);
    const QStringList links =
        pasta.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &nome : links) {
        const QFileInfo info(pasta.filePath(nome));
        // exists() follows the link, so it fails when the target has gone although the link is
        // still in the folder.
        if (!info.isSymLink() || !info.exists()) // a dangling link: the simulator is gone
            continue;
        bool semHardware = false;
        const int erro = TentaAbrir(info.absoluteFilePath(), false, semHardware, origem.pastaProcessos);
        if (DispositivoSumiu(erro))
            continue;
        Porta porta;
        porta.tipo = 3;
        // The link's own path is kept, not its target, so a stored name goes on working when the
        // link is later pointed at another device.
        porta.p.nome = porta.p.dispositivo = info.absoluteFilePath();
        porta.p.legenda = QStringLiteral("%1 (%2)").arg(Texto(T32::RegistradorSimulado), nome);
        Classifica(porta.p, erro, origem);
        portas.push_back(porta);
    }
}

} // namespace

QString OrigemPortas::PastaPortasSimuladas()
{
    return QString::fromLocal8Bit(PastaPortasSimulador());
}

std::vector<PortaSerial> ListaEstadoPortas(const OrigemPortas &origem, int *resultado)
{
    const QDir classe(origem.classeTty);
    // Tells "the class folder cannot be read" (result 2) from "it was read and holds no port"
    // (result 1).
    const bool classeLegivel = classe.exists() && classe.isReadable();

    std::vector<Porta> portas;
    if (classeLegivel)
        ListaPortasReais(origem, classe.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                         portas);
    // The folder listing is in text order, where ttyS10 comes before ttyS2; comparing numbers
    // within a kind puts 2 before 10.
    std::stable_sort(portas.begin(), portas.end(), [](const Porta &a, const Porta &b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.numero < b.numero;
    });
    ListaPortasSimuladas(origem, portas); // already in name order

    std::vector<PortaSerial> lista;
    lista.reserve(portas.size());
    for (Porta &p : portas)
        lista.push_back(std::move(p.p));
    // An unreadable class folder wins over the count: with one simulated port in the list the
    // result is still 2.
    if (resultado)
        *resultado = !classeLegivel ? 2 : (lista.empty() ? 1 : 0);
    return lista;
}

// Keeps the free ports only. The two lists are parallel: the caption at an index belongs to the
// name at the same index.
int ListaPortasSeriais(QStringList &nomes, QStringList &legendas, const OrigemPortas &origem)
{
    nomes.clear();
    legendas.clear();
    int resultado = 0;
    for (const PortaSerial &p : ListaEstadoPortas(origem, &resultado)) {
        if (p.estado != EstadoPorta::Livre)
            continue;
        nomes << p.nome;
        legendas << p.legenda;
    }
    if (resultado == 2)
        return 2;
    // Counted after the filter: if ports exist but all are busy or denied, ListaEstadoPortas
    // reports 0 and this returns 1.
    return nomes.isEmpty() ? 1 : 0;
}

int ListaPortasSeriais(QStringList &nomes, QStringList &legendas)
{
    return ListaPortasSeriais(nomes, legendas, OrigemPortas());
}

QString CaminhoPortaSerial(const QString &valorArmazenado)
{
    QString valor = valorArmazenado.trimmed();
    // "COM3" becomes "3" and ends as /dev/ttyS2, in any letter case. The original value is left
    // alone for the path test at the end.
    if (valor.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        valor = valor.mid(3);
    bool numero = false;
    const int n = valor.toInt(&numero);
    // Numbers from 1 to 256 give ttyS0 to ttyS255; 0 and 257 name no port.
    if (numero)
        return n >= 1 && n <= 256 ? QStringLiteral("/dev/ttyS%1").arg(n - 1) : QString();
    // Only an absolute path is accepted, so a bare "ttyUSB0" gives an empty result.
    return valorArmazenado.trimmed().startsWith(QLatin1Char('/')) ? valorArmazenado.trimmed() : QString();
}

int IndicePorta(const QStringList &nomes, const QString &caminho)
{
    if (caminho.isEmpty())
        return -1;
    // The plain text comparison comes first because it also finds a name whose device is unplugged
    // and can no longer be resolved.
    if (const qsizetype i = nomes.indexOf(caminho); i >= 0)
        return int(i);
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    if (alvo.isEmpty())
        return -1;
    // A listed name that no longer exists resolves to an empty string; it cannot match, because an
    // empty alvo has already returned.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        if (QFileInfo(nomes.at(i)).canonicalFilePath() == alvo)
            return int(i);
    return -1;
}

QString ChaveEstadoPorta(EstadoPorta estado)
{
    switch (estado) {
    case EstadoPorta::Livre:
        return QStringLiteral("free");
    case EstadoPorta::EmUso:
        return QStringLiteral("busy");
    case EstadoPorta::SemPermissao:
        return QStringLiteral("denied");
    case EstadoPorta::Inacessivel:
        break;
    }
    return QStringLiteral("inaccessible");
}

namespace {

QString NomeDono(const QString &programa, pid_t processo)
{
    // Compared by process id, not by name, so a second running copy of the program is shown as
    // another holder.
    if (processo == getpid())
        return Texto(T32::EstePrograma);
    return QStringLiteral("%1 (%2)").arg(programa.isEmpty() ? QStringLiteral("?") : programa).arg(processo);
}

QString Mensagem(const QString &porta, int erro, const QString &grupo, const QString &programa,
                 pid_t processo)
{
    const QString nome = NomeErroSistema(erro);
    switch (erro) {
    case EACCES:
    case EPERM: {
        // The advice to join the group is given only for a group other than root; for root, or
        // when the group is unknown, the text sends the user to the administrator.
        const bool grupoComum = !grupo.isEmpty() && grupo != QLatin1String("root");
        return Preenche(T32::PortaSemPermissao, porta, nome) + QLatin1Char(' ')
               + (grupoComum ? Preenche(T32::DispositivoPertenceGrupoTer, porta, nome, grupo)
                             : Texto(T32::PecaAdministradorComputadorAcesso));
    }
    case EBUSY:
        return (processo != 0 ? Preenche(T32::PortaEstaUso, porta, nome, NomeDono(programa, processo))
                              : Preenche(T32::PortaEstaUsoOutro, porta, nome))
               + QLatin1Char(' ') + Texto(T32::FecheOutroProgramaOu);
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return Preenche(T32::PortaNaoExisteCabo, porta, nome);
    case ENOTTY:
    case EISDIR:
    case EINVAL:
        return Preenche(T32::NaoPortaSerial, porta, nome);
    default:
        return Preenche(T32::PortaNaoAbre, porta, nome);
    }
}

} // namespace

QString MensagemAberturaPorta(const QString &porta, int erro, const OrigemPortas &origem)
{
    // Without the system's reason (an older link library), a trial open tells it.
    if (erro <= 0) {
        bool semHardware = false;
        erro = TentaAbrir(porta, false, semHardware, origem.pastaProcessos);
        if (erro == 0) {
            struct stat st {};
            // The caller's open failed although this trial succeeded, so an error must still be
            // chosen: ENOTTY for something that is not a character device, else EIO, which leads
            // to the general "does not open" text.
            erro =
                stat(QFile::encodeName(porta).constData(), &st) == 0 && !S_ISCHR(st.st_mode) ? ENOTTY : EIO;
        }
    }
    QString programa;
    pid_t processo = 0;
    if (erro == EBUSY)
        ProcuraDono(origem.pastaProcessos, porta, programa, processo);
    const QString grupo = erro == EACCES || erro == EPERM ? GrupoDoDispositivo(porta) : QString();
    return Mensagem(porta, erro, grupo, programa, processo);
}

// Uses what was stored when the port was listed and looks nothing up again, so it describes that
// moment.
QString MensagemEstadoPorta(const PortaSerial &porta)
{
    if (porta.estado == EstadoPorta::Livre)
        return {};
    return Mensagem(porta.nome, porta.erro, porta.grupo, porta.programa, porta.processo);
}

QString TextoEstadoPorta(const PortaSerial &porta)
{
    switch (porta.estado) {
    case EstadoPorta::Livre:
        return Texto(T32::Livre);
    case EstadoPorta::EmUso:
        // The text is copied into a QString because replace() changes the string it is called on.
        return porta.processo != 0
                   ? QString(Texto(T32::EmUsoPor))
                         .replace(QLatin1String("%1"), NomeDono(porta.programa, porta.processo))
                   : Texto(T32::EmUso);
    case EstadoPorta::SemPermissao:
        return Texto(T32::SemPermissao);
    case EstadoPorta::Inacessivel:
        break;
    }
    return QStringLiteral("%1 (%2)").arg(Texto(T32::Inacessivel), NomeErroSistema(porta.erro));
}

QString NomeErroSistema(int erro)
{
    // The GNU function returns null for a number it does not know, and the number itself is shown
    // then.
    if (const char *nome = strerrorname_np(erro))
        return QString::fromLatin1(nome);
    return QString::number(erro);
}
