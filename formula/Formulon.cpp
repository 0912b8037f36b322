// Exports of libFormulon.so. The catalogue is built on the first call (not when the library is
// loaded, so loading stays cheap and never runs another library's code under the loader lock).

#include "formula/Calculo.h"
#include "formula/Catalogo.h"
#include "formula/TextosIdioma.h"

#include <mutex>

#define FORMULON_EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

const Catalogo *CatalogoCarregado()
{
    static std::once_flag feito;
    static Catalogo catalogo;
    static bool montado = false;
    try {
        std::call_once(feito, [] {
            catalogo = MontaCatalogo(TextosDoCatalogo());
            montado = true;
        });
    } catch (...) {
        // Out of memory while building: answer as an empty catalogue rather than let an
        // exception cross the C interface.
    }
    return montado ? &catalogo : nullptr;
}

} // namespace

FORMULON_EXPORTA int32_t NroTotalDeFormulas(void)
{
    CatalogoCarregado();
    return FORMULA_ULTIMO_INDICE;
}

FORMULON_EXPORTA RegistroFormula InformaDados(int32_t indice)
{
    const Catalogo *catalogo = CatalogoCarregado();
    if (!catalogo || indice < 0 || indice > FORMULA_ULTIMO_INDICE)
        return RegistroFormula{};
    return catalogo->registros[indice];
}

FORMULON_EXPORTA double Calcula(const RegistroFormula *registro, NodoFormula *nodos, int32_t *quantidade)
{
    CatalogoCarregado();
    if (!registro || !quantidade)
        return 0;
    return CalculaFormula(*registro, nodos, *quantidade);
}
