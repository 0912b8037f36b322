/*
 * Multiplies the step between two instants by 86400 to compare seconds; a NaN interval returns
 * false.
 */
#include "app/data/LacunaLeituras.h"

#include <cmath>

bool HaLacuna(double anterior, double proximo, double intervaloSegundos)
{
    if (!(intervaloSegundos >= 1) || !std::isfinite(intervaloSegundos))
        return false;
    return (proximo - anterior) * 86400.0 > 2.0 * intervaloSegundos + 0.0005;
}
