// Each model's factory-fresh configuration memory and a plausible reading for its inputs.
#include <string>

#include "tools/simulator/Simulador.h"

namespace mirelo::sim {

namespace {

// Packs text two bytes to a word, first character in the high byte, over largura / 2 words from
// palavra. "ºC" starts with 0xBA43, and "%" gives 0x2500 followed by zero words. Longer text is
// cut at largura bytes without notice, and text that fills the field has no terminating zero.
void escreverTexto(std::vector<uint16_t> &p, size_t palavra, size_t largura, const std::string &texto)
{
    for (size_t i = 0; i < largura; i += 2) {
        const uint8_t a = i < texto.size() ? static_cast<uint8_t>(texto[i]) : 0;
        const uint8_t b = i + 1 < texto.size() ? static_cast<uint8_t>(texto[i + 1]) : 0;
        p[palavra + i / 2] = static_cast<uint16_t>(a << 8 | b);
    }
}

// The literal is split in two because C is a hex digit: written together, "\xBAC" would be read as
// one escape.
const std::string kGrausC = "\xBA"
                            "C"; // "ºC" in Windows-1252

// The rows in perfil fill these fields by position, so a field added or moved here has to be added
// or moved in each row too.
struct Perfil {
    uint8_t sensor1, sensor2;
    uint16_t palavra13, palavra31, palavra34;
    uint16_t escalaInf1, escalaSup1, escalaInf2, escalaSup2;
    uint16_t limiteSup1, limiteSup2;
    // An empty unit stands for ºC: palavrasPadrao puts kGrausC in its place.
    const char *unidade1;
    const char *unidade2;
    const char *tag1;
    const char *tag2;
    const char *titulo;
    int paresCalibracao; // pairs from word 52 (models 4 and 5)
};

Perfil perfil(uint8_t modelo)
{
    switch (modelo) {
    case 0:
        // In the one-channel rows the second channel's values are mere fillers, since
        // palavrasPadrao writes words 32 and up only when doisCanais is true.
        return {1,      0,      0x0100, 0x0001, 0xFFFF, 0,  1000,      0xFFFF, 0xFFFF,
                0x3FFF, 0xFFFF, "",     "",     "",     "", "Tesko T", 0};
    case 7:
        return {1,      0,      0x0100, 0x0001, 0xFFFF, 0,  1000,     0xFFFF, 0xFFFF,
                0x3FFF, 0xFFFF, "",     "",     "",     "", "Brisel", 0};
    case 1:
        return {0,      0,      0x0C00, 0x0002, 0xFFFF, 100, 1,         0xFFFF, 0xFFFF,
                0x3FFF, 0xFFFF, "L",    "",     "",     "",  "Dorvane", 0};
    case 2:
        return {0,      0,      0x0C00, 0x0002, 0xFFFF, 100, 1,       0xFFFF, 0xFFFF,
                0x3FFF, 0xFFFF, "L",    "",     "",     "",  "Zaror", 0};
    case 3:
        return {1,      2,      0x0100, 0x0101, 0x0100, 0,      1000,        0, 1000,
                0x3FFF, 0x3FFF, "",     "%",    "Temp", "Umid", "Tesko RHT", 0};
    case 6:
        return {1,      2,      0x0100, 0x0101, 0x0100, 0,      1000,        0, 1000,
                0x3FFF, 0x3FFF, "",     "%",    "Temp", "Umid", "Marlo RHT", 0};
    case 16:
        return {1,  2,   0x0100, 0x0101, 0x0100,          0, 1000, 0, 1000, 500, 1000,
                "", "%", "Temp", "Umid", "Marlo RHT LCD", 0};
    case 4:
        return {1,      4,      0x0800, 0x0102, 0x0000,  100,     1,          0, 1000,
                0x3FFF, 0x3FFF, "L",    "%",    "Vazao", "Nivel", "Marlo DA", 3};
    case 5:
        return {9,      2,      0x0100, 0x0101, 0x0100,  0,      1000,       0, 1000,
                0x3FFF, 0x3FFF, "",     "",     "Pt100", "TP K", "Marlo AA", 6};
    default:
        return {1,      0,      0x0100, 0x0001, 0xFFFF, 0,  1000,          0xFFFF, 0xFFFF,
                0x3FFF, 0xFFFF, "",     "",     "",     "", "Registrador", 0};
    }
}

// Has to name the same models as canaisDoModelo in Opcoes.cpp, or the configuration memory and the
// default channel count of the data memory would disagree.
bool doisCanais(uint8_t modelo)
{
    return modelo == 3 || modelo == 4 || modelo == 5 || modelo == 6 || modelo == 16;
}

} // namespace

std::vector<uint16_t> Simulador::palavrasPadrao(uint8_t modelo, uint16_t versao, uint32_t serie)
{
    // Words not assigned below stay 0xFFFF. On a one-channel model that covers everything from
    // word 32 to word 63.
    std::vector<uint16_t> p(64, 0xFFFF);
    const Perfil f = perfil(modelo);
    // Model 6 has sensors 1 and 2, which gives 0x0420.
    p[0] = static_cast<uint16_t>(f.sensor1 << 10 | f.sensor2 << 4);
    // Six bits of model above ten bits of version: model 6 with version 112 gives 0x1870.
    // lerOpcoes limits the two options to 63 and 1023 to fit.
    p[1] = static_cast<uint16_t>((modelo & 0x3F) << 10 | (versao & 0x3FF));
    p[2] = static_cast<uint16_t>(serie >> 16);
    p[3] = static_cast<uint16_t>(serie & 0xFFFF);
    p[4] = p[5] = 0; // start instant
    p[6] = 60;       // interval
    p[7] = p[8] = 0; // end instant or count
    p[9] = 0;        // instantaneous readings on both channels
    p[10] = 0x0011;  // start at once, stop when full
    p[11] = f.limiteSup1;
    p[12] = 0;
    p[13] = f.palavra13;
    p[14] = 0;
    p[15] = f.escalaInf1;
    p[16] = f.escalaSup1;
    p[17] = 0;
    p[18] = 10000;
    escreverTexto(p, 19, 8, f.unidade1[0] ? std::string(f.unidade1) : kGrausC);
    // Sixteen bytes take words 23 to 30, right up to word 31, so a wider title would run into the
    // next setting.
    escreverTexto(p, 23, 16, f.titulo);
    p[31] = f.palavra31;
    if (doisCanais(modelo)) {
        p[32] = f.limiteSup2;
        p[33] = 0;
        p[34] = f.palavra34;
        p[35] = f.escalaInf2;
        p[36] = f.escalaSup2;
        p[37] = 0;
        p[38] = 10000;
        escreverTexto(p, 39, 8, f.unidade2[0] ? std::string(f.unidade2) : kGrausC);
        escreverTexto(p, 43, 8, f.tag1);
        escreverTexto(p, 47, 8, f.tag2);
        if (modelo == 4 || modelo == 5)
            p[51] = 0; // external signal / cold junction
        // Six pairs, as in model 5, end exactly at word 63. A seventh would write past the 64
        // words. Model 4 has three pairs and leaves words 58 to 63 at 0xFFFF.
        for (int i = 0; i < f.paresCalibracao; ++i) {
            p[52 + 2 * i] = 0;
            p[53 + 2 * i] = 10000;
        }
    }
    return p;
}

// The result is 32 bits wide because 65536 does not fit in 16.
uint32_t Simulador::tamanhoMemoriaPadrao(uint8_t modelo)
{
    switch (modelo) {
    case 0:
    case 7:
        return 8192;
    case 1:
    case 2:
    case 3:
        return 16384;
    case 6:
        return 32768;
    case 4:
    case 5:
    case 16:
        return 65536;
    default:
        return 8192;
    }
}

// Channels count from 1, and any value other than 1 gets the second channel's wave. Both channels
// are asked for whatever the model, so one-channel models need an answer for channel 2 as well.
// Fields a case does not set keep the values given above the switch or Onda's own defaults.
Onda Simulador::ondaPadrao(uint8_t modelo, int canal)
{
    Onda o;
    o.periodo = 1440; // one cycle a day at a one-minute interval
    o.ruido = 0;
    switch (modelo) {
    case 0:
    case 7: // thermistor count of about 22 ºC, falling as it warms
        o.media = 8000;
        o.amplitude = 600;
        o.ruido = 15;
        break;
    case 3:
    case 6: // about 22 ºC and 55 %RH
        if (canal == 1) {
            o.media = 6166;
            o.amplitude = 300;
            o.ruido = 5;
        } else {
            o.media = 1650;
            o.amplitude = 150;
            o.ruido = 8;
            o.periodo = 1440;
        }
        break;
    case 16: // engineering values in tenths
        if (canal == 1) {
            // 220 stands for 22.0 ºC, and 550 below for 55.0 %RH.
            o.media = 220;
            o.amplitude = 30;
            o.ruido = 1;
        } else {
            o.media = 550;
            o.amplitude = 60;
            o.ruido = 3;
        }
        break;
    case 1:
    case 2:
    case 4:
        if (canal == 1) {
            o.forma = Forma::Ruido;
            o.media = 40;
            o.amplitude = 25;
        } else {
            o.media = 9500;
            o.amplitude = 3000;
            o.ruido = 40;
        }
        break;
    case 5: // Pt100 near 22 ºC, type K near 30 ºC
        if (canal == 1) {
            o.media = 5970;
            o.amplitude = 200;
            o.ruido = 4;
        } else {
            o.media = 2000;
            o.amplitude = 40;
            o.ruido = 3;
        }
        break;
    default:
        o.media = 8000;
        o.amplitude = 500;
        break;
    }
    // Gives each model and channel a seed of its own, so that two channels do not share one noise
    // sequence: model 6 gets 97 and 98.
    o.semente = static_cast<uint32_t>(modelo * 16 + canal);
    return o;
}

} // namespace mirelo::sim
