// monitor: the logger's live readings once a second in engineering units, as the monitor
// window shows them (with the logger's formula, or the next downloads' one with
// --next-formula yes), until --count readings or Ctrl+C.
#include "tools/cli/Cli.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/logger/Datalogger.h"
#include "app/formula/FormulaIni.h"
#include "app/formula/FormulasPrograma.h"
#include "app/service/LeiturasInstantaneas.h"
#include "app/service/MonitorOnLine.h"
#include "app/textos/Textos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <csignal>

namespace {

// A volatile sig_atomic_t is what a signal handler may portably write. The loops in ComandoMonitor
// poll it.
volatile std::sig_atomic_t interrompido = 0;

// Only sets the flag. Printing or closing the port from a signal handler could interrupt the same
// code half-way, so that is left to the loop.
void AoInterromper(int)
{
    interrompido = 1;
}

// A logger that stops answering ends the run after this many failed readings in a row.
constexpr int FalhasSeguidasMaximas = 5;

QString Texto1252(const std::string &s)
{
    return Cp1252ParaQString(QByteArray::fromStdString(s));
}

// Prints the newest point of each series, so Tique must have run first: back() needs at least one
// point. JSON gives the value and its decimals apart, whereas text uses the label the monitor has
// already formatted.
void EscreveLeitura(const MonitorOnLine &m, const QString &instante, bool json)
{
    const COLETA &c = m.ColetaMonitor;
    if (json) {
        QJsonArray canais;
        for (int s = 0; s < m.NumeroSeries(); ++s) {
            const int canal = m.CanalSerie(s);
            canais.append(QJsonObject{{"channel", canal},
                                      {"name", m.TituloSerie(s)},
                                      {"value", m.Series[s].Pontos().back().y},
                                      {"decimals", m.DecimaisSerie(s)},
                                      {"unit", Texto1252(canal == 1 ? c.UnidadeCanal1 : c.UnidadeCanal2)}});
        }
        const QJsonObject o{{"at", instante}, {"channels", canais}};
        // Compact form keeps each reading on one line, so a reader can parse the stream line by
        // line.
        Escreve(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        return;
    }
    QString linha = instante;
    for (int s = 0; s < m.NumeroSeries(); ++s) {
        const int canal = m.CanalSerie(s);
        linha += QStringLiteral("  ") + m.RotuloValor(s) + QLatin1Char(' ')
                 + Texto1252(canal == 1 ? c.UnidadeCanal1 : c.UnidadeCanal2);
    }
    Escreve(linha.trimmed());
}

} // namespace

int ComandoMonitor(const Argumentos &args)
{
    // Negative means no limit; --count can only set 1 or more.
    long long quantidade = -1;
    bool aplicaProximas = false;
    // Arguments not known here are passed over rather than refused, and the same args go on to
    // ConectaRegistrador.
    for (int i = 0; i < args.brutos.size(); ++i) {
        if (args.brutos.at(i) == QLatin1String("--next-formula")) {
            // value() gives an empty string past the end of the list, so a missing answer gets the
            // same message as a wrong one.
            const QString resposta = args.brutos.value(i + 1);
            if (resposta != QLatin1String("yes") && resposta != QLatin1String("no"))
                return Falha(QStringLiteral("--next-formula needs yes or no"), SaidaUso);
            aplicaProximas = resposta == QLatin1String("yes");
            continue;
        }
        if (args.brutos.at(i) != QLatin1String("--count"))
            continue;
        bool ok = false;
        quantidade = args.brutos.value(i + 1).toLongLong(&ok);
        if (!ok || quantidade < 1)
            return Falha(QStringLiteral("--count needs a number of readings (1 or more)"), SaidaUso);
    }

    TDatalogger dl;
    if (const int r = ConectaRegistrador(dl, args); r != SaidaOk)
        return r;
    const uint32_t end = dl.EnderecoRegistrador;
    // One failed read is forgiven: the connection is forced anew and the read repeated once before
    // giving up.
    if (!dl.LeConfiguracao(end)) {
        dl.ForcaReconexao();
        if (!dl.LeConfiguracao(end))
            return Falha(Texto(T14::ErroLeituraParametrosConfiguracao));
    }
    MonitorOnLine monitor;
    monitor.Prepara(dl);
    // The logger's own formula is applied as the window applies it; the question about the
    // formula of the next downloads is answered by --next-formula (no when absent).
    SessaoFormulas formulas;
    formulas.Carrega();
    const auto confirma = [aplicaProximas](const RegistroFormula &) { return aplicaProximas; };
    // A notice about the formula is printed, but the result of Falha is dropped on purpose: the
    // readings go on.
    if (const T14::Nome aviso = monitor.EscolheFormula(
            formulas, confirma, [](int indice, RegistroFormula &r) { return LeFormulaIni(indice, r); }))
        Falha(Texto(aviso));

    std::signal(SIGINT, AoInterromper);
    long long lidas = 0;
    int falhas = 0;
    QElapsedTimer relogio;
    relogio.start();
    // Due time of the next reading, in milliseconds since relogio started. At 0 the first reading
    // is taken at once.
    qint64 proxima = 0;
    while (!interrompido && (quantidade < 0 || lidas < quantidade)) {
        // Short naps instead of one long sleep, so Ctrl+C is noticed within about 10 ms and Qt
        // events are still handled.
        while (!interrompido && relogio.elapsed() < proxima) {
            QThread::msleep(10);
            QCoreApplication::processEvents();
        }
        if (interrompido)
            break;
        // Counted from the due time, not from the end of the reading, so the pace does not drift:
        // after a 300 ms reading the wait is 700 ms. If the first reading takes 2500 ms, those due
        // at 1000 and 2000 follow without a wait, and quick ones then fall back into step at 3000.
        proxima += 1000;
        LeiturasInstantaneas leituras;
        if (!LeLeiturasInstantaneas(dl, end, leituras)) {
            Falha(Texto(T10::ErroAquisicaoDados));
            // Failed readings do not count towards --count, and a good one sets this counter back
            // to 0. Four failures, a success and four more failures therefore do not end the run.
            if (++falhas >= FalhasSeguidasMaximas) {
                dl.FechaComunicacao(true);
                return SaidaFalha;
            }
            continue;
        }
        falhas = 0;
        // Taken once, so the time stored with the point and the time printed are the same.
        const double agora = AgoraEmDias();
        monitor.Tique(leituras, agora);
        EscreveLeitura(monitor, DiasParaDataHora(agora).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
                       args.json);
        // Into a pipe or file stdout is buffered in blocks; without the flush a reader would get
        // the readings late and in bunches.
        std::fflush(stdout);
        ++lidas;
    }
    // The loop no longer polls the flag, so Ctrl+C gets its default action back and can end the
    // program while the port closes.
    std::signal(SIGINT, SIG_DFL);
    dl.FechaComunicacao(true);
    return SaidaOk;
}
