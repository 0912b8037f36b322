#pragma once

// Loads libParlane.so from the bin folder the way the program does: dlopen by full path,
// exports bound by name.
#include <cstdint>
#include <dlfcn.h>
#include <string>

struct BibliotecaParlane {
    using FuncSetLanguage = void (*)(int32_t);
    using FuncGetStr = const char *(*)(int32_t, int32_t);

    static std::string Caminho() { return MIRELO_BIN_DIR "/libParlane.so"; }

    void *handle = dlopen(Caminho().c_str(), RTLD_NOW | RTLD_LOCAL);
    FuncSetLanguage SetLanguage =
        handle ? reinterpret_cast<FuncSetLanguage>(dlsym(handle, "SetLanguage")) : nullptr;
    FuncGetStr GetStr = handle ? reinterpret_cast<FuncGetStr>(dlsym(handle, "GetStr")) : nullptr;

    BibliotecaParlane() = default;
    BibliotecaParlane(const BibliotecaParlane &) = delete;
    BibliotecaParlane &operator=(const BibliotecaParlane &) = delete;
    ~BibliotecaParlane()
    {
        if (handle)
            dlclose(handle);
    }
};
