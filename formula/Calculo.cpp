#include "formula/Calculo.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

using Real = long double;

struct Coeficientes {
    Real a, b, c, d;
};

Coeficientes DoCanal(const RegistroFormula &r)
{
    if (r.Canal == 2)
        return {r.ParmA2, r.ParmB2, r.ParmC2, r.ParmD2};
    return {r.ParmA1, r.ParmB1, r.ParmC1, r.ParmD1};
}

double &Valor(const RegistroFormula &r, NodoFormula &nodo)
{
    return r.Canal == 2 ? nodo.ValorCanal2 : nodo.ValorCanal1;
}

// The value a node can hold: a result out of the double range, infinite or NaN (a division
// by zero, 0 raised to a negative power, a negative base under a fractional power) is 0.
double Armazenavel(Real x)
{
    if (!std::isfinite(x) || std::fabs(x) > static_cast<Real>(DBL_MAX))
        return 0.0;
    return static_cast<double>(x);
}

// The first reading counts only the part of its interval that lies after InstanteInicial.
// With no interval (0 s) there is no such part: the first reading counts nothing, as it does
// when the start instant is the first reading's own.
Real PrimeiraParcela(const RegistroFormula &r, const NodoFormula &primeiro, Real v)
{
    if (r.IntervaloSegundos == 0)
        return 0;
    const Real decorrido = static_cast<Real>(primeiro.DataHora) - static_cast<Real>(r.InstanteInicial);
    return decorrido * v * 86400 / r.IntervaloSegundos;
}

// Volume from flow (1 to 4): running totals of the flow, scaled by the interval in hours or
// seconds (and litres to m³ for 2 and 3). The result is the last total.
double Volume(const RegistroFormula &r, NodoFormula *nodos, int32_t n)
{
    if (n < 2)
        return 0;
    const Real t = r.IntervaloSegundos;
    const Real escala =
        (r.IndiceFormula <= 2 ? t / 3600 : t) / (r.IndiceFormula == 2 || r.IndiceFormula == 3 ? 1000 : 1);
    Real total = 0;
    double ultimo = 0;
    for (int32_t i = 0; i < n; ++i) {
        double &v = Valor(r, nodos[i]);
        total += (i == 0) ? PrimeiraParcela(r, nodos[0], v) : static_cast<Real>(v);
        ultimo = v = Armazenavel(total * escala);
    }
    return ultimo;
}

double Integral(const RegistroFormula &r, NodoFormula *nodos, int32_t n)
{
    const Coeficientes k = DoCanal(r);
    Real total = 0;
    for (int32_t i = 0; i < n; ++i) {
        double &v = Valor(r, nodos[i]);
        total += (i == 0) ? PrimeiraParcela(r, nodos[0], v) : static_cast<Real>(v);
        v = Armazenavel(k.a * total + k.b);
    }
    return 0;
}

// Zero suppression: the non-zero readings, transformed, moved to the front in order; the
// list keeps only them. Every reading counts, the first one included.
int32_t SupressaoZeros(const RegistroFormula &r, NodoFormula *nodos, int32_t n)
{
    const Coeficientes k = DoCanal(r);
    int32_t escrita = 0;
    for (int32_t i = 0; i < n; ++i) {
        const double v = Valor(r, nodos[i]);
        if (v == 0)
            continue;
        NodoFormula &destino = nodos[escrita++];
        Valor(r, destino) = Armazenavel(k.a * v + k.b);
        destino.DataHora = nodos[i].DataHora;
    }
    return escrita;
}

double UnidadesPasteurizacao(const RegistroFormula &r, NodoFormula *nodos, int32_t n)
{
    const Coeficientes k = DoCanal(r);
    Real soma = 0;
    for (int32_t i = 0; i < n; ++i) {
        double &v = Valor(r, nodos[i]);
        v = Armazenavel(std::pow(k.a, static_cast<Real>(v) - k.b));
        nodos[i].ValorFormula1 = v;
        soma += v;
    }
    return Armazenavel(soma);
}

double Potencia(const RegistroFormula &r, Real x)
{
    const Coeficientes k = DoCanal(r);
    if (k.d == 0)
        return 0;
    return Armazenavel(k.a * k.b * std::pow(x / k.d, k.c));
}

template <typename Transforma>
void CadaValor(const RegistroFormula &r, NodoFormula *nodos, int32_t n, Transforma transforma)
{
    for (int32_t i = 0; i < n; ++i) {
        double &v = Valor(r, nodos[i]);
        v = transforma(static_cast<Real>(v));
    }
}

} // namespace

double CalculaFormula(const RegistroFormula &r, NodoFormula *nodos, int32_t &quantidade)
{
    if (!nodos || quantidade <= 0)
        return 0;
    const int32_t n = std::clamp(r.QuantidadeLeituras, int32_t{0}, quantidade);
    const Coeficientes k = DoCanal(r);

    switch (r.IndiceFormula) {
    case 1:
    case 2:
    case 3:
    case 4:
        return Volume(r, nodos, n);
    case 5:
        CadaValor(r, nodos, n, [&](Real x) { return Armazenavel(k.a * x + k.b); });
        return 0;
    case 6:
        CadaValor(r, nodos, n, [&](Real x) { return Armazenavel(k.a * x * x + k.b); });
        return 0;
    case 7:
        CadaValor(r, nodos, n, [&](Real x) { return x >= 0 ? Armazenavel(k.a * std::sqrt(x) + k.b) : 0.0; });
        return 0;
    case 8:
        return Integral(r, nodos, n);
    case 9:
        quantidade = SupressaoZeros(r, nodos, n);
        return 0;
    case 10:
        return UnidadesPasteurizacao(r, nodos, n);
    case 11:
        CadaValor(r, nodos, n, [&](Real x) { return Potencia(r, x); });
        return 0;
    default: // 0 and indexes outside the catalogue: nothing to do
        return 0;
    }
}
