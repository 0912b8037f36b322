/*
 * Walks the readings once for each enabled alarm limit and collects the runs that lie beyond it.
 * One excursion is open at a time; it is closed by a reading within the limit, by a gap or by the
 * end of the readings, and closing fills in its duration and end. The readings must be in time
 * order, as runs and gaps are judged between neighbours.
 */
#include "app/output/relatorio/ExcursoesColeta.h"

#include "app/data/LacunaLeituras.h"

#include <algorithm>
#include <optional>

namespace {

struct Limite {
    int canal;
    bool acima;
    double valor;
};

std::vector<Limite> LimitesAtivos(const COLETA &c)
{
    std::vector<Limite> limites;
    // Here `superior` carries whether the channel is active, whichever side the alarm is on; the
    // side is in `acima`.
    auto acrescenta = [&](int canal, bool superior, uint8_t ligado, double valor, bool acima) {
        if (superior && ligado)
            limites.push_back({canal, acima, valor});
    };
    const bool um = c.CanaisAtivos == 1 || c.CanaisAtivos == 3;
    const bool dois = c.CanaisAtivos == 2 || c.CanaisAtivos == 3;
    acrescenta(1, um, c.AlarmeSuperior1, c.ValorAlarmeSuperior1, true);
    acrescenta(1, um, c.AlarmeInferior1, c.ValorAlarmeInferior1, false);
    acrescenta(2, dois, c.AlarmeSuperior2, c.ValorAlarmeSuperior2, true);
    acrescenta(2, dois, c.AlarmeInferior2, c.ValorAlarmeInferior2, false);
    return limites;
}

} // namespace

std::vector<ExcursaoAlarme> ListaExcursoes(const COLETA &coleta, FaixaEstatistica faixa)
{
    std::vector<ExcursaoAlarme> lista;
    if (!coleta.Leituras)
        return lista;
    const double intervalo = coleta.Intervalo;
    const ListaLeituras &leituras = *coleta.Leituras;
    for (const Limite &limite : LimitesAtivos(coleta)) {
        std::optional<ExcursaoAlarme> atual;
        const Nodo_leitura *anterior = nullptr;
        auto fecha = [&] {
            if (atual) {
                // Instants are in days, hence the 86400: 3 readings at 600 s from 10:00 last 1800
                // s and end at 10:30.
                atual->Segundos = atual->Leituras * intervalo;
                atual->Fim = atual->Inicio + atual->Segundos / 86400.0;
                lista.push_back(*atual);
                atual.reset();
            }
        };
        for (const Nodo_leitura &n : leituras) {
            if (n.DataHora < faixa.Inicio || n.DataHora > faixa.Fim)
                continue;
            // The gap is tested before the value, so a reading beyond the limit after a gap opens
            // a new excursion.
            if (anterior && HaLacuna(anterior->DataHora, n.DataHora, intervalo))
                fecha();
            anterior = &n;
            const double v = limite.canal == 1 ? n.ValorCanal1 : n.ValorCanal2;
            // A reading exactly on the limit counts as within it.
            const bool alem = limite.acima ? v > limite.valor : v < limite.valor;
            if (!alem) {
                fecha();
                continue;
            }
            if (!atual) {
                atual = ExcursaoAlarme{limite.canal, limite.acima, limite.valor, n.DataHora, 0, 0, 0, v,
                                       n.DataHora};
            }
            ++atual->Leituras;
            if (limite.acima ? v > atual->Extremo : v < atual->Extremo) {
                atual->Extremo = v;
                atual->InstanteExtremo = n.DataHora;
            }
        }
        fecha();
    }
    // Limits were visited channel 1 first and high before low; the stable sort keeps that order
    // for equal starts.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const ExcursaoAlarme &a, const ExcursaoAlarme &b) { return a.Inicio < b.Inicio; });
    return lista;
}
