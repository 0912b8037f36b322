#pragma once

// The built-in Portuguese texts, as UTF-8, by group (index g-1).
namespace TextosPortugues {

struct Grupo {
    int primeiroNumero; // 1, or 0 for group 16
    int quantidade;     // texts in the group; 0 for group 15
    const char *const *textos;
};

extern const Grupo Grupos[16];

} // namespace TextosPortugues
