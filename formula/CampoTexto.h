#pragma once
// Filling the fixed text fields of RegistroFormula from C++.

#include "formula/RegistroFormula.h"

#include <algorithm>
#include <cstring>
#include <string_view>

// Copies `texto` into a record's text field, cut to 255 characters, the rest zeroed.
inline void CopiaTexto(char (&campo)[FORMULA_TAMANHO_TEXTO], std::string_view texto)
{
    const size_t n = std::min(texto.size(), sizeof campo - 1);
    std::memcpy(campo, texto.data(), n);
    std::memset(campo + n, 0, sizeof campo - n);
}
