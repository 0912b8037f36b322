#include "app/logger/MemoriaDados.h"

#include <algorithm>

namespace {

// First position from `inicio` holding an unwritten word right after a sample.
size_t FimDosDados(std::span<const uint16_t> m, size_t inicio, size_t lidas)
{
    for (size_t i = std::max<size_t>(inicio, 1); i < lidas; ++i)
        if (m[i] == PalavraApagada && EhAmostra(m[i - 1]))
            return i;
    return lidas;
}

// A circular memory that wrapped: the oldest data follow the end of the newest. Returns
// the positions in use, the first time mark included.
size_t Circular(std::span<uint16_t> a, std::span<uint16_t> t, size_t lidas, bool doisCanais,
                uint16_t &aposFim)
{
    const size_t fim = FimDosDados(a, 2, lidas);
    if (fim >= lidas)
        return lidas; // no end mark: the words stay in memory order

    // With two channels the word after the mark belongs to an overwritten pair.
    size_t n = 0;
    for (size_t k = fim + (doisCanais ? 2 : 1); k < lidas; ++k) {
        const bool aposDado = EhAmostra(a[k - 1]) || a[k - 1] == PalavraApagada;
        if (a[k] == PalavraFimDados && aposDado)
            break;
        if (a[k] == PalavraApagada && aposDado)
            continue;
        t[n++] = a[k];
    }
    aposFim = uint16_t(n);
    for (size_t k = 2; k < fim; ++k)
        t[n++] = a[k];
    std::copy_n(t.begin(), n, a.begin() + 2);
    return n + 2;
}

// A normal memory: unwritten words after a sample are gaps the logger left; drop them.
size_t Normal(std::span<uint16_t> a, size_t lidas, uint16_t escritas)
{
    size_t n = std::min<size_t>(escritas, lidas);
    size_t fim = lidas;
    for (size_t i = 3; i < fim; ++i) {
        if (a[i] == PalavraApagada && EhAmostra(a[i - 1])) {
            std::copy(a.begin() + i + 1, a.begin() + fim, a.begin() + i);
            --fim;
            a[fim] = PalavraApagada;
            if (n > 0)
                --n;
        }
    }
    return n;
}

} // namespace

ResultadoDesempacotamento DesempacotaMemoria(std::span<uint16_t> amostras, std::span<uint16_t> trabalho,
                                             size_t lidas, const EstadoMemoria &estado)
{
    lidas = std::min({lidas, amostras.size(), trabalho.size()});
    ResultadoDesempacotamento r;
    // Counted wide: a full memory of 65536 words still fits once the time mark is off.
    size_t posicoes;
    if (estado.MemoriaCircularCompleta)
        posicoes = Circular(amostras, trabalho, lidas, estado.DoisCanais, r.PosicoesAposFim);
    else if (estado.MemoriaCheia)
        posicoes = FimDosDados(amostras, 2, lidas);
    else
        posicoes = Normal(amostras, lidas, estado.PosicoesEscritas);
    r.PosicoesGravadas = DescontaMarcaInicial(posicoes);
    return r;
}
