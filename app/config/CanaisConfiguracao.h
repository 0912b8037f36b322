#pragma once
// The channel page of each dialog family as plain values: reading from the record, the
// handlers that change other fields, validation and writing. EdicaoConfiguracao.cpp runs
// them in the order the dialogs do.

#include "app/config/EdicaoConfiguracao.h"

#include <optional>

// Items of the pulse unit list ("" first, then l/s, m³/s, l/min, m³/min, l/h, m³/h).
QStringList UnidadesPulso();
// Index of a unit text in that list at 1 or more, else 0.
int IndiceUnidadePulso(const QString &texto);

// Marlo AA inputs 1 to 9: the range in degrees Celsius (first and last point of the table).
bool EntradaTemperaturaAA(int sensor);
bool EntradaLinearAA(int sensor);

// cbbSensorNChange without the widgets: scale texts, decimals (Marlo AA; Marlo DA channel 2).
void AjustaEntradaAnalogica(EdicaoConfiguracao &e, int canal, const CamposConfiguracao &lido);
// The acquisition mode items of the family (Tesko and Brisel: 0, 2, 3).
QStringList ModosAquisicao(Familia f);
// Stored code of a mode list index, and the index of a stored code (-1 when absent).
int CodigoModo(Familia f, int indice);
int IndiceModo(Familia f, int codigo);

// Pulse handlers (cbbFatorMedidorChange, medFatorEscalaChange, spbCalculoClick).
void AlteraFatorMedidor(EdicaoConfiguracao &e, const QString &texto);
// The alarms follow S_new / e.fatorEscalaAnterior, and only a text that converts to a number
// other than 0 and differs from it becomes the new previous text.
void AlteraFatorEscala(EdicaoConfiguracao &e, const QString &texto);
bool CalculaFatorEscala(EdicaoConfiguracao &e);

// medEscalaInferiorNChange / medEscalaSuperiorNChange of an analog channel: the channel's
// decimals follow the scale texts and the alarm texts are rewritten with them; an alarm text
// that no longer converts is cleared, and so is a scale text that is not a number.
void AlteraEscala(EdicaoConfiguracao &e, int canal, bool inferior, const QString &texto);

// Decimal places the key filter lets into a channel's alarm or limit fields: the channel's
// decimals (analog inputs), max(ds, dm) (pulse channel), 1 (temperature limits).
int CasasAlarme(const EdicaoConfiguracao &e, int canal);

void LeCanais(EdicaoConfiguracao &e, const CamposConfiguracao &cfg);
void AplicaCanais(const EdicaoConfiguracao &e, CamposConfiguracao &r);
// Channel checks, first in ValidaTudo. Nothing when they pass.
std::optional<FalhaValidacao> ValidaCanais(EdicaoConfiguracao &e, const CamposConfiguracao &lido,
                                           QStringList &avisos);

// ckbLimiarInferior1Click / ckbLimiarSuperior1Click of the temperature members: a checked box
// fills its field from the record; other members only switch the box.
void MarcaLimite(EdicaoConfiguracao &e, const CamposConfiguracao &lido, bool inferior, bool marcado);
