/*
 * Turns the outcome of one logger's download into a desktop notification and a run of the
 * configured alert program. Alerta starts either or both, as the settings say, and TipoEvento
 * decides which kind of event both of them tell. The notification is sent and forgotten, while
 * each program run is a QProcess kept in processos_ beside the timer that limits it. Exit, failure
 * to start and timeout all end in Termina, which takes the run out of the map and emits the
 * signals. Runs still in the map at destruction are waited for, then killed.
 */
#include "app/armazenamento/AlertasDescarga.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/textos/Textos.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QVariantMap>

namespace {

QString LeTextoAlertas(const ArquivoIni &ini, const std::string &chave, const QString &padrao = {})
{
    // The settings file holds Cp1252 bytes, so the default is encoded the same way and the
    // conversion back suits either source.
    const std::string bruto = ini.LeTexto(cfg::SecaoAlertas, chave, QStringParaCp1252(padrao).toStdString());
    return Cp1252ParaQString(QByteArray::fromStdString(bruto));
}

QString Identifica(const ResultadoRegistrador &r)
{
    // A serial of zero or less counts as unknown, and the port then names the logger.
    return r.numeroSerie > 0 ? QString::number(r.numeroSerie) : r.porta;
}

} // namespace

QString TipoEvento(const ResultadoRegistrador &r)
{
    // Tested first: a download that was not stored is "failed" even when its readings hold
    // excursions.
    if (!r.armazenado)
        return QStringLiteral("failed");
    return r.excursoes > 0 ? QStringLiteral("excursions") : QStringLiteral("stored");
}

