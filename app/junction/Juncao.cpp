/*
 * Builds junctions in memory. NodoDaColeta turns an acquisition into a node that shares its
 * readings, and MontaJuncao checks a set of nodes before filling the Juncao. The unit check also
 * hands back the two unit texts that become the left and right axes.
 */
#include "app/junction/Juncao.h"

#include <numeric>

const ListaLeituras &Nodo_Juncao::ListaOuVazia() const
{
    // One static empty list serves nodes without readings, so the returned reference outlives the
    // call.
    static const ListaLeituras vazia;
    return Leituras ? *Leituras : vazia;
}

Nodo_Juncao NodoDaColeta(const COLETA &c)
{
    Nodo_Juncao n;
    n.TemCanal1 = c.SensorCanal1;
    n.TemCanal2 = c.SensorCanal2;
    n.TagCanal1 = c.TagCanal1;
    n.TagCanal2 = c.TagCanal2;
    n.UnidadeCanal1 = c.UnidadeCanal1;
    n.UnidadeCanal2 = c.UnidadeCanal2;
    n.Intervalo = c.Intervalo;
    n.NumeroCanais = c.NumeroCanais;
    n.PrimeiraAquisicao = c.PrimeiraAquisicao;
    n.UltimaAquisicao = c.UltimaAquisicao;
    n.DecimaisCanal1 = c.DecimaisCanal1;
    n.DecimaisCanal2 = c.DecimaisCanal2;
    // Both channels' extremes together, whether or not a channel is present.
    const ExtremosCanal canal1 = ExtremosMostrados(c, 1), canal2 = ExtremosMostrados(c, 2);
    // Channel 1 from 5 to 30 and channel 2 from 2 to 20 give 2 and 30.
    n.MinimoComum = canal1.Minimo > canal2.Minimo ? canal2.Minimo : canal1.Minimo;
    n.MaximoComum = canal1.Maximo < canal2.Maximo ? canal2.Maximo : canal1.Maximo;
    // A missing list becomes an empty one, since the next line dereferences it.
    n.Leituras = c.Leituras ? c.Leituras : std::make_shared<ListaLeituras>();
    n.NumeroLeituras = static_cast<int32_t>(n.Leituras->size());
    n.CanaisAtivos = c.NumeroCanais == 2 ? 3 : (c.SensorCanal1 != 0 ? 1 : 2);
    return n;
}

uint8_t CanaisAtivosJuncao(const Nodo_Juncao &n)
{
    if (n.NumeroCanais == 2)
        return 3;
    return n.TemCanal1 ? 1 : 2;
}

bool VerificaExcessoUnidades(const std::vector<Nodo_Juncao> &nodos, std::string &primeira,
                             std::string &segunda)
{
    primeira.clear();
    segunda.clear();
    if (nodos.empty())
        return true;
    int contagem = 1;
    const Nodo_Juncao &n0 = nodos.front();
    // The first node sets the starting units: channel 2's alone when only that channel is active,
    // otherwise channel 1's and, if different, channel 2's.
    if (n0.CanaisAtivos == 2) {
        primeira = n0.UnidadeCanal2;
    } else {
        primeira = n0.UnidadeCanal1;
        if (n0.CanaisAtivos == 3 && n0.UnidadeCanal2 != primeira) {
            segunda = n0.UnidadeCanal2;
            contagem = 2;
        }
    }
    for (size_t i = 1; i < nodos.size(); ++i) {
        const Nodo_Juncao &n = nodos[i];
        // A further unit overwrites the second and raises the count. Units A, B and C end with a
        // count of 3, so the set is refused and the second text holds C.
        if (n.TemCanal1 && n.UnidadeCanal1 != primeira && n.UnidadeCanal1 != segunda) {
            segunda = n.UnidadeCanal1;
            ++contagem;
        }
        if (n.TemCanal2 && n.UnidadeCanal2 != primeira && n.UnidadeCanal2 != segunda) {
            segunda = n.UnidadeCanal2;
            ++contagem;
        }
    }
    return contagem <= 2;
}

int SomaCanais(const std::vector<Nodo_Juncao> &nodos)
{
    return std::accumulate(nodos.begin(), nodos.end(), 0,
                           [](int soma, const Nodo_Juncao &n) { return soma + n.NumeroCanais; });
}

RecusaJuncao MontaJuncao(std::vector<Nodo_Juncao> nodos, Juncao &juncao)
{
    if (nodos.size() < 2)
        return RecusaJuncao::Insuficiente;
    std::string primeira, segunda;
    if (!VerificaExcessoUnidades(nodos, primeira, segunda))
        return RecusaJuncao::Unidades;
    if (SomaCanais(nodos) > MaximoCanaisJuncao)
        return RecusaJuncao::Canais;
    // The junction is touched only once the checks have passed, so a refusal leaves it as it was.
    juncao.UnidadeEsquerda = std::move(primeira);
    juncao.UnidadeDireita = std::move(segunda);
    juncao.Nodos = std::move(nodos);
    return RecusaJuncao::Nenhuma;
}
