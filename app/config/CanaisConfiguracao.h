#pragma once
// The channel page of each dialog family as plain values: each channel kind in its own file
// (CanalPulso, CanalAnalogico, CanalTemperatura); here the members' channels are run in the
// order the dialogs do. EdicaoConfiguracao.cpp calls these; they know nothing of it.

#include "app/config/CanalAnalogico.h"
#include "app/config/CanalComum.h"
#include "app/config/CanalPulso.h"
#include "app/config/CanalTemperatura.h"

// Decimal places the key filter lets into a channel's alarm or limit fields: the channel's
// decimals (analog inputs), max(ds, dm) (pulse channel), 1 (temperature limits).
int CasasAlarme(const EdicaoConfiguracao &e, int canal);

void LeCanais(EdicaoConfiguracao &e, const CamposConfiguracao &cfg);
void AplicaCanais(const EdicaoConfiguracao &e, CamposConfiguracao &r);
// Channel checks, first in ValidaTudo. Nothing when they pass.
std::optional<FalhaValidacao> ValidaCanais(EdicaoConfiguracao &e, const CamposConfiguracao &lido,
                                           QStringList &avisos);
