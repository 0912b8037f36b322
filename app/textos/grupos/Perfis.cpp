// Group 25: the logger families and their models (mirelo-cli models).
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Supplies the headings and short phrases that describe logger families in five languages, with
// Monta<25> joining the tables by row position. Rows 7 and 8 are lower-case because they read as
// part of a longer line.
constexpr const char *Pt[] = {
    /*  1 */ "Família",
    /*  2 */ "Modelos",
    /*  3 */ "Canal %1",
    /*  4 */ "Entradas",
    /*  5 */ "Capacidade",
    /*  6 */ "Intervalo mínimo",
    /*  7 */ "com média",
    /*  8 */ "aquisições por canal",
};

constexpr const char *En[] = {
    /*  1 */ "Family",
    /*  2 */ "Models",
    /*  3 */ "Channel %1",
    /*  4 */ "Inputs",
    /*  5 */ "Capacity",
    /*  6 */ "Minimum interval",
    /*  7 */ "averaging",
    /*  8 */ "readings per channel",
};

// Row 3 puts the number first, as an ordinal: channel 2 gives "2. csatorna" where English gives
// "Channel 2". The number must therefore go in through %1 and cannot simply be appended to a
// translated word.
constexpr const char *Hu[] = {
    /*  1 */ "Család",
    /*  2 */ "Modellek",
    /*  3 */ "%1. csatorna",
    /*  4 */ "Bemenetek",
    /*  5 */ "Kapacitás",
    /*  6 */ "Legkisebb időköz",
    /*  7 */ "átlagolással",
    /*  8 */ "mérés csatornánként",
};

constexpr const char *Fr[] = {
    /*  1 */ "Famille",
    /*  2 */ "Modèles",
    /*  3 */ "Canal %1",
    /*  4 */ "Entrées",
    /*  5 */ "Capacité",
    /*  6 */ "Intervalle minimal",
    /*  7 */ "en moyenne",
    /*  8 */ "acquisitions par canal",
};

constexpr const char *Es[] = {
    /*  1 */ "Familia",
    /*  2 */ "Modelos",
    /*  3 */ "Canal %1",
    /*  4 */ "Entradas",
    /*  5 */ "Capacidad",
    /*  6 */ "Intervalo mínimo",
    /*  7 */ "con promedio",
    /*  8 */ "adquisiciones por canal",
};

} // namespace

// Each table needs its eight rows in the same order, because a shifted row would put a heading
// over the wrong value.
extern const Grupo Perfis = Monta<25>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
