/*
 * Converts between day counts and Qt date-times, both ways counting from the same day zero.
 */
#include "app/data/DataHora.h"

#include <cmath>

namespace {

constexpr long long kMsPorDia = 86400000;

QDate DiaZero()
{
    return QDate(1899, 12, 30);
}

} // namespace

QDateTime DiasParaDataHora(double dias)
{
    if (!std::isfinite(dias) || std::fabs(dias) > 3.0e6) // beyond any calendar Qt shows
        return QDateTime(DiaZero(), QTime(0, 0), Qt::UTC);
    double inteiro = std::trunc(dias);
    long long ms = std::llround(std::fabs(dias - inteiro) * kMsPorDia);
    // Rounding can fill the day: 1.9999999999 gives 86400000 ms, which QTime cannot hold, so it
    // becomes midnight of day 2.
    if (ms >= kMsPorDia) {
        ms -= kMsPorDia;
        inteiro += dias >= 0 ? 1 : -1;
    }
    // Negative counts: -1.25 is 29 December 1899, 06:00.
    return QDateTime(DiaZero().addDays(static_cast<qint64>(inteiro)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}

double DataHoraParaDias(const QDateTime &dataHora)
{
    const double dia = static_cast<double>(DiaZero().daysTo(dataHora.date()));
    const double fracao = dataHora.time().msecsSinceStartOfDay() / static_cast<double>(kMsPorDia);
    // 29 December 1899, 06:00 is day -1 and fraction 0.25, giving -1.25, which DiasParaDataHora
    // reads back.
    return dia >= 0 ? dia + fracao : dia - fracao;
}

double AgoraEmDias()
{
    return DataHoraParaDias(QDateTime::currentDateTime());
}
