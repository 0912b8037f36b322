/*
 * Formats values, instants and text fields of a record for display. Instants come as a number of
 * days, pass through DiasParaDataHora and are printed with the patterns of Regional(), under the C
 * locale except for the long date in TextoMomento.
 */
#include "app/views/base/TextosLeitura.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/data/Regional.h"
#include "app/textos/Textos.h"

#include <QLocale>

QString FormataValor(double valor, int decimais)
{
    // asprintf writes a dot whatever the locale, so there is one dot at most to replace: 2.5 with
    // two decimals gives 2.50, then 2,50 where the separator is a comma.
    QString texto = QString::asprintf("%.*f", decimais, valor);
    const QChar separador = Regional().separadorDecimal;
    if (separador != QLatin1Char('.'))
        texto.replace(QLatin1Char('.'), separador);
    return texto;
}

QString TextoHora(double dias)
{
    return QLocale::c().toString(DiasParaDataHora(dias).time(), Regional().formatoHora);
}

QString TextoData(double dias)
{
    return QLocale::c().toString(DiasParaDataHora(dias).date(), Regional().formatoDataCurta);
}

QString TextoMomento(double dias)
{
    if (dias == 0)
        return Texto(T9::Indefinido);
    const QDateTime instante = DiasParaDataHora(dias);
    // Under C the long date would be English words; the numeric ISO date stands in for it.
    const QLocale locale;
    const QString data = locale.language() == QLocale::C
                             ? QLocale::c().toString(instante.date(), Regional().formatoDataCurta)
                             : locale.toString(instante.date(), QLocale::LongFormat);
    return data + Texto(T9::As) + QLocale::c().toString(instante.time(), Regional().formatoHora);
}

QString TextoCampo(const std::string &bytes)
{
    return Cp1252ParaQString(QByteArray::fromStdString(bytes));
}
