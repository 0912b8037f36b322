#pragma once
// libFormulon.so from a folder (the binary folder unless told), its three exports bound by name.

#include "tests/support/BibliotecaDinamica.h"
#include "formula/RegistroFormula.h"

#include <string>

struct BibliotecaFormulon : BibliotecaDinamica {
    explicit BibliotecaFormulon(const std::string &pasta = MIRELO_BIN_DIR)
        : BibliotecaDinamica(pasta + "/libFormulon.so")
    {}

    FuncNroTotalDeFormulas NroTotalDeFormulas = Simbolo<FuncNroTotalDeFormulas>("NroTotalDeFormulas");
    FuncInformaDados InformaDados = Simbolo<FuncInformaDados>("InformaDados");
    FuncCalcula Calcula = Simbolo<FuncCalcula>("Calcula");
};
