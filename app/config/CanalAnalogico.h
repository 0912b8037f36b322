#pragma once
// The analog channels (Marlo AA inputs, Marlo DA channel 2): reading from the record, the
// handlers of the input and the scale, validation and writing.

#include "app/config/ValoresEdicao.h"

// Marlo AA inputs 1 to 9: the range in degrees Celsius (first and last point of the table).
bool EntradaTemperaturaAA(int sensor);
bool EntradaLinearAA(int sensor);

// cbbSensorNChange without the widgets: scale texts, decimals (Marlo AA; Marlo DA channel 2).
void AjustaEntradaAnalogica(EdicaoConfiguracao &e, int canal, const CamposConfiguracao &lido);

// medEscalaInferiorNChange / medEscalaSuperiorNChange of an analog channel: the channel's
// decimals follow the scale texts and the alarm texts are rewritten with them; an alarm text
// that no longer converts is cleared, and so is a scale text that is not a number.
void AlteraEscala(EdicaoConfiguracao &e, int canal, bool inferior, const QString &texto);

// Channel decimals of an analog channel as the dialog keeps them.
int DecimaisAnalogico(const EdicaoConfiguracao &e, int c);

void LeAnalogico(EdicaoConfiguracao &e, CamposConfiguracao cfg, int c);
void AplicaAnalogico(const EdicaoConfiguracao &e, CamposConfiguracao &cfg, int c);
std::optional<FalhaValidacao> ValidaAnalogico(EdicaoConfiguracao &e, const CamposConfiguracao &lido, int c);
