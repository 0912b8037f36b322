#pragma once
// A shared library opened the way the program opens its own: dlopen by full path, exports
// bound by name. Closed when it goes.

#include <dlfcn.h>

#include <string>

class BibliotecaDinamica {
public:
    BibliotecaDinamica() = default;
    explicit BibliotecaDinamica(const std::string &caminho) { Abre(caminho); }
    BibliotecaDinamica(const BibliotecaDinamica &) = delete;
    BibliotecaDinamica &operator=(const BibliotecaDinamica &) = delete;
    ~BibliotecaDinamica() { Fecha(); }

    bool Abre(const std::string &caminho)
    {
        Fecha();
        handle = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
        return handle != nullptr;
    }
    void Fecha()
    {
        if (handle)
            dlclose(handle);
        handle = nullptr;
    }

    // The export `nome`, or null when the library or the export is missing.
    template <typename Func>
    Func Simbolo(const char *nome) const
    {
        return handle ? reinterpret_cast<Func>(dlsym(handle, nome)) : nullptr;
    }

    void *handle = nullptr;
};
