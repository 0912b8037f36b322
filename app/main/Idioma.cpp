#include "Idioma.h"

#include "Textos.h"

#include <QFile>

#include <cstdint>
#include <dlfcn.h>

namespace {

using FuncSetLanguage = void (*)(int32_t);
using FuncGetStr = const char *(*)(int32_t, int32_t);

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five unassigned bytes keep
// their C1 code points, as Windows itself decodes them.
const char16_t Cp1252Faixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DeCp1252(const char *texto)
{
    QString resultado;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(texto); *p; ++p)
        resultado.append(*p >= 0x80 && *p <= 0x9F ? QChar(Cp1252Faixa80[*p - 0x80]) : QChar(*p));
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
            Textos::DefineTexto(grupo, numero, DeCp1252(texto));
            ++resultado.textosSubstituidos;
        }
    }
    resultado.situacao = ResultadoIdioma::Traduzido;
    return resultado;
}
