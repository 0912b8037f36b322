/*
 * Turns one channel's readings into chart points held in three parallel arrays: X, Y and the
 * reading behind each point. A gap becomes two extra points at a floor value, so the line drops,
 * runs along the bottom and rises again.
 */
#include "app/views/base/SerieGrafico.h"

#include "app/data/LacunaLeituras.h"
#include "app/views/base/EscalaGrafico.h"

SerieGrafico MontaSerieGrafico(const COLETA &coleta, const ListaLeituras &leituras, int canal)
{
    const ExtremosCanal extremos = ExtremosMostrados(coleta, canal);
    const int decimais = canal == 1 ? coleta.DecimaisCanal1 : coleta.DecimaisCanal2;
    // With minimum 20, maximum 50 and one decimal, the margin is 0.15 + 5, so the floor is 14.85.
    const double fundo = extremos.Minimo - MargemEscala(decimais, extremos.Maximo);

    SerieGrafico s;
    s.X.reserve(leituras.size() + 16);
    s.Y.reserve(leituras.size() + 16);
    s.MapaPontos.reserve(leituras.size() + 16);
    auto ponto = [&](double x, double y, int32_t indice) {
        s.X.push_back(x);
        s.Y.push_back(y);
        s.MapaPontos.push_back(indice);
    };
    for (size_t i = 0; i < leituras.size(); ++i) {
        const Nodo_leitura &nodo = leituras[i];
        if (i > 0 && HaLacuna(leituras[i - 1].DataHora, nodo.DataHora, coleta.Intervalo)) {
            ponto(leituras[i - 1].DataHora, fundo, -1);
            ponto(nodo.DataHora, fundo, -1);
        }
        ponto(nodo.DataHora, canal == 1 ? nodo.ValorCanal1 : nodo.ValorCanal2, int32_t(i));
    }
    s.IndicesRotulos.assign(s.MapaPontos.begin(), s.MapaPontos.end());
    // The second point of a gap shares its instant with the next reading and takes its index: 2,
    // -1, -1, 3 becomes 2, -1, 3, 3.
    for (size_t k = 1; k + 1 < s.IndicesRotulos.size(); ++k)
        if (s.MapaPontos[k] < 0 && s.MapaPontos[k - 1] < 0)
            s.IndicesRotulos[k] = s.IndicesRotulos[k + 1];
    return s;
}
