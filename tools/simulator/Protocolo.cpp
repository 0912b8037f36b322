/*
 * Builds and checks messages as they travel on the line. A sender calls anexarVerificacao first
 * and imagemLinha second, so the check value covers the unstuffed bytes and is itself stuffed. A
 * receiver goes the other way: it strips preamble and markers, calls desencher, then
 * verificacaoCorreta with the same mode.
 */
#include "tools/simulator/Protocolo.h"

namespace mirelo::sim {

uint16_t crcMensagem(const uint8_t *dados, size_t n, bool enquadrado)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= dados[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
    }
    return enquadrado ? static_cast<uint16_t>(crc ^ 0xFFFF) : crc;
}

void anexarVerificacao(Bytes &mensagem, bool enquadrado)
{
    const uint16_t crc = crcMensagem(mensagem.data(), mensagem.size(), enquadrado);
    mensagem.push_back(static_cast<uint8_t>(crc & 0xFF));
    mensagem.push_back(static_cast<uint8_t>(crc >> 8));
}

bool verificacaoCorreta(const Bytes &mensagem, bool enquadrado)
{
    // The shortest message is one byte plus the two of the check value.
    if (mensagem.size() < 3)
        return false;
    const size_t n = mensagem.size() - 2;
    const uint16_t recebido = static_cast<uint16_t>(mensagem[n] | (mensagem[n + 1] << 8));
    return crcMensagem(mensagem.data(), n, enquadrado) == recebido;
}

Bytes encher(const Bytes &mensagem)
{
    Bytes saida;
    saida.reserve(mensagem.size() + 8);
    for (uint8_t b : mensagem) {
        // With these three replaced, a marker byte can only mean the edge of a frame. 0xC0 becomes
        // 0x7D 0xE0, and 0x7D becomes 0x7D 0x5D.
        if (b == kInicioQuadro || b == kFimQuadro || b == kEscape) {
            saida.push_back(kEscape);
            saida.push_back(static_cast<uint8_t>(b ^ 0x20));
        } else {
            saida.push_back(b);
        }
    }
    return saida;
}

Bytes desencher(const Bytes &linha)
{
    Bytes saida;
    saida.reserve(linha.size());
    for (size_t i = 0; i < linha.size(); ++i) {
        if (linha[i] == kEscape) {
            if (i + 1 < linha.size())
                saida.push_back(static_cast<uint8_t>(linha[++i] ^ 0x20));
        } else {
            saida.push_back(linha[i]);
        }
    }
    return saida;
}

Bytes imagemLinha(const Bytes &mensagem, bool enquadrado, int preambulo)
{
    if (!enquadrado)
        return mensagem;
    Bytes saida(static_cast<size_t>(preambulo), 0xFF);
    saida.push_back(kInicioQuadro);
    const Bytes cheia = encher(mensagem);
    saida.insert(saida.end(), cheia.begin(), cheia.end());
    saida.push_back(kFimQuadro);
    return saida;
}

uint32_t baudDaMascara(uint8_t mascara)
{
    static constexpr uint32_t velocidades[] = {9600, 19200, 38400, 57600, 115200};
    // Goes from the fastest speed down: 0x3E gives 115200, 0x06 gives 19200. Bit 0 and bits 6 and
    // 7 are ignored.
    for (int bit = 5; bit >= 1; --bit)
        if (mascara & (1u << bit))
            return velocidades[bit - 1];
    return 0;
}

} // namespace mirelo::sim
