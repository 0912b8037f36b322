/*
 * Turns logger counts into engineering values and back, working from the configuration record and
 * the arguments alone, with no state kept between calls. Table inputs interpolate on the straight
 * line between two neighbouring points, the digital sensor uses fixed coefficients, and current
 * and voltage inputs map two count ends onto the configured scale. The way back undoes the same
 * steps in reverse order, which is why a change to one direction must be mirrored in the other.
 * The `w` wrappers reduce the exact count to 16 bits as the last step.
 */
#include "app/config/ConversoesContagem.h"

#include "app/data/Auxiliares.h"

#include <cmath>

namespace {

// Both coordinates must differ between neighbouring points, because their differences are
// divisors. The searches also rely on order: y rises along each row, while x rises in the Marlo AA
// rows and falls in the thermistor table.
struct Ponto {
    int x, y; // x in counts, y in tenths of a degree Celsius
};

// Marlo AA table inputs 1 to 9 (thermocouples J, K, T, E, N, R, S, B and Pt100).
constexpr Ponto TabelaMarloAA[9][25] = {
    {{1238, -500},  {1376, -400},  {1516, -300},  {1658, -200},  {1950, 0},     {2248, 200},   {2552, 400},
     {3018, 700},   {3492, 1000},  {3972, 1300},  {4618, 1700},  {6567, 2900},  {7539, 3500},  {9154, 4500},
     {9969, 5000},  {10462, 5300}, {11130, 5700}, {11640, 6000}, {11984, 6200}, {12509, 6500}, {12865, 6700},
     {13225, 6900}, {13589, 7100}, {14143, 7400}, {14517, 7600}},
    {{1000, -900},   {1192, -700},   {1397, -500},   {1611, -300},   {1950, 0},
     {2302, 300},    {3510, 1300},   {4216, 1900},   {4922, 2500},   {5646, 3100},
     {6380, 3700},   {7620, 4700},   {9615, 6300},   {10601, 7100},  {11572, 7900},
     {12407, 8600},  {13112, 9200},  {13806, 9800},  {14489, 10400}, {15271, 11100},
     {15926, 11700}, {16462, 12200}, {16986, 12700}, {17498, 13200}, {18000, 13700}},
    {{960, -1000}, {1045, -900}, {1133, -800}, {1319, -600}, {1417, -500}, {1621, -300}, {1728, -200},
     {1950, 0},    {2064, 100},  {2300, 300},  {2421, 400},  {2672, 600},  {2933, 800},  {3202, 1000},
     {3480, 1200}, {3766, 1400}, {4209, 1700}, {4669, 2000}, {4983, 2200}, {5466, 2500}, {5963, 2800},
     {6643, 3200}, {7343, 3600}, {7879, 3900}, {8060, 4000}},
    {{1289, -400},  {1449, -300},  {1612, -200},  {1779, -100}, {2123, 100},  {2477, 300},  {2658, 400},
     {2842, 500},   {3217, 700},   {3603, 900},   {3999, 1100}, {4403, 1300}, {4816, 1500}, {5236, 1700},
     {5663, 1900},  {6097, 2100},  {6757, 2400},  {7654, 2800}, {8337, 3100}, {9491, 3600}, {10425, 4000},
     {11601, 4500}, {15389, 6100}, {17033, 6800}, {17966, 7200}},
    {{1308, -900},   {1439, -700},   {1578, -500},   {1798, -200},   {2103, 200},
     {2424, 600},    {2676, 900},    {2938, 1200},   {3302, 1600},   {3585, 1900},
     {3975, 2300},   {4478, 2800},   {5104, 3400},   {5748, 4000},   {6518, 4700},
     {7417, 5500},   {8554, 6500},   {11199, 8800},  {12565, 10000}, {12736, 10100},
     {12791, 10200}, {13909, 11200}, {14787, 12000}, {15435, 12600}, {15861, 13000}},
    {{1950, 0},     {1965, 100},   {2036, 500},   {2117, 900},  {2184, 1200},  {2254, 1500},  {2354, 1900},
     {2459, 2300},  {2568, 2700},  {2739, 3300},  {2917, 3900}, {3101, 4500},  {3387, 5400},  {3651, 6200},
     {3889, 6900},  {4170, 7700},  {4386, 8300},  {4682, 9100}, {5064, 10100}, {5459, 11100}, {5945, 12300},
     {7305, 15600}, {7751, 16700}, {7987, 17300}, {8099, 17600}},
    {{1950, 0},     {1983, 200},   {2018, 400},   {2076, 700},   {2117, 900},   {2182, 1200},  {2298, 1700},
     {2396, 2100},  {2550, 2700},  {2765, 3500},  {3045, 4500},  {3335, 5500},  {3573, 6300},  {3787, 7000},
     {4005, 7700},  {4325, 8700},  {4622, 9600},  {4961, 10600}, {5378, 11800}, {5980, 13500}, {6547, 15100},
     {6862, 16000}, {7171, 16900}, {7336, 17400}, {7398, 17600}},
    {{1977, 1500},  {1981, 1600},  {1996, 1900},  {2014, 2200}, {2035, 2500}, {2050, 2700},  {2094, 3200},
     {2135, 3600},  {2180, 4000},  {2230, 4400},  {2284, 4800}, {2359, 5300}, {2423, 5700},  {2510, 6200},
     {2622, 6800},  {2743, 7400},  {2918, 8200},  {3084, 8900}, {3260, 9600}, {3446, 10300}, {3728, 11300},
     {4028, 12300}, {4376, 13400}, {4839, 14800}, {5996, 18200}},
    {{1000, -2000}, {1476, -1800}, {2174, -1500}, {2859, -1200}, {3532, -900},  {4196, -600},  {4851, -300},
     {5714, 100},   {6565, 500},   {7405, 900},   {8439, 1400},  {9254, 1800},  {10058, 2200}, {10653, 2500},
     {11437, 2900}, {12018, 3200}, {12783, 3600}, {13349, 3900}, {14095, 4300}, {14647, 4600}, {15373, 5000},
     {15911, 5300}, {16618, 5700}, {17315, 6100}, {18000, 6500}},
};

// Thermistor: counts fall as the temperature rises.
constexpr Ponto TabelaTermistor[30] = {
    {15403, -500}, {15288, -460}, {15152, -420}, {14988, -380}, {14795, -340}, {14570, -300},
    {14306, -260}, {13926, -210}, {13481, -160}, {12974, -110}, {12279, -50},  {11505, 10},
    {10227, 100},  {7384, 290},   {6268, 370},   {5379, 440},   {4693, 500},   {4077, 560},
    {3533, 620},   {3132, 670},   {2709, 730},   {2400, 780},   {2127, 830},   {1886, 880},
    {1674, 930},   {1487, 980},   {1324, 1030},  {1180, 1080},  {1078, 1120},  {986, 1160},
};

// Digital temperature and humidity sensor coefficients.
constexpr long double D1 = -39.66L, D2 = 0.01L;
constexpr long double C1 = -4.0L, C2 = 0.0405L, C3 = -2.8E-6L;
constexpr long double T1 = 0.01L, T2 = 0.00008L;

// Mostly used to place the decimal point of integers from the record: 125 with one decimal is 125
// * Potencia10(-1) = 12.5.
long double Potencia10(int expoente)
{
    return std::pow(10.0L, static_cast<long double>(expoente));
}

// Scales to tenths before rounding, so 23.46 goes through 234.6 and 235 to 23.5.
long double ArredondaDecimo(long double valor)
{
    return static_cast<long double>(Arredonda(valor * 10)) / 10;
}

// The fields of one channel that the conversions read.
struct Canal {
    int sensor;
    // Marlo AA scales offsetIndicacao by decimaisOffset, but the temperature and humidity
    // conversions scale it by decimais.
    int offsetIndicacao, decimaisOffset, decimais;
    int escalaInferior, escalaSuperior;
    int offsetCalibracao; // the channel's main pair (words 17/18 or 37/38)
};

// A channel number other than 2 reads the fields of channel 1.
Canal CamposDoCanal(const CamposConfiguracao &c, uint8_t canal)
{
    if (canal == 2)
        return {c.SensorCanal2,    c.OffsetIndicacao2, c.DecimaisOffset2,  c.DecimaisCanal2,
                c.EscalaInferior2, c.EscalaSuperior2,  c.OffsetCalibracao2};
    return {c.SensorCanal1,    c.OffsetIndicacao1, c.DecimaisOffset1,  c.DecimaisCanal1,
            c.EscalaInferior1, c.EscalaSuperior1,  c.OffsetCalibracao1};
}

// The result is in the unit of the converted value, in Celsius for table inputs: 15 with one
// decimal adds 1.5.
long double OffsetEmUnidades(const Canal &k)
{
    return k.offsetIndicacao * Potencia10(-k.decimaisOffset);
}

// ---- Marlo AA

struct Calibracao {
    // Applied as (count + offset) * ganho / 10000, so a ganho of 10000 leaves the count unscaled.
    // Count 2000 with offset 10 and ganho 9950 becomes 2010 * 0.995 = 1999.95.
    int offset, ganho;
};

// Sensors 1 to 8 share the channel's main pair, while 9 to 12 have pairs of their own. The default
// branch serves 13, since both callers turn away codes outside 1 to 13 first.
Calibracao CalibracaoMarloAA(const CamposConfiguracao &c, uint8_t canal, int sensor)
{
    const bool dois = canal == 2;
    if (sensor >= 1 && sensor <= 8)
        return dois ? Calibracao{c.OffsetCalibracao2, c.GanhoCalibracao2}
                    : Calibracao{c.OffsetCalibracao1, c.GanhoCalibracao1};
    switch (sensor) {
    case 9:
        return dois ? Calibracao{c.OffsetCalibracaoPt1002, c.GanhoCalibracaoPt1002}
                    : Calibracao{c.OffsetCalibracaoPt1001, c.GanhoCalibracaoPt1001};
    case 10:
        return dois ? Calibracao{c.OffsetCalibracao0a20mA2, c.GanhoCalibracao0a20mA2}
                    : Calibracao{c.OffsetCalibracao0a20mA1, c.GanhoCalibracao0a20mA1};
    case 11:
        return dois ? Calibracao{c.OffsetCalibracao4a20mA2, c.GanhoCalibracao4a20mA2}
                    : Calibracao{c.OffsetCalibracao4a20mA1, c.GanhoCalibracao4a20mA1};
    case 12:
        return dois ? Calibracao{c.OffsetCalibracao0a50mV2, c.GanhoCalibracao0a50mV2}
                    : Calibracao{c.OffsetCalibracao0a50mV1, c.GanhoCalibracao0a50mV1};
    default:
        return dois ? Calibracao{c.OffsetCalibracao0a10V2, c.GanhoCalibracao0a10V2}
                    : Calibracao{c.OffsetCalibracao0a10V1, c.GanhoCalibracao0a10V1};
    }
}

struct Linear {
    long double baixo, alto; // calibrated counts at the ends of the scale
};

// Meant for codes 10 to 13; `baixo` corresponds to escalaInferior and `alto` to escalaSuperior.
// For sensor 10 the low end is negative, so a calibrated count of 0 already lies 3250 / 21250,
// about 15%, up the scale.
Linear LinearMarloAA(int sensor)
{
    switch (sensor) {
    case 10:
        return {-3250, 18000};
    case 11:
        return {1000, 18000};
    case 12:
        return {1950, 16589};
    default:
        return {1000, 18000};
    }
}

} // namespace

