/*
 * Pins the count conversions to worked numbers in both directions: from a count to its value, and
 * from a limit back to the count that is stored. For Marlo AA the way forward applies calibration,
 * then table or scale, then the display offset and at last ºF, and the inverse undoes these steps
 * in reverse. Inverses that can fail give no value for a scale without span or a zero gain.
 * Several tests alter one configuration step by step, so later checks depend on the assignments
 * before them.
 */
#include "app/config/ConversoesContagem.h"

#include <gtest/gtest.h>

namespace {

// A Marlo AA whose channels have a neutral calibration on every input.
CamposConfiguracao MarloAA(uint8_t sensor1, uint8_t sensor2 = 0)
{
    CamposConfiguracao c;
    c.Modelo = ModeloMarloAA;
    c.SensorCanal1 = sensor1;
    c.SensorCanal2 = sensor2;
    // Looping over pointers sets the gains of both channels for every listed input, so a test can
    // change the sensor code without adjusting its gain. 10000 is a factor of one.
    for (int16_t *ganho : {&c.GanhoCalibracao1, &c.GanhoCalibracaoPt1001, &c.GanhoCalibracao0a20mA1,
                           &c.GanhoCalibracao4a20mA1, &c.GanhoCalibracao0a50mV1, &c.GanhoCalibracao0a10V1,
                           &c.GanhoCalibracao2, &c.GanhoCalibracaoPt1002, &c.GanhoCalibracao0a20mA2,
                           &c.GanhoCalibracao4a20mA2, &c.GanhoCalibracao0a50mV2, &c.GanhoCalibracao0a10V2})
        *ganho = 10000;
    return c;
}

} // namespace

TEST(fConverteEscalas, BothWaysRoundedToATenth)
{
    // The first argument is the target unit: 1 gives ºF, 26.0 × 1.8 + 32 = 78.8, and 0 gives ºC.
    EXPECT_DOUBLE_EQ(static_cast<double>(fConverteEscalas(1, 26.0L)), 78.8);
    EXPECT_DOUBLE_EQ(static_cast<double>(fConverteEscalas(0, 78.8L)), 26.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(fConverteEscalas(1, -40)), -40);
    // -32 / 1.8 is -17.777..., which the rounding to a tenth makes -17.8.
    EXPECT_DOUBLE_EQ(static_cast<double>(fConverteEscalas(0, 0)), -17.8);
}

TEST(ConversaoMarloAA, TableInputsAtTheCommonPoint)
{
    // Calibrated count 1950 is 0 ºC on every row that holds the point 1950/0.
    struct Caso {
        uint8_t sensor;
        double graus;
    } casos[] = {{1, 0.0}, {2, 0.0}, {3, 0.0}, {6, 0.0}, {7, 0.0}, {4, -0.1}};
    for (const auto &k : casos) {
        const auto cfg = MarloAA(k.sensor);
        EXPECT_DOUBLE_EQ(
            static_cast<double>(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(cfg, 1950, 1, 0)),
            k.graus)
            << int(k.sensor);
    }
    // Beyond the last point the last segment goes on ("Termopar T" above 8060).
    EXPECT_DOUBLE_EQ(static_cast<double>(
                         ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(MarloAA(3), 8241, 1, 0)),
                     410.0);
    // Offset and Fahrenheit.
    auto cfg = MarloAA(1);
    // With one offset decimal, 15 means 1.5 degrees.
    cfg.OffsetIndicacao1 = 15, cfg.DecimaisOffset1 = 1;
    EXPECT_DOUBLE_EQ(
        static_cast<double>(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(cfg, 1950, 1, 0)), 1.5);
    // The offset is added in ºC before the unit changes: 1.5 × 1.8 + 32 = 34.7. Added afterwards
    // it would give 33.5.
    EXPECT_DOUBLE_EQ(
        static_cast<double>(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(cfg, 1950, 1, 1)),
        34.7);
}

