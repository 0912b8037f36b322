/*
 * Gives code a single set of names for fields that the record stores twice. CanalConfiguracao
 * chooses one field of each pair and binds it into the struct, so an assignment through the view
 * changes the record itself and nothing has to be copied back. The view owns no data and must not
 * outlive the record it was made from.
 */
#pragma once
// One channel of the configuration fields by reference. The record keeps channel 1 and 2
// in fields of their own (`…Canal1`/`…1`, `…Canal2`/`…2`); a decoding or encoding step
// written once over this view serves both channels.

#include "app/logger/CamposConfiguracao.h"
#include "app/data/VistaCanal.h"

// With a const record as `Registro` the view is for reading, as the encoder uses it; with a plain
// one the decoder writes through it. FatorPulso has no entry here because the record keeps it for
// channel 1 only.
template <typename Registro>
struct CamposCanalConfiguracao {
    template <typename T>
    using Campo = CampoCanal<Registro, T>;

    // The order of these members is a contract with the initialiser in CanalConfiguracao, which
    // fills them by position.
    Campo<uint8_t> Sensor;
    Campo<uint8_t> ModoAquisicao;
    Campo<uint16_t> LimiteSuperior;
    Campo<uint16_t> LimiteInferior;
    Campo<bool> AlarmeSuperior;
    Campo<bool> AlarmeInferior;
    Campo<bool> LimiarSuperior;
    Campo<bool> LimiarInferior;
    Campo<int8_t> OffsetIndicacao;
    Campo<uint8_t> DecimaisOffset;
    Campo<uint8_t> UnidadeTemperatura;
    // On a pulse channel this is the meter factor's word seen as signed; PalavraFatorMedidor gives
    // its unsigned value.
    Campo<int16_t> EscalaInferior;
    Campo<int16_t> EscalaSuperior;
    Campo<int16_t> OffsetCalibracao;
    Campo<int16_t> GanhoCalibracao;
    Campo<std::string> Unidade;
    Campo<std::string> Tag;
    Campo<uint8_t> Decimais;
    Campo<uint8_t> Formula;
    Campo<int16_t> OffsetCalibracao4a20mA;
    Campo<int16_t> GanhoCalibracao4a20mA;
    Campo<int16_t> OffsetCalibracao0a10V;
    Campo<int16_t> GanhoCalibracao0a10V;
    // The record's names for this pair end in Pt1001 and Pt1002: Pt100 followed by the channel
    // number.
    Campo<int16_t> OffsetCalibracaoPt100;
    Campo<int16_t> GanhoCalibracaoPt100;
    Campo<int16_t> OffsetCalibracao0a20mA;
    Campo<int16_t> GanhoCalibracao0a20mA;
    Campo<int16_t> OffsetCalibracao0a50mV;
    Campo<int16_t> GanhoCalibracao0a50mV;
};

// Channel 2 for `canal` 2, channel 1 for any other number.
template <typename Registro>
CamposCanalConfiguracao<Registro> CanalConfiguracao(Registro &c, int canal)
{
    const EscolheCanal de{canal};
    // Pairs must follow the member order above. Swapping two neighbours of the same type, such as
    // an offset and its gain, still compiles and would cross the values without a warning.
    return {de(c.SensorCanal1, c.SensorCanal2),
            de(c.ModoAquisicaoCanal1, c.ModoAquisicaoCanal2),
            de(c.LimiteSuperior1, c.LimiteSuperior2),
            de(c.LimiteInferior1, c.LimiteInferior2),
            de(c.AlarmeSuperior1, c.AlarmeSuperior2),
            de(c.AlarmeInferior1, c.AlarmeInferior2),
            de(c.LimiarSuperior1, c.LimiarSuperior2),
            de(c.LimiarInferior1, c.LimiarInferior2),
            de(c.OffsetIndicacao1, c.OffsetIndicacao2),
            de(c.DecimaisOffset1, c.DecimaisOffset2),
            de(c.UnidadeTemperatura1, c.UnidadeTemperatura2),
            de(c.EscalaInferior1, c.EscalaInferior2),
            de(c.EscalaSuperior1, c.EscalaSuperior2),
            de(c.OffsetCalibracao1, c.OffsetCalibracao2),
            de(c.GanhoCalibracao1, c.GanhoCalibracao2),
            de(c.UnidadeCanal1, c.UnidadeCanal2),
            de(c.TagCanal1, c.TagCanal2),
            de(c.DecimaisCanal1, c.DecimaisCanal2),
            de(c.FormulaCanal1, c.FormulaCanal2),
            de(c.OffsetCalibracao4a20mA1, c.OffsetCalibracao4a20mA2),
            de(c.GanhoCalibracao4a20mA1, c.GanhoCalibracao4a20mA2),
            de(c.OffsetCalibracao0a10V1, c.OffsetCalibracao0a10V2),
            de(c.GanhoCalibracao0a10V1, c.GanhoCalibracao0a10V2),
            de(c.OffsetCalibracaoPt1001, c.OffsetCalibracaoPt1002),
            de(c.GanhoCalibracaoPt1001, c.GanhoCalibracaoPt1002),
            de(c.OffsetCalibracao0a20mA1, c.OffsetCalibracao0a20mA2),
            de(c.GanhoCalibracao0a20mA1, c.GanhoCalibracao0a20mA2),
            de(c.OffsetCalibracao0a50mV1, c.OffsetCalibracao0a50mV2),
            de(c.GanhoCalibracao0a50mV1, c.GanhoCalibracao0a50mV2)};
}