// An empty count fails the test just like one outside 0 to 16383.
bool CabeEmLimite(std::optional<int64_t> contagem)
{
    return contagem && *contagem >= 0 && *contagem <= 0x3FFF;
}

// Test the signed value before packing it: -8192 and 8191 are the extremes that
// fConverteInteiroParaReal can read back from 14 bits.
bool CabeEm14BitsComSinal(std::optional<int64_t> valor)
{
    return valor && *valor >= -8192 && *valor <= 8191;
}

// Both directions round, so a round trip may not return the exact input: 77.1 ºF becomes 25.1 ºC,
// and that becomes 77.2 ºF.
long double fConverteEscalas(uint8_t paraFahrenheit, long double valor)
{
    if (paraFahrenheit != 0)
        return ArredondaDecimo(valor * 9 / 5 + 32);
    return ArredondaDecimo((valor - 32) * 5 / 9);
}

namespace ConversaoMarloAA {

long double fConverteContagensParaUnidadeEngenharia(const CamposConfiguracao &cfg, uint16_t contagens,
                                                    uint8_t canal, uint8_t fahrenheit)
{
    const Canal k = CamposDoCanal(cfg, canal);
    // This check also keeps the table index k.sensor - 1 in range below.
    if (k.sensor < 1 || k.sensor > 13)
        return 0;
    const Calibracao cal = CalibracaoMarloAA(cfg, canal, k.sensor);
    const long double x = (static_cast<long double>(contagens) + cal.offset) * cal.ganho / 10000;
    const long double offset = OffsetEmUnidades(k);
    if (k.sensor <= 9) {
        const Ponto *p = TabelaMarloAA[k.sensor - 1];
        // Stops at the first point not below x, and at 24 at the latest, so counts beyond either
        // end extrapolate the nearest segment. For sensor 1, x = 2099 falls between 1950 (0.0) and
        // 2248 (20.0) and gives 10.0.
        int j = 1;
        while (j < 24 && !(x <= p[j].x))
            ++j;
        const long double t = p[j - 1].y / 10.0L
                              + static_cast<long double>(p[j].y - p[j - 1].y)
                                    / ((p[j].x - p[j - 1].x) * 10.0L) * (x - p[j - 1].x)
                              + offset;
        // Passes the unrounded Celsius value on, so that the Fahrenheit result is rounded once.
        return fahrenheit != 0 ? fConverteEscalas(1, t) : ArredondaDecimo(t);
    }
    // The scale ends are integers with `decimais` places, hence the power of ten outside. Sensor
    // 11 with scale 0 to 1000 and one decimal turns x = 9500 into 500 and then 50.0.
    const Linear l = LinearMarloAA(k.sensor);
    return Potencia10(-k.decimais)
               * ((x - l.baixo) * (k.escalaSuperior - k.escalaInferior) / (l.alto - l.baixo)
                  + k.escalaInferior)
           + offset;
}

// Inverse of the conversion above: remove the offset, find the calibrated count, then undo the
// calibration. An unknown sensor yields a count of 0 here, not an empty result.
std::optional<int64_t> ContagensDeUnidadeEngenharia(const CamposConfiguracao &cfg, uint8_t canal,
                                                    uint8_t indiceUnidade, long double valor)
{
    const Canal k = CamposDoCanal(cfg, canal);
    if (k.sensor < 1 || k.sensor > 13)
        return 0;
    const Calibracao cal = CalibracaoMarloAA(cfg, canal, k.sensor);
    const long double offset = OffsetEmUnidades(k);
    long double x;
    if (k.sensor <= 9) {
        if (indiceUnidade == 1)
            valor = fConverteEscalas(0, valor);
        // The offset was added in Celsius, so it comes off after any conversion from Fahrenheit;
        // times 10 matches the tenths in y.
        const long double f = (valor - offset) * 10;
        const Ponto *p = TabelaMarloAA[k.sensor - 1];
        int j = 1;
        while (j < 24 && !(f <= p[j].y))
            ++j;
        // The distance from the lower point is rounded to whole counts before the gain is undone,
        // so x is an integer for table inputs.
        x = p[j - 1].x
            + static_cast<long double>(Arredonda(static_cast<long double>(p[j].x - p[j - 1].x)
                                                 / (p[j].y - p[j - 1].y) * (f - p[j - 1].y)));
    } else {
        // The span is the divisor below; a scale with equal ends has no inverse.
        if (k.escalaSuperior == k.escalaInferior)
            return std::nullopt;
        const Linear l = LinearMarloAA(k.sensor);
        x = ((valor - offset) * Potencia10(k.decimais) - k.escalaInferior) * (l.alto - l.baixo)
                / (k.escalaSuperior - k.escalaInferior)
            + l.baixo;
    }
    // Guards the division by the gain and keeps infinities and NaN away from the rounding to an
    // integer.
    if (cal.ganho == 0 || !std::isfinite(x))
        return std::nullopt;
    // Gain first, offset second, the reverse of the forward order: 1999.95 * 10000 / 9950 = 2010,
    // minus offset 10 gives 2000.
    return Arredonda(x * 10000 / cal.ganho) - cal.offset;
}

uint16_t wConverteUnidadeEngenhariaParaContagens(const CamposConfiguracao &cfg, uint8_t canal,
                                                 uint8_t indiceUnidade, long double valor)
{
    // An empty result is stored as 0, and a count outside 16 bits wraps, -1 to 65535. Check the
    // optional version first where that matters.
    return static_cast<uint16_t>(ContagensDeUnidadeEngenharia(cfg, canal, indiceUnidade, valor).value_or(0));
}

} // namespace ConversaoMarloAA