TEST(ConversaoMarloAA, LinearInputsAndTheirInverse)
{
    auto cfg = MarloAA(11, 13); // 4-20mA, 0-10V
    cfg.EscalaInferior1 = 0, cfg.EscalaSuperior1 = 100;
    // The scale end is an integer without its decimal point, so 1000 with one decimal is 100.0 and
    // both channels share the same expected values.
    cfg.EscalaInferior2 = 0, cfg.EscalaSuperior2 = 1000, cfg.DecimaisCanal2 = 1;
    struct Caso {
        uint8_t canal;
        uint16_t contagens;
        double valor;
    } casos[] = {{1, 1000, 0}, {1, 18000, 100}, {1, 9500, 50}, {2, 9500, 50}, {2, 1000, 0}};
    // A count of 9500 is (9500 - 1000) / 17000 = half the scale, so 50. The inverse must return
    // the same count, which catches an error made in one direction only.
    for (const auto &k : casos) {
        EXPECT_NEAR(static_cast<double>(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(
                        cfg, k.contagens, k.canal, 0)),
                    k.valor, 1e-12);
        EXPECT_EQ(ConversaoMarloAA::wConverteUnidadeEngenhariaParaContagens(cfg, k.canal, 0, k.valor),
                  k.contagens);
    }
    // 0-20mA starts below zero counts; 0-50mV has its own span.
    cfg.SensorCanal1 = 10;
    EXPECT_NEAR(
        static_cast<double>(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(cfg, 18000, 1, 0)), 100,
        1e-12);
    cfg.SensorCanal1 = 12;
    EXPECT_NEAR(
        static_cast<double>(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(cfg, 16589, 1, 0)), 100,
        1e-12);
}

TEST(ConversaoMarloAA, TableInverse)
{
    EXPECT_EQ(ConversaoMarloAA::wConverteUnidadeEngenhariaParaContagens(MarloAA(1), 1, 0, 0), 1950);
    EXPECT_EQ(ConversaoMarloAA::wConverteUnidadeEngenhariaParaContagens(MarloAA(1), 1, 1, 32), 1950); // ºF
    EXPECT_EQ(ConversaoMarloAA::wConverteUnidadeEngenhariaParaContagens(MarloAA(9), 1, 0, 650), 18000);
    // Channel 1 has no sensor here, so a right answer shows that the sensor code was taken from
    // channel 2.
    EXPECT_EQ(ConversaoMarloAA::wConverteUnidadeEngenhariaParaContagens(MarloAA(0, 9), 2, 0, -200), 1000);
    // Calibration applies on the way back: raw = round(X * 10000 / gain) - offset.
    auto cfg = MarloAA(1);
    // A gain of 20000 doubles the count. Backwards, 1950 / 2 - 50 = 925; forwards, (925 + 50) × 2
    // = 1950 again, which is 0 ºC.
    cfg.OffsetCalibracao1 = 50, cfg.GanhoCalibracao1 = 20000;
    EXPECT_EQ(ConversaoMarloAA::wConverteUnidadeEngenhariaParaContagens(cfg, 1, 0, 0), 1950 / 2 - 50);
    EXPECT_DOUBLE_EQ(
        static_cast<double>(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(cfg, 925, 1, 0)), 0);
}

TEST(ConversaoMarloAA, UnknownInputsAndUndefinedInversesAreGuarded)
{
    for (uint8_t sensor : {0, 14, 63}) {
        EXPECT_EQ(ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(MarloAA(sensor), 5000, 1, 0), 0);
        EXPECT_EQ(ConversaoMarloAA::wConverteUnidadeEngenhariaParaContagens(MarloAA(sensor), 1, 0, 10), 0);
    }
    auto cfg = MarloAA(11);
    // Equal ends would make the inverse divide by zero.
    cfg.EscalaInferior1 = cfg.EscalaSuperior1 = 5; // no span
    // The Contagens form can say that there is no count, while the w form flattens that to 0, as
    // checked below.
    EXPECT_FALSE(ConversaoMarloAA::ContagensDeUnidadeEngenharia(cfg, 1, 0, 5));
    // The span is restored first, so the next refusal can come only from the gain.
    cfg.EscalaSuperior1 = 100;
    cfg.GanhoCalibracao4a20mA1 = 0; // no gain
    EXPECT_FALSE(ConversaoMarloAA::ContagensDeUnidadeEngenharia(cfg, 1, 0, 5));
    EXPECT_EQ(ConversaoMarloAA::wConverteUnidadeEngenhariaParaContagens(cfg, 1, 0, 5), 0);
    // A limit far outside the scale does not fit the 14-bit setpoint and says so.
    cfg.GanhoCalibracao4a20mA1 = 10000;
    // 50 is count 9500 and fits. 500 would be 1000 + 5 × 17000 = 86000, above the 14-bit top of
    // 16383, and -100 would be -16000, below zero.
    EXPECT_TRUE(CabeEmLimite(ConversaoMarloAA::ContagensDeUnidadeEngenharia(cfg, 1, 0, 50)));
    EXPECT_FALSE(CabeEmLimite(ConversaoMarloAA::ContagensDeUnidadeEngenharia(cfg, 1, 0, 500)));
    EXPECT_FALSE(CabeEmLimite(ConversaoMarloAA::ContagensDeUnidadeEngenharia(cfg, 1, 0, -100)));
}

