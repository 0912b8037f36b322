// The language library's two exports. Its only state is the chosen language.
#include "language/Tabelas.h"

#include <atomic>
#include <cstdint>

#define PARLANE_EXPORTA extern "C" __attribute__((visibility("default")))

namespace {
std::atomic<int32_t> idiomaAtual{0};
}

PARLANE_EXPORTA void SetLanguage(int32_t idioma)
{
    idiomaAtual.store(idioma, std::memory_order_relaxed);
}

// Never reads outside a group: an unknown number gives "".
PARLANE_EXPORTA const char *GetStr(int32_t grupo, int32_t numero)
{
    return Parlane::TextoDaTabela(Parlane::TabelaDoIdioma(idiomaAtual.load(std::memory_order_relaxed)), grupo,
                                  numero);
}
