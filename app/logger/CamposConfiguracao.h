#pragma once
// The configuration fields of a logger, decoded from words 0 to 63 of its internal
// E2PROM. `TDatalogger` holds one of these (it derives from it), the configuration
// dialogs, the download, the monitor and calibration read and change them by these names.
//
// Texts hold the logger's raw Windows-1252 bytes (at most 20, as the logger's short
// strings), NUL padding included: "ºC" is "\xBA" "C" followed by six NULs. Users trim them
// (every byte up to the blank, NUL included, at both ends) before showing them.

#include "app/logger/perfis/Modelos.h"

#include <cstdint>
#include <string>

struct CamposConfiguracao {
    // Identity (words 0 to 3).
    uint8_t ReservadoPalavra0 = 0; // low four bits of word 0, written back as read
    uint8_t Modelo = 0;
    uint16_t VersaoFirmware = 0; // version x 100 (112 is 1.12)
    uint32_t NumeroSerie = 0;

    // Start, interval and stop (words 4 to 10).
    uint32_t InicioAquisicoes = 0; // seconds since 2000-01-01 00:00:00
    uint16_t Intervalo = 0;        // seconds, 1 to 64800
    uint32_t FimAquisicoes = 0;    // seconds since 2000, or a number of acquisitions (ModoFim 4)
    uint8_t ModoInicio = 0;        // 0 remote, 1 immediate, 2 button, 8 at InicioAquisicoes, 18 digital input
    uint8_t ModoFim = 0;           // 1 memory full, 2 never (circular), 4 after a count, 8 at FimAquisicoes
    bool RepeticaoDiaria = false;

    uint16_t PalavraEstado = 0; // word 14 as read
    std::string Titulo;         // 16 characters
    uint8_t SinalExterno = 0;
    int16_t JuntaFria = 0;      // model 5 cold junction (calibration reads it)
    bool BitCalibracao = false; // status bit 4 of word 14 (calibration reads it)

    // Channel 1.
    uint8_t SensorCanal1 = 0;        // 0 = channel off on two-channel models
    uint8_t ModoAquisicaoCanal1 = 0; // 0 instantaneous, 1 mean, 2 minimum, 3 maximum
    uint16_t LimiteSuperior1 = 0;    // 14-bit counts
    uint16_t LimiteInferior1 = 0;
    bool AlarmeSuperior1 = false;
    bool AlarmeInferior1 = false;
    bool LimiarSuperior1 = false;
    bool LimiarInferior1 = false;
    int8_t OffsetIndicacao1 = 0;     // units of 10^-DecimaisOffset1, in ºC terms
    uint8_t DecimaisOffset1 = 0;     // 2 bits
    uint8_t FatorPulso = 0;          // 3 bits; pulse models: decimals of the meter factor
    uint8_t UnidadeTemperatura1 = 0; // 0 ºC, 1 ºF
    int16_t EscalaInferior1 = 0;
    int16_t EscalaSuperior1 = 0;
    int16_t OffsetCalibracao1 = 0;
    int16_t GanhoCalibracao1 = 0;
    std::string UnidadeCanal1;  // 8 characters
    std::string TagCanal1;      // 8 characters
    uint8_t DecimaisCanal1 = 0; // 3 bits
    uint8_t FormulaCanal1 = 0;  // 4 bits, 0 = none
    int16_t OffsetCalibracao4a20mA1 = 0;
    int16_t GanhoCalibracao4a20mA1 = 0;
    int16_t OffsetCalibracao0a10V1 = 0;
    int16_t GanhoCalibracao0a10V1 = 0;
    int16_t OffsetCalibracaoPt1001 = 0;
    int16_t GanhoCalibracaoPt1001 = 0;
    int16_t OffsetCalibracao0a20mA1 = 0;
    int16_t GanhoCalibracao0a20mA1 = 0;
    int16_t OffsetCalibracao0a50mV1 = 0;
    int16_t GanhoCalibracao0a50mV1 = 0;

    // Channel 2.
    uint8_t SensorCanal2 = 0;
    uint8_t ModoAquisicaoCanal2 = 0;
    uint16_t LimiteSuperior2 = 0;
    bool AlarmeSuperior2 = false;
    bool LimiarSuperior2 = false;
    uint16_t LimiteInferior2 = 0;
    bool AlarmeInferior2 = false;
    bool LimiarInferior2 = false;
    int8_t OffsetIndicacao2 = 0;
    uint8_t DecimaisOffset2 = 0;
    uint8_t UnidadeTemperatura2 = 0;
    int16_t EscalaInferior2 = 0;
    int16_t EscalaSuperior2 = 0;
    int16_t OffsetCalibracao2 = 0;
    int16_t GanhoCalibracao2 = 0;
    std::string UnidadeCanal2; // 8 characters
    std::string TagCanal2;     // 8 characters
    uint8_t DecimaisCanal2 = 0;
    uint8_t FormulaCanal2 = 0;
    int16_t OffsetCalibracao0a20mA2 = 0;
    int16_t GanhoCalibracao0a20mA2 = 0;
    int16_t OffsetCalibracao0a50mV2 = 0;
    int16_t GanhoCalibracao0a50mV2 = 0;
    int16_t OffsetCalibracao0a10V2 = 0;
    int16_t GanhoCalibracao0a10V2 = 0;
    int16_t OffsetCalibracao4a20mA2 = 0;
    int16_t GanhoCalibracao4a20mA2 = 0;
    int16_t OffsetCalibracaoPt1002 = 0;
    int16_t GanhoCalibracaoPt1002 = 0;

    uint32_t RelogioRegistrador = 0; // the logger clock as last read, seconds since 2000

    // Derived and status fields.
    bool FatorPulsoIndefinido = false;    // pulse models: the stored factor was 0
    bool MemoriaCheia = false;            // status bit 0
    bool MemoriaCircularCompleta = false; // status bit 1: the circular memory has wrapped
    bool ErroSensor = false;              // status bit 2
    uint8_t NumeroCanais = 1;             // 1 or 2

    bool operator==(const CamposConfiguracao &) const = default;
};

// Channels in use: 1 channel 1 only, 2 channel 2 only, 3 both.
uint8_t CanaisPresentes(const CamposConfiguracao &c);

// 1 or 2, by model and inputs; other model codes keep `atual`.
uint8_t CalculaNumeroCanais(const CamposConfiguracao &c, uint8_t atual);

// True for the models whose record has the channel 2 blocks (words 32 to 50).
bool ModeloTemCanal2(uint8_t modelo);

// A pulse channel's meter factor is a whole number from 1 to 65535 with FatorPulso decimals,
// kept in the word of EscalaInferior1: it is read unsigned wherever it becomes a factor, so
// the download, the monitor, the dialogs and the tool give one value for one count. The
// field itself keeps the word's bits, and the record is written back as it was read.
uint16_t PalavraFatorMedidor(const CamposConfiguracao &c);
// That word times 10^-FatorPulso.
double FatorMedidorRegistro(const CamposConfiguracao &c);
// Channel 1 of the model counts pulses: the pulse families, and a code no family has (its
// counts convert the same way).
bool Canal1Pulsos(uint8_t modelo);
