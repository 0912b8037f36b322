// watch: waits for loggers to be plugged in (serial ports that appear) and downloads and
// stores each one once, one line per event. SIGTERM or SIGINT (Ctrl+C) ends it once the
// downloads under way are filed; a second one stops it at once, naming each download that was
// not stored.
#include "tools/cli/Cli.h"

#include "app/auditoria/TrilhaAuditoria.h"

#include "app/armazenamento/AlertasDescarga.h"
#include "app/armazenamento/Armazenamento.h"
#include "app/armazenamento/DescargaParalela.h"
#include "tools/cli/DescargaPorta.h"
#include "app/armazenamento/VigiaPortas.h"
#include "app/textos/Textos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char *UsoVigia =
    "mirelo-cli watch --store DIR [--name TEMPLATE] [--export LIST] [--alert-command PROGRAM "
    "[--alert-arg ARG]... [--alert-timeout SECONDS]] [--no-notify]";

// Channel from the signal handler to the event loop: the handler writes to [1], and the socket
// notifier watches [0].
int sinalFd[2] = {-1, -1};

// Runs in signal context, where Qt calls and memory allocation are not allowed. It only writes one
// byte, and the real work happens later in the event loop.
void AoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(sinalFd[1], &c, 1);
}

void Registra(const QString &texto)
{
    // Flushed after each event so that a log reader or a pipe sees the line at once during a long
    // run.
    Escreve(QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + texto);
    std::fflush(stdout);
}

// Sorts the options: storage ones to `destino` (for LeDestino), alert ones into `alertas`.
// The alert program's arguments are given one per --alert-arg, so nothing is ever split or
// read by a shell. Empty on success, else what is wrong.
QString LeOpcoesAlerta(const QStringList &brutos, QStringList &destino, ConfiguracaoAlertas &alertas)
{
    bool programaDado = false;
    QStringList argumentos;
    for (qsizetype i = 0; i < brutos.size(); ++i) {
        const QString &x = brutos[i];
        const bool temValor = i + 1 < brutos.size();
        if ((x == "--store" || x == "--name" || x == "--export") && temValor) {
            destino << x << brutos[i + 1];
            ++i;
        } else if (x == "--alert-command" && temValor) {
            alertas.programa = brutos[++i];
            programaDado = true;
        } else if (x == "--alert-arg" && temValor) {
            argumentos << brutos[++i];
        } else if (x == "--alert-timeout" && temValor) {
            bool ok = false;
            const int s = brutos[++i].toInt(&ok);
            if (!ok || s < 1 || s > 3600)
                return QStringLiteral("--alert-timeout takes 1 to 3600 seconds");
            alertas.tempoLimiteS = s;
        } else if (x == "--no-notify") {
            alertas.notificacoes = false;
        } else {
            return QStringLiteral("unknown option %1").arg(x);
        }
    }
    if (!argumentos.isEmpty() && !programaDado)
        return QStringLiteral("--alert-arg needs --alert-command");
    // The command line's program comes with its own arguments, never the settings file's.
    if (programaDado)
        alertas.argumentos = argumentos;
    if (programaDado && alertas.programa.isEmpty())
        return QStringLiteral("--alert-command needs a program");
    return {};
}

} // namespace

int ComandoVigia(const Argumentos &args)
{
    const QStringList &brutos = args.brutos;
    QStringList opcoesDestino;
    ConfiguracaoAlertas alertas = LeConfiguracaoAlertas();
    if (const QString erro = LeOpcoesAlerta(brutos, opcoesDestino, alertas); !erro.isEmpty())
        return Falha(erro + QStringLiteral("\nusage: ") + QLatin1String(UsoVigia), SaidaUso);
    DestinoDescarga destino;
    if (const QString erro = LeDestino(opcoesDestino, destino, true); !erro.isEmpty())
        return Falha(erro, SaidaUso);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sinalFd) != 0)
        return Falha(QStringLiteral("watch: no signal channel"));
    struct sigaction acao = {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGINT, &acao, nullptr);

    VigiaPortas vigia;
    QString erro;
    if (!vigia.Inicia(&erro))
        return Falha(QStringLiteral("watch: %1").arg(erro));

    DescargaParalela paralela(nullptr, QCoreApplication::applicationFilePath());
    PedidoDescarga pedido;
    pedido.pasta = destino.pasta;
    pedido.modeloNome = destino.modeloNome;
    pedido.exportacoes = destino.exportacoes;
    pedido.exportacoesDadas = true;
    pedido.motivo = MotivoAuditoria();
    bool parando = false;
    int saida = SaidaOk;

    QObject::connect(&vigia, &VigiaPortas::PortaApareceu, [&](const QString &porta) {
        Registra(QStringLiteral("appeared %1").arg(porta));
        if (!parando && !paralela.Ocupada(porta))
            paralela.Inicia({porta}, pedido);
    });
    QObject::connect(&vigia, &VigiaPortas::PortaSumiu,
                     [&](const QString &porta) { Registra(QStringLiteral("gone %1").arg(porta)); });
    AlertasDescarga avisos(alertas);
    QObject::connect(&avisos, &AlertasDescarga::FalhaComando, [](const QString &m) { Registra(m); });
    QObject::connect(&paralela, &DescargaParalela::Terminou, [&](const ResultadoRegistrador &r) {
        Registra(LinhaResultado(r));
        avisos.Alerta(r);
    });
    QObject::connect(&paralela, &DescargaParalela::TodasTerminaram, [&] {
        if (parando)
            QCoreApplication::quit();
    });
    QSocketNotifier notificador(sinalFd[0], QSocketNotifier::Read);
    QObject::connect(&notificador, &QSocketNotifier::activated, [&] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(sinalFd[0], &c, 1);
        if (parando) {
            // A second signal: stop now; what the workers held is lost, and said so.
            const QStringList perdidas = paralela.Interrompe();
            for (const QString &porta : perdidas)
                Registra(Texto(T31::InterrompidoDescargaCursoNao).arg(porta));
            if (!perdidas.isEmpty())
                saida = SaidaFalha;
            QCoreApplication::quit();
            return;
        }
        parando = true;
        Registra(QStringLiteral("stopping"));
        if (paralela.EmCurso() == 0)
            QCoreApplication::quit();
    });

    // What a store killed mid-way (a crash, a power cut) left in the storage folder.
    for (const QString &sobra : RecuperaSobras(destino.pasta, true))
        Registra(sobra);

    QStringList presentes(vigia.Presentes().begin(), vigia.Presentes().end());
    presentes.sort();
    Registra(QStringLiteral("watching for loggers, storing in %1; present now: %2")
                 .arg(destino.pasta, presentes.isEmpty() ? QStringLiteral("none") : presentes.join(", ")));
    QCoreApplication::exec();
    Registra(QStringLiteral("stopped"));
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    return saida;
}
