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

PassoValor PassoEixoValor(double tamanho, int marcas, int decimais)
{
    decimais = std::clamp(decimais, 0, 15);
    const double menor = std::pow(10.0, -decimais);
    if (!std::isfinite(tamanho) || tamanho <= 0)
        return {menor, decimais};
    const double passo = PassoLegivel(tamanho / std::max(1, marcas));
    if (passo >= menor * (1 - 1e-9))
        return {passo, decimais};
    // Finer than the channel's places: its own step while two ticks still fit, else the finer
    // step with the places it needs.
    if (tamanho >= 2 * menor)
        return {menor, decimais};
    return {passo, std::min(15, DecimaisDoPasso(passo))};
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
