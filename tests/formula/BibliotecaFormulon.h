/*
 * Opens the library in the constructor, looks up the exports through Simbolo while the members
 * initialise, and closes the library in the destructor.
 */
#pragma once
// Loads libFormulon.so the way the program does: dlopen by full path from a folder, exports
// bound by name.

#include "RegistroFormula.h"

#include <dlfcn.h>

#include <string>

struct BibliotecaFormulon {
    explicit BibliotecaFormulon(const std::string &pasta = MIRELO_BIN_DIR)
        : handle(dlopen((pasta + "/libFormulon.so").c_str(), RTLD_NOW | RTLD_LOCAL))
    {}
    // A copy would share the handle and call dlclose on it a second time.
    BibliotecaFormulon(const BibliotecaFormulon &) = delete;
    BibliotecaFormulon &operator=(const BibliotecaFormulon &) = delete;
    ~BibliotecaFormulon()
    {
        if (handle)
            dlclose(handle);
    }

    template <typename Func>
    Func Simbolo(const char *nome) const
    {
        return handle ? reinterpret_cast<Func>(dlsym(handle, nome)) : nullptr;
    }

    // Must stay declared before the pointers below: members initialise in declaration order and
    // Simbolo reads handle. A failed load leaves them null.
    void *handle;
    FuncNroTotalDeFormulas NroTotalDeFormulas = Simbolo<FuncNroTotalDeFormulas>("NroTotalDeFormulas");
    FuncInformaDados InformaDados = Simbolo<FuncInformaDados>("InformaDados");
    FuncCalcula Calcula = Simbolo<FuncCalcula>("Calcula");
};
