/*
 * Derives the channels in use from the model code and the input types, where an input type of 0
 * means the channel is off. Models 4 and 5 are the only ones that can run on channel 2 alone.
 */
#include "CamposConfiguracao.h"

bool ModeloTemCanal2(uint8_t modelo)
{
    switch (modelo) {
    case ModeloTeskoRHT:
    case ModeloMarloDA:
    case ModeloMarloAA:
    case ModeloMarloRHT:
    case ModeloMarloRHTLCD:
        return true;
    default:
        return false;
    }
}

uint8_t CanaisPresentes(const CamposConfiguracao &c)
{
    switch (c.Modelo) {
    case ModeloTeskoRHT:
    case ModeloMarloRHT:
    case ModeloMarloRHTLCD:
        return c.SensorCanal2 != 0 ? 3 : 1;
    case ModeloMarloDA:
    case ModeloMarloAA:
        if (c.SensorCanal1 == 0)
            return 2;
        return c.SensorCanal2 != 0 ? 3 : 1;
    default:
        return 1;
    }
}

uint8_t CalculaNumeroCanais(const CamposConfiguracao &c, uint8_t atual)
{
    switch (c.Modelo) {
    case ModeloTeskoT:
    case ModeloDorvane:
    case ModeloZaror:
    case ModeloBrisel:
        return 1;
    case ModeloTeskoRHT:
    case ModeloMarloRHT:
    case ModeloMarloRHTLCD:
        return c.SensorCanal2 != 0 ? 2 : 1;
    case ModeloMarloDA:
    case ModeloMarloAA:
        // A count of 1 does not say which channel is on; CanaisPresentes tells the two cases
        // apart.
        return (c.SensorCanal1 != 0 && c.SensorCanal2 != 0) ? 2 : 1;
    default:
        return atual;
    }
}
