#pragma once
// Numbers written as text with a given decimal separator, the way the settings file and the
// catalogue's coefficient texts hold them. Plain C++ and independent of the C locale.

#include <string_view>

// A real number: blanks around it, an optional sign, digits with at most one `separador`
// and an optional exponent ("2,50", "-1e3"). No thousands grouping, no "inf" or "nan".
// False (and `valor` untouched) when the text is not such a number or is out of range.
bool ConverteReal(std::string_view texto, char separador, double &valor);

// Decimal places of a number's text, as the settings reader counts them: the non-blank
// characters after its decimal separator, 0 when it has none. The separator is `separador`
// when the text has it, else the first point or comma, so "2,50" counts 2 decimals whatever
// the computer uses.
int CasasDecimaisDoTexto(std::string_view texto, char separador);
