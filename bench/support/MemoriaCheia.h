#pragma once
// A full logger memory for the chart benchmarks: 65,536 two-channel readings a minute apart,
// both channels moving.
#include "tests/support/ColetaSintetica.h"

#include <cmath>
#include <utility>

constexpr int LeiturasMemoriaCheia = 65536;

// Memory `deslocamento` of a set starts that many days later with its waves shifted, so memories
// shown side by side differ.
inline COLETA MemoriaCheia(int deslocamento = 0)
{
    const int a = deslocamento;
    COLETA c = ColetaDoisCanais(LeiturasMemoriaCheia, 45352.0 + a, [a](int k) {
        return std::pair{std::round(200 + 80 * std::sin((k + 97 * a) / 300.0)) / 10.0,
                         std::round(500 + 150 * std::cos((k + 31 * a) / 977.0)) / 10.0};
    });
    c.Modelo = 5;
    c.DecimaisCanal1 = 1;
    c.DecimaisCanal2 = 1;
    c.MinimoCanal1 = 12, c.MaximoCanal1 = 28, c.MinimoCanal2 = 35, c.MaximoCanal2 = 65;
    return c;
}
