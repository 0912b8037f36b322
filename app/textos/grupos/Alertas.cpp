// Group 33: ports that come and go while the program runs, and what the watching of many
// loggers tells the user (desktop notifications, the alert command, the wake-up of a port).
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Index 0 is number 1, the text that Texto(33, 1) reaches. Texts 10 to 12 start in lower case and
// have no subject, so they read as the reason after the colon in text 9: its %2 can be "saiu com o
// código 3".
constexpr const char *Pt[] = {
    /*  1 */ "Nenhum registrador respondeu ao despertar",
    /*  2 */ "%1 em andamento",
    /*  3 */ "Coleta armazenada: registrador %1",
    /*  4 */ "Falha na coleta: %1",
    /*  5 */ "Excursões de alarme: registrador %1",
    /*  6 */ "%1 excursões de alarme; a mais longa durou %2.",
    /*  7 */ "Arquivo: %1",
    /*  8 */ "Título: %1",
    /*  9 */ "O comando de alerta %1 falhou: %2",
    /* 10 */ "não terminou em %1 s e foi encerrado",
    /* 11 */ "saiu com o código %1",
    /* 12 */ "não pôde ser iniciado (%1)",
    /* 13 */ "A porta %1 foi desconectada durante a coleta. Nada foi salvo.",
    /* 14 */ "A porta %1 foi desconectada.",
};

// An entry left empty in another array takes its wording from here, and from Portuguese if this
// one is empty too.
constexpr const char *En[] = {
    /*  1 */ "No logger answered the wake-up",
    /*  2 */ "%1 in progress",
    /*  3 */ "Download stored: logger %1",
    /*  4 */ "Download failed: %1",
    /*  5 */ "Alarm excursions: logger %1",
    /*  6 */ "%1 alarm excursions; the longest lasted %2.",
    /*  7 */ "File: %1",
    /*  8 */ "Title: %1",
    /*  9 */ "The alert command %1 failed: %2",
    /* 10 */ "did not end within %1 s and was stopped",
    /* 11 */ "exited with status %1",
    /* 12 */ "could not be started (%1)",
    /* 13 */ "The port %1 was disconnected during the download. Nothing was saved.",
    /* 14 */ "The port %1 was disconnected.",
};

// The noun after the count in text 6 stays singular, in line with the rule ContagemSingular
// applies to language 2. Text 3 puts %1 before the noun, which numbered markers allow. "A(z)"
// gives both forms of the article, since the port or command name is not known here.
constexpr const char *Hu[] = {
    /*  1 */ "Egyetlen adatgyűjtő sem válaszolt az ébresztésre",
    /*  2 */ "%1 folyamatban",
    /*  3 */ "Letöltés tárolva: %1 adatgyűjtő",
    /*  4 */ "Sikertelen letöltés: %1",
    /*  5 */ "Riasztási túllépések: %1 adatgyűjtő",
    /*  6 */ "%1 riasztási túllépés; a leghosszabb %2 ideig tartott.",
    /*  7 */ "Fájl: %1",
    /*  8 */ "Cím: %1",
    /*  9 */ "A(z) %1 riasztási parancs hibát jelzett: %2",
    /* 10 */ "nem fejeződött be %1 mp alatt, ezért leállítottuk",
    /* 11 */ "kilépési kódja %1",
    /* 12 */ "nem indítható el (%1)",
    /* 13 */ "A(z) %1 portot a letöltés közben leválasztották. Semmi sem lett mentve.",
    /* 14 */ "A(z) %1 portot leválasztották.",
};

// Texts 10 to 12 agree in the feminine with "La commande" in text 9, so a new noun there means
// changing them too.
constexpr const char *Fr[] = {
    /*  1 */ "Aucun enregistreur n'a répondu au réveil",
    /*  2 */ "%1 en cours",
    /*  3 */ "Collecte enregistrée : enregistreur %1",
    /*  4 */ "Échec de la collecte : %1",
    /*  5 */ "Dépassements d'alarme : enregistreur %1",
    /*  6 */ "%1 dépassements d'alarme ; le plus long a duré %2.",
    /*  7 */ "Fichier : %1",
    /*  8 */ "Titre : %1",
    /*  9 */ "La commande d'alerte %1 a échoué : %2",
    /* 10 */ "ne s'est pas terminée en %1 s et a été arrêtée",
    /* 11 */ "s'est terminée avec le code %1",
    /* 12 */ "n'a pas pu être lancée (%1)",
    /* 13 */ "Le port %1 a été déconnecté pendant la collecte. Rien n'a été enregistré.",
    /* 14 */ "Le port %1 a été déconnecté.",
};

// The markers must match the other languages text by text, because the caller fills in the same
// values whichever language is chosen.
constexpr const char *Es[] = {
    /*  1 */ "Ningún registrador respondió al despertar",
    /*  2 */ "%1 en curso",
    /*  3 */ "Colecta almacenada: registrador %1",
    /*  4 */ "Fallo en la colecta: %1",
    /*  5 */ "Excursiones de alarma: registrador %1",
    /*  6 */ "%1 excursiones de alarma; la más larga duró %2.",
    /*  7 */ "Archivo: %1",
    /*  8 */ "Título: %1",
    /*  9 */ "El comando de alerta %1 falló: %2",
    /* 10 */ "no terminó en %1 s y fue detenido",
    /* 11 */ "terminó con el código %1",
    /* 12 */ "no se pudo iniciar (%1)",
    /* 13 */ "El puerto %1 se desconectó durante la colecta. No se guardó nada.",
    /* 14 */ "El puerto %1 se desconectó.",
};

} // namespace

// The extern is needed: a const at namespace scope is otherwise local to its source, and the list
// in TextosAdicionais.cpp would not link. Monta deduces a single length for the five arrays, so a
// text added to only four of them does not compile. Texts in a different order do compile.
extern const Grupo Alertas = Monta<33>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
