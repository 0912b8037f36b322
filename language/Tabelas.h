#pragma once

// The language library's text tables, one per language, each with groups 1 to 16 in the
// same numbering as the program's text groups. Internal to the library; tests link the
// tables directly to check them.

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

// Highest text number of each group (index g-1).
inline constexpr int UltimoNumero[16] = {40, 23, 81, 1, 6, 22, 13, 7, 13, 7, 3, 11, 3, 67, 95, 17};

constexpr int PrimeiroNumero(int grupo)
{
    return grupo == 15 || grupo == 16 ? 0 : 1;
}

extern const TabelaIdioma TabelaIngles;
extern const TabelaIdioma TabelaHungaro;
extern const TabelaIdioma TabelaFrances;
extern const TabelaIdioma TabelaEspanhol;

// 2 Hungarian, 3 French, 4 Spanish, anything else English.
const TabelaIdioma &TabelaDoIdioma(int32_t idioma);

// The text of a group and number; a group outside 1-16 is read from group 14, a number
// outside the group's range gives "".
const char *TextoDaTabela(const TabelaIdioma &tabela, int32_t grupo, int32_t numero);

// Builds a table entry from a group array, checking its size at compile time.
template <int G, int N>
constexpr Grupo MontaGrupo(const char *const (&textos)[N])
{
    static_assert(N == UltimoNumero[G - 1] - PrimeiroNumero(G) + 1, "wrong number of texts in group");
    return {PrimeiroNumero(G), N, textos};
}

// Lists the sixteen group arrays Grupo1..Grupo16 of a table source.
#define PARLANE_GRUPOS                                                                                       \
    {                                                                                                        \
        MontaGrupo<1>(Grupo1), MontaGrupo<2>(Grupo2), MontaGrupo<3>(Grupo3), MontaGrupo<4>(Grupo4),          \
            MontaGrupo<5>(Grupo5), MontaGrupo<6>(Grupo6), MontaGrupo<7>(Grupo7), MontaGrupo<8>(Grupo8),      \
            MontaGrupo<9>(Grupo9), MontaGrupo<10>(Grupo10), MontaGrupo<11>(Grupo11),                         \
            MontaGrupo<12>(Grupo12), MontaGrupo<13>(Grupo13), MontaGrupo<14>(Grupo14),                       \
            MontaGrupo<15>(Grupo15), MontaGrupo<16>(Grupo16)                                                 \
    }

} // namespace Parlane
