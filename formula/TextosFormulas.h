#pragma once

// The formula catalogue's built-in Portuguese texts (text group 15): eight texts per
// formula, formula f at numbers 8f to 8f+7 in the order name, description, result tag,
// result unit, coefficients a, b, c, d (with a decimal comma). UTF-8. The language
// library's GetStr(15, k) gives the same texts in the other languages (Windows-1252).
namespace TextosFormulas {

constexpr int TextosPorFormula = 8;
constexpr int UltimaFormula = 11;
constexpr int Quantidade = (UltimaFormula + 1) * TextosPorFormula; // numbers 0 to 95

// Text `numero` (0-95); "" outside that range.
const char *Portugues(int numero);

} // namespace TextosFormulas
