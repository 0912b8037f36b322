#pragma once
// The computer's regional settings that the program follows (decimal separator, short date and
// time formats). Read once from the system locale on first use; tests set their own so the
// comma and point cases run the same on every machine.

#include <QChar>
#include <QLocale>
#include <QString>

struct ConfiguracaoRegional {
    QChar separadorDecimal = QLatin1Char(',');
    QString formatoDataCurta = QStringLiteral("dd/MM/yyyy"); // Qt date format, four-digit year
    QString formatoHora = QStringLiteral("HH:mm:ss");        // Qt time format, with seconds

    // The settings of a locale; the C locale's are ISO 8601 dates, 24-hour times and a point.
    static ConfiguracaoRegional De(const QLocale &locale);

    // The time separator of formatoHora: its first punctuation outside quotes (":" nearly
    // everywhere, "." in Finland); ":" when it has none ("HH 'h' mm").
    QChar SeparadorHora() const;
};

const ConfiguracaoRegional &Regional();

// A Qt date format with every year field widened to four digits ("M/d/yy" gives "M/d/yyyy"):
// dates on screen and in files never leave the century to be guessed. Quoted text is kept.
QString AnoComQuatroDigitos(const QString &formato);
// The locale whose dates, times and numbers the program shows: the system's, except that a
// C or POSIX system locale (scripts, services, containers) gives way to the interface
// language's own (`idioma` as [GERAL] IDIOMA numbers it: pt_BR, en_US, hu_HU, fr_FR, es_ES;
// en_US for any other), so a Portuguese window never shows English month names.
QLocale LocaleDoPrograma(const QLocale &sistema, int idioma);

// Replaces the settings for the rest of the run (start-up and tests).
void DefineRegional(const ConfiguracaoRegional &configuracao);
