// Group 38: editing a document: the Edit menu's undo and redo.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

constexpr const char *Pt[] = {
    /* 1 */ "&Desfazer",
    /* 2 */ "&Refazer",
};

constexpr const char *En[] = {
    /* 1 */ "&Undo",
    /* 2 */ "&Redo",
};

constexpr const char *Hu[] = {
    /* 1 */ "&Visszavonás",
    /* 2 */ "Mé&gis",
};

constexpr const char *Fr[] = {
    /* 1 */ "&Annuler",
    /* 2 */ "&Rétablir",
};

constexpr const char *Es[] = {
    /* 1 */ "&Deshacer",
    /* 2 */ "&Rehacer",
};

} // namespace

extern const Grupo Edicao = Monta<38>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