TEST(ConversaoTemperaturaUmidade, WorkedValues)
{
    CamposConfiguracao cfg;
    cfg.Modelo = ModeloMarloRHT;
    cfg.DecimaisCanal1 = cfg.DecimaisCanal2 = 1;
    using namespace ConversaoTemperaturaUmidade;
    // 6566 is 100 × 26.0 + 3966; one degree is 100 counts.
    EXPECT_NEAR(static_cast<double>(fConverteContagensParaGraus(cfg, 6566, 1, 0)), 26.0, 1e-12);
    EXPECT_DOUBLE_EQ(static_cast<double>(fConverteContagensParaGraus(cfg, 6566, 1, 1)), 78.8);
    EXPECT_EQ(wConverteGrausParaContagens(cfg, 1, 0, 26.0L), 6566);
    EXPECT_EQ(wConverteGrausParaContagens(cfg, 1, 1, 78.8L), 6566);
    // The fourth argument is the temperature used for compensation and the last its unit, so 95 in
    // unit 1 must match 35 in unit 0.
    EXPECT_NEAR(static_cast<double>(fConverteContagensParaUmidadeRelativa(cfg, 1000, 2, 25, 0)), 33.7, 1e-12);
    EXPECT_NEAR(static_cast<double>(fConverteContagensParaUmidadeRelativa(cfg, 1000, 2, 35, 0)), 34.6, 1e-12);
    EXPECT_NEAR(static_cast<double>(fConverteContagensParaUmidadeRelativa(cfg, 1000, 2, 95, 1)), 34.6,
                1e-12); // 95 ºF = 35 ºC
    // Offsets in tenths of the channel's decimals, each channel its own.
    cfg.OffsetIndicacao1 = 5, cfg.OffsetCalibracao1 = -2;
    cfg.OffsetIndicacao2 = 10;
    EXPECT_NEAR(static_cast<double>(fConverteContagensParaGraus(cfg, 6566, 1, 0)), 26.3, 1e-12);
    EXPECT_NEAR(static_cast<double>(fConverteContagensParaUmidadeRelativa(cfg, 1000, 2, 25, 0)), 34.7, 1e-12);
    EXPECT_EQ(wConverteGrausParaContagens(cfg, 1, 0, 26.3L), 6566);
    // 200 ºC would need (200 - 0.3) × 100 + 3966 = 23936 counts, more than 14 bits hold.
    EXPECT_FALSE(CabeEmLimite(ContagensDeGraus(cfg, 1, 0, 200)));
}

TEST(ConversaoMarloRHT_LCD, FourteenBitValues)
{
    CamposConfiguracao cfg;
    cfg.DecimaisCanal1 = 1, cfg.DecimaisCanal2 = 2;
    using namespace ConversaoMarloRHT_LCD;
    // The result is the signed number scaled by the channel's decimals; it must be masked with
    // 0x3FFF to get the stored word.
    EXPECT_EQ(iConverteRealParaInteiro(cfg, 1, -5.0L), -50);
    EXPECT_EQ(static_cast<uint16_t>(iConverteRealParaInteiro(cfg, 1, -5.0L)) & 0x3FFF, 16334);
    // Values from 8192 up are negative: 16334 - 16384 = -50, which is -5.0.
    EXPECT_DOUBLE_EQ(static_cast<double>(fConverteInteiroParaReal(cfg, 16334, 1)), -5.0);
    // 8191 is the largest positive value and 8192 already the most negative, -8192. Channel 2 has
    // two decimals, so the same kind of word reads as 81.91 there.
    EXPECT_DOUBLE_EQ(static_cast<double>(fConverteInteiroParaReal(cfg, 8191, 2)), 81.91);
    EXPECT_DOUBLE_EQ(static_cast<double>(fConverteInteiroParaReal(cfg, 8192, 1)), -819.2);
    EXPECT_TRUE(CabeEm14BitsComSinal(iConverteRealParaInteiro(cfg, 1, -819.2L)));
    // 1000.0 becomes 10000, above the limit of 8191.
    EXPECT_FALSE(CabeEm14BitsComSinal(iConverteRealParaInteiro(cfg, 1, 1000.0L)));
}

