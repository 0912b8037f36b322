#pragma once

// The language library's text tables, one per language, each with groups 1 to 16 in the
// same numbering as the program's text groups, made from the group files (language/grupos/).
// Internal to the library; tests link the tables directly to check them.

#include "language/grupos/Grupo.h"

#include <cstdint>

namespace Parlane {

struct Grupo {
    int primeiroNumero; // 1, or 0 for groups 15 and 16
    int quantidade;
    const char *const *textos; // Windows-1252, NUL-terminated
};

struct TabelaIdioma {
    const char *nome;
    Grupo grupos[16]; // group g at index g-1
};

// Highest text number of each group (index g-1), and the first: 0 for groups 15 and 16, else 1.
using GruposOriginais::PrimeiroNumero;
using GruposOriginais::UltimoNumero;

extern const TabelaIdioma TabelaIngles;
extern const TabelaIdioma TabelaHungaro;
extern const TabelaIdioma TabelaFrances;
extern const TabelaIdioma TabelaEspanhol;

// 2 Hungarian, 3 French, 4 Spanish, anything else English.
const TabelaIdioma &TabelaDoIdioma(int32_t idioma);

// The text of a group and number; a group outside 1-16 is read from group 14, a number
// outside the group's range gives "".
const char *TextoDaTabela(const TabelaIdioma &tabela, int32_t grupo, int32_t numero);

} // namespace Parlane
