/*
 * Reads a logger's live counts and storage state, in one exchange for word-addressed RAM and two
 * for byte-addressed RAM. The values gather in locals and reach the caller and the logger object
 * only after the last exchange succeeded.
 */
#include "app/service/LeiturasInstantaneas.h"

#include "app/logger/perfis/Perfil.h"

#include "app/logger/Datalogger.h"

namespace {

constexpr uint8_t PalavrasLidas = 10;

// The offset counts bytes and may be odd: address 175 is byte 7 of a block read from 168.
uint16_t Palavra(const uint8_t *dados, size_t byte)
{
    return uint16_t(dados[byte] << 8 | dados[byte + 1]);
}

} // namespace

uint16_t DescontaMarcaMonitor(uint16_t posicoes)
{
    // Without the test, 1 would wrap to 65535.
    return posicoes >= 2 ? uint16_t(posicoes - 2) : 0;
}

bool LeLeiturasInstantaneas(TDatalogger &r, uint32_t DevAdd, LeiturasInstantaneas &leituras)
{
    uint16_t gravadas = 0, estado = 0;
    bool circularCompleta = false;
    LeiturasInstantaneas lidas;
    const FormaRam &ram = FormaRamDoModelo(r.Modelo);
    if (!ram.porPalavra) {
        // RAM is addressed by byte from 168: counts at 168 and 170, positions written at 175.
        if (!r.Troca(r.bReadRAM(DevAdd, ram.leituras, PalavrasLidas), 2u * PalavrasLidas))
            return false;
        const uint8_t *d = r.DadosResposta();
        lidas.LeituraCanal1 = Palavra(d, 0);
        lidas.LeituraCanal2 = Palavra(d, 2);
        gravadas = Palavra(d, 7);
        // Here the status comes from the internal E2PROM, so the RAM values are taken out before
        // this second answer arrives.
        if (!r.Troca(r.bReadIntE2PROM(DevAdd, 14, 1), 2))
            return false;
        estado = Palavra(r.DadosResposta(), 0);
        circularCompleta = estado & ram.bitCircular;
    } else {
        // Word-addressed RAM: positions 3, status 4 (bit 4 wrapped), counts 8 and 9.
        if (!r.Troca(r.bReadRAM(DevAdd, ram.leituras, PalavrasLidas), 2u * PalavrasLidas))
            return false;
        const uint8_t *d = r.DadosResposta();
        // Word n of the block is at byte 2n: word 3 at 6, word 9 at 18.
        gravadas = Palavra(d, 6);
        estado = Palavra(d, 8);
        circularCompleta = estado & ram.bitCircular;
        lidas.LeituraCanal1 = Palavra(d, 16);
        lidas.LeituraCanal2 = Palavra(d, 18);
    }
    leituras = lidas;
    r.PosicoesGravadas = DescontaMarcaMonitor(gravadas);
    r.PalavraEstado = estado;
    r.MemoriaCircularCompleta = circularCompleta;
    return true;
}
