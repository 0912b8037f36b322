// Group 17: program-wide additions.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Supplies the options and language menu texts and the notice that a new language waits for the
// next start, in five tables of three rows joined by position in Monta<17>.
constexpr const char *Pt[] = {
    /* 1 */ "&Opções...",
    /* 2 */ "&Idioma",
    /* 3 */ "O novo idioma será usado na próxima vez que o programa for iniciado.",
};
constexpr const char *En[] = {
    /* 1 */ "Optio&ns...",
    /* 2 */ "&Language",
    /* 3 */ "The new language will be used the next time the program starts.",
};
// The two access letters differ within each language, here s and y, so neither item takes the
// other's key.
constexpr const char *Hu[] = {
    /* 1 */ "Beállítá&sok...",
    /* 2 */ "N&yelv",
    /* 3 */ "Az új nyelv a program következő indításakor lép életbe.",
};
constexpr const char *Fr[] = {
    /* 1 */ "O&ptions...",
    /* 2 */ "&Langue",
    /* 3 */ "La nouvelle langue sera utilisée au prochain démarrage du programme.",
};
constexpr const char *Es[] = {
    /* 1 */ "&Opciones...",
    /* 2 */ "&Idioma",
    /* 3 */ "El nuevo idioma se usará la próxima vez que se inicie el programa.",
};

} // namespace

// Keep the argument order Pt, En, Hu, Fr, Es, since the array types cannot tell languages apart.
extern const Grupo Geral = Monta<17>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
