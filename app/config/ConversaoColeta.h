#pragma once
// The acquisition record's operations that read the logger's configuration record:
// which channels a download has, and each raw count in engineering units.

#include "app/data/ArquivoColeta.h"
#include "app/logger/CamposConfiguracao.h"
#include "app/data/Coleta.h"

#include <cstdint>

// Sets SensorCanal1, SensorCanal2, NumeroCanais and CanaisAtivos from the logger record;
// call it after Modelo and VersaoArquivo are set.
void DefineCanais(COLETA &coleta, const CamposConfiguracao &cfg);

// One reading's raw counts in engineering units. Humidity is compensated with the
// temperature of channel 1's count in the same reading; a reading without channel 1
// compensates it at 0 degrees.
ValoresLeitura ConverteLeitura(const ContagensLeitura &contagens, const COLETA &coleta,
                               const CamposConfiguracao &cfg);

// ConverteLeitura bound to a copy of `cfg`, for the memory walk and the file readers.
ConversorContagem ConversorDaConfiguracao(const CamposConfiguracao &cfg);
