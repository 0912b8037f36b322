#pragma once
// Windows-1252 <-> UTF-8. The files that travel to and from the Windows program (acquisition,
// junction, settings, calibration, exports) are Windows-1252. Bytes 0x80-0x9F differ from
// Latin-1; the five bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 controls of the same value, so every byte survives a round trip.

#include <string>
#include <string_view>

// Unicode code point of one Windows-1252 byte.
char32_t Cp1252ParaUnicode(unsigned char byte);

// Windows-1252 byte of a code point; '?' when it has none.
unsigned char UnicodeParaCp1252(char32_t ponto);

std::string Cp1252ParaUtf8(std::string_view cp1252);

// Characters with no Windows-1252 form, and malformed UTF-8 sequences, become '?'.
std::string Utf8ParaCp1252(std::string_view utf8);
