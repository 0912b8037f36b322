/*
 * Walks the words of a downloaded memory once and turns them into timed readings. The top bits of
 * a word tell its kind: a time mark takes two words and restarts the clock, a non-sample is
 * counted and skipped, and the rest are samples given to the caller's converter. The first instant
 * and start position are settled before the walk, because the loop and the final totals both
 * depend on them. Results go into the COLETA, while the run counts and raw extremes are returned.
 */
#include "app/data/PercorreMemoria.h"

#include "app/data/CanalColeta.h"

#include <algorithm>
#include <optional>

namespace {

constexpr double DiaDe2000 = 36526.0; // 1 January 2000 as a day count

bool TemBit15(uint16_t w)
{
    return (w & 0x8000) != 0;
}
bool NaoEhAmostra(uint16_t w)
{
    // Must be tested before TemBit15, which is also true for these words: 0xC000 and above are
    // non-samples, 0x8000 to 0xBFFF start a time mark.
    return (w & 0xC000) == 0xC000;
}

// A sample of channel 1 or 2 widens that channel's raw extremes.
void IncluiBruto(ResultadoPercurso &r, int canal, uint16_t w)
{
    uint16_t &minimo = canal == 2 ? r.MinimoBruto2 : r.MinimoBruto1;
    uint16_t &maximo = canal == 2 ? r.MaximoBruto2 : r.MaximoBruto1;
    minimo = std::min(minimo, w);
    maximo = std::max(maximo, w);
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
    // Reads past the end give 0xFFFF instead of leaving the span.
    auto palavra = [&](size_t i) -> uint16_t { return i < n ? a[i] : 0xFFFF; };
    const double intervalo = coleta.Intervalo;
    const int canaisRegistro = std::max<int>(1, coleta.NumeroCanais);

    // First instant and where the samples start.
    int64_t primeira = 0;
    if (!TemBit15(palavra(0))) {
        primeira = memoria.InicioAquisicoes;
    } else {
        // The mark holds seconds in two words, high part first without its flag bit: 0x8001,
        // 0x0002 is 65536 + 2 = 65538.
        primeira = int64_t(palavra(0) & 0x7FFF) * 65536 + palavra(1);
        if (memoria.MemoriaCircularCompleta) {
            bool achou = false;
            // A wrapped memory starts with the oldest words, so its first run may have lost its
            // own mark. The search looks for the next one after position 1, and p + 1 < n keeps
            // its second word readable.
            for (size_t p = 2; p <= size_t(memoria.PosicoesAposFim) + 1 && p + 1 < n; ++p) {
                if (TemBit15(a[p]) && !TemBit15(a[p - 1])) {
                    primeira = int64_t(a[p] & 0x7FFF) * 65536 + a[p + 1];
                    // Samples begin after the mark's two words: a mark at 10 starts the walk at
                    // 12.
                    r.PosicaoInicial = uint32_t(p + 2);
                    achou = true;
                    break;
                }
            }
            // No later mark, so the start is moved back by the readings kept in front: 200
            // positions, 2 channels and 60 s give 100 * 60 = 6000 s.
            if (!achou)
                primeira -= int64_t(memoria.PosicoesAposFim / canaisRegistro) * int64_t(intervalo);
        }
    }
    coleta.PrimeiraAquisicao = SegundosDesde2000ParaDias(primeira);

    const int canaisRegistrador = std::max<int>(1, memoria.NumeroCanaisRegistrador);
    const int porAquisicao = std::max<int>(1, memoria.PosicoesPorAquisicao);
    // The test for 3 keeps the unsigned subtraction from wrapping. For 65536 words, 1 position and
    // 2 channels it gives 65533 / 2 = 32766.
    coleta.CapacidadeMemoria = memoria.TamanhoMemoria >= 3
                                   ? int32_t((memoria.TamanhoMemoria - 3) / porAquisicao / canaisRegistrador)
                                   : 0;

    auto leituras = std::make_shared<ListaLeituras>();
    leituras->reserve(std::min<size_t>(n, memoria.PosicoesGravadas + 2));
    double base = coleta.PrimeiraAquisicao;
    int64_t contagem = 0;
    bool marcaPendente = false;
    std::optional<uint16_t> pendente; // channel 1 of a reading waiting for its channel 2
    double instantePendente = 0;
    const uint8_t canais = coleta.CanaisAtivos;

    // Positions up to PosicoesGravadas + 1, never past the words that were read.
    const size_t ultima = std::min<size_t>(size_t(memoria.PosicoesGravadas) + 1, n == 0 ? 0 : n - 1);
    for (size_t i = r.PosicaoInicial; n > 0 && i <= ultima; ++i) {
        // Handled before any bit test, because the second word of a mark is plain data and may
        // look like a sample or another mark.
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
            // Skipping one word alone would make the channel 2 half pass for a channel 1 and swap
            // all later pairs.
            if (canais == 3 && !pendente) {
                ++i; // the other half of the pair goes with it
                ++r.Ignoradas;
            }
            continue;
        }
        if (TemBit15(w)) {
            marcaPendente = true;
            continue;
        }
        // Worked out from the run's start rather than added up, so rounding does not accumulate:
        // 10 readings at 60 s are 600 / 86400 of a day.
        const double instante = base + intervalo * double(contagem) / 86400.0;
        // Channel 1 starts a two-channel reading, channel 2 completes it.
        if (canais == 3 && !pendente) {
            pendente = w;
            instantePendente = instante;
            // Channel 1 of a pair is counted here, since the call further down covers only channel
            // 2 in that mode. A channel 1 left without its partner still widens the extremes but
            // makes no reading.
            IncluiBruto(r, 1, w);
            continue;
        }
        if (canais != 1 && canais != 2 && canais != 3)
            continue;
        ContagensLeitura k;
        if (canais == 3)
            k = {pendente, w};
        else if (canais == 2)
            k.Canal2 = w;
        else
            k.Canal1 = w;
        const ValoresLeitura v = converte(k, coleta);
        Nodo_leitura nodo;
        nodo.ValorCanal1 = v.Canal1;
        nodo.ValorCanal2 = v.Canal2;
        nodo.DataHora = canais == 3 ? instantePendente : instante; // a pair's instant is its channel 1's
        IncluiBruto(r, canais == 1 ? 1 : 2, w);
        leituras->push_back(std::move(nodo));
        pendente.reset();
        ++contagem;
    }
    // With no sample at all the last instant is the first one.
    coleta.UltimaAquisicao = contagem > 0 ? base + double(contagem - 1) * intervalo / 86400.0 : base;
    // Counts positions, not readings: 100 recorded, one run and start 2 give 100 + 4 - 2 - 2 =
    // 100, and each further mark takes off its two words. A pair therefore counts twice.
    coleta.TotalAquisicoes = int32_t(int64_t(memoria.PosicoesGravadas) + 4 - 2 * r.Segmentos
                                     - int64_t(r.PosicaoInicial) - r.Ignoradas);
    if (coleta.TotalAquisicoes < 0)
        coleta.TotalAquisicoes = 0;
    // Taken before the move below, which leaves the pointer empty.
    coleta.NumeroLeituras = int32_t(leituras->size());
    coleta.Leituras = std::move(leituras);
    return r;
}
