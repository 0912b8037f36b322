// stats: statistics of an acquisition file per channel, over the whole acquisition or a range.
#include "tools/cli/Cli.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/data/EstatisticaColeta.h"
#include "app/textos/Textos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>

namespace {

// Also shown after an unknown option, below the line that names it.
constexpr const char *kUso =
    "usage: mirelo-cli stats FILE.mrl [--json] [--from YYYY-MM-DDTHH:MM[:SS]] [--to YYYY-MM-DDTHH:MM[:SS]] "
    "[--activation-energy KJ_PER_MOL]";

// The result has the form LeInstante accepts, so a printed time can be given back to --from or
// --to.
QString Iso(double dias)
{
    return DiasParaDataHora(dias).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Leaves dias untouched when the text is not a valid date and time, so a failed option does not
// alter the range.
bool LeInstante(const QString &texto, double &dias)
{
    QDateTime t = QDateTime::fromString(texto, Qt::ISODate);
    if (!t.isValid())
        return false;
    // Changes the zone but keeps the clock digits: 08:30 stays 08:30. Left as local time, the
    // instant would depend on the zone and daylight saving of the computer, while the file's times
    // have no zone.
    t.setTimeSpec(Qt::UTC);
    dias = DataHoraParaDias(t);
    return true;
}

// Ten significant digits are for reading, for example 0.6666666667 for two thirds. The JSON output
// does not pass through here and keeps the full values.
QString Numero(double v)
{
    return QString::number(v, 'g', 10);
}

QString Duracao(double segundos)
{
    // Rounds to whole seconds before splitting, so 59.6 gives 0:01:00 and never 0:00:60. Hours are
    // not wrapped into days: 90000 seconds give 25:00:00.
    const qint64 s = qint64(std::llround(segundos));
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
}

// Null means the alarm is off, while an object with zero excursions means it was on and not
// exceeded. The start of the longest excursion is null in the second case, since there is none to
// date.
QJsonValue AlarmeJson(const std::optional<ExcursoesAlarme> &a)
{
    if (!a)
        return QJsonValue::Null;
    return QJsonObject{
        {"limit", a->Limite},
        {"readings", a->Leituras},
        {"seconds", a->Segundos},
        {"excursions", a->Excursoes},
        {"longestSeconds", a->MaisLongaSegundos},
        {"longestStartAt", a->Excursoes > 0 ? QJsonValue(Iso(a->InicioMaisLonga)) : QJsonValue()}};
}

// A channel without a tag gets its number as a name, such as "Canal 2", so the output never shows
// an empty one.
QString NomeCanal(const COLETA &c, int canal)
{
    QString nome =
        Cp1252ParaQString(QByteArray::fromStdString(canal == 1 ? c.TagCanal1 : c.TagCanal2)).trimmed();
    nome.remove(QChar(0));
    return nome.isEmpty() ? QStringLiteral("Canal %1").arg(canal) : nome;
}

// Zero characters go first and blanks after, so blanks that stood before a trailing zero are
// dropped as well. The result may be empty; the text output then shows empty brackets.
QString Unidade(const COLETA &c, int canal)
{
    QString u = Cp1252ParaQString(QByteArray::fromStdString(canal == 1 ? c.UnidadeCanal1 : c.UnidadeCanal2));
    u.remove(QChar(0));
    return u.trimmed();
}

} // namespace

// Checks all options before the file is opened, so a wrong option is reported as a usage error
// even when the file is unreadable too.
int ComandoEstatistica(const Argumentos &args)
{
    if (args.posicionais.size() != 1 || !args.erro.isEmpty())
        return Falha(QString::fromLatin1(kUso), SaidaUso);
    // A bound that is not given keeps the default of FaixaEstatistica, and the energy keeps
    // EnergiaAtivacaoPadrao.
    FaixaEstatistica faixa;
    double energia = EnergiaAtivacaoPadrao;
    for (qsizetype i = 0; i < args.extras.size(); ++i) {
        QString nome = args.extras[i], valor;
        // Accepts "--from=X" and "--from X". A following argument that begins with "--" is not
        // taken as the value, so "--from --to X" complains about an empty value for --from instead
        // of swallowing the next option.
        if (const qsizetype igual = nome.indexOf('='); igual > 0) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
        } else if (i + 1 < args.extras.size() && !args.extras[i + 1].startsWith("--")) {
            valor = args.extras[++i];
        }
        // An empty value is refused for the options that reach the check below; the && keeps
        // LeInstante from being called with it.
        bool ok = !valor.isEmpty();
        if (nome == "--from")
            ok = ok && LeInstante(valor, faixa.Inicio);
        else if (nome == "--to")
            ok = ok && LeInstante(valor, faixa.Fim);
        else if (nome == "--activation-energy") {
            energia = valor.toDouble(&ok);
            ok = ok && energia > 0 && std::isfinite(energia);
        } else
            return Falha(QStringLiteral("unknown option %1\n").arg(nome) + QString::fromLatin1(kUso),
                         SaidaUso);
        if (!ok)
            return Falha(QStringLiteral("invalid value for %1: \"%2\"").arg(nome, valor), SaidaUso);
    }
    // Compared only after the loop because the two options may come in either order. Equal bounds
    // are allowed.
    if (faixa.Inicio > faixa.Fim)
        return Falha(QStringLiteral("--from must not be after --to"), SaidaUso);

