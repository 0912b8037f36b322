/*
 * Checks how a file's model code decides its channels and how raw counts become values for each
 * model. DefineCanais fills the sensor and channel fields of a COLETA, and ConverteContagem reads
 * Modelo and CanalConversao from it to pick the conversion. The COLETA also carries state between
 * calls: a humidity count needs the temperature converted just before it, so channel 1 goes before
 * channel 2.
 */
#include "ConversaoColeta.h"
#include "ConversoesContagem.h"

#include <gtest/gtest.h>

TEST(DefineCanais, EveryModelCode)
{
    // ativos is a bit mask, 1 for channel 1 and 2 for channel 2, while canais is how many there
    // are. Model 4 with sensors 0 and 5 thus expects one channel, mask 2 and conversion starting
    // at channel 2. Model 2 also depends on the file version: sensor 2 becomes 3 at version 214
    // and stays 2 at 215.
    struct Caso {
        int modelo, versao;
        uint8_t sensor1, sensor2;
        int esperado1, esperado2;
        uint8_t canais, ativos, conversao;
    } casos[] = {
        {0, 0, 3, 5, 3, 0, 1, 1, 1},   {7, 0, 2, 0, 2, 0, 1, 1, 1},   {1, 0, 0, 4, 1, 0, 1, 1, 1},
        {2, 214, 2, 0, 3, 0, 1, 1, 1}, {2, 215, 2, 0, 2, 0, 1, 1, 1}, {3, 0, 1, 1, 1, 1, 2, 3, 1},
        {6, 0, 1, 0, 1, 0, 1, 1, 1},   {16, 0, 1, 1, 1, 1, 2, 3, 1},  {4, 0, 1, 5, 1, 5, 2, 3, 1},
        {4, 0, 0, 5, 0, 5, 1, 2, 2},   {5, 0, 9, 0, 9, 0, 1, 1, 1},   {5, 0, 0, 11, 0, 11, 1, 2, 2},
        {5, 0, 1, 13, 1, 13, 2, 3, 1},
    };
    for (const auto &k : casos) {
        COLETA c;
        c.Modelo = k.modelo;
        c.VersaoArquivo = k.versao;
        CamposConfiguracao cfg;
        cfg.SensorCanal1 = k.sensor1;
        cfg.SensorCanal2 = k.sensor2;
        DefineCanais(c, cfg);
        EXPECT_EQ(c.SensorCanal1, k.esperado1) << k.modelo;
        EXPECT_EQ(c.SensorCanal2, k.esperado2) << k.modelo;
        EXPECT_EQ(c.NumeroCanais, k.canais) << k.modelo;
        EXPECT_EQ(c.CanaisAtivos, k.ativos) << k.modelo;
        EXPECT_EQ(c.CanalConversao, k.conversao) << k.modelo;
    }
    // Unknown codes keep their sensors and get one channel.
    for (int modelo : {8, 12, 15, 17}) {
        COLETA c;
        c.Modelo = modelo;
        c.SensorCanal1 = 7, c.SensorCanal2 = 8;
        CamposConfiguracao cfg;
        DefineCanais(c, cfg);
        EXPECT_EQ(c.SensorCanal1, 7);
        EXPECT_EQ(c.SensorCanal2, 8);
        EXPECT_EQ(c.NumeroCanais, 1);
        EXPECT_EQ(c.CanaisAtivos, 1);
        EXPECT_EQ(c.CanalConversao, 1);
    }
}

namespace {

CamposConfiguracao Configuracao(int modelo)
{
    CamposConfiguracao cfg;
    cfg.Modelo = static_cast<uint8_t>(modelo);
    cfg.DecimaisCanal1 = cfg.DecimaisCanal2 = 1;
    cfg.SensorCanal1 = 11, cfg.SensorCanal2 = 7;
    cfg.EscalaInferior1 = 0, cfg.EscalaSuperior1 = 100;
    cfg.EscalaInferior2 = 0, cfg.EscalaSuperior2 = 1000;
    // A gain of 10000 is a factor of 1. With one decimal, scale ends 0 and 100 mean 0.0 to 10.0,
    // so count 9500, halfway between 1000 and 18000, gives 5.0.
    cfg.GanhoCalibracao4a20mA1 = cfg.GanhoCalibracao4a20mA2 = 10000;
    cfg.GanhoCalibracao0a10V2 = 10000;
    return cfg;
}

double Converte(int modelo, uint8_t canal, uint16_t contagem, uint8_t fahrenheit = 0)
{
    COLETA c;
    c.Modelo = modelo;
    c.CanalConversao = canal;
    // Pulse counts are multiplied by both factors, 0.5 x 4 = 2, so 10 counts become 20.
    c.FatorMedidor = 0.5;
    c.FatorEscala = 4;
    c.UnidadeTemperatura1 = c.UnidadeTemperatura2 = fahrenheit;
    return ConverteContagem(contagem, c, Configuracao(modelo));
}

} // namespace

