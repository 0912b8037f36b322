// sign: an electronic signature on an archived acquisition, its password read from the terminal
// without echo or from a file descriptor the caller opened (never from the command line or the
// environment, where other users or the shell's history would see it).
#include "tools/cli/Cli.h"

#include "app/auditoria/Assinaturas.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/textos/Textos.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>

#include <csignal>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr const char *kUso =
    "usage: mirelo-cli sign FILE.mrl --meaning authored|reviewed|approved [--reason TEXT]\n"
    "                       [--database URL] [--password-fd N] [--json]\n"
    "The password is read from the terminal without echo, or from file descriptor N.";

int Uso(const QString &motivo = {})
{
    return Falha((motivo.isEmpty() ? QString() : motivo + QLatin1Char('\n')) + QString::fromLatin1(kUso),
                 SaidaUso);
}

// The longest password taken; the buffer never grows, so no copy is left behind by a reallocation.
constexpr qsizetype kSenhaMaxima = 1024;

// One line from `fd` into `senha` (its end of line dropped); false with errno's text.
bool LeLinha(int fd, QByteArray &senha, QString &erro)
{
    senha.reserve(kSenhaMaxima);
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            erro = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (n == 0 || c == '\n')
            break;
        if (senha.size() + 1 >= kSenhaMaxima) {
            erro = QStringLiteral("longer than %1 bytes").arg(kSenhaMaxima - 1);
            return false;
        }
        senha.append(c);
    }
    if (senha.endsWith('\r'))
        senha.chop(1);
    return true;
}

// The terminal as it was, for a signal that ends the program while the echo is off (Ctrl+C at
// the prompt): the terminal is given back as it was, then the signal does what it would have.
int terminalAberto = -1;
termios terminalAntes{};

extern "C" void DevolveTerminal(int sinal)
{
    if (terminalAberto >= 0)
        ::tcsetattr(terminalAberto, TCSAFLUSH, &terminalAntes);
    ::signal(sinal, SIG_DFL);
    ::raise(sinal);
}

constexpr int kSinaisQueEncerram[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

// From the controlling terminal, its echo off while the line is typed and restored after.
bool LeDoTerminal(const QString &login, QByteArray &senha, QString &erro)
{
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        erro = QStringLiteral("%1 (no terminal: give --password-fd N)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    termios antes{};
    if (::tcgetattr(tty, &antes) != 0) {
        erro = QString::fromLocal8Bit(std::strerror(errno));
        ::close(tty);
        return false;
    }
    termios sem = antes;
    sem.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK | ECHONL);
    sem.c_lflag |= ICANON;
    const QByteArray pergunta = Texto(T41::Senha).arg(login).toLocal8Bit();
    [[maybe_unused]] ssize_t escrito = ::write(tty, pergunta.constData(), size_t(pergunta.size()));
    terminalAntes = antes;
    terminalAberto = tty;
    struct sigaction devolve {
    }, anteriores[std::size(kSinaisQueEncerram)], suspensao{}, ignora{};
    devolve.sa_handler = DevolveTerminal;
    ::sigemptyset(&devolve.sa_mask);
    for (size_t i = 0; i < std::size(kSinaisQueEncerram); ++i)
        ::sigaction(kSinaisQueEncerram[i], &devolve, &anteriores[i]);
    // Suspended with the echo off, the terminal would show the rest as it is typed after.
    ignora.sa_handler = SIG_IGN;
    ::sigaction(SIGTSTP, &ignora, &suspensao);
    bool ok = ::tcsetattr(tty, TCSAFLUSH, &sem) == 0;
    if (!ok)
        erro = QString::fromLocal8Bit(std::strerror(errno));
    else
        ok = LeLinha(tty, senha, erro);
    ::tcsetattr(tty, TCSAFLUSH, &antes);
    for (size_t i = 0; i < std::size(kSinaisQueEncerram); ++i)
        ::sigaction(kSinaisQueEncerram[i], &anteriores[i], nullptr);
    ::sigaction(SIGTSTP, &suspensao, nullptr);
    terminalAberto = -1;
    escrito = ::write(tty, "\n", 1);
    ::close(tty);
    return ok;
}

} // namespace

QJsonObject AssinaturaJson(const Assinatura &a)
{
    return QJsonObject{{"id", a.Id},
                       {"login", a.Login},
                       {"printedName", a.NomeImpresso},
                       {"meaning", PalavraSignificado(a.Significado)},
                       {"instant", a.Instante},
                       {"utcOffsetSeconds", a.DeslocamentoSegundos},
                       {"localInstant", a.InstanteLocal()},
                       {"sha256", a.Sha256},
                       {"reason", a.Motivo}};
}

