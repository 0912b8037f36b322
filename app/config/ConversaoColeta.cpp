#include "ConversaoColeta.h"

#include "ConversoesContagem.h"

namespace {
long double ultimaTemperatura = 0;

double Pulsos(uint16_t contagem, const COLETA &c)
{
    return static_cast<double>(static_cast<long double>(contagem) * c.FatorMedidor * c.FatorEscala);
}
} // namespace

void DefineCanais(COLETA &c, const CamposConfiguracao &cfg)
{
    switch (c.Modelo) {
    case ModeloTeskoT:
    case ModeloBrisel:
        c.SensorCanal1 = cfg.SensorCanal1;
        c.SensorCanal2 = 0;
        break;
    case ModeloDorvane:
    case ModeloZaror:
        // Pulse inputs were counted from 1 in the record up to version 2.14.
        c.SensorCanal1 = cfg.SensorCanal1 + (c.VersaoArquivo <= 214 ? 1 : 0);
        c.SensorCanal2 = 0;
        break;
    case ModeloTeskoRHT:
    case ModeloMarloDA:
    case ModeloMarloAA:
    case ModeloMarloRHT:
    case ModeloMarloRHTLCD:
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
    default:
        break;
    }
    c.NumeroCanais = 1, c.CanaisAtivos = 1, c.CanalConversao = 1;
}

double ConverteContagem(uint16_t contagem, COLETA &c, const CamposConfiguracao &cfg)
{
    const bool canal2 = c.CanalConversao == 2;
    switch (c.Modelo) {
    case ModeloTeskoT:
    case ModeloBrisel:
        if (canal2)
            return 0;
        return static_cast<double>(
            ConversaoTermistor::fConverteContagensParaGraus(cfg, contagem, c.UnidadeTemperatura1));
    case ModeloTeskoRHT:
    case ModeloMarloRHT:
        if (!canal2) {
            ultimaTemperatura = ConversaoTemperaturaUmidade::fConverteContagensParaGraus(
                cfg, contagem, 1, c.UnidadeTemperatura1);
            return static_cast<double>(ultimaTemperatura);
        }
        return static_cast<double>(ConversaoTemperaturaUmidade::fConverteContagensParaUmidadeRelativa(
            cfg, contagem, 2, ultimaTemperatura, c.UnidadeTemperatura1));
    case ModeloMarloDA:
        if (!canal2)
            return Pulsos(contagem, c);
        return static_cast<double>(ConversaoMarloDA::fConverteContagensParaUnidadeEngenharia(cfg, contagem));
    case ModeloMarloAA:
        return static_cast<double>(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(
            cfg, contagem, canal2 ? 2 : 1, canal2 ? c.UnidadeTemperatura2 : c.UnidadeTemperatura1));
    case ModeloMarloRHTLCD:
        return static_cast<double>(
            ConversaoMarloRHT_LCD::fConverteInteiroParaReal(cfg, contagem, canal2 ? 2 : 1));
    default:
        return Pulsos(contagem, c);
    }
}

ConversorContagem ConversorDaConfiguracao(const CamposConfiguracao &cfg)
{
    return [cfg](uint16_t contagem, COLETA &coleta) { return ConverteContagem(contagem, coleta, cfg); };
}
