#pragma once
// The temperature channel and its limits (temperature and humidity, thermistor), with the
// humidity channel of the temperature and humidity members: reading from the record,
// validation and writing.

#include "app/config/ValoresEdicao.h"

void LeTemperatura(EdicaoConfiguracao &e, const CamposConfiguracao &cfg);
void AplicaTemperatura(const EdicaoConfiguracao &e, CamposConfiguracao &r);
std::optional<FalhaValidacao> ValidaTemperatura(EdicaoConfiguracao &e, const CamposConfiguracao &lido);

// ckbLimiarInferior1Click / ckbLimiarSuperior1Click of the temperature members: a checked box
// fills its field from the record; other members only switch the box.
void MarcaLimite(EdicaoConfiguracao &e, const CamposConfiguracao &lido, bool inferior, bool marcado);