int ComandoAssinatura(const Argumentos &args)
{
    QString arquivo, significado, descritor;
    bool json = false;
    const QStringList &b = args.brutos;
    for (qsizetype i = 0; i < b.size(); ++i) {
        QString nome = b[i], valor;
        if (!nome.startsWith(QLatin1String("--"))) {
            if (!arquivo.isEmpty())
                return Uso(QStringLiteral("unexpected argument %1").arg(nome));
            arquivo = nome;
            continue;
        }
        if (nome == QLatin1String("--json")) {
            json = true;
            continue;
        }
        if (const qsizetype igual = nome.indexOf('='); igual > 0) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
        } else if (i + 1 < b.size()) {
            valor = b[++i];
        } else {
            return Uso(QStringLiteral("%1 needs a value").arg(nome));
        }
        if (nome == QLatin1String("--meaning"))
            significado = valor;
        else if (nome == QLatin1String("--password-fd"))
            descritor = valor;
        else
            return Uso(QStringLiteral("unknown option %1").arg(nome));
    }
    if (arquivo.isEmpty())
        return Uso(QStringLiteral("sign needs one acquisition file"));
    const auto s = LeSignificado(significado);
    if (!s)
        return Uso(QStringLiteral("--meaning must be authored, reviewed or approved"));
    int fd = -1;
    if (!descritor.isEmpty()) {
        bool ok = false;
        fd = descritor.toInt(&ok);
        if (!ok || fd < 0)
            return Uso(QStringLiteral("invalid value for --password-fd: \"%1\"").arg(descritor));
    }

    BancoArquivo arquivoDados;
    // A signature needs the archive (the run's --database, taken for every command, else the
    // setting): one out of reach is refused here, before the password.
    if (!arquivoDados.Abre(EnderecoConfigurado()))
        return Falha(Texto(T41::AssinaturaPrecisaArquivoColetas).arg(arquivoDados.Erro()));
    Assinador assinador(arquivoDados);
    // What needs no password is said before it is asked. A refusal that is an attempt (no right,
    // locked) still goes through Assina, which records it.
    ResultadoAssinatura antes = ResultadoAssinatura::Assinada;
    if (!assinador.PodeAssinar(arquivo, *s, &antes)
        && (antes == ResultadoAssinatura::ForaDoArquivo || antes == ResultadoAssinatura::BytesDiferentes
            || antes == ResultadoAssinatura::ArquivoInacessivel || antes == ResultadoAssinatura::Falha))
        return Falha(assinador.Mensagem());
    PedidoAssinatura pedido;
    pedido.Caminho = arquivo;
    pedido.Significado = *s;
    pedido.Motivo = MotivoAuditoria();
    QString erro;
    const bool lida =
        fd >= 0 ? LeLinha(fd, pedido.Senha, erro) : LeDoTerminal(assinador.Signatario(), pedido.Senha, erro);
    if (!lida) {
        ApagaSegredo(pedido.Senha);
        return Falha(Texto(T41::SenhaNaoPodeLida).arg(erro));
    }
    const ResultadoAssinatura r = assinador.Assina(pedido);
    if (r != ResultadoAssinatura::Assinada)
        return Falha(assinador.Mensagem());
    if (json) {
        const Assinatura &a = assinador.Feita();
        QJsonObject j = AssinaturaJson(a);
        j.insert(QStringLiteral("file"), a.Caminho);
        Escreve(QString::fromUtf8(QJsonDocument(j).toJson(QJsonDocument::Indented)).trimmed());
    } else {
        Escreve(assinador.Mensagem());
    }
    return SaidaOk;
}

// signatures FILE.mrl: what the information window lists, for a script.
int ComandoAssinaturas(const Argumentos &args)
{
    QString arquivo;
    bool json = false;
    const QStringList &b = args.brutos;
    for (const QString &nome : b) {
        if (nome == QLatin1String("--json")) {
            json = true;
            continue;
        }
        if (!nome.startsWith(QLatin1String("--")) && arquivo.isEmpty()) {
            arquivo = nome;
            continue;
        }
        return Falha(QStringLiteral("usage: mirelo-cli signatures FILE.mrl [--database URL] [--json]"),
                     SaidaUso);
    }
    if (arquivo.isEmpty())
        return Falha(QStringLiteral("usage: mirelo-cli signatures FILE.mrl [--database URL] [--json]"),
                     SaidaUso);
    QFile f(arquivo);
    if (f.size() > TamanhoMaximoColeta || !f.open(QIODevice::ReadOnly))
        return Falha(QStringLiteral("%1: %2").arg(arquivo, f.errorString()));
    const QString sha = Sha256Hex(f.readAll());
    BancoArquivo arquivoDados;
    if (!arquivoDados.Abre(EnderecoConfigurado()))
        return Falha(arquivoDados.Erro());
    QString erro;
    const auto lista = AssinaturasDoArquivo(arquivoDados, arquivo, sha, &erro);
    if (!lista)
        return Falha(erro);
    if (json) {
        QJsonArray a;
        for (const Assinatura &s : *lista) {
            QJsonObject j = AssinaturaJson(s);
            j.insert(QStringLiteral("file"), s.Caminho);
            j.insert(QStringLiteral("valid"), AssinaturaValida(s, sha));
            a.append(j);
        }
        Escreve(QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Indented)).trimmed());
        return SaidaOk;
    }
    // The same words as the report and the information page when there is none.
    if (lista->empty())
        Escreve(Texto(T43::EstaColetaNaoTem));
    for (const Assinatura &s : *lista) {
        QString linha =
            QStringLiteral("%1  %2 (%3)  %4  %5")
                .arg(TextoSignificado(s.Significado), s.NomeImpresso, s.Login, s.InstanteLocal(), s.Sha256);
        if (!AssinaturaValida(s, sha))
            linha += QStringLiteral("  ") + TextoAssinaturaNaoValida();
        Escreve(linha);
    }
    return SaidaOk;
}
