/*
 * Fetches the catalogue texts from a language library loaded at run time, starting from the
 * Portuguese set and replacing entries one by one, so a failure at any step still leaves a
 * complete set. The library is looked for in the folder of the binary that contains this code.
 */
#include "formula/TextosIdioma.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/IdiomaSistema.h"

#include <dlfcn.h>

#include <cstdint>

namespace {

using FuncSetLanguage = void (*)(int32_t);
using FuncGetStr = const char *(*)(int32_t, int32_t);

constexpr int32_t GrupoCatalogo = 15;

// Owns the dlopen handle, null when loading failed. Copying is deleted because two owners would
// each call dlclose.
class Biblioteca {
public:
    explicit Biblioteca(const std::string &caminho) : handle_(dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL))
    {}
    Biblioteca(const Biblioteca &) = delete;
    Biblioteca &operator=(const Biblioteca &) = delete;
    ~Biblioteca()
    {
        if (handle_)
            dlclose(handle_);
    }

    template <typename Func>
    Func Simbolo(const char *nome) const
    {
        return handle_ ? reinterpret_cast<Func>(dlsym(handle_, nome)) : nullptr;
    }

private:
    void *handle_;
};

} // namespace

TextosCatalogo TextosDoIdioma(const std::string &caminhoBiblioteca, int idioma)
{
    TextosCatalogo textos = TextosPortugueses();
    const Biblioteca parlane(caminhoBiblioteca);
    const auto SetLanguage = parlane.Simbolo<FuncSetLanguage>("SetLanguage");
    if (!SetLanguage)
        return textos;
    // The language is set before any text is requested, and also when `idioma` is 0, although no
    // text is then fetched.
    SetLanguage(idioma);
    const auto GetStr = parlane.Simbolo<FuncGetStr>("GetStr");
    if (idioma == 0 || !GetStr)
        return textos;
    for (int k = 0; k < TextosFormulas::Quantidade; ++k)
        if (const char *texto = GetStr(GrupoCatalogo, k))
            textos[k] = texto; // copied: the library is released below
    return textos;
}

std::string PastaDestaBiblioteca()
{
    Dl_info info{};
    // dladdr finds which loaded binary contains this function's own address, and so gives that
    // binary's path rather than the working directory.
    if (!dladdr(reinterpret_cast<void *>(&PastaDestaBiblioteca), &info) || !info.dli_fname)
        return {};
    const std::string caminho = info.dli_fname;
    const auto barra = caminho.rfind('/');
    return barra == std::string::npos ? std::string() : caminho.substr(0, barra);
}

TextosCatalogo TextosDoCatalogo()
{
    // The program's own rule, so the catalogue speaks the interface's language even when the
    // settings file names none.
    const int idioma = IdiomaConfigurado(ArquivoIniPrograma(), 1);
    const std::string pasta = PastaDestaBiblioteca();
    // Without this check an empty folder would make the path "/libParlane.so", in the root
    // directory.
    if (pasta.empty())
        return TextosPortugueses();
    return TextosDoIdioma(pasta + "/libParlane.so", idioma);
}
