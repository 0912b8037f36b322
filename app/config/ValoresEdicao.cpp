/*
 * Converts between the texts a dialog holds and the numbers, seconds and fixed-width bytes behind
 * them. Both decimal separators are read, and the regional one is written.
 */
#include "app/config/ValoresEdicao.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/Regional.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

std::optional<double> ConverteNumero(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Accepts "12,5", "5." and ".5"; refuses "1e3", an empty text and "1.234,5", which has two
    // separators by now.
    static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString FormataNumero(double valor, int casas)
{
    QString t = QString::asprintf("%.*f", std::max(0, casas), valor);
    if (t.startsWith(QLatin1Char('-')) && ConverteNumero(t) == 0.0)
        t.remove(0, 1); // no "-0.0"
    t.replace(QLatin1Char('.'), Regional().separadorDecimal);
    return t;
}

int CasasDecimais(const QString &texto)
{
    qsizetype pos = texto.indexOf(QLatin1Char('.'));
    if (pos < 0)
        pos = texto.indexOf(QLatin1Char(','));
    if (pos < 0)
        return 0;
    int casas = 0;
    // Blanks are skipped, so "1,25 " counts 2.
    for (qsizetype i = pos + 1; i < texto.size(); ++i)
        if (texto.at(i) != QLatin1Char(' '))
            ++casas;
    return casas;
}

std::optional<int> SegundosIntervalo(const QString &hhmmss)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)$"));
    const auto m = forma.match(hhmmss);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
}

QString TextoIntervalo(int segundos)
{
    segundos = std::max(0, segundos);
    // Hours do not wrap at a day: 90000 gives "25:00:00".
    return QString::asprintf("%.02d:%.02d:%.02d", segundos / 3600, segundos / 60 % 60, segundos % 60);
}

std::string TextoRegistro(const QString &texto, int largura)
{
    // Cut after the conversion, so `largura` counts bytes and the padding length is never negative
    // for a `largura` of zero or more.
    QByteArray b = QStringParaCp1252(texto.trimmed()).left(largura);
    b.append(QByteArray(largura - b.size(), '\0'));
    return b.toStdString();
}
