// Group 37: the singular forms of the texts with a count (app/textos/Plural.h picks the form;
// the plural stays where the text was first written, named at each entry; Hungarian keeps a
// noun singular after a number: its entries are its only form), then captions of the storage.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

constexpr const char *Pt[] = {
    /* 1 */ "%1 coleta encontrada",                        // plural 21/18
    /* 2 */ "Concluído: %1 de %2 registrador armazenado.", // plural 20/34, by %2
    /* 3 */ "… e mais %1 excursão mais curta.",            // plural 22/28
    /* 4 */ "Relatório (PDF)",
    /* 5 */ "Câmara fria 3", // the sample title of the name template's example                             //
                             // not a count: the stored report's check box
};

constexpr const char *En[] = {
    /* 1 */ "%1 acquisition found",
    /* 2 */ "Done: %1 of %2 logger stored.",
    /* 3 */ "… and %1 shorter excursion.",
    /* 4 */ "Report (PDF)",
    /* 5 */ "Cold room 3",
};

constexpr const char *Hu[] = {
    /* 1 */ "%1 gyűjtés található",
    /* 2 */ "Kész: %2 adatgyűjtőből %1 tárolva.",
    /* 3 */ "… és további %1 rövidebb túllépés.",
    /* 4 */ "Jelentés (PDF)",
    /* 5 */ "Hűtőkamra 3",
};

constexpr const char *Fr[] = {
    /* 1 */ "%1 acquisition trouvée",
    /* 2 */ "Terminé : %1 enregistreur sur %2 stocké.",
    /* 3 */ "… et %1 dépassement plus court.",
    /* 4 */ "Rapport (PDF)",
    /* 5 */ "Chambre froide 3",
};

constexpr const char *Es[] = {
    /* 1 */ "%1 adquisición encontrada",
    /* 2 */ "Terminado: %1 de %2 registrador almacenado.",
    /* 3 */ "… y %1 excursión más corta.",
    /* 4 */ "Informe (PDF)",
    /* 5 */ "Cámara fría 3",
};

} // namespace

extern const Grupo Contagens = Monta<37>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
