/*
 * Checks how the counts of a recording become engineering values for the different model codes.
 * DefineCanais fills a COLETA's sensors, channel count and active mask from the configuration, and
 * ConverteLeitura turns one reading's optional counts into channel values using both.
 * ConversorDaConfiguracao wraps that conversion in a callable that holds a configuration and takes
 * the record at each call. Humidity depends on temperature, so its tests change the order of
 * readings and interleave two converters to show that nothing carries over from one reading to
 * another.
 */
#include "app/config/ConversaoColeta.h"
#include "app/config/ConversoesContagem.h"

#include <gtest/gtest.h>

TEST(DefineCanais, EveryModelCode)
{
    struct Caso {
        int modelo, versao;
        uint8_t sensor1, sensor2;
        int esperado1, esperado2;
        // ativos is a bit mask: 1 is channel 1, 2 is channel 2 and 3 is both. canais is just the
        // number in use, so a logger with channel 2 alone has canais 1 and ativos 2.
        uint8_t canais, ativos;
    } casos[] = {
        {0, 0, 3, 5, 3, 0, 1, 1},   {7, 0, 2, 0, 2, 0, 1, 1},   {1, 0, 0, 4, 1, 0, 1, 1},
        {2, 214, 2, 0, 3, 0, 1, 1}, {2, 215, 2, 0, 2, 0, 1, 1}, {3, 0, 1, 1, 1, 1, 2, 3},
        {6, 0, 1, 0, 1, 0, 1, 1},   {16, 0, 1, 1, 1, 1, 2, 3},  {4, 0, 1, 5, 1, 5, 2, 3},
        {4, 0, 0, 5, 0, 5, 1, 2},   {5, 0, 9, 0, 9, 0, 1, 1},   {5, 0, 0, 11, 0, 11, 1, 2},
        {5, 0, 1, 13, 1, 13, 2, 3},
    };
    // Model 2 depends on the file version: sensor code 2 becomes 3 at version 214 and stays 2 at
    // 215.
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
    }
    // Unknown codes keep their sensors and get one channel.
    for (int modelo : {8, 12, 15, 17}) {
        COLETA c;
        c.Modelo = modelo;
        // Values set beforehand show that the sensors are left alone and not copied from the
        // configuration.
        c.SensorCanal1 = 7, c.SensorCanal2 = 8;
        CamposConfiguracao cfg;
        DefineCanais(c, cfg);
        EXPECT_EQ(c.SensorCanal1, 7);
        EXPECT_EQ(c.SensorCanal2, 8);
        EXPECT_EQ(c.NumeroCanais, 1);
        EXPECT_EQ(c.CanaisAtivos, 1);
    }
}

namespace {

CamposConfiguracao Configuracao(int modelo)
{
    CamposConfiguracao cfg;
    cfg.Modelo = static_cast<uint8_t>(modelo);
    // One decimal means the scales below are in tenths: 100 stands for 10.0 and 1000 for 100.0.
    cfg.DecimaisCanal1 = cfg.DecimaisCanal2 = 1;
    cfg.SensorCanal1 = 11, cfg.SensorCanal2 = 7;
    cfg.EscalaInferior1 = 0, cfg.EscalaSuperior1 = 100;
    cfg.EscalaInferior2 = 0, cfg.EscalaSuperior2 = 1000;
    // A gain of 10000 is a factor of one, so raw and calibrated counts are equal.
    cfg.GanhoCalibracao4a20mA1 = cfg.GanhoCalibracao4a20mA2 = 10000;
    cfg.GanhoCalibracao0a10V2 = 10000;
    return cfg;
}

// One channel's count alone in a reading.
double Converte(int modelo, uint8_t canal, uint16_t contagem, uint8_t fahrenheit = 0)
{
    COLETA c;
    c.Modelo = modelo;
    // Pulses are multiplied by both factors: 10 × 0.5 × 4 = 20.
    c.FatorMedidor = 0.5;
    c.FatorEscala = 4;
    c.UnidadeTemperatura1 = c.UnidadeTemperatura2 = fahrenheit;
    const auto cfg = Configuracao(modelo);
    // The other channel is passed as nullopt, so a result cannot come from the wrong count.
    return canal == 2 ? ConverteLeitura({std::nullopt, contagem}, c, cfg).Canal2
                      : ConverteLeitura({contagem, std::nullopt}, c, cfg).Canal1;
}

} // namespace

