#include "PercorreMemoria.h"

#include <algorithm>

namespace {

constexpr double DiaDe2000 = 36526.0; // 1 January 2000 as a day count

bool TemBit15(uint16_t w)
{
    return (w & 0x8000) != 0;
}
bool NaoEhAmostra(uint16_t w)
{
    return (w & 0xC000) == 0xC000;
}

} // namespace

double SegundosDesde2000ParaDias(int64_t segundos)
{
    return double(segundos) / 86400.0 + DiaDe2000;
}

ResultadoPercurso PercorreMemoria(const MemoriaDescarregada &memoria, COLETA &coleta,
                                  const ConversorContagem &converte)
{
    ResultadoPercurso r;
    const std::span<const uint16_t> a = memoria.Amostras;
    const size_t n = a.size();
    auto palavra = [&](size_t i) -> uint16_t { return i < n ? a[i] : 0xFFFF; };
    const double intervalo = coleta.Intervalo;
    const int canaisRegistro = std::max<int>(1, coleta.NumeroCanais);

    // First instant and where the samples start.
    int64_t primeira = 0;
    if (!TemBit15(palavra(0))) {
        primeira = memoria.InicioAquisicoes;
    } else {
        primeira = int64_t(palavra(0) & 0x7FFF) * 65536 + palavra(1);
        if (memoria.MemoriaCircularCompleta) {
            bool achou = false;
            for (size_t p = 2; p <= size_t(memoria.PosicoesAposFim) + 1 && p + 1 < n; ++p) {
                if (TemBit15(a[p]) && !TemBit15(a[p - 1])) {
                    primeira = int64_t(a[p] & 0x7FFF) * 65536 + a[p + 1];
                    r.PosicaoInicial = uint32_t(p + 2);
                    achou = true;
                    break;
                }
            }
            if (!achou)
                primeira -= int64_t(memoria.PosicoesAposFim / canaisRegistro) * int64_t(intervalo);
        }
    }
    coleta.PrimeiraAquisicao = SegundosDesde2000ParaDias(primeira);

    const int canaisRegistrador = std::max<int>(1, memoria.NumeroCanaisRegistrador);
    const int porAquisicao = std::max<int>(1, memoria.PosicoesPorAquisicao);
    coleta.CapacidadeMemoria = memoria.TamanhoMemoria >= 3
                                   ? int32_t((memoria.TamanhoMemoria - 3) / porAquisicao / canaisRegistrador)
                                   : 0;

    auto leituras = std::make_shared<ListaLeituras>();
    leituras->reserve(std::min<size_t>(n, memoria.PosicoesGravadas + 2));
    double base = coleta.PrimeiraAquisicao;
    int64_t contagem = 0;
    bool marcaPendente = false;
    Nodo_leitura pendente;
    const uint8_t canais = coleta.CanaisAtivos;

    // Positions up to PosicoesGravadas + 1, never past the words that were read.
    const size_t ultima = std::min<size_t>(size_t(memoria.PosicoesGravadas) + 1, n == 0 ? 0 : n - 1);
    for (size_t i = r.PosicaoInicial; n > 0 && i <= ultima; ++i) {
        if (marcaPendente) {
            base = SegundosDesde2000ParaDias(int64_t(a[i - 1] & 0x3FFF) * 65536 + a[i]);
            contagem = 0;
            ++r.Segmentos;
            marcaPendente = false;
            continue;
        }
        const uint16_t w = a[i];
        if (NaoEhAmostra(w)) {
            ++r.Ignoradas;
            if (canais == 3 && coleta.CanalConversao == 1) {
                ++i; // the other half of the pair goes with it
                ++r.Ignoradas;
            }
            continue;
        }
        if (TemBit15(w)) {
            marcaPendente = true;
            continue;
        }
        const double instante = base + intervalo * double(contagem) / 86400.0;
        switch (canais) {
        case 1: {
            Nodo_leitura nodo;
            nodo.ValorCanal1 = converte(w, coleta);
            nodo.DataHora = instante;
            r.MinimoBruto1 = std::min(r.MinimoBruto1, w);
            r.MaximoBruto1 = std::max(r.MaximoBruto1, w);
            leituras->push_back(std::move(nodo));
            ++contagem;
            break;
        }
        case 2: {
            Nodo_leitura nodo;
            nodo.ValorCanal2 = converte(w, coleta);
            nodo.DataHora = instante;
            r.MinimoBruto2 = std::min(r.MinimoBruto2, w);
            r.MaximoBruto2 = std::max(r.MaximoBruto2, w);
            leituras->push_back(std::move(nodo));
            ++contagem;
            break;
        }
        case 3:
            if (coleta.CanalConversao == 1) {
                pendente = Nodo_leitura();
                pendente.ValorCanal1 = converte(w, coleta);
                pendente.DataHora = instante;
                r.MinimoBruto1 = std::min(r.MinimoBruto1, w);
                r.MaximoBruto1 = std::max(r.MaximoBruto1, w);
                coleta.CanalConversao = 2;
            } else {
                pendente.ValorCanal2 = converte(w, coleta);
                r.MinimoBruto2 = std::min(r.MinimoBruto2, w);
                r.MaximoBruto2 = std::max(r.MaximoBruto2, w);
                coleta.CanalConversao = 1;
                leituras->push_back(std::move(pendente));
                pendente = Nodo_leitura();
                ++contagem;
            }
            break;
        default:
            break;
        }
    }
    // A two-channel walk always leaves the record ready for channel 1 again.
    if (canais == 3)
        coleta.CanalConversao = 1;

    // With no sample at all the last instant is the first one.
    coleta.UltimaAquisicao = contagem > 0 ? base + double(contagem - 1) * intervalo / 86400.0 : base;
    coleta.TotalAquisicoes = int32_t(int64_t(memoria.PosicoesGravadas) + 4 - 2 * r.Segmentos
                                     - int64_t(r.PosicaoInicial) - r.Ignoradas);
    if (coleta.TotalAquisicoes < 0)
        coleta.TotalAquisicoes = 0;
    coleta.NumeroLeituras = int32_t(leituras->size());
    coleta.Leituras = std::move(leituras);
    return r;
}