namespace ConversaoTemperaturaUmidade {

namespace {
// Both offsets are integers with `decimais` places and are added before scaling: 5 and -2 with one
// decimal give 0.3.
long double Ajuste(const Canal &k)
{
    return Potencia10(-k.decimais) * (k.offsetIndicacao + k.offsetCalibracao);
}
} // namespace

// One count is 0.01 degree: with no adjustment, 6466 gives -39.66 + 64.66 = 25.00. Celsius stays
// unrounded, whereas Fahrenheit comes back rounded to 0.1.
long double fConverteContagensParaGraus(const CamposConfiguracao &cfg, uint16_t contagens, uint8_t canal,
                                        uint8_t fahrenheit)
{
    const long double t = Ajuste(CamposDoCanal(cfg, canal)) + D1 + D2 * contagens;
    return fahrenheit != 0 ? fConverteEscalas(1, t) : t;
}

// Returns a value on every path because the divisor is a non-zero constant; the wrapper below
// dereferences it on that ground. Fahrenheit input is rounded to 0.1 ºC first, a step of ten
// counts.
std::optional<int64_t> ContagensDeGraus(const CamposConfiguracao &cfg, uint8_t canal, uint8_t indiceUnidade,
                                        long double valor)
{
    if (indiceUnidade == 1)
        valor = fConverteEscalas(0, valor);
    return Arredonda((valor - Ajuste(CamposDoCanal(cfg, canal)) - D1) / D2);
}

uint16_t wConverteGrausParaContagens(const CamposConfiguracao &cfg, uint8_t canal, uint8_t indiceUnidade,
                                     long double valor)
{
    return static_cast<uint16_t>(*ContagensDeGraus(cfg, canal, indiceUnidade, valor));
}

// A quadratic in the count plus a correction for the distance from 25 ºC. With no adjustment,
// count 1000 gives -4 + 40.5 - 2.8 = 33.7 at 25 ºC, and 0.09 * 10 more, 34.6, at 35 ºC.
long double fConverteContagensParaUmidadeRelativa(const CamposConfiguracao &cfg, uint16_t contagens,
                                                  uint8_t canal, long double temperatura, uint8_t fahrenheit)
{
    if (fahrenheit == 1)
        temperatura = fConverteEscalas(0, temperatura);
    const long double c = contagens;
    return Ajuste(CamposDoCanal(cfg, canal)) + (C1 + C2 * c + C3 * c * c)
           + (T1 + T2 * c) * (temperatura - 25);
}

} // namespace ConversaoTemperaturaUmidade

