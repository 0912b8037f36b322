#pragma once

// Compile-time conversion of UTF-8 literals to Windows-1252, so the tables are written
// readably and the library hands out the bytes the Windows program did:
//
//   "Mémoire insuffisante."_w   -> const char * to "M\xE9moire insuffisante."
//
// A character that Windows-1252 lacks (e.g. Hungarian ő, ű) or bad UTF-8 stops the build.

#include <array>
#include <cstddef>

namespace Parlane {

// Windows-1252 bytes 0x80-0x9F; 0 marks the five unassigned ones.
inline constexpr char32_t Cp1252Faixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr unsigned char ByteCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (unsigned i = 0; i < 32; ++i)
        if (Cp1252Faixa80[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    throw "character not in Windows-1252";
}

// Converts the first `tamanho` bytes of `utf8` into `saida` (when given) and returns how many
// bytes the Windows-1252 form has. Only ever run by the compiler: a throw stops the build.
constexpr std::size_t ParaCp1252(const char *utf8, std::size_t tamanho, char *saida)
{
    std::size_t escritos = 0;
    for (std::size_t i = 0; i < tamanho;) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const std::size_t extras = b < 0x80             ? 0
                                   : (b & 0xE0) == 0xC0 ? 1
                                   : (b & 0xF0) == 0xE0 ? 2
                                   : (b & 0xF8) == 0xF0 ? 3
                                                        : 9;
        if (extras == 9 || i + extras >= tamanho)
            throw "bad UTF-8";
        char32_t c = extras == 0 ? b : extras == 1 ? (b & 0x1F) : extras == 2 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k <= extras; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80)
                throw "bad UTF-8";
            c = (c << 6) | (cont & 0x3F);
        }
        const unsigned char byte = ByteCp1252(c);
        if (saida)
            saida[escritos] = static_cast<char>(byte);
        ++escritos;
        i += extras + 1;
    }
    return escritos;
}

constexpr std::size_t Comprimento(const char *texto)
{
    std::size_t n = 0;
    while (texto[n])
        ++n;
    return n;
}

// The converted text; never longer than its UTF-8 form, the rest is NUL padding.
template <std::size_t N>
struct TextoCp1252 {
    char bytes[N]{};

    consteval TextoCp1252(const char (&utf8)[N]) { ParaCp1252(utf8, N - 1, bytes); }
};

// An array of N UTF-8 texts (`Textos` a constant `const char *const *`), converted: `Ponteiros`
// holds the Windows-1252 texts, each NUL-terminated, in one block of bytes.
template <const char *const *Textos, std::size_t N>
struct TextosCp1252 {
    static constexpr std::size_t Total = [] {
        std::size_t total = 0;
        for (std::size_t i = 0; i < N; ++i)
            total += ParaCp1252(Textos[i], Comprimento(Textos[i]), nullptr) + 1;
        return total;
    }();

    static constexpr std::array<char, Total> Bytes = [] {
        std::array<char, Total> bytes{};
        std::size_t posicao = 0;
        for (std::size_t i = 0; i < N; ++i)
            posicao += ParaCp1252(Textos[i], Comprimento(Textos[i]), bytes.data() + posicao) + 1;
        return bytes;
    }();

    static constexpr std::array<const char *, N> Ponteiros = [] {
        std::array<const char *, N> ponteiros{};
        std::size_t posicao = 0;
        for (std::size_t i = 0; i < N; ++i) {
            ponteiros[i] = Bytes.data() + posicao;
            posicao += ParaCp1252(Textos[i], Comprimento(Textos[i]), nullptr) + 1;
        }
        return ponteiros;
    }();
};

namespace Literais {
template <TextoCp1252 T>
constexpr const char *operator""_w()
{
    return T.bytes;
}
} // namespace Literais

} // namespace Parlane