void DefineExtremosAlarmes(COLETA &coleta, const ResultadoPercurso &r, const AlarmesRegistrador &alarmes,
                           const ConversorContagem &converte)
{
    const uint8_t canais = coleta.CanaisAtivos;
    if (canais == 1 || canais == 3) {
        coleta.CanalConversao = 1;
        coleta.MinimoCanal1 = converte(r.MinimoBruto1, coleta);
        coleta.MaximoCanal1 = converte(r.MaximoBruto1, coleta);
        coleta.AlarmeInferior1 = alarmes.AlarmeInferior1;
        if (coleta.AlarmeInferior1)
            coleta.ValorAlarmeInferior1 = converte(alarmes.LimiteInferior1, coleta);
        coleta.AlarmeSuperior1 = alarmes.AlarmeSuperior1;
        if (coleta.AlarmeSuperior1)
            coleta.ValorAlarmeSuperior1 = converte(alarmes.LimiteSuperior1, coleta);
    }
    if (canais == 2 || canais == 3) {
        coleta.CanalConversao = 2;
        coleta.MinimoCanal2 = converte(r.MinimoBruto2, coleta);
        coleta.MaximoCanal2 = converte(r.MaximoBruto2, coleta);
        const int m = coleta.Modelo;
        const bool semAlarme2 = (m >= 0 && m <= 3) || m == 6 || m == 7;
        coleta.AlarmeInferior2 = semAlarme2 ? 0 : alarmes.AlarmeInferior2;
        if (coleta.AlarmeInferior2)
            coleta.ValorAlarmeInferior2 = converte(alarmes.LimiteInferior2, coleta);
        coleta.AlarmeSuperior2 = semAlarme2 ? 0 : alarmes.AlarmeSuperior2;
        if (coleta.AlarmeSuperior2)
            coleta.ValorAlarmeSuperior2 = converte(alarmes.LimiteSuperior2, coleta);
    }
    if (canais == 3 || canais == 1)
        coleta.CanalConversao = 1;
}
