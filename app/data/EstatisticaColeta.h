#pragma once
// Statistics of an acquisition per channel, as quality staff compute them by hand: extremes with
// their instants, mean, standard deviation, time beyond the alarms with the number of excursions
// and the longest one, and for temperature channels the mean kinetic temperature.
//
// Time beyond an alarm: every reading stands for one logging interval (`Intervalo`), so the
// time is the number of readings beyond the alarm times the interval. An excursion is a run of
// consecutive readings beyond the alarm; a gap between runs (more than twice the interval
// between two readings) ends it, as it breaks the chart's line.

#include "app/data/Coleta.h"

#include <optional>
#include <string>

// Activation energy of the mean kinetic temperature by default, kJ/mol.
constexpr double EnergiaAtivacaoPadrao = 83.144;
// Molar gas constant, J/(mol·K).
constexpr double ConstanteGases = 8.3144598;

enum class EscalaTemperatura { Nenhuma, Celsius, Fahrenheit };

// From the channel's unit text (Windows-1252): "ºC" or "°C", "ºF" or "°F".
EscalaTemperatura EscalaDaUnidade(const std::string &unidade);

struct ExcursoesAlarme {
    double Limite = 0;
    int Leituras = 0;    // readings beyond the limit
    double Segundos = 0; // Leituras × interval
    int Excursoes = 0;   // runs of consecutive readings beyond it
    double MaisLongaSegundos = 0;
    double InicioMaisLonga = 0; // instant of the first reading of the longest run (0 = none)
};

struct EstatisticaCanal {
    int Canal = 0; // 1 or 2
    int Leituras = 0;
    double Minimo = 0, InstanteMinimo = 0; // the first reading with the minimum
    double Maximo = 0, InstanteMaximo = 0; // the first reading with the maximum
    double Media = 0;
    double DesvioPadrao = 0;                     // sample (n − 1); 0 for a single reading
    std::optional<ExcursoesAlarme> AcimaAlarme;  // only when the high alarm is enabled
    std::optional<ExcursoesAlarme> AbaixoAlarme; // only when the low alarm is enabled
    EscalaTemperatura Escala = EscalaTemperatura::Nenhuma;
    std::optional<double> TemperaturaCineticaMedia; // in the channel's own unit
};

struct FaixaEstatistica {
    double Inicio = -1e300, Fim = 1e300; // day counts, both ends included
};

struct EstatisticaColeta {
    int Leituras = 0;           // readings in the range
    double Inicio = 0, Fim = 0; // instants of the first and last of them
    double IntervaloSegundos = 0;
    EstatisticaCanal Canais[2];
    int NumeroCanais = 0; // entries of Canais in use (channel 1 before 2)
};

// Statistics of the present channels over the readings inside the range. An activation energy
// not above zero gives no mean kinetic temperature.
EstatisticaColeta CalculaEstatistica(const COLETA &coleta, FaixaEstatistica faixa = {},
                                     double energiaAtivacaoKJ = EnergiaAtivacaoPadrao);

// Mean kinetic temperature of a series of temperatures in kelvin.
double TemperaturaCineticaMediaKelvin(const double *kelvin, size_t n, double energiaAtivacaoKJ);
