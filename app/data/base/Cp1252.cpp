/*
 * Converts text between Windows-1252 and UTF-8 one character at a time, with Unicode code points
 * in between. One direction maps each byte to a code point and encodes it; the other decodes a
 * sequence and looks for its byte, putting a question mark where either step fails. Both share one
 * table for bytes 0x80 to 0x9F.
 */
#include "app/data/base/Cp1252.h"

namespace {

// 0x80-0x9F; the undefined bytes keep their own value (C1 controls).
constexpr char32_t kFaixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Handles code points up to 0xFFFF, enough for what Cp1252ParaUnicode yields. 0x20AC becomes E2 82
// AC.
void AcrescentaUtf8(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns 0xFFFFFFFF for a malformed one.
char32_t ProximoPonto(std::string_view s, size_t &i)
{
    constexpr char32_t kInvalido = 0xFFFFFFFF;
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80)
        return b0;
    int extra;
    char32_t ponto;
    char32_t minimo;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        ponto = b0 & 0x1F;
        minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        ponto = b0 & 0x0F;
        minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        ponto = b0 & 0x07;
        minimo = 0x10000;
    } else {
        return kInvalido;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return kInvalido; // the byte that broke the sequence is read again on its own
        ponto = (ponto << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // Refuses overlong forms (C0 80 would decode to 0, below the minimum 0x80), surrogates and
    // values past the Unicode range.
    if (ponto < minimo || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF))
        return kInvalido;
    return ponto;
}

} // namespace

char32_t Cp1252ParaUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kFaixa80[byte - 0x80] : byte;
}

unsigned char UnicodeParaCp1252(char32_t ponto)
{
    if (ponto < 0x80 || (ponto >= 0xA0 && ponto <= 0xFF))
        return static_cast<unsigned char>(ponto);
    // The position in the table gives the byte: 0x20AC is found at 0 and becomes 0x80.
    for (int k = 0; k < 32; ++k)
        if (kFaixa80[k] == ponto)
            return static_cast<unsigned char>(0x80 + k);
    return '?';
}

std::string Cp1252ParaUtf8(std::string_view cp1252)
{
    std::string r;
    r.reserve(cp1252.size() + cp1252.size() / 4);
    for (const char c : cp1252)
        AcrescentaUtf8(r, Cp1252ParaUnicode(static_cast<unsigned char>(c)));
    return r;
}

std::string Utf8ParaCp1252(std::string_view utf8)
{
    std::string r;
    r.reserve(utf8.size());
    // No increment here: ProximoPonto moves `i` past at least one byte, so the loop ends.
    for (size_t i = 0; i < utf8.size();) {
        const char32_t ponto = ProximoPonto(utf8, i);
        // A malformed sequence gives one '?': E2 82 41 becomes "?A", since decoding resumes at 41.
        r += static_cast<char>(ponto == 0xFFFFFFFF ? '?' : UnicodeParaCp1252(ponto));
    }
    return r;
}
