#pragma once
// The formula catalogue: twelve records built once from the 96 catalogue texts.

#include "formula/RegistroFormula.h"
#include "formula/TextosFormulas.h"

#include <array>
#include <string>

using TextosCatalogo = std::array<std::string, TextosFormulas::Quantidade>; // Windows-1252

struct Catalogo {
    std::array<RegistroFormula, FORMULA_ULTIMO_INDICE + 1> registros{};
};

// The built-in Portuguese texts, in Windows-1252.
TextosCatalogo TextosPortugueses();

// Records from the texts (formula f at texts 8f to 8f+7). Coefficient texts are read with
// either a comma or a point as the decimal separator, so the defaults do not depend on the
// computer's setting; a formula with a coefficient that is not a number gets 1, 0, 1, 1.
Catalogo MontaCatalogo(const TextosCatalogo &textos);
