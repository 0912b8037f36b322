#pragma once

// Compile-time conversion of UTF-8 literals to Windows-1252, so the tables are written
// readably and the library hands out the bytes the Windows program did:
//
//   "Mémoire insuffisante."_w   -> const char * to "M\xE9moire insuffisante."
//
// A character that Windows-1252 lacks (e.g. Hungarian ő, ű) or bad UTF-8 stops the build.

#include <cstddef>

namespace Parlane {

// Windows-1252 bytes 0x80-0x9F; 0 marks the five unassigned ones.
inline constexpr char32_t Cp1252Faixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

consteval unsigned char ByteCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (unsigned i = 0; i < 32; ++i)
        if (Cp1252Faixa80[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    throw "character not in Windows-1252";
}

// The converted text; never longer than its UTF-8 form, the rest is NUL padding.
template <std::size_t N>
struct TextoCp1252 {
    char bytes[N]{};

    consteval TextoCp1252(const char (&utf8)[N])
    {
        std::size_t saida = 0;
        for (std::size_t i = 0; i + 1 < N;) {
            const auto b = static_cast<unsigned char>(utf8[i]);
            const std::size_t extras = b < 0x80             ? 0
                                       : (b & 0xE0) == 0xC0 ? 1
                                       : (b & 0xF0) == 0xE0 ? 2
                                       : (b & 0xF8) == 0xF0 ? 3
                                                            : 9;
            if (extras == 9 || i + extras >= N - 1)
                throw "bad UTF-8";
            char32_t c = extras == 0 ? b : extras == 1 ? (b & 0x1F) : extras == 2 ? (b & 0x0F) : (b & 0x07);
            for (std::size_t k = 1; k <= extras; ++k) {
                const auto cont = static_cast<unsigned char>(utf8[i + k]);
                if ((cont & 0xC0) != 0x80)
                    throw "bad UTF-8";
                c = (c << 6) | (cont & 0x3F);
            }
            bytes[saida++] = static_cast<char>(ByteCp1252(c));
            i += extras + 1;
        }
    }
};

namespace Literais {
template <TextoCp1252 T>
constexpr const char *operator""_w()
{
    return T.bytes;
}
} // namespace Literais

} // namespace Parlane
