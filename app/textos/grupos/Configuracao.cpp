// Group 24: configuration dialogs, the monitor and the printer set-up.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Provides the captions for choosing a printer, its paper and the page orientation in five
// languages, matched by position and joined under number 24. Entries 1 and 2 carry their own
// colon; the others are plain captions.
constexpr const char *Pt[] = {
    /* 1 */ "Impressora:",
    /* 2 */ "Papel:",
    /* 3 */ "Orientação",
    /* 4 */ "Retrato",
    /* 5 */ "Paisagem",
    /* 6 */ "Arquivo PDF",
};
constexpr const char *En[] = {
    /* 1 */ "Printer:",
    /* 2 */ "Paper:",
    /* 3 */ "Orientation",
    /* 4 */ "Portrait",
    /* 5 */ "Landscape",
    /* 6 */ "PDF file",
};
constexpr const char *Hu[] = {
    /* 1 */ "Nyomtató:",
    /* 2 */ "Papír:",
    /* 3 */ "Tájolás",
    /* 4 */ "Álló",
    /* 5 */ "Fekvő",
    /* 6 */ "PDF-fájl",
};
// Orientation and Portrait are the French words too, not entries left untranslated.
constexpr const char *Fr[] = {
    /* 1 */ "Imprimante :",
    /* 2 */ "Papier :",
    /* 3 */ "Orientation",
    /* 4 */ "Portrait",
    /* 5 */ "Paysage",
    /* 6 */ "Fichier PDF",
};
constexpr const char *Es[] = {
    /* 1 */ "Impresora:",
    /* 2 */ "Papel:",
    /* 3 */ "Orientación",
    /* 4 */ "Vertical",
    /* 5 */ "Horizontal",
    /* 6 */ "Archivo PDF",
};

} // namespace

extern const Grupo Configuracao = Monta<24>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
