#pragma once

// What a group file (language/grupos/*.inc, gathered by Grupos.h) is made of: each file's last
// line, Monta<g>(Pt, En, Hu, Fr, Es), checks its five arrays against the group's count.

#include <cstddef>

namespace GruposOriginais {

constexpr int Idiomas = 5; // 0 Portuguese, 1 English, 2 Hungarian, 3 French, 4 Spanish

// Highest text number of each group (index g-1); groups 15 and 16 start at 0, the others at 1.
inline constexpr int UltimoNumero[16] = {40, 23, 81, 1, 6, 22, 13, 7, 13, 7, 3, 11, 3, 67, 95, 17};

constexpr int PrimeiroNumero(int grupo)
{
    return grupo == 15 || grupo == 16 ? 0 : 1;
}

struct Grupo {
    int numero;
    int primeiroNumero;
    int quantidade;
    const char *const *textos[Idiomas]; // UTF-8 source text
};

// One group file's last line: its five arrays, checked at compile time for the group's count.
template <int G, std::size_t N>
constexpr Grupo Monta(const char *const (&pt)[N], const char *const (&en)[N], const char *const (&hu)[N],
                      const char *const (&fr)[N], const char *const (&es)[N])
{
    static_assert(G >= 1 && G <= 16, "groups 17 and up are app/textos/grupos/");
    static_assert(N == UltimoNumero[G - 1] - PrimeiroNumero(G) + 1, "wrong number of texts in the group");
    return {G, PrimeiroNumero(G), int(N), {pt, en, hu, fr, es}};
}

} // namespace GruposOriginais
