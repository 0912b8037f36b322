#pragma once
// The pulse channel (the pulse members, channel 1 of the two-channel one): reading from the
// record, the handlers of its factors and unit, validation and writing.

#include "app/config/ValoresEdicao.h"

// Items of the pulse unit list ("" first, then l/s, m³/s, l/min, m³/min, l/h, m³/h).
QStringList UnidadesPulso();
// Index of a unit text in that list at 1 or more, else 0.
int IndiceUnidadePulso(const QString &texto);

// Pulse handlers (cbbFatorMedidorChange, medFatorEscalaChange, spbCalculoClick).
void AlteraFatorMedidor(EdicaoConfiguracao &e, const QString &texto);
// The alarms follow S_new / e.fatorEscalaAnterior, and only a text that converts to a number
// other than 0 and differs from it becomes the new previous text.
void AlteraFatorEscala(EdicaoConfiguracao &e, const QString &texto);
bool CalculaFatorEscala(EdicaoConfiguracao &e);

void LePulso(EdicaoConfiguracao &e, const CamposConfiguracao &cfg);
void AplicaPulso(const EdicaoConfiguracao &e, CamposConfiguracao &r);
// Factors reduced to what the record holds are corrected in `e`, with a notice in `avisos`.
std::optional<FalhaValidacao> ValidaPulso(EdicaoConfiguracao &e, QStringList &avisos);

// Decimal places of the alarm fields: max(ds, dm), at most 7.
int CasasAlarmePulso(const EdicaoConfiguracao &e);
