/*
 * Downloads several loggers at once by running one mirelo-cli worker process per port. Inicia
 * builds each command line and starts the worker, LeSaida turns its standard output into progress
 * signals and a result, and Encerrado closes the run and emits Terminou. Processes, results and
 * unfinished output lines sit in three maps keyed by port, so a port has at most one worker at a
 * time. ResultadoParaJson and ResultadoDeJson are the two ends of the result line and must agree
 * on every key.
 */
#include "app/armazenamento/DescargaParalela.h"

#include "app/data/base/PastaPrograma.h"
#include "app/textos/Textos.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <unistd.h>

QByteArray ResultadoParaJson(const ResultadoRegistrador &r)
{
    QJsonObject o{{"port", r.porta},           {"answered", r.respondeu},
                  {"stored", r.armazenado},    {"serial", r.numeroSerie},
                  {"model", r.modelo},         {"readings", r.leituras},
                  {"file", r.arquivo},         {"temporary", r.temporario},
                  {"message", r.mensagem},     {"title", r.titulo},
                  {"excursions", r.excursoes}, {"longestExcursionSeconds", r.maiorExcursaoS}};
    // Compact output has no line breaks, which matters because LeSaida takes one line as one
    // message.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

ResultadoRegistrador ResultadoDeJson(const QByteArray &json)
{
    // Text that is not a JSON object gives an empty one, and every field then takes its default:
    // false, zero or empty, and -1 for the model.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    ResultadoRegistrador r;
    r.porta = o.value("port").toString();
    r.respondeu = o.value("answered").toBool();
    r.armazenado = o.value("stored").toBool();
    r.numeroSerie = o.value("serial").toInt();
    r.modelo = o.value("model").toInt(-1);
    r.leituras = o.value("readings").toInt();
    r.arquivo = o.value("file").toString();
    r.temporario = o.value("temporary").toBool();
    r.mensagem = o.value("message").toString();
    r.titulo = o.value("title").toString();
    r.excursoes = o.value("excursions").toInt();
    r.maiorExcursaoS = o.value("longestExcursionSeconds").toDouble();
    return r;
}

QString LinhaResultado(const ResultadoRegistrador &r)
{
    // Without an answer there is no serial or count to show, so only the message follows the port.
    // Otherwise a line reads like "ttyUSB0: serial 1234, 500 readings, /dados/LOG.mrl".
    if (!r.respondeu)
        return QStringLiteral("%1: %2").arg(r.porta, r.mensagem);
    QString linha =
        QStringLiteral("%1: serial %2, %3 readings").arg(r.porta).arg(r.numeroSerie).arg(r.leituras);
    if (r.armazenado)
        linha += QStringLiteral(", ") + r.arquivo;
    if (!r.mensagem.isEmpty())
        linha += QStringLiteral(": ") + r.mensagem;
    if (r.temporario)
        linha += QStringLiteral(" ") + Texto(T20::LeiturasForamGravadasArquivo).arg(r.arquivo);
    return linha;
}

DescargaParalela::DescargaParalela(QObject *pai, QString programa)
    : QObject(pai),
      programa_(programa.isEmpty() ? QString::fromStdString(CaminhoNaPastaPrograma("mirelo-cli")) : programa)
{}

DescargaParalela::~DescargaParalela()
{
    // A window closed mid-download: the workers are told to stop and are not waited for long.
    for (QProcess *p : std::as_const(processos_)) {
        // Keeps finished from running Encerrado during the waits, which would change the map being
        // walked and emit signals from an object under destruction.
        p->disconnect(this);
        p->terminate();
        // At most about 4 s per worker: 3 s to stop by itself after terminate(), then 1 s after
        // the kill.
        if (!p->waitForFinished(3000))
            p->kill();
        p->waitForFinished(1000);
    }
}

// Kills the workers at once and forgets their results. Neither Terminou nor TodasTerminaram is
// emitted for them; the caller learns the ports from the sorted return value.
QStringList DescargaParalela::Interrompe()
{
    QStringList portas = processos_.keys();
    std::sort(portas.begin(), portas.end());
    for (const QString &porta : portas) {
        QProcess *p = processos_.take(porta);
        p->disconnect(this);
        p->kill();
        p->waitForFinished(3000);
        p->deleteLater();
        resultados_.remove(porta);
        restos_.remove(porta);
    }
    return portas;
}

void DescargaParalela::Inicia(const QStringList &portas, const PedidoDescarga &pedido)
{
    for (const QString &porta : portas) {
        // A port already being downloaded is skipped, which also covers a port listed twice.
        if (processos_.contains(porta))
            continue;
        QStringList args{QStringLiteral("download"), QStringLiteral("--port"), porta,
                         QStringLiteral("--worker")};
        if (!pedido.pasta.isEmpty()) {
            args << QStringLiteral("--store") << pedido.pasta;
            if (!pedido.modeloNome.isEmpty())
                args << QStringLiteral("--name") << pedido.modeloNome;
            // An explicitly empty list is still passed, as an empty argument, so that "no exports"
            // differs from "not specified".
            if (pedido.exportacoesDadas)
                args << QStringLiteral("--export") << pedido.exportacoes.join(QLatin1Char(','));
        } else {
            args << QStringLiteral("--output") << pedido.saidas.value(porta);
        }
        if (!pedido.banco.isEmpty())
            args << QStringLiteral("--database") << pedido.banco;
        // Each worker is a run of its own: without the reason, settings that ask for one refuse it.
        if (!pedido.motivo.isEmpty())
            args << QStringLiteral("--reason") << pedido.motivo;
        auto *p = new QProcess(this);
        // A process group of its own: Ctrl+C on a terminal reaches the whole foreground group,
        // and a worker must finish and store its download while the tool that started it
        // decides when to stop.
        p->setChildProcessModifier([] { ::setpgid(0, 0); });
        p->setProcessChannelMode(QProcess::SeparateChannels);
        // Errors are discarded, and the separate channels keep them out of the output that LeSaida
        // parses.
        p->setStandardErrorFile(QProcess::nullDevice());
        processos_.insert(porta, p);
        // A starting result, so that a worker that dies before printing one still yields an entry
        // with its port.
        ResultadoRegistrador inicial;
        inicial.porta = porta;
        resultados_.insert(porta, inicial);
        connect(p, &QProcess::readyReadStandardOutput, this, [this, porta] { LeSaida(porta); });
        connect(p, &QProcess::finished, this, [this, porta](int codigo, QProcess::ExitStatus estado) {
            Encerrado(porta, codigo, estado == QProcess::CrashExit);
        });
        // finished is never emitted for a worker that could not start, so Encerrado is called from
        // here. The message is set first, which keeps the general one from taking its place.
        connect(p, &QProcess::errorOccurred, this, [this, porta, p](QProcess::ProcessError erro) {
            if (erro == QProcess::FailedToStart) {
                resultados_[porta].mensagem = Texto(T20::NaoFoiPossivelIniciar).arg(p->errorString());
                Encerrado(porta, -1, true);
            }
        });
        p->start(programa_, args);
    }
}

void DescargaParalela::LeSaida(const QString &porta)
{
    QProcess *p = processos_.value(porta);
    if (!p)
        return;
    // Output arrives in arbitrary pieces: after "abc\nde" the line "abc" is handled and "de" waits
    // here for the rest.
    QByteArray &resto = restos_[porta];
    resto += p->readAllStandardOutput();
    qsizetype fim;
    while ((fim = resto.indexOf('\n')) >= 0) {
        const QByteArray linha = resto.left(fim).trimmed();
        resto.remove(0, fim + 1);
        if (linha.startsWith(PrefixoProgresso)) {
            const QList<QByteArray> partes = linha.mid(qsizetype(strlen(PrefixoProgresso))).split(' ');
            // Exactly two numbers must follow the prefix; any other shape is ignored, as are lines
            // with neither prefix.
            if (partes.size() == 2)
                emit Progresso(porta, partes[0].toInt(), partes[1].toInt());
        } else if (linha.startsWith(PrefixoResultado)) {
            ResultadoRegistrador r = ResultadoDeJson(linha.mid(qsizetype(strlen(PrefixoResultado))));
            // The port used as the map key wins over the one in the JSON, so results stay tied to
            // the worker that sent them.
            r.porta = porta;
            resultados_[porta] = r;
        }
    }
}

void DescargaParalela::Encerrado(const QString &porta, int codigo, bool caiu)
{
    // Must come before take(): LeSaida finds the process through the map, and the result line may
    // still be unread at exit.
    LeSaida(porta);
    // A second call for the same port finds nothing and returns, so Terminou is emitted once per
    // worker.
    QProcess *p = processos_.take(porta);
    if (!p)
        return;
    ResultadoRegistrador r = resultados_.take(porta);
    restos_.remove(porta);
    r.porta = porta;
    // Filled in only when the worker neither stored nor explained: a crash gives the process's
    // error text, an exit with code 3 gives "exit 3".
    if (r.mensagem.isEmpty() && !r.armazenado)
        r.mensagem = Texto(T20::NaoFoiPossivelIniciar)
                         .arg(caiu ? p->errorString() : QStringLiteral("exit %1").arg(codigo));
    p->deleteLater();
    emit Terminou(r);
    // Checked after Terminou, so a slot that directly starts another port holds this signal back
    // until that one ends too.
    if (processos_.isEmpty())
        emit TodasTerminaram();
}
