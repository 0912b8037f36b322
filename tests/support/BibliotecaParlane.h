#pragma once
// libParlane.so from the binary folder, its two exports bound by name.

#include "tests/support/BibliotecaDinamica.h"

#include <cstdint>
#include <string>

struct BibliotecaParlane : BibliotecaDinamica {
    using FuncSetLanguage = void (*)(int32_t);
    using FuncGetStr = const char *(*)(int32_t, int32_t);

    static std::string Caminho() { return MIRELO_BIN_DIR "/libParlane.so"; }

    BibliotecaParlane() : BibliotecaDinamica(Caminho()) {}

    FuncSetLanguage SetLanguage = Simbolo<FuncSetLanguage>("SetLanguage");
    FuncGetStr GetStr = Simbolo<FuncGetStr>("GetStr");
};
