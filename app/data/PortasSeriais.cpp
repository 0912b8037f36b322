#include "app/data/PortasSeriais.h"

#include "app/data/base/PastaPortas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

struct Porta {
    int tipo = 0;   // order of the kinds in the menu
    int numero = 0; // ttyS0, ttyS1, ... ttyS10 in numeric order
    QString nome;
    QString legenda;
};

// The port can be opened now: nobody holds it exclusively or locked. It is closed again.
// A tty that answers TIOCGSERIAL with an unknown UART type has no hardware behind it.
bool PodeAbrir(const QString &caminho, bool exigeUart)
{
    const int fd = open(QFile::encodeName(caminho).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool livre = true;
    int exclusivo = 0;
    if (ioctl(fd, TIOCGEXCL, &exclusivo) == 0 && exclusivo)
        livre = false; // root opens past TIOCEXCL; another program has it
    if (livre && flock(fd, LOCK_EX | LOCK_NB) != 0)
        livre = false;
    if (livre && exigeUart) {
        serial_struct info{};
        if (ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type == PORT_UNKNOWN)
            livre = false;
    }
    close(fd); // also drops the lock
    return livre;
}

QString LeTextoSysfs(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(256)).trimmed();
}

// USB maker and product from the device's folder or the USB device above it.
QString DescricaoUsb(const QString &pastaDispositivo)
{
    QString pasta = QFileInfo(pastaDispositivo).canonicalFilePath();
    for (int nivel = 0; nivel < 3 && !pasta.isEmpty(); ++nivel) {
        const QString fabricante = LeTextoSysfs(pasta + QStringLiteral("/manufacturer"));
        const QString produto = LeTextoSysfs(pasta + QStringLiteral("/product"));
        if (!fabricante.isEmpty() || !produto.isEmpty())
            return (fabricante + QLatin1Char(' ') + produto).trimmed();
        pasta = QFileInfo(pasta).path();
    }
    return {};
}

void ListaPortasReais(const OrigemPortas &origem, const QStringList &entradas, std::vector<Porta> &portas)
{
    static const QRegularExpression padrao(QStringLiteral("^tty(S|USB|ACM)(\\d{1,4})$"));
    for (const QString &entrada : entradas) {
        const auto achado = padrao.match(entrada);
        if (!achado.hasMatch())
            continue;
        const QString tipo = achado.captured(1);
        const QString pastaDispositivo =
            origem.classeTty + QLatin1Char('/') + entrada + QStringLiteral("/device");
        if (!QFileInfo::exists(pastaDispositivo))
            continue; // a virtual tty, no hardware behind it
        const QString caminho = origem.pastaDispositivos + QLatin1Char('/') + entrada;
        const bool uart = tipo == QLatin1String("S");
        if (!PodeAbrir(caminho, uart))
            continue;

        Porta p;
        p.tipo = uart ? 0 : (tipo == QLatin1String("USB") ? 1 : 2);
        p.numero = achado.captured(2).toInt();
        p.nome = caminho;
        QString descricao = uart ? QString() : DescricaoUsb(pastaDispositivo);
        if (descricao.isEmpty())
            descricao = uart ? QStringLiteral("Porta serial") : QStringLiteral("Porta serial USB");
        p.legenda = QStringLiteral("%1 (%2)").arg(descricao, entrada);
        portas.push_back(p);
    }
}

void ListaPortasSimuladas(const OrigemPortas &origem, std::vector<Porta> &portas)
{
    if (origem.pastaSimulador.isEmpty())
        return;
    const QDir pasta(origem.pastaSimulador);
    const QStringList links =
        pasta.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &nome : links) {
        const QFileInfo info(pasta.filePath(nome));
        if (!info.isSymLink() || !info.exists()) // a dangling link: the simulator is gone
            continue;
        if (!PodeAbrir(info.absoluteFilePath(), false))
            continue;
        portas.push_back(
            {3, 0, info.absoluteFilePath(), QStringLiteral("Registrador simulado (%1)").arg(nome)});
    }
}

} // namespace

QString OrigemPortas::PastaPortasSimuladas()
{
    return QString::fromLocal8Bit(PastaPortasSimulador());
}

int ListaPortasSeriais(QStringList &nomes, QStringList &legendas, const OrigemPortas &origem)
{
    nomes.clear();
    legendas.clear();
    const QDir classe(origem.classeTty);
    const bool classeLegivel = classe.exists() && classe.isReadable();

    std::vector<Porta> portas;
    if (classeLegivel)
        ListaPortasReais(origem, classe.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                         portas);
    std::stable_sort(portas.begin(), portas.end(), [](const Porta &a, const Porta &b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.numero < b.numero;
    });
    ListaPortasSimuladas(origem, portas); // already in name order

    for (const Porta &p : portas) {
        nomes << p.nome;
        legendas << p.legenda;
    }
    if (!classeLegivel)
        return 2;
    return nomes.isEmpty() ? 1 : 0;
}

int ListaPortasSeriais(QStringList &nomes, QStringList &legendas)
{
    return ListaPortasSeriais(nomes, legendas, OrigemPortas());
}

QString CaminhoPortaSerial(const QString &valorArmazenado)
{
    QString valor = valorArmazenado.trimmed();
    if (valor.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        valor = valor.mid(3);
    bool numero = false;
    const int n = valor.toInt(&numero);
    if (numero)
        return n >= 1 && n <= 256 ? QStringLiteral("/dev/ttyS%1").arg(n - 1) : QString();
    return valorArmazenado.trimmed().startsWith(QLatin1Char('/')) ? valorArmazenado.trimmed() : QString();
}
