#pragma once
// Conversions between a logger's raw counts and engineering values, per model and input
// type. They read only the configuration record handed in (the one `TDatalogger` holds)
// and their arguments, never a dialog, so downloads, the monitor and the dialogs share them.
//
// Each `w` function returns the count as the logger stores it (16 bits). Its `Contagem...`
// twin returns the exact count, or nothing where the conversion is undefined (a zero
// calibration gain or scale span), so a dialog can refuse a limit that does not fit
// (`CabeEmLimite`) instead of storing a wrapped value.

#include "app/logger/CamposConfiguracao.h"

#include <cstdint>
#include <optional>

// Setpoints and alarm limits are 14-bit counts.
bool CabeEmLimite(std::optional<int64_t> contagem);
// Values stored as 14-bit two's complement (Marlo RHT LCD limits).
bool CabeEm14BitsComSinal(std::optional<int64_t> valor);

// toFahrenheit != 0: ºC to ºF, else ºF to ºC; rounded to 0.1.
long double fConverteEscalas(uint8_t paraFahrenheit, long double valor);

// Marlo AA (model 5): thermocouples and Pt100 by table, current and voltage inputs linear.
namespace ConversaoMarloAA {
long double fConverteContagensParaUnidadeEngenharia(const CamposConfiguracao &cfg, uint16_t contagens,
                                                    uint8_t canal, uint8_t fahrenheit);
std::optional<int64_t> ContagensDeUnidadeEngenharia(const CamposConfiguracao &cfg, uint8_t canal,
                                                    uint8_t indiceUnidade, long double valor);
uint16_t wConverteUnidadeEngenhariaParaContagens(const CamposConfiguracao &cfg, uint8_t canal,
                                                 uint8_t indiceUnidade, long double valor);
} // namespace ConversaoMarloAA

// Temperature and humidity loggers with the digital sensor (models 3 and 6).
namespace ConversaoTemperaturaUmidade {
long double fConverteContagensParaGraus(const CamposConfiguracao &cfg, uint16_t contagens, uint8_t canal,
                                        uint8_t fahrenheit);
std::optional<int64_t> ContagensDeGraus(const CamposConfiguracao &cfg, uint8_t canal, uint8_t indiceUnidade,
                                        long double valor);
uint16_t wConverteGrausParaContagens(const CamposConfiguracao &cfg, uint8_t canal, uint8_t indiceUnidade,
                                     long double valor);
// `temperatura` is channel 1's result for the same reading (in ºF when fahrenheit is 1).
long double fConverteContagensParaUmidadeRelativa(const CamposConfiguracao &cfg, uint16_t contagens,
                                                  uint8_t canal, long double temperatura, uint8_t fahrenheit);
} // namespace ConversaoTemperaturaUmidade

// Marlo RHT LCD (model 16): the logger keeps engineering values as 14-bit integers.
namespace ConversaoMarloRHT_LCD {
long double fConverteInteiroParaReal(const CamposConfiguracao &cfg, uint16_t valor, uint8_t canal);
int64_t iConverteRealParaInteiro(const CamposConfiguracao &cfg, uint8_t canal, long double valor);
} // namespace ConversaoMarloRHT_LCD

// Thermistor loggers (models 0 and 7).
namespace ConversaoTermistor {
long double fConverteContagensParaGraus(const CamposConfiguracao &cfg, uint32_t contagens,
                                        uint8_t fahrenheit);
std::optional<int64_t> ContagensDeGraus(const CamposConfiguracao &cfg, uint8_t indiceUnidade,
                                        long double valor);
uint16_t wConverteGrausParaContagens(const CamposConfiguracao &cfg, uint8_t indiceUnidade, long double valor);
} // namespace ConversaoTermistor

// Marlo DA (model 4) channel 2, the analog input.
namespace ConversaoMarloDA {
long double fConverteContagensParaUnidadeEngenharia(const CamposConfiguracao &cfg, uint16_t contagens);
std::optional<int64_t> ContagensDeUnidadeEngenharia(const CamposConfiguracao &cfg, long double valor);
uint16_t wConverteUnidadeEngenhariaParaContagens(const CamposConfiguracao &cfg, long double valor);
} // namespace ConversaoMarloDA
