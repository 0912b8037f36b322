/*
 * Works out which channels of a download are active and turns raw counts into values, choosing the
 * formula by the conversion in the model's profile. DefineCanais fills the collection's sensor
 * codes and channel counts from the record. Each reading is then converted with the units and
 * factors of the collection and the parameters of the record, channel 1 before channel 2, because
 * humidity needs the temperature of the same reading.
 */
#include "app/config/ConversaoColeta.h"

#include "app/config/ConversoesContagem.h"
#include "app/logger/perfis/Perfil.h"

void DefineCanais(COLETA &c, const CamposConfiguracao &cfg)
{
    const Perfil *p = PerfilDoModelo(c.Modelo);
    if (p && p->TemCanal2()) {
        c.SensorCanal1 = cfg.SensorCanal1;
        c.SensorCanal2 = cfg.SensorCanal2;
        // CanaisAtivos is a bit mask: 1 for channel 1, 2 for channel 2 and 3 for both.
        if (c.SensorCanal1 != 0 && c.SensorCanal2 != 0) {
            c.NumeroCanais = 2, c.CanaisAtivos = 3;
        } else if (c.SensorCanal1 != 0) {
            c.NumeroCanais = 1, c.CanaisAtivos = 1;
        } else {
            c.NumeroCanais = 1, c.CanaisAtivos = 2;
        }
        return;
    }
    if (p) {
        // Pulse inputs were counted from 1 in the record up to version 2.14.
        const bool antigo = p->CanalPulsos() && c.VersaoArquivo <= 214;
        c.SensorCanal1 = uint8_t(cfg.SensorCanal1 + (antigo ? 1 : 0));
        c.SensorCanal2 = 0;
    }
    // A model without a profile also ends here, with its sensor codes left as they were.
    c.NumeroCanais = 1, c.CanaisAtivos = 1;
}

namespace {

// One channel's count; `temperatura` is the same reading's channel 1 value, for humidity.
long double ConverteCanal(uint16_t contagem, int canal, long double temperatura, const COLETA &c,
                          const CamposConfiguracao &cfg)
{
    const bool canal2 = canal == 2;
    const Perfil *p = PerfilDoModelo(c.Modelo);
    // A model without a profile is converted as pulses.
    const Conversao conversao = p ? p->canal[canal2 ? 1 : 0].conversao : Conversao::Pulsos;
    switch (conversao) {
    case Conversao::Nenhuma:
        return 0;
    case Conversao::Termistor:
        return ConversaoTermistor::fConverteContagensParaGraus(cfg, contagem, c.UnidadeTemperatura1);
    case Conversao::Temperatura:
        return ConversaoTemperaturaUmidade::fConverteContagensParaGraus(cfg, contagem, 1,
                                                                        c.UnidadeTemperatura1);
    case Conversao::Umidade:
        // The unit is channel 1's because it describes the temperature passed in, not the
        // humidity.
        return ConversaoTemperaturaUmidade::fConverteContagensParaUmidadeRelativa(
            cfg, contagem, 2, temperatura, c.UnidadeTemperatura1);
    case Conversao::MarloDA:
        return ConversaoMarloDA::fConverteContagensParaUnidadeEngenharia(cfg, contagem);
    case Conversao::MarloAA:
        return ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(
            cfg, contagem, uint8_t(canal), canal2 ? c.UnidadeTemperatura2 : c.UnidadeTemperatura1);
    case Conversao::InteiroLCD:
        return ConversaoMarloRHT_LCD::fConverteInteiroParaReal(cfg, contagem, uint8_t(canal));
    case Conversao::Pulsos:
        break;
    }
    // 10 pulses with factors 0.5 and 10 give 50.
    return static_cast<long double>(contagem) * c.FatorMedidor * c.FatorEscala;
}

} // namespace

ValoresLeitura ConverteLeitura(const ContagensLeitura &contagens, const COLETA &c,
                               const CamposConfiguracao &cfg)
{
    ValoresLeitura v;
    // Stays 0 when the reading has no channel 1 count, and humidity is then converted with that 0.
    long double temperatura = 0;
    if (contagens.Canal1) {
        temperatura = ConverteCanal(*contagens.Canal1, 1, 0, c, cfg);
        v.Canal1 = static_cast<double>(temperatura);
    }
    if (contagens.Canal2)
        v.Canal2 = static_cast<double>(ConverteCanal(*contagens.Canal2, 2, temperatura, c, cfg));
    return v;
}

ConversorContagem ConversorDaConfiguracao(const CamposConfiguracao &cfg)
{
    // The record is captured by value, so the converter may outlive cfg; the collection comes with
    // each call.
    return [cfg](const ContagensLeitura &contagens, const COLETA &coleta) {
        return ConverteLeitura(contagens, coleta, cfg);
    };
}
