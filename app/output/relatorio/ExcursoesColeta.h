#pragma once
// Every alarm excursion of an acquisition, one by one, by the rules the statistics count them
// with: a run of consecutive readings beyond an enabled limit, ended by a reading back within it
// or by a gap (more than twice the interval between two readings). Each reading stands for one
// interval, so an excursion lasts its readings times the interval and ends one interval after
// its last reading.

#include "app/data/Coleta.h"
#include "app/data/EstatisticaColeta.h"

#include <vector>

struct ExcursaoAlarme {
    int Canal = 1;     // 1 or 2
    bool Acima = true; // beyond the high alarm (else below the low one)
    double Limite = 0;
    double Inicio = 0; // instant of its first reading
    double Fim = 0;    // one interval after its last reading
    int Leituras = 0;
    double Segundos = 0; // Leituras × interval
    double Extremo = 0;  // the value furthest beyond the limit
    double InstanteExtremo = 0;
};

// In order of their start, channel 1 before channel 2 and high before low at the same instant.
std::vector<ExcursaoAlarme> ListaExcursoes(const COLETA &coleta, FaixaEstatistica faixa = {});
