#pragma once
// Beep signals and the interval check that warns through the message box.

#include <QString>

// Two system beeps: an operation failed.
void SinalFalha();

// Four pairs of beeps, 150 ms apart: a long logger operation ended.
void SinalSucesso();

// Checks an "hh:mm:ss" interval or time field; warns "Intervalo de tempo inválido." or
// "Horário Inválido." (caption "Aviso") and returns false when it is not acceptable.
bool ValidaIntervalo(const QString &hhmmss);
