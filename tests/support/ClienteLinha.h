// The host side of the line for the simulator's tests: raw bytes through the pty.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace teste {

using Bytes = std::vector<uint8_t>;

// Written from the textbook definition, not shared with the simulator: reflected 0x1021
// (0x8408) from 0xFFFF, LSB first; framed mode inverts it.
inline uint16_t crcReferencia(const Bytes &b, bool enquadrado)
{
    // Each data bit, lowest first, is compared with the low bit of the register, which then shifts
    // right. For the ASCII text "123456789" the plain result is 0x6F91 and the framed one its
    // complement, 0x906E.
    uint16_t crc = 0xFFFF;
    for (uint8_t byte : b) {
        for (int i = 0; i < 8; ++i) {
            const bool bit = ((crc ^ (byte >> i)) & 1) != 0;
            crc >>= 1;
            if (bit)
                crc ^= 0x8408;
        }
    }
    return enquadrado ? static_cast<uint16_t>(~crc) : crc;
}

// Appends the check value low byte first, unlike the address and data words, which go high byte
// first: 0x906E is sent as 6E 90.
inline Bytes comVerificacao(Bytes m, bool enquadrado)
{
    const uint16_t c = crcReferencia(m, enquadrado);
    m.push_back(static_cast<uint8_t>(c & 0xFF));
    m.push_back(static_cast<uint8_t>(c >> 8));
    return m;
}

// Plain mode sends the message as it is. Framed mode puts it between 0xC0 and 0xC1 and escapes
// those two values and 0x7D inside it, so a bare 0xC0 or 0xC1 can only be a frame limit: 0xC0
// becomes 7D E0 and 0x7D becomes 7D 5D. The check value must be added first, because it may need
// escaping too.
inline Bytes paraLinha(const Bytes &m, bool enquadrado)
{
    if (!enquadrado)
        return m;
    Bytes l{0xC0};
    for (uint8_t b : m) {
        if (b == 0xC0 || b == 0xC1 || b == 0x7D) {
            l.push_back(0x7D);
            l.push_back(b ^ 0x20);
        } else {
            l.push_back(b);
        }
    }
    l.push_back(0xC1);
    return l;
}

class ClienteLinha {
public:
    explicit ClienteLinha(const std::string &dispositivo)
    {
        // O_NOCTTY keeps the pty from becoming the test's controlling terminal. O_NONBLOCK makes
        // reads return at once, which lets receber keep its own time limits.
        fd_ = ::open(dispositivo.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~ClienteLinha()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool aberto() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    void escrever(const Bytes &b)
    {
        size_t feito = 0;
        while (feito < b.size()) {
            // A write may take only part of the data, so feito marks where the next one starts.
            // When nothing is taken, it tries again after 1 ms; the method returns only once all
            // bytes have gone.
            const ssize_t n = ::write(fd_, b.data() + feito, b.size() - feito);
            if (n > 0)
                feito += static_cast<size_t>(n);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The wake-up burst. The caller waits for the logger to have read it (see ComSimulador).
    static constexpr size_t kRajada = 1000;
    void despertar() { escrever(Bytes(kRajada, 0xFF)); }

    // Collects bytes until `silencioMs` pass without one (after the first), or `limiteMs` in all.
    Bytes receber(int limiteMs = 400, int silencioMs = 40)
    {
        Bytes r;
        const auto inicio = std::chrono::steady_clock::now();
        auto ultimo = inicio;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            // Waits up to 5 ms so that the loop does not spin. The result can be ignored because
            // the read below returns no bytes when none are there.
            poll(&p, 1, 5);
            uint8_t buf[2048];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            const auto agora = std::chrono::steady_clock::now();
            if (n > 0) {
                r.insert(r.end(), buf, buf + n);
                ultimo = agora;
            }
            // Silence counts only once something has arrived; until then a slow answer has the
            // whole of limiteMs to begin.
            if (!r.empty() && agora - ultimo >= std::chrono::milliseconds(silencioMs))
                break;
            if (agora - inicio >= std::chrono::milliseconds(limiteMs))
                break;
        }
        return r;
    }

    // Sends one message (check value added) and returns the answer's message bytes, framing
    // removed; empty when there was none.
    Bytes trocar(const Bytes &mensagem, bool enquadrado = true, int limiteMs = 400)
    {
        escrever(paraLinha(comVerificacao(mensagem, enquadrado), enquadrado));
        return desenquadrar(receber(limiteMs), enquadrado);
    }

    // Skips anything before the first 0xC0 and gives an empty result unless the last byte is 0xC1,
    // so a cut frame looks like no answer. C0 41 7D E0 C1 gives 41 C0. The check value stays at
    // the end for verificacaoBoa to test.
    static Bytes desenquadrar(const Bytes &linha, bool enquadrado)
    {
        if (!enquadrado)
            return linha;
        size_t i = 0;
        while (i < linha.size() && linha[i] != 0xC0)
            ++i;
        if (i >= linha.size() || linha.back() != 0xC1)
            return {};
        Bytes m;
        for (size_t k = i + 1; k + 1 < linha.size(); ++k) {
            // An escape byte right before the closing 0xC1 has nothing to escape and is kept as it
            // is, so the frame limit is not taken for data.
            if (linha[k] == 0x7D && k + 2 < linha.size())
                m.push_back(linha[++k] ^ 0x20);
            else
                m.push_back(linha[k]);
        }
        return m;
    }

private:
    int fd_ = -1;
};

inline Bytes mensagem(uint32_t endereco, char comando, const Bytes &parametros)
{
    Bytes m{static_cast<uint8_t>(endereco >> 24), static_cast<uint8_t>(endereco >> 16),
            static_cast<uint8_t>(endereco >> 8), static_cast<uint8_t>(endereco),
            static_cast<uint8_t>(comando)};
    m.insert(m.end(), parametros.begin(), parametros.end());
    return m;
}

inline bool verificacaoBoa(const Bytes &m, bool enquadrado)
{
    // The shortest message has four address bytes, a command and two check bytes.
    if (m.size() < 7)
        return false;
    const Bytes corpo(m.begin(), m.end() - 2);
    const uint16_t c = crcReferencia(corpo, enquadrado);
    return m[m.size() - 2] == (c & 0xFF) && m[m.size() - 1] == (c >> 8);
}

// High byte first: 01 F4 gives 500. The caller must make sure that i + 1 is inside the message.
inline uint16_t palavra(const Bytes &m, size_t i)
{
    return static_cast<uint16_t>(m[i] << 8 | m[i + 1]);
}

} // namespace teste
