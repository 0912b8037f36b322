#pragma once
// Instants as day counts: whole days since 30 December 1899 with the time of day as the
// fraction (negative counts keep the fraction positive, as the Windows program does).
// Instants are plain wall-clock times; the QDateTime values here are UTC only so that no
// daylight-saving rule shifts or drops an hour.

#include <QDateTime>

// Rounded to the millisecond first, so 13:00:00 never shows as 12:59:59.
QDateTime DiasParaDataHora(double dias);

// Takes the date and time of day as shown, whatever its Qt::TimeSpec.
double DataHoraParaDias(const QDateTime &dataHora);

// The computer's current local time as a day count.
double AgoraEmDias();
