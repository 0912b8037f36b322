#include "app/views/base/LeituraCursor.h"

#include "app/data/LacunaLeituras.h"
#include <algorithm>

LeituraCursor LeituraSobCursor(const ListaLeituras &leituras, double intervaloSegundos, double t,
                               bool bordaDireita)
{
    LeituraCursor r;
    if (leituras.empty())
        return r;
    if (bordaDireita) {
        r.Valida = true;
        r.Indice = leituras.size() - 1;
        r.Numero = int(leituras.size());
        r.Instante = leituras.back().DataHora; // the reading's own instant, as the table and footer show it
        return r;
    }
    // A plain scan: the readings of a logger whose clock was set back are not in time order.
    const auto depois =
        std::find_if(leituras.begin(), leituras.end(), [t](const Nodo_leitura &n) { return n.DataHora > t; });
    if (depois == leituras.end())
        return r;
    const size_t i = size_t(depois - leituras.begin());
    r.Indice = i > 0 ? i - 1 : 0;
    r.Numero = int(i);
    const double mostrado = leituras[r.Indice].DataHora;
    r.Instante = mostrado;
    r.Valida = !HaLacuna(mostrado, leituras[i].DataHora, intervaloSegundos)
               || (t - mostrado) * 86400.0 <= intervaloSegundos;
    return r;
}