namespace ConversaoMarloRHT_LCD {

long double fConverteInteiroParaReal(const CamposConfiguracao &cfg, uint16_t valor, uint8_t canal)
{
    // The two top bits are dropped before the sign is restored: 0x3FFF is 16383, hence -1, or -0.1
    // with one decimal.
    int v = valor & 0x3FFF; // 14-bit two's complement
    if (v >= 8192)
        v -= 16384;
    return Potencia10(-(canal == 2 ? cfg.DecimaisCanal2 : cfg.DecimaisCanal1)) * v;
}

// Returns the signed integer unmasked, so that CabeEm14BitsComSinal can judge it: -5.0 with one
// decimal is -50.
int64_t iConverteRealParaInteiro(const CamposConfiguracao &cfg, uint8_t canal, long double valor)
{
    return Arredonda(valor * Potencia10(canal == 2 ? cfg.DecimaisCanal2 : cfg.DecimaisCanal1));
}

} // namespace ConversaoMarloRHT_LCD

namespace ConversaoTermistor {

namespace {
long double Offset(const CamposConfiguracao &c)
{
    return Potencia10(-c.DecimaisCanal1) * (c.OffsetIndicacao1 + c.OffsetCalibracao1);
}
} // namespace

// Counts fall along the table, so the search stops at the first point not above the count; p[j] is
// then the warmer end of the segment. Counts outside the table extrapolate the end segments.
long double fConverteContagensParaGraus(const CamposConfiguracao &cfg, uint32_t contagens, uint8_t fahrenheit)
{
    const Ponto *p = TabelaTermistor;
    int j = 1;
    while (j < 29 && !(static_cast<uint32_t>(p[j].x) <= contagens))
        ++j;
    // The count becomes a long double before the subtraction because the difference goes negative
    // below the last point. Count 10866 lies halfway between 11505 (1.0) and 10227 (10.0) and
    // gives 5.5.
    const long double t = p[j].y / 10.0L
                          + (static_cast<long double>(contagens) - p[j].x) * (p[j - 1].y - p[j].y)
                                / ((p[j - 1].x - p[j].x) * 10.0L)
                          + Offset(cfg);
    return fahrenheit != 0 ? fConverteEscalas(1, t) : ArredondaDecimo(t);
}

std::optional<int64_t> ContagensDeGraus(const CamposConfiguracao &cfg, uint8_t indiceUnidade,
                                        long double valor)
{
    if (indiceUnidade == 1)
        valor = fConverteEscalas(0, valor);
    // Tenths of a degree Celsius without the offset, to compare with y, which rises along this
    // table.
    const long double b = (valor - Offset(cfg)) * 10;
    const Ponto *p = TabelaTermistor;
    int j = 1;
    while (j < 29 && !(b <= p[j].y))
        ++j;
    // Starts from the warmer point, and the slope is negative: b = 55 gives 10227 + 639 = 10866,
    // the count of the forward example.
    return p[j].x
           + Arredonda(static_cast<long double>(p[j - 1].x - p[j].x) / (p[j - 1].y - p[j].y) * (b - p[j].y));
}

uint16_t wConverteGrausParaContagens(const CamposConfiguracao &cfg, uint8_t indiceUnidade, long double valor)
{
    return static_cast<uint16_t>(*ContagensDeGraus(cfg, indiceUnidade, valor));
}

} // namespace ConversaoTermistor

