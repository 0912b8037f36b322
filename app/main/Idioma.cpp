/*
 * Replaces the interface texts with those of a library loaded at run time. The Textos table goes
 * back to Portuguese first, so every early return leaves it in Portuguese. SetLanguage is called
 * before the first GetStr, and situacao records where the process ended.
 */
#include "Idioma.h"

#include "Cp1252.h"
#include "Textos.h"
#include "TextosAdicionais.h"

#include <QFile>

#include <cstdint>
#include <dlfcn.h>

namespace {

using FuncSetLanguage = void (*)(int32_t);
using FuncGetStr = const char *(*)(int32_t, int32_t);

// Needs a non-null, zero-terminated text. Bytes are read as unsigned because a signed char would
// make those above 127 negative.
QString DeCp1252(const char *texto)
{
    QString resultado;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(texto); *p; ++p)
        resultado.append(QChar(static_cast<char16_t>(Cp1252ParaUnicode(*p))));
    return resultado;
}

// Closes the library on every path.
struct Biblioteca {
    void *handle = nullptr;
    ~Biblioteca()
    {
        if (handle)
            dlclose(handle);
    }
};

} // namespace

ResultadoIdioma AplicaIdioma(int idioma, const QString &caminhoBiblioteca)
{
    ResultadoIdioma resultado;
    Textos::RestauraPortugues();

    Biblioteca biblioteca;
    biblioteca.handle = dlopen(QFile::encodeName(caminhoBiblioteca).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca.handle) {
        // Read once and kept, because dlerror clears the error it returns.
        const char *erro = dlerror();
        resultado.situacao = ResultadoIdioma::BibliotecaAusente;
        resultado.detalhe = erro ? QString::fromLocal8Bit(erro) : QString();
        return resultado;
    }

    auto setLanguage = reinterpret_cast<FuncSetLanguage>(dlsym(biblioteca.handle, "SetLanguage"));
    if (!setLanguage) {
        resultado.situacao = ResultadoIdioma::SemSetLanguage;
        return resultado;
    }
    setLanguage(idioma);
    if (idioma == 0) {
        resultado.situacao = ResultadoIdioma::Portugues;
        return resultado;
    }

    auto getStr = reinterpret_cast<FuncGetStr>(dlsym(biblioteca.handle, "GetStr"));
    if (!getStr) {
        resultado.situacao = ResultadoIdioma::SemGetStr;
        return resultado;
    }

    // Group 15 is the formula library's own.
    for (int grupo = Textos::PrimeiroGrupo; grupo <= Textos::UltimoGrupo; ++grupo) {
        if (grupo == 15)
            continue;
        for (int numero = Textos::PrimeiroNumero(grupo); numero <= Textos::UltimoNumero(grupo); ++numero) {
            // An incomplete library (null or empty where Portuguese has a text) keeps Portuguese.
            const char *texto = getStr(grupo, numero);
            // Texto still gives the Portuguese here, as this entry has not been replaced yet. An
            // empty translation is accepted, and counted, only where the Portuguese is empty too.
            if (!texto || (!*texto && !Texto(grupo, numero).isEmpty()))
                continue;
            // The conversion builds a QString of its own, so the stored text does not depend on
            // the library, which is closed on return.
            Textos::DefineTexto(grupo, numero, DeCp1252(texto));
            ++resultado.textosSubstituidos;
        }
    }
    TextosAdicionais::DefineIdioma(idioma);
    resultado.situacao = ResultadoIdioma::Traduzido;
    return resultado;
}
