#include "Regional.h"

#include <optional>

namespace {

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

ConfiguracaoRegional ConfiguracaoRegional::De(const QLocale &locale)
{
    ConfiguracaoRegional c;
    const QString ponto = locale.decimalPoint();
    c.separadorDecimal = ponto.isEmpty() ? QLatin1Char('.') : ponto.at(0);
    c.formatoDataCurta = locale.dateFormat(QLocale::ShortFormat);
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
    Atual() = configuracao;
}
