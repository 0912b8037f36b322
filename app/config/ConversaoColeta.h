#pragma once
// The acquisition record's operations that read the logger's configuration record:
// which channels a download has, and each raw count in engineering units.

#include "ArquivoColeta.h"
#include "CamposConfiguracao.h"
#include "Coleta.h"

#include <cstdint>

// Sets SensorCanal1, SensorCanal2, NumeroCanais, CanaisAtivos and CanalConversao from the
// logger record; call it after Modelo and VersaoArquivo are set.
void DefineCanais(COLETA &coleta, const CamposConfiguracao &cfg);

// One raw count of channel `coleta.CanalConversao` in engineering units. Convert channel
// 1 of a reading before its channel 2: humidity uses the last temperature converted.
double ConverteContagem(uint16_t contagem, COLETA &coleta, const CamposConfiguracao &cfg);

// ConverteContagem bound to a copy of `cfg`, for the acquisition file readers.
ConversorContagem ConversorDaConfiguracao(const CamposConfiguracao &cfg);
