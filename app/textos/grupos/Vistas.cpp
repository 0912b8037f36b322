// Group 29: names and messages of the document views (the report's file name, the zoom range).
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

constexpr const char *Pt[] = {
    /*  1 */ "%1_relatório", // unused: a report's name ends in one suffix (SufixoRelatorio)
    /*  2 */ "Nenhuma leitura entre o início e o fim escolhidos.",
};

constexpr const char *En[] = {
    /*  1 */ "%1_report",
    /*  2 */ "No reading between the chosen start and end.",
};

constexpr const char *Hu[] = {
    /*  1 */ "%1_jelentés",
    /*  2 */ "A választott kezdet és vég között nincs mérés.",
};

constexpr const char *Fr[] = {
    /*  1 */ "%1_rapport",
    /*  2 */ "Aucune lecture entre le début et la fin choisis.",
};

constexpr const char *Es[] = {
    /*  1 */ "%1_informe",
    /*  2 */ "Ninguna lectura entre el inicio y el fin elegidos.",
};

} // namespace

extern const Grupo Vistas = Monta<29>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