TEST(ConversaoTermistor, TableBothWays)
{
    CamposConfiguracao cfg;
    cfg.Modelo = ModeloTeskoT;
    cfg.DecimaisCanal1 = 1;
    struct Caso {
        uint32_t contagens;
        double graus;
    } casos[] = {{11505, 1.0}, {10866, 5.5}, {15518, -54.0}, {15403, -50.0}, {986, 116.0}, {10227, 10.0}};
    for (const auto &k : casos)
        EXPECT_DOUBLE_EQ(
            static_cast<double>(ConversaoTermistor::fConverteContagensParaGraus(cfg, k.contagens, 0)),
            k.graus)
            << k.contagens;
    EXPECT_EQ(ConversaoTermistor::wConverteGrausParaContagens(cfg, 0, 1.0L), 11505);
    EXPECT_EQ(ConversaoTermistor::wConverteGrausParaContagens(cfg, 0, 5.5L), 10866);
    EXPECT_EQ(ConversaoTermistor::wConverteGrausParaContagens(cfg, 1, 33.8L), 11505); // 1 ºC in ºF
    EXPECT_DOUBLE_EQ(static_cast<double>(ConversaoTermistor::fConverteContagensParaGraus(cfg, 11505, 1)),
                     33.8);
    // The inverse removes the offset before it searches the table: 2.0 - 1.0 = 1.0 ºC, again count
    // 11505.
    cfg.OffsetIndicacao1 = 10; // +1.0 ºC
    EXPECT_DOUBLE_EQ(static_cast<double>(ConversaoTermistor::fConverteContagensParaGraus(cfg, 11505, 0)),
                     2.0);
    EXPECT_EQ(ConversaoTermistor::wConverteGrausParaContagens(cfg, 0, 2.0L), 11505);
}

TEST(ConversaoMarloDA, AnalogChannel2)
{
    CamposConfiguracao cfg;
    cfg.Modelo = ModeloMarloDA;
    cfg.EscalaInferior2 = 0, cfg.EscalaSuperior2 = 100;
    cfg.GanhoCalibracao2 = cfg.GanhoCalibracao0a20mA2 = cfg.GanhoCalibracao0a50mV2 =
        cfg.GanhoCalibracao0a10V2 = 10000;
    // The four analog codes share one count span, so only the gain that is looked up differs, and
    // 9500 is half the scale for each.
    for (uint8_t codigo : {4, 5, 6, 7}) {
        cfg.SensorCanal2 = codigo;
        EXPECT_NEAR(static_cast<double>(ConversaoMarloDA::fConverteContagensParaUnidadeEngenharia(cfg, 9500)),
                    50, 1e-12);
        EXPECT_EQ(ConversaoMarloDA::wConverteUnidadeEngenhariaParaContagens(cfg, 50), 9500);
    }
    cfg.SensorCanal2 = 7;
    cfg.OffsetIndicacao2 = 25, cfg.DecimaisOffset2 = 1;
    EXPECT_NEAR(static_cast<double>(ConversaoMarloDA::fConverteContagensParaUnidadeEngenharia(cfg, 9500)),
                52.5, 1e-12);
    // Taking off the offset first gives 52.5 - 2.5 = 50, which is count 9500.
    EXPECT_EQ(ConversaoMarloDA::wConverteUnidadeEngenhariaParaContagens(cfg, 52.5L), 9500);
    // Any other code takes 0 as the calibrated count; nothing maps back to it.
    cfg.SensorCanal2 = 3;
    // Count 0 lies 1000 below the start of the span: -1000 × 100 / 17000 = -5.88, plus the 2.5
    // offset about -3.38.
    EXPECT_NEAR(static_cast<double>(ConversaoMarloDA::fConverteContagensParaUnidadeEngenharia(cfg, 9500)),
                -1000.0 * 100 / 17000 + 2.5, 1e-12);
    EXPECT_FALSE(ConversaoMarloDA::ContagensDeUnidadeEngenharia(cfg, 50));
    cfg.SensorCanal2 = 7;
    cfg.EscalaSuperior2 = 0; // no span
    EXPECT_FALSE(ConversaoMarloDA::ContagensDeUnidadeEngenharia(cfg, 50));
    // Restores the span, so that the last check fails on the zero gain alone.
    cfg.EscalaSuperior2 = 100;
    cfg.GanhoCalibracao0a10V2 = 0;
    EXPECT_FALSE(ConversaoMarloDA::ContagensDeUnidadeEngenharia(cfg, 50));
}
