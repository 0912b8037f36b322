// The catalogue's Portuguese is group 15's Pt array (language/grupos/CatalogoFormulas.inc),
// beside the translations the language library hands out.
#include "formula/TextosFormulas.h"

#include "language/grupos/Grupos.h"

namespace TextosFormulas {

static_assert(GruposOriginais::G15::CatalogoFormulas.quantidade == Quantidade);
static_assert(GruposOriginais::G15::CatalogoFormulas.primeiroNumero == 0);

// The Portuguese array itself, so that nothing here points at the translations.
using GruposOriginais::G15::Pt;

const char *Portugues(int numero)
{
    return numero >= 0 && numero < Quantidade ? Pt[numero] : "";
}

} // namespace TextosFormulas