    COLETA c;
    const int codigo = AbreArquivoColeta(args.posicionais[0].toStdString(), c);
    if (codigo != ArquivoLido)
        return Falha(MensagemArquivo(codigo));
    // Both formats print from this one result, so they cannot disagree on the figures, only on
    // their rounding.
    const EstatisticaColeta e = CalculaEstatistica(c, faixa, energia);

    if (args.json) {
        // With no readings in the range the first and last instants are null, as there is no
        // reading to take them from.
        QJsonObject raiz{{"readings", e.Leituras},
                         {"intervalSeconds", e.IntervaloSegundos},
                         {"activationEnergyKJ", energia},
                         {"first", e.Leituras ? QJsonValue(Iso(e.Inicio)) : QJsonValue()},
                         {"last", e.Leituras ? QJsonValue(Iso(e.Fim)) : QJsonValue()}};
        QJsonArray canais;
        for (int k = 0; k < e.NumeroCanais; ++k) {
            // k is only the position in the array; tag, unit and decimals have to be looked up by
            // ec.Canal, the channel's number.
            const EstatisticaCanal &ec = e.Canais[k];
            // Without readings the figures become null, so that a leftover number is not mistaken
            // for a measurement. The channel itself stays in the list with a count of 0.
            const bool ha = ec.Leituras > 0;
            canais.append(QJsonObject{
                {"channel", ec.Canal},
                {"name", NomeCanal(c, ec.Canal)},
                {"unit", Unidade(c, ec.Canal)},
                {"decimals", int(ec.Canal == 1 ? c.DecimaisCanal1 : c.DecimaisCanal2)},
                {"readings", ec.Leituras},
                {"min", ha ? QJsonValue(ec.Minimo) : QJsonValue()},
                {"minAt", ha ? QJsonValue(Iso(ec.InstanteMinimo)) : QJsonValue()},
                {"max", ha ? QJsonValue(ec.Maximo) : QJsonValue()},
                {"maxAt", ha ? QJsonValue(Iso(ec.InstanteMaximo)) : QJsonValue()},
                {"mean", ha ? QJsonValue(ec.Media) : QJsonValue()},
                {"stdDev", ha ? QJsonValue(ec.DesvioPadrao) : QJsonValue()},
                {"aboveHighAlarm", AlarmeJson(ec.AcimaAlarme)},
                {"belowLowAlarm", AlarmeJson(ec.AbaixoAlarme)},
                {"meanKineticTemperature",
                 ec.TemperaturaCineticaMedia ? QJsonValue(*ec.TemperaturaCineticaMedia) : QJsonValue()}});
        }
        raiz.insert("channels", canais);
        Escreve(QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Indented)).trimmed());
        return SaidaOk;
    }
    Escreve(QStringLiteral("readings: %1").arg(e.Leituras));
    if (e.Leituras)
        Escreve(QStringLiteral("range: %1 to %2").arg(Iso(e.Inicio), Iso(e.Fim)));
    Escreve(QStringLiteral("interval: %1 s").arg(Numero(e.IntervaloSegundos)));
    for (int k = 0; k < e.NumeroCanais; ++k) {
        const EstatisticaCanal &ec = e.Canais[k];
        const QString u = Unidade(c, ec.Canal);
        // Name and unit go in through one call, which replaces both at once: a tag that contains
        // "%3" is printed as it is and does not receive the unit.
        Escreve(QStringLiteral("channel %1 (%2) [%3]").arg(ec.Canal).arg(NomeCanal(c, ec.Canal), u));
        if (ec.Leituras == 0) {
            Escreve(QStringLiteral("  no readings in the range"));
            // Skips the alarm lines too, so an empty channel shows just its heading and this
            // notice.
            continue;
        }
        Escreve(QStringLiteral("  min: %1 at %2").arg(Numero(ec.Minimo), Iso(ec.InstanteMinimo)));
        Escreve(QStringLiteral("  max: %1 at %2").arg(Numero(ec.Maximo), Iso(ec.InstanteMaximo)));
        Escreve(QStringLiteral("  mean: %1").arg(Numero(ec.Media)));
        Escreve(QStringLiteral("  std dev: %1").arg(Numero(ec.DesvioPadrao)));
        // Shared by both alarms so their lines keep the same form. A limit of 8 exceeded for 1800
        // seconds begins "above high alarm 8: 0:30:00"; an alarm that is off says so instead of
        // showing zeros.
        auto alarme = [](const char *nome, const std::optional<ExcursoesAlarme> &a) {
            if (!a) {
                Escreve(QStringLiteral("  %1: alarm off").arg(QLatin1String(nome)));
                return;
            }
            Escreve(QStringLiteral("  %1 %2: %3 (%4), %5, longest %6")
                        .arg(QLatin1String(nome), Numero(a->Limite), Duracao(a->Segundos),
                             Conta(a->Leituras, "reading", "readings"),
                             Conta(a->Excursoes, "excursion", "excursions"), Duracao(a->MaisLongaSegundos)));
        };
        alarme("above high alarm", ec.AcimaAlarme);
        alarme("below low alarm", ec.AbaixoAlarme);
        // Present only when the calculation produced one. The activation energy is printed beside
        // it because the figure depends on it and cannot be compared without it.
        if (ec.TemperaturaCineticaMedia)
            Escreve(QStringLiteral("  mean kinetic temperature: %1 %2 (activation energy %3 kJ/mol)")
                        .arg(Numero(*ec.TemperaturaCineticaMedia), u, Numero(energia)));
    }
    // An empty range is not a failure: the command still ends with SaidaOk, and scripts have to
    // look at the number of readings.
    return SaidaOk;
}
