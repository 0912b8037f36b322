#include "app/views/base/PassoEixoValor.h"

#include <algorithm>
#include <cmath>

namespace {

// Decimal places of a step of 1, 2 or 5 × 10^k.
int DecimaisDoPasso(double passo)
{
    return std::max(0, -int(std::floor(std::log10(passo) + 1e-9)));
}

double PassoLegivel(double bruto)
{
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    const double mantissa = bruto / potencia;
    for (double m : {1.0, 2.0, 5.0})
        if (mantissa <= m * (1 + 1e-9))
            return m * potencia;
    return 10 * potencia;
}

} // namespace

PassoValor PassoEixoValor(double tamanho, int marcas, int decimais, int cabem)
{
    decimais = std::clamp(decimais, 0, 15);
    const double menor = std::pow(10.0, -decimais);
    if (!std::isfinite(tamanho) || tamanho <= 0)
        return {menor, decimais};
    // The step the scale asks for is a least step: labels that would not fit take a larger one.
    // A range of k steps shows k + 1 ticks.
    marcas = std::clamp(marcas, 1, std::max(1, cabem - 1));
    const double passo = PassoLegivel(tamanho / marcas);
    if (passo >= menor * (1 - 1e-9))
        return {passo, decimais};
    // Finer than the channel's places: its own step while two ticks still fit, else the finer
    // step with the places it needs. The channel's step is coarser than `passo`, so its labels
    // fit too.
    if (tamanho >= 2 * menor)
        return {menor, decimais};
    return {passo, std::min(15, DecimaisDoPasso(passo))};
}

int MarcasQueCabem(double pixels, double alturaRotulo)
{
    if (!std::isfinite(pixels) || !std::isfinite(alturaRotulo) || pixels <= 0 || alturaRotulo <= 0)
        return SemLimiteMarcas;
    return std::max(2, int(pixels / (alturaRotulo * 1.2)));
}

std::vector<double> MarcasEixoValor(double minimo, double maximo, double passo)
{
    std::vector<double> marcas;
    if (!(passo > 0) || !std::isfinite(passo) || !std::isfinite(minimo) || !std::isfinite(maximo)
        || maximo < minimo || (maximo - minimo) / passo > 10000)
        return marcas;
    // The step as m × 10^e, so each tick is an integer scaled by an exact power of ten: the
    // tick 23.6 is the double nearest 23.6, as the label says.
    const int e = int(std::floor(std::log10(passo) + 1e-9));
    const double potencia = std::pow(10.0, std::abs(e));
    const double m = std::round(e >= 0 ? passo / potencia : passo * potencia);
    auto valor = [&](double k) { return e >= 0 ? k * m * potencia : k * m / potencia; };
    for (double k = std::ceil(minimo / passo - 1e-9); valor(k) <= maximo; k += 1) {
        const double v = valor(k);
        marcas.push_back(v == 0 ? 0.0 : v); // never "-0"
    }
    return marcas;
}
