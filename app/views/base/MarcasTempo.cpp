#include "app/views/base/MarcasTempo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SegundosDia = 86400;
constexpr double SegundosSemana = 7 * SegundosDia;
// Day 0 (30/12/1899) was a Saturday: weeks are laid from the Monday after it.
constexpr double SegundaFeira = 2 * SegundosDia;
// A reading's instant may lie a hair before the second it stands for.
constexpr double FolgaSegundos = 1e-3;

double OrigemPassos(double passo)
{
    return std::fmod(passo, SegundosSemana) == 0 ? SegundaFeira : 0.0;
}

} // namespace

const std::vector<double> &PassosTempo()
{
    static const std::vector<double> passos = {1,
                                               2,
                                               5,
                                               10,
                                               15,
                                               30, // seconds
                                               60,
                                               120,
                                               300,
                                               600,
                                               900,
                                               1800, // minutes
                                               3600,
                                               7200,
                                               10800,
                                               21600,
                                               43200, // hours
                                               SegundosDia,
                                               2 * SegundosDia,
                                               SegundosSemana,
                                               2 * SegundosSemana,
                                               4 * SegundosSemana,
                                               13 * SegundosSemana,
                                               52 * SegundosSemana}; // days
    return passos;
}

double PassoTempoMinimo(double segundos)
{
    for (double passo : PassosTempo())
        if (passo >= segundos - FolgaSegundos)
            return passo;
    return PassosTempo().back();
}

double InicioPassoTempo(double dias, double passo)
{
    const double origem = OrigemPassos(passo);
    return (std::floor((dias * SegundosDia - origem + FolgaSegundos) / passo) * passo + origem) / SegundosDia;
}

double PrimeiraMarcaTempo(double dias, double passo)
{
    const double origem = OrigemPassos(passo);
    return (std::ceil((dias * SegundosDia - origem - FolgaSegundos) / passo) * passo + origem) / SegundosDia;
}

RotulosTempo EscolheRotulosTempo(const EntradaRotulosTempo &e)
{
    RotulosTempo r;
    if (!e.Pontos || !e.Indices || e.Pontos->empty() || !(e.Fim >= e.Inicio))
        return r;
    const std::vector<double> &x = *e.Pontos;
    const std::vector<int> &indices = *e.Indices;
    const double span = (e.Fim - e.Inicio) * SegundosDia;
    const bool medido = e.PixelsPorDia > 0 && e.LarguraMaxima > 0;
    // Never more steps than the axis could hold one-pixel labels for.
    double minimo = medido ? e.LarguraMaxima * (1 + e.Separacao) / e.PixelsPorDia * SegundosDia : span / 10;
    minimo = std::max(minimo, span / 4000);
    r.Passo = PassoTempoMinimo(minimo);
    const double passoDias = r.Passo / SegundosDia;

    auto largura = [&](int i) { return e.Largura ? e.Largura(i) : e.LarguraMaxima; };
    std::vector<double> desvios; // of each label kept: how far it lies after its step's instant
    auto encaixa = [&](int i, double desvio) {
        while (medido && !r.Pontos.empty()) {
            const int anterior = r.Pontos.back();
            const double distancia = (x[size_t(i)] - x[size_t(anterior)]) * e.PixelsPorDia;
            if (distancia >= (largura(anterior) + largura(i)) / 2 * (1 + e.Separacao))
                break;
            const bool ficaAnterior = indices[size_t(anterior)] == 0 || desvios.back() <= desvio;
            if (ficaAnterior && indices[size_t(i)] != 0) {
                r.SemRotulo.push_back(i);
                return;
            }
            r.SemRotulo.push_back(anterior);
            r.Pontos.pop_back();
            desvios.pop_back();
        }
        r.Pontos.push_back(i);
        desvios.push_back(desvio);
    };

    // The view's ends are the first and last readings' instants as the axis holds them, which may
    // differ from the points' in the last bits.
    const double folga = FolgaSegundos / SegundosDia;
    const double fimVista = e.Fim + folga;
    size_t i = size_t(std::lower_bound(x.begin(), x.end(), e.Inicio - folga) - x.begin());
    while (i < x.size() && x[i] <= fimVista) {
        const double inicio = InicioPassoTempo(x[i], r.Passo);
        const double fim = inicio + passoDias;
        // The first labelled point of this step.
        size_t k = i;
        while (k < x.size() && x[k] < fim - folga && x[k] <= fimVista && indices[k] < 0)
            ++k;
        if (k < x.size() && x[k] < fim - folga && x[k] <= fimVista) {
            const bool cortado = inicio < e.Inicio - folga;
            if (!cortado || indices[k] == 0)
                encaixa(int(k), x[k] - inicio);
        }
        // On to the step of the next point past this one (steps without points are skipped).
        i = size_t(std::lower_bound(x.begin() + long(k), x.end(), fim - FolgaSegundos / SegundosDia)
                   - x.begin());
    }
    std::sort(r.SemRotulo.begin(), r.SemRotulo.end());
    return r;
}
