#include "ConversaoColeta.h"

#include "ConversoesContagem.h"
#include "Perfil.h"

namespace {
long double ultimaTemperatura = 0;

double Pulsos(uint16_t contagem, const COLETA &c)
{
    return static_cast<double>(static_cast<long double>(contagem) * c.FatorMedidor * c.FatorEscala);
}
} // namespace

void DefineCanais(COLETA &c, const CamposConfiguracao &cfg)
{
    const Perfil *p = PerfilDoModelo(c.Modelo);
    if (p && p->TemCanal2()) {
        c.SensorCanal1 = cfg.SensorCanal1;
        c.SensorCanal2 = cfg.SensorCanal2;
        if (c.SensorCanal1 != 0 && c.SensorCanal2 != 0) {
            c.NumeroCanais = 2, c.CanaisAtivos = 3, c.CanalConversao = 1;
        } else if (c.SensorCanal1 != 0) {
            c.NumeroCanais = 1, c.CanaisAtivos = 1, c.CanalConversao = 1;
        } else {
            c.NumeroCanais = 1, c.CanaisAtivos = 2, c.CanalConversao = 2;
        }
        return;
    }
    if (p) {
        // Pulse inputs were counted from 1 in the record up to version 2.14.
        const bool antigo = p->CanalPulsos() && c.VersaoArquivo <= 214;
        c.SensorCanal1 = uint8_t(cfg.SensorCanal1 + (antigo ? 1 : 0));
        c.SensorCanal2 = 0;
    }
    c.NumeroCanais = 1, c.CanaisAtivos = 1, c.CanalConversao = 1;
}

double ConverteContagem(uint16_t contagem, COLETA &c, const CamposConfiguracao &cfg)
{
    const bool canal2 = c.CanalConversao == 2;
    const uint8_t canal = canal2 ? 2 : 1;
    const Perfil *p = PerfilDoModelo(c.Modelo);
    const Conversao conversao = p ? p->canal[canal2 ? 1 : 0].conversao : Conversao::Pulsos;
    switch (conversao) {
    case Conversao::Nenhuma:
        return 0;
    case Conversao::Termistor:
        return static_cast<double>(
            ConversaoTermistor::fConverteContagensParaGraus(cfg, contagem, c.UnidadeTemperatura1));
    case Conversao::Temperatura:
        ultimaTemperatura =
            ConversaoTemperaturaUmidade::fConverteContagensParaGraus(cfg, contagem, 1, c.UnidadeTemperatura1);
        return static_cast<double>(ultimaTemperatura);
    case Conversao::Umidade:
        return static_cast<double>(ConversaoTemperaturaUmidade::fConverteContagensParaUmidadeRelativa(
            cfg, contagem, 2, ultimaTemperatura, c.UnidadeTemperatura1));
    case Conversao::MarloDA:
        return static_cast<double>(ConversaoMarloDA::fConverteContagensParaUnidadeEngenharia(cfg, contagem));
    case Conversao::MarloAA:
        return static_cast<double>(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(
            cfg, contagem, canal, canal2 ? c.UnidadeTemperatura2 : c.UnidadeTemperatura1));
    case Conversao::InteiroLCD:
        return static_cast<double>(ConversaoMarloRHT_LCD::fConverteInteiroParaReal(cfg, contagem, canal));
    case Conversao::Pulsos:
        break;
    }
    return Pulsos(contagem, c);
}

ConversorContagem ConversorDaConfiguracao(const CamposConfiguracao &cfg)
{
    return [cfg](uint16_t contagem, COLETA &coleta) { return ConverteContagem(contagem, coleta, cfg); };
}
