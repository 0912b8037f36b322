/*
 * Keeps one set of regional formats for the whole program and derives it from a locale. Regional()
 * fills the shared value from the system locale on first use, and DefineRegional replaces it; when
 * that call comes first, the system locale is not read at all.
 */
#include "app/data/Regional.h"

#include <optional>

namespace {

// A static inside a function is built on first call, so it is ready even for code that runs during
// static initialization. Empty means not yet chosen.
std::optional<ConfiguracaoRegional> &Atual()
{
    static std::optional<ConfiguracaoRegional> atual;
    return atual;
}

// The long time format may carry a time zone ("t"); instants here are plain local times.
QString SemFusoHorario(QString formato)
{
    formato.remove(QLatin1Char('t'));
    return formato.trimmed();
}

} // namespace

QString AnoComQuatroDigitos(const QString &formato)
{
    QString largo;
    largo.reserve(formato.size() + 2);
    bool citado = false;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato.at(i);
        // Quotes are copied and only flip the state; a doubled quote flips it twice and changes
        // nothing.
        if (c == QLatin1Char('\'')) {
            citado = !citado;
            largo += c;
            ++i;
            continue;
        }
        if (citado || c != QLatin1Char('y')) {
            largo += c;
            ++i;
            continue;
        }
        qsizetype fim = i;
        while (fim < formato.size() && formato.at(fim) == QLatin1Char('y'))
            ++fim;
        // A run of y of whatever length becomes exactly four, so "y", "yy" and "yyyy" give the
        // same result.
        largo += QStringLiteral("yyyy");
        i = fim;
    }
    return largo;
}

QChar ConfiguracaoRegional::SeparadorHora() const
{
    bool citado = false;
    for (const QChar c : formatoHora) {
        if (c == QLatin1Char('\''))
            citado = !citado;
        else if (!citado && c.isPunct())
            return c;
    }
    return QLatin1Char(':');
}

ConfiguracaoRegional ConfiguracaoRegional::De(const QLocale &locale)
{
    ConfiguracaoRegional c;
    // C and POSIX are what scripts, services and containers run under: Qt's C locale would give
    // "2 Jan 2027" and a 12-hour clock. Dates there are ISO 8601, times of 24 hours.
    if (locale.language() == QLocale::C) {
        c.separadorDecimal = QLatin1Char('.');
        c.formatoDataCurta = QStringLiteral("yyyy-MM-dd");
        c.formatoHora = QStringLiteral("HH:mm:ss");
        return c;
    }
    const QString ponto = locale.decimalPoint();
    // Qt returns the decimal point as a string; its first character is used, with a point as
    // fallback because at(0) needs a non-empty string.
    c.separadorDecimal = ponto.isEmpty() ? QLatin1Char('.') : ponto.at(0);
    c.formatoDataCurta = AnoComQuatroDigitos(locale.dateFormat(QLocale::ShortFormat));
    c.formatoHora = SemFusoHorario(locale.timeFormat(QLocale::LongFormat));
    if (c.formatoHora.isEmpty())
        c.formatoHora = QStringLiteral("HH:mm:ss");
    return c;
}

QLocale LocaleDoPrograma(const QLocale &sistema, int idioma)
{
    if (sistema.language() != QLocale::C)
        return sistema;
    switch (idioma) {
    case 0:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    case 2:
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    case 3:
        return QLocale(QLocale::French, QLocale::France);
    case 4:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    default:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    }
}

const ConfiguracaoRegional &Regional()
{
    if (!Atual())
        Atual() = ConfiguracaoRegional::De(QLocale::system());
    return *Atual();
}

void DefineRegional(const ConfiguracaoRegional &configuracao)
{
    // Assigns into the same object, so references obtained earlier from Regional() show the new
    // values.
    Atual() = configuracao;
}