TEST(ConverteContagem, EveryModelCode)
{
    struct Caso {
        int modelo;
        uint8_t canal;
        uint16_t contagem;
        double valor;
    } casos[] = {
        {0, 1, 11505, 1.0},   {7, 1, 10866, 5.5}, {0, 1, 11505, 1.0}, {1, 1, 10, 20},
        {2, 1, 10, 20},       {4, 1, 10, 20},     {4, 2, 9500, 50},   {5, 1, 9500, 5.0},
        {16, 1, 16334, -5.0}, {16, 2, 50, 5.0},   {3, 1, 6566, 26.0}, {6, 1, 6566, 26.0},
    };
    for (const auto &k : casos)
        EXPECT_NEAR(Converte(k.modelo, k.canal, k.contagem), k.valor, 1e-9)
            << k.modelo << "/" << int(k.canal);
    // Codes without a model convert every count as pulses.
    for (int modelo = 8; modelo <= 17; ++modelo) {
        if (modelo == 16)
            continue;
        EXPECT_DOUBLE_EQ(Converte(modelo, 1, 10), 20) << modelo;
        EXPECT_DOUBLE_EQ(Converte(modelo, 2, 7), 14) << modelo;
    }
    EXPECT_DOUBLE_EQ(Converte(0, 1, 11505, 1), 33.8);
    // Marlo AA channel 2 reads channel 2's input and unit.
    auto cfg = Configuracao(ModeloMarloAA);
    cfg.SensorCanal2 = 1; // "Termopar J"
    cfg.GanhoCalibracao2 = 10000;
    COLETA c;
    c.Modelo = ModeloMarloAA;
    c.CanalConversao = 2;
    c.UnidadeTemperatura2 = 1;
    EXPECT_DOUBLE_EQ(ConverteContagem(1950, c, cfg), 32.0);
}

TEST(ConverteContagem, HumidityUsesTheTemperatureOfTheSameReading)
{
    for (int modelo : {3, 6}) {
        for (uint8_t fahrenheit : {0, 1}) {
            const auto cfg = Configuracao(modelo);
            COLETA c;
            c.Modelo = modelo;
            c.UnidadeTemperatura1 = fahrenheit;
            // Reading 1 at 35 ºC, reading 2 at 25 ºC, both with humidity count 1000.
            const uint16_t temperaturas[] = {7466, 6466};
            const double umidades[] = {34.6, 33.7};
            // Count 1000 is the same in both readings, so the humidity differs through temperature
            // alone. A temperature kept from reading 1 would give 34.6 twice.
            for (int i = 0; i < 2; ++i) {
                c.CanalConversao = 1;
                // The result is dropped; the call is made for the temperature it leaves for
                // channel 2.
                ConverteContagem(temperaturas[i], c, cfg);
                c.CanalConversao = 2;
                EXPECT_NEAR(ConverteContagem(1000, c, cfg), umidades[i], 1e-9)
                    << modelo << " F" << int(fahrenheit);
            }
        }
    }
}

TEST(ConversorDaConfiguracao, ConvertsOldFileExtremesWithTheRecordItWasGiven)
{
    // The record passed here is a temporary that is gone before converte is first called, so the
    // converter must not depend on a reference to it.
    auto converte = ConversorDaConfiguracao(Configuracao(ModeloMarloAA));
    COLETA c;
    c.Modelo = ModeloMarloAA;
    c.CanalConversao = 1;
    EXPECT_NEAR(converte(9500, c), 5.0, 1e-9);
    EXPECT_NEAR(converte(1000, c), 0, 1e-9);
}
