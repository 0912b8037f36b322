// Group 19: the about box, icons, the language menu and the look of dialogs.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Holds the texts of one group in five languages, one array each, and joins them into a single
// constant with external linkage. A text is known by its position, so entry n of an array sits at
// index n - 1 and must say the same thing in each of the five. If an entry is inserted or moved in
// one language, the other four have to follow.
constexpr const char *Pt[] = {
    /* 1 */ "Compilação: %1",
    /* 2 */
    "Licença: GNU GPL, versão 3 ou posterior. Feito com Qt %1 e QCustomPlot; ícones do tema "
    "Adwaita (GNOME), CC BY-SA 3.0.",
    /* 3 */ "Arquivo de configurações: %1",
    /* 4 */ "Abrir as leituras como aquisição ao fechar",
    /* 5 */ "Manual do programa: menu Ajuda ou tecla F1.",
};
constexpr const char *En[] = {
    /* 1 */ "Build: %1",
    /* 2 */
    "Licence: GNU GPL, version 3 or later. Made with Qt %1 and QCustomPlot; icons from the "
    "Adwaita theme (GNOME), CC BY-SA 3.0.",
    /* 3 */ "Settings file: %1",
    /* 4 */ "Open the readings as an acquisition on closing",
    /* 5 */ "User manual: the Help menu or the F1 key.",
};
// Two adjacent literals make up entry 2, so the space that ends the first one keeps "ikonok" and
// "az" apart, and the comma belongs after the second.
constexpr const char *Hu[] = {
    /* 1 */ "Fordítás: %1",
    /* 2 */
    "Licenc: GNU GPL, 3. vagy későbbi változat. Qt %1 és QCustomPlot felhasználásával; az ikonok "
    "az Adwaita témából (GNOME) származnak, CC BY-SA 3.0.",
    /* 3 */ "Beállítási fájl: %1",
    /* 4 */ "A leolvasások megnyitása adatgyűjtésként bezáráskor",
    /* 5 */ "Kézikönyv: Súgó menü vagy az F1 billentyű.",
};
constexpr const char *Fr[] = {
    /* 1 */ "Compilation : %1",
    /* 2 */
    "Licence : GNU GPL, version 3 ou ultérieure. Réalisé avec Qt %1 et QCustomPlot ; icônes du "
    "thème Adwaita (GNOME), CC BY-SA 3.0.",
    /* 3 */ "Fichier de configuration : %1",
    /* 4 */ "Ouvrir les lectures comme acquisition à la fermeture",
    /* 5 */ "Manuel : menu Aide ou touche F1.",
};
constexpr const char *Es[] = {
    /* 1 */ "Compilación: %1",
    /* 2 */
    "Licencia: GNU GPL, versión 3 o posterior. Hecho con Qt %1 y QCustomPlot; iconos del tema "
    "Adwaita (GNOME), CC BY-SA 3.0.",
    /* 3 */ "Archivo de configuración: %1",
    /* 4 */ "Abrir las lecturas como adquisición al cerrar",
    /* 5 */ "Manual del programa: menú Ayuda o tecla F1.",
};

} // namespace

// A const object at namespace scope is local to its file by default; extern makes this one
// linkable, while the arrays stay hidden in the unnamed namespace.
extern const Grupo Aparencia = Monta<19>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