QByteArray EventoParaJson(const ResultadoRegistrador &r)
{
    // The path is given only when a file exists to open, stored or temporary. "error" stays empty
    // for a stored download, even if mensagem has text.
    QJsonObject o{{"event", TipoEvento(r)},
                  {"port", r.porta},
                  {"serial", r.numeroSerie},
                  {"model", r.modelo},
                  {"title", r.titulo},
                  {"readings", r.leituras},
                  {"file", r.armazenado || r.temporario ? r.arquivo : QString()},
                  {"temporary", r.temporario},
                  {"excursions", r.excursoes},
                  {"longestExcursionSeconds", r.maiorExcursaoS},
                  {"error", r.armazenado ? QString() : r.mensagem}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QString TextoDuracao(double segundos)
{
    // Adding a half before the cut rounds to the nearest second: 3599.6 becomes 3600 and prints as
    // 01:00:00.
    const qint64 s = qint64(segundos + 0.5);
    // Hours are not reduced modulo 24, and two digits are a minimum: 90061 s gives 25:01:01.
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

ConfiguracaoAlertas LeConfiguracaoAlertas()
{
    const ArquivoIni ini = ArquivoIniPrograma();
    ConfiguracaoAlertas c;
    c.programa = LeTextoAlertas(ini, cfg::AlertaComando.chave).trimmed();
    // Argument keys are numbered from 1 without gaps. With 1, 2 and 4 present the loop stops at 3,
    // so 4 is never read.
    for (int i = 1;; ++i) {
        const std::string chave = cfg::ChaveNumerada(cfg::AlertaArgumento, i);
        if (!ini.ExisteChave(cfg::SecaoAlertas, chave))
            break;
        c.argumentos << LeTextoAlertas(ini, chave);
    }
    bool valido = false;
    // A limit that is invalid, zero or negative leaves the 30 seconds set in the struct.
    const int tempo = cfg::LeInteiro(ini, cfg::AlertaTempoLimite, c.tempoLimiteS, &valido);
    if (valido && tempo > 0)
        c.tempoLimiteS = tempo;
    const QString notificar = LeTextoAlertas(ini, cfg::AlertaNotificacoes.chave,
                                             QString::fromLatin1(cfg::AlertaNotificacoes.padrao))
                                  .toUpper();
    // On unless switched off: only FALSE (in any case) and 0 disable notifications, so any other
    // word leaves them on.
    c.notificacoes = notificar != QLatin1String("FALSE") && notificar != QLatin1String("0");
    return c;
}

TextoNotificacao NotificacaoDoResultado(const ResultadoRegistrador &r)
{
    TextoNotificacao n;
    QStringList linhas;
    const QString tipo = TipoEvento(r);
    if (tipo == QLatin1String("failed")) {
        n.resumo = Texto(T33::FalhaColeta).arg(Identifica(r));
        n.urgente = true;
        linhas << r.mensagem;
        if (!r.titulo.isEmpty())
            linhas << Texto(T33::Titulo).arg(r.titulo);
        // The path is shown for a failed download only if its readings were saved to a temporary
        // file.
        if (r.temporario)
            linhas << Texto(T20::LeiturasForamGravadasArquivo).arg(r.arquivo);
    } else {
        if (tipo == QLatin1String("excursions")) {
            n.resumo = Texto(T33::ExcursoesAlarmeRegistrador).arg(Identifica(r));
            n.urgente = true;
            linhas
                << Texto(T33::ExcursoesAlarmeMaisLonga).arg(r.excursoes).arg(TextoDuracao(r.maiorExcursaoS));
        } else {
            n.resumo = Texto(T33::ColetaArmazenadaRegistrador).arg(Identifica(r));
        }
        if (!r.titulo.isEmpty())
            linhas << Texto(T33::Titulo).arg(r.titulo);
        linhas << Texto(T33::Arquivo).arg(r.arquivo);
        if (!r.mensagem.isEmpty())
            linhas << r.mensagem; // exports that failed
    }
    n.corpo = linhas.join(QLatin1Char('\n'));
    return n;
}

AlertasDescarga::AlertasDescarga(ConfiguracaoAlertas configuracao, QObject *pai)
    : QObject(pai), configuracao_(std::move(configuracao))
{}

AlertasDescarga::~AlertasDescarga()
{
    for (auto it = processos_.cbegin(); it != processos_.cend(); ++it) {
        QProcess *p = it.key();
        // waitForFinished can emit finished itself. Still connected, that would call Termina,
        // which removes entries from the map this loop is walking.
        p->disconnect(this);
        // Read anew for each program, so waits overlap instead of adding up: with 10 s and 12 s
        // left, the second wait is about 2 s. An inactive timer reports -1, raised here to 0.
        const int resta = std::max(0, it.value()->remainingTime());
        if (!p->waitForFinished(resta)) {
            p->kill();
            p->waitForFinished(1000);
        }
    }
}

bool AlertasDescarga::HaBarramentoSessao()
{
    // Without an address libdbus would try to launch a bus of its own: no bus means none.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Only the existence of the socket's name is tested here; Notifica still checks that the
    // connection was made.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

void AlertasDescarga::Alerta(const ResultadoRegistrador &resultado)
{
    if (configuracao_.notificacoes)
        Notifica(resultado);
    if (!configuracao_.programa.isEmpty())
        Executa(resultado);
}

void AlertasDescarga::Notifica(const ResultadoRegistrador &r)
{
    if (!HaBarramentoSessao())
        return;
    QDBusConnection barramento = QDBusConnection::sessionBus();
    if (!barramento.isConnected())
        return;
    const TextoNotificacao n = NotificacaoDoResultado(r);
    // Notify is matched by argument types and order, hence the unsigned 0u (a new notification,
    // replacing none) and the signed -1 (the server chooses how long it shows).
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap dicas;
    // The urgency hint must travel as a D-Bus byte, so the number is cast to uchar: 2 is critical,
    // 1 is normal.
    dicas.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(n.urgente ? 2 : 1)));
    dicas.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.mirelo.MireloII"));
    // The body may be read as markup by the server: a logger's title is shown as text.
    m << QStringLiteral("Mirelo II") << 0u << QStringLiteral("org.mirelo.MireloII") << n.resumo
      << n.corpo.toHtmlEscaped() << QStringList() << dicas << -1;
    // Fire and forget: a missing or slow notification server never holds anything up.
    barramento.send(m);
}

void AlertasDescarga::Executa(const ResultadoRegistrador &r)
{
    auto *p = new QProcess(this);
    // A child of the process, so deleting the process frees its timer too.
    auto *limite = new QTimer(p);
    limite->setSingleShot(true);
    // Registered before start(), since Termina ignores a process that is not in the map.
    processos_.insert(p, limite);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    const QByteArray evento = EventoParaJson(r) + '\n';
    // The event is captured by value because r may be gone when the program starts. Closing the
    // channel after the write gives the program an end of file, so it can read its input to the
    // end.
    connect(p, &QProcess::started, this, [p, evento] {
        p->write(evento);
        p->closeWriteChannel();
    });
    connect(p, &QProcess::finished, this, [this, p](int codigo, QProcess::ExitStatus estado) {
        if (estado == QProcess::CrashExit)
            Termina(p, p->errorString());
        else
            Termina(p, codigo == 0 ? QString() : Texto(T33::SaiuCodigo).arg(codigo));
    });
    // A program that could not start never emits finished, so it is ended here. Other errors are
    // left to finished or the timer, which keeps a crash from being reported twice.
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError erro) {
        if (erro == QProcess::FailedToStart)
            Termina(p, Texto(T33::NaoPodeSerIniciado).arg(p->errorString()));
    });
    connect(limite, &QTimer::timeout, this, [this, p] {
        const QString falha = Texto(T33::AlertaNaoTerminouEncerrado).arg(configuracao_.tempoLimiteS);
        // Disconnected before the kill, otherwise finished would arrive as a crash and replace the
        // message about the time limit.
        p->disconnect(this);
        p->kill();
        p->waitForFinished(1000);
        Termina(p, falha);
    });
    limite->start(configuracao_.tempoLimiteS * 1000);
    p->start(configuracao_.programa, configuracao_.argumentos);
}

void AlertasDescarga::Termina(QProcess *p, const QString &falha)
{
    // The first caller wins; a later signal for the same process does nothing, so each run is
    // reported once.
    if (!processos_.contains(p))
        return;
    // Removed before the signals go out, so a slot that asks EmCurso() no longer counts this run.
    processos_.remove(p);
    p->disconnect(this);
    // Deferred because this runs inside a signal of the process or of its child timer.
    p->deleteLater();
    if (!falha.isEmpty())
        emit FalhaComando(Texto(T33::ComandoAlertaFalhou).arg(configuracao_.programa, falha));
    // Emitted after a failure as well as after a success, and last.
    emit ComandoTerminou();
}
