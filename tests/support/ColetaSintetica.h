#pragma once
// Two-channel acquisitions made in memory, one reading a minute: the tests' small samples and the
// benchmarks' full memories. Plain data and no GoogleTest, so a benchmark may include it too.
#include "app/data/Coleta.h"

#include <memory>
#include <tuple>

// `leituras` readings from `inicio` (a day count), both channels on, reading k's two values from
// valores(k) as a pair; the counts and the first and last times to match. The model, decimals,
// names and units are the caller's.
template <class Valores>
COLETA ColetaDoisCanais(int leituras, double inicio, Valores valores)
{
    COLETA c;
    c.NumeroCanais = 2;
    c.CanaisAtivos = 3;
    c.Intervalo = 60;
    c.Leituras = std::make_shared<ListaLeituras>();
    c.Leituras->reserve(leituras);
    for (int k = 0; k < leituras; ++k) {
        Nodo_leitura n;
        n.DataHora = inicio + k / 1440.0;
        std::tie(n.ValorCanal1, n.ValorCanal2) = valores(k);
        c.Leituras->push_back(n);
    }
    c.NumeroLeituras = leituras;
    c.TotalAquisicoes = 2 * leituras;
    if (leituras) {
        c.PrimeiraAquisicao = c.Leituras->front().DataHora;
        c.UltimaAquisicao = c.Leituras->back().DataHora;
    }
    return c;
}
