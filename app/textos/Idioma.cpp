/*
 * Switches the interface texts to another language by copying them out of a shared library loaded
 * at run time. AplicaIdioma puts the Portuguese texts back first, so each early return leaves them
 * in the main table. Each string then goes through TextoDasTabelas, which decodes the bytes and,
 * for Hungarian, swaps four letters. The library stays loaded only during the call.
 */
#include "app/textos/Idioma.h"

#include "app/data/base/Cp1252.h"
#include "app/textos/Textos.h"
#include "app/textos/TextosAdicionais.h"

#include <QFile>

#include <cstdint>
#include <dlfcn.h>

namespace {

using FuncSetLanguage = void (*)(int32_t);
using FuncGetStr = const char *(*)(int32_t, int32_t);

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

QString TextoDasTabelas(QByteArrayView cp1252, int idioma)
{
    QString resultado;
    resultado.reserve(cp1252.size());
    for (const char c : cp1252) {
        // Without the unsigned cast, a signed char would turn byte 0xF5 into -11. As 245 it
        // decodes to õ (U+00F5), which language 2 then changes to ő (U+0151).
        char16_t u = static_cast<char16_t>(Cp1252ParaUnicode(static_cast<unsigned char>(c)));
        if (idioma == 2) {
            switch (u) {
            case u'õ':
                u = u'ő';
                break;
            case u'û':
                u = u'ű';
                break;
            case u'Õ':
                u = u'Ő';
                break;
            case u'Û':
                u = u'Ű';
                break;
            default:
                break;
            }
        }
        resultado.append(QChar(u));
    }
    return resultado;
}

QString TextoDasTabelas(QByteArrayView cp1252)
{
    return TextoDasTabelas(cp1252, TextosAdicionais::Idioma());
}

ResultadoIdioma AplicaIdioma(int idioma, const QString &caminhoBiblioteca)
{
    ResultadoIdioma resultado;
    Textos::RestauraPortugues();

    Biblioteca biblioteca;
    // RTLD_NOW makes unresolved symbols fail here, where the error is reported, instead of at a
    // later call.
    biblioteca.handle = dlopen(QFile::encodeName(caminhoBiblioteca).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca.handle) {
        // dlerror clears its message when read, so it is called once and the pointer kept; it may
        // be null.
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
            if (!texto || (!*texto && !Texto(grupo, numero).isEmpty()))
                continue;
            // The language is passed explicitly because DefineIdioma runs only after the loop. The
            // QString owns its characters, so nothing points into the library after dlclose.
            Textos::DefineTexto(grupo, numero, TextoDasTabelas(QByteArrayView(texto), idioma));
            ++resultado.textosSubstituidos;
        }
    }
    TextosAdicionais::DefineIdioma(idioma);
    resultado.situacao = ResultadoIdioma::Traduzido;
    return resultado;
}
