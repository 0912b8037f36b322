// Line format shared by logger and host: check value, byte stuffing and framing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirelo::sim {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kInicioQuadro = 0xC0;
inline constexpr uint8_t kFimQuadro = 0xC1;
inline constexpr uint8_t kEscape = 0x7D;

// CRC-16 with the reflected polynomial 0x8408 from 0xFFFF; framed mode inverts it
// (CRC-16/X-25), plain mode does not (CRC-16/MCRF4XX).
uint16_t crcMensagem(const uint8_t *dados, size_t n, bool enquadrado);

// Appends the check value, low byte first.
void anexarVerificacao(Bytes &mensagem, bool enquadrado);

// True when the last two bytes hold the check value of the bytes before them.
bool verificacaoCorreta(const Bytes &mensagem, bool enquadrado);

// 0xC0, 0xC1 and 0x7D become 0x7D followed by the byte XOR 0x20.
Bytes encher(const Bytes &mensagem);
// Undoes encher; a trailing lone escape is dropped.
Bytes desencher(const Bytes &linha);

// What goes on the wire for a message that already carries its check value.
Bytes imagemLinha(const Bytes &mensagem, bool enquadrado, int preambulo);

// Preamble length used by both sides at a given speed.
inline int tamanhoPreambulo(uint32_t baud)
{
    return baud >= 38400 ? 4 : 0;
}

// Speed of the highest set bit among bits 1..5 of a speed mask; 0 when none.
uint32_t baudDaMascara(uint8_t mascara);

} // namespace mirelo::sim