TEST(ConverteLeitura, EveryModelCode)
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
        // 16 is a real model inside this range and has its own conversion.
        if (modelo == 16)
            continue;
        EXPECT_DOUBLE_EQ(Converte(modelo, 1, 10), 20) << modelo;
        EXPECT_DOUBLE_EQ(Converte(modelo, 2, 7), 14) << modelo;
    }
    EXPECT_DOUBLE_EQ(Converte(0, 1, 11505, 1), 33.8);
    // Marlo AA channel 2 reads channel 2's input and unit.
    auto cfg = Configuracao(ModeloMarloAA);
    // Count 1950 is 0 ºC for this input, so 32.0 proves that the unit came from
    // UnidadeTemperatura2; channel 1's unit was not set.
    cfg.SensorCanal2 = 1; // "Termopar J"
    cfg.GanhoCalibracao2 = 10000;
    COLETA c;
    c.Modelo = ModeloMarloAA;
    c.UnidadeTemperatura2 = 1;
    EXPECT_DOUBLE_EQ(ConverteLeitura({std::nullopt, 1950}, c, cfg).Canal2, 32.0);
}

// Readings of a humidity logger: the temperature count (35 and 25 degrees) and the humidity
// count of one reading, and the humidity it comes to.
struct ParUmidade {
    uint16_t temperatura, umidade;
    double valor;
};
// The same humidity count gives 34.6 at 35 ºC and 33.7 at 25 ºC, so using the wrong temperature
// shows in the result.
constexpr ParUmidade ParesUmidade[] = {{7466, 1000, 34.6}, {6466, 1000, 33.7}};

TEST(ConverteLeitura, HumidityUsesTheTemperatureOfTheSameReadingInAnyOrder)
{
    for (int modelo : {3, 6}) {
        for (uint8_t fahrenheit : {0, 1}) {
            const auto cfg = Configuracao(modelo);
            COLETA c;
            c.Modelo = modelo;
            c.UnidadeTemperatura1 = fahrenheit;
            // Also checks that the temperature is the same with and without a humidity count
            // beside it.
            auto confere = [&](const ParUmidade &k, const char *ordem) {
                const ValoresLeitura v = ConverteLeitura({k.temperatura, k.umidade}, c, cfg);
                EXPECT_NEAR(v.Canal2, k.valor, 1e-9) << modelo << " F" << int(fahrenheit) << " " << ordem;
                EXPECT_DOUBLE_EQ(v.Canal1, ConverteLeitura({k.temperatura, std::nullopt}, c, cfg).Canal1);
            };
            for (const ParUmidade &k : ParesUmidade)
                confere(k, "forward");
            // The index is signed because the loop ends at -1; an unsigned one would wrap and
            // never stop.
            for (int i = int(std::size(ParesUmidade)) - 1; i >= 0; --i)
                confere(ParesUmidade[i], "backward");
            // A humidity-only reading in between is compensated at 0 degrees whatever came
            // before it, and leaves the next pair alone.
            const double so = ConverteLeitura({std::nullopt, 1000}, c, cfg).Canal2;
            confere(ParesUmidade[0], "after humidity-only");
            EXPECT_DOUBLE_EQ(ConverteLeitura({std::nullopt, 1000}, c, cfg).Canal2, so);
            // Guards the test itself: if compensation at 0 and 35 degrees gave the same value, the
            // checks above would prove nothing.
            EXPECT_NE(so, ParesUmidade[0].valor);
        }
    }
}

TEST(ConversorDaConfiguracao, TwoLoggersInterleavedDoNotDisturbEachOther)
{
    // Two humidity loggers at once, as two downloads or two open files: one reads 35 degrees,
    // the other 25 degrees. Each reading's humidity must follow its own logger's temperature.
    auto a = ConversorDaConfiguracao(Configuracao(ModeloTeskoRHT));
    auto b = ConversorDaConfiguracao(Configuracao(ModeloMarloRHT));
    COLETA ca, cb;
    ca.Modelo = ModeloTeskoRHT, cb.Modelo = ModeloMarloRHT;
    // Several rounds are needed so that each converter is also called right after the other has
    // run.
    for (int i = 0; i < 3; ++i) {
        const ValoresLeitura va = a({ParesUmidade[0].temperatura, ParesUmidade[0].umidade}, ca);
        const ValoresLeitura vb = b({ParesUmidade[1].temperatura, ParesUmidade[1].umidade}, cb);
        EXPECT_NEAR(va.Canal2, ParesUmidade[0].valor, 1e-9) << i;
        EXPECT_NEAR(vb.Canal2, ParesUmidade[1].valor, 1e-9) << i;
        EXPECT_NEAR(va.Canal1, 35.0, 1e-9);
        EXPECT_NEAR(vb.Canal1, 25.0, 1e-9);
    }
}

TEST(ConversorDaConfiguracao, ConvertsOldFileExtremesWithTheRecordItWasGiven)
{
    auto converte = ConversorDaConfiguracao(Configuracao(ModeloMarloAA));
    COLETA c;
    c.Modelo = ModeloMarloAA;
    EXPECT_NEAR(converte({9500, std::nullopt}, c).Canal1, 5.0, 1e-9);
    // 1000 is the bottom of the input's span, so it gives the lower end of the scale.
    EXPECT_NEAR(converte({1000, std::nullopt}, c).Canal1, 0, 1e-9);
}