namespace ConversaoMarloDA {

namespace {
// Sensor codes other than 4 to 7 have no calibration pair, which the callers must handle.
std::optional<Calibracao> CalibracaoCanal2(const CamposConfiguracao &c)
{
    switch (c.SensorCanal2) {
    case 4:
        return Calibracao{c.OffsetCalibracao2, c.GanhoCalibracao2};
    case 5:
        return Calibracao{c.OffsetCalibracao0a20mA2, c.GanhoCalibracao0a20mA2};
    case 6:
        return Calibracao{c.OffsetCalibracao0a50mV2, c.GanhoCalibracao0a50mV2};
    case 7:
        return Calibracao{c.OffsetCalibracao0a10V2, c.GanhoCalibracao0a10V2};
    default:
        return std::nullopt;
    }
}

long double Offset(const CamposConfiguracao &c)
{
    return c.OffsetIndicacao2 * Potencia10(-c.DecimaisOffset2);
}
} // namespace

// Calibrated counts 1000 to 18000 span the scale, hence the 17000. Without a calibration pair x is
// 0, which lies one seventeenth of the span below EscalaInferior2.
long double fConverteContagensParaUnidadeEngenharia(const CamposConfiguracao &cfg, uint16_t contagens)
{
    const auto cal = CalibracaoCanal2(cfg);
    const long double x = cal ? (static_cast<long double>(contagens) + cal->offset) * cal->ganho / 10000 : 0;
    return Potencia10(-cfg.DecimaisCanal2)
               * ((x - 1000) * (cfg.EscalaSuperior2 - cfg.EscalaInferior2) / 17000 + cfg.EscalaInferior2)
           + Offset(cfg);
}

std::optional<int64_t> ContagensDeUnidadeEngenharia(const CamposConfiguracao &cfg, long double valor)
{
    const auto cal = CalibracaoCanal2(cfg);
    // Each of these would leave the inverse undefined: no calibration pair, or a zero divisor from
    // the gain or the scale span.
    if (!cal || cal->ganho == 0 || cfg.EscalaSuperior2 == cfg.EscalaInferior2)
        return std::nullopt;
    const long double x = ((valor - Offset(cfg)) * Potencia10(cfg.DecimaisCanal2) - cfg.EscalaInferior2)
                              * 17000 / (cfg.EscalaSuperior2 - cfg.EscalaInferior2)
                          + 1000;
    if (!std::isfinite(x))
        return std::nullopt;
    // Undoes the gain before the offset, since the forward conversion adds the offset before
    // multiplying.
    return Arredonda(x * 10000 / cal->ganho) - cal->offset;
}

uint16_t wConverteUnidadeEngenhariaParaContagens(const CamposConfiguracao &cfg, long double valor)
{
    return static_cast<uint16_t>(ContagensDeUnidadeEngenharia(cfg, valor).value_or(0));
}

} // namespace ConversaoMarloDA
