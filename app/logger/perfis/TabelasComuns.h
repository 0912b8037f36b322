/*
 * Holds constant tables and two small builders from which the family profiles are put together. A
 * profile points its fields at these arrays or calls a builder for a channel, and the methods of
 * Perfil later search them. The calibration data comes in three views that have to agree: pairs
 * for finding one input's words, write blocks for sending everything, and keys that name the same
 * fields. Being inline constexpr, each table is one object across the source files that include
 * it, so an edit here affects every family using it.
 */
#pragma once
// Tables that several families share: the temperature-and-humidity loggers' channels,
// firmware and calibration, the thermistor loggers' ones, and the pulse channel.

#include "app/logger/perfis/Perfil.h"

#include <limits>

namespace perfis {

using C = CamposConfiguracao;

// With AteQualquer this spans the whole int8_t range, so the inclusive test in Par accepts any
// input from -128 to 127.
inline constexpr int8_t QualquerEntrada = std::numeric_limits<int8_t>::min();
inline constexpr int8_t AteQualquer = std::numeric_limits<int8_t>::max();
// Given to the temperature channels; the other channels shown carry -1 in the same field.
inline constexpr int TemperaturaSempre = 255;

// Sets one bit per code: {0, 1, 2, 4, 8} gives 1 + 2 + 4 + 16 + 256 = 279. Repeated codes change
// nothing. Codes must stay between 0 and 31; in a constexpr table a larger one fails to compile.
constexpr uint32_t Modos(std::initializer_list<int> codigos)
{
    uint32_t m = 0;
    for (int c : codigos)
        m |= 1u << c;
    return m;
}

// Temperature (channel 1, always on) and relative humidity (channel 2, code 2).
inline constexpr EntradaPerfil EntradasTemperatura[] = {{1, T3::Temperatura}};
// The entry with code 0 is what makes this channel one that can be switched off.
inline constexpr EntradaPerfil EntradasUmidade[] = {{0, T3::Desabilitada}, {2, T3::Umidade}};

inline constexpr RegraFirmware FirmwareSetpoint[] = {
    {.versaoMinima = 0,
     .modosInicio = Modos({0, 1, 2, 4, 8}),
     .botaoInicio = true,
     .repeticaoDiaria = true,
     .modoAquisicao1 = true,
     .datas = true,
     .horarios = true},
};

// The pair depends on the channel alone, whatever the input. The null pointer stands where other
// tables name the gain field: these sensors have only an offset to calibrate, so code using a pair
// must check it.
inline constexpr ParPerfil ParesTemperaturaUmidade[] = {
    {1, QualquerEntrada, AteQualquer, 17, &C::OffsetCalibracao1, nullptr, false},
    {2, QualquerEntrada, AteQualquer, 37, &C::OffsetCalibracao2, nullptr, false},
};
inline constexpr CampoCalibracao Offset1[] = {&C::OffsetCalibracao1};
inline constexpr CampoCalibracao Offset2[] = {&C::OffsetCalibracao2};
// Words 17 and 37 are far apart, so each offset is its own write.
inline constexpr EscritaCalibracao TodaTemperaturaUmidade[] = {{17, Offset1}, {37, Offset2}};
inline constexpr ChavePerfil ChavesTemperaturaUmidade[] = {
    {"Canal 1", "Offset", &C::OffsetCalibracao1},
    {"Canal 2", "Offset", &C::OffsetCalibracao2},
};

// The thermistor loggers: one NTC channel; start button, daily repetition from 1.03 and the
// acquisition mode from 1.02.
inline constexpr EntradaPerfil EntradasTermistor[] = {{1, T3::Ntc10k}};
// Each row states the full set of abilities, not just what changed, because Firmware returns one
// row and merges nothing. Keep them ascending by version. The start modes are equal in all three,
// as OfereceInicio looks only at the first.
inline constexpr RegraFirmware FirmwareTermistor[] = {
    {.versaoMinima = 0,
     .modosInicio = Modos({0, 1, 2, 4, 8}),
     .botaoInicio = false,
     .repeticaoDiaria = false,
     .modoAquisicao1 = false,
     .datas = true,
     .horarios = true},
    {.versaoMinima = 102,
     .modosInicio = Modos({0, 1, 2, 4, 8}),
     .botaoInicio = false,
     .repeticaoDiaria = false,
     .modoAquisicao1 = true,
     .datas = true,
     .horarios = true},
    {.versaoMinima = 103,
     .modosInicio = Modos({0, 1, 2, 4, 8}),
     .botaoInicio = true,
     .repeticaoDiaria = true,
     .modoAquisicao1 = true,
     .datas = true,
     .horarios = true},
};
inline constexpr ParPerfil ParesTermistor[] = {
    {1, QualquerEntrada, AteQualquer, 17, &C::OffsetCalibracao1, nullptr, false},
};
inline constexpr EscritaCalibracao TodaTermistor[] = {{17, Offset1}};
inline constexpr ChavePerfil ChavesTermistor[] = {{"Canal 1", "Offset", &C::OffsetCalibracao1}};

inline constexpr CanalPerfil CanalTermistor{.conversao = Conversao::Termistor,
                                            .media = MediaIntervalo::LigadoOuLido,
                                            .desligavel = false,
                                            .decimais = RegraDecimais::Um,
                                            .temperaturaAte = TemperaturaSempre,
                                            .unidadePercentual = false,
                                            .entradas = EntradasTermistor};
// Fills the second place of a one-channel profile; it has no conversion and no inputs.
inline constexpr CanalPerfil SemCanal2{.conversao = Conversao::Nenhuma,
                                       .desligavel = false,
                                       .decimais = RegraDecimais::Zero,
                                       .temperaturaAte = -1,
                                       .unidadePercentual = false,
                                       .entradas = {}};

// The pulse channel: PNP or voltage, NPN, dry contact.
inline constexpr EntradaPerfil EntradasPulso[] = {{0, T3::PnpTensao}, {1, T3::Npn}, {2, T3::ContatoSeco}};

} // namespace perfis

namespace perfis {

// The caller chooses the conversion because the loggers store the value differently: Marlo RHT and
// Tesko RHT pass Temperatura, the LCD model InteiroLCD. The average rule is left to the default in
// CanalPerfil.
constexpr CanalPerfil CanalTemperatura(Conversao conversao)
{
    return {.conversao = conversao,
            .desligavel = false,
            .decimais = RegraDecimais::Um,
            .temperaturaAte = TemperaturaSempre,
            .unidadePercentual = false,
            .entradas = EntradasTemperatura};
}

// Differs from the temperature channel in that it can be switched off, has a percent unit and is
// never given a temperature range.
constexpr CanalPerfil CanalUmidade(Conversao conversao)
{
    return {.conversao = conversao,
            .desligavel = true,
            .decimais = RegraDecimais::Um,
            .temperaturaAte = -1,
            .unidadePercentual = true,
            .entradas = EntradasUmidade};
}

} // namespace perfis
