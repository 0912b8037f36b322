// Group 31: writing files safely, what an interrupted store leaves behind, stopping a watch,
// and an archive server that stops answering.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Provides the words and messages for file writing and interrupted stores in five languages,
// merged by Monta<31> into one exported group. Rows 1 to 7 are lower-case fragments meant to stand
// beside other text, while rows 8 to 12 are full messages with markers. The same row must mean the
// same thing in each table, because nothing but its position links the translations.
constexpr const char *Pt[] = {
    /*  1 */ "criar",
    /*  2 */ "gravar",
    /*  3 */ "descarregar no disco",
    /*  4 */ "fechar",
    /*  5 */ "renomear",
    /*  6 */ "destino",
    /*  7 */ "memória",
    /*  8 */ "Descarga recuperada de uma gravação interrompida: %1",
    /*  9 */ "Arquivo incompleto de uma gravação interrompida removido: %1",
    /* 10 */ "%1: interrompido; a descarga em curso não foi armazenada.",
    /* 11 */ "Não foi possível recuperar %1: %2",
    /* 12 */ "O arquivo de coletas não respondeu em %1 s.",
};

// Row 11 takes two values: %1 is what could not be recovered and %2 is why. Row 12 has the unit in
// the text, so %1 is a bare number: 30 gives "did not answer within 30 s."
constexpr const char *En[] = {
    /*  1 */ "create",
    /*  2 */ "write",
    /*  3 */ "flush to disk",
    /*  4 */ "close",
    /*  5 */ "rename",
    /*  6 */ "target",
    /*  7 */ "memory",
    /*  8 */ "Download recovered from an interrupted store: %1",
    /*  9 */ "Incomplete file of an interrupted store removed: %1",
    /* 10 */ "%1: interrupted; the download under way was not stored.",
    /* 11 */ "Could not recover %1: %2",
    /* 12 */ "The acquisition archive did not answer within %1 s.",
};

// Rows 1 to 5 are nouns here and in French but infinitives in Portuguese, English and Spanish, so
// a sentence built around them must not rely on a verb form. Row 11 starts with its marker, and
// row 12 writes seconds as "mp".
constexpr const char *Hu[] = {
    /*  1 */ "létrehozás",
    /*  2 */ "írás",
    /*  3 */ "lemezre írás",
    /*  4 */ "lezárás",
    /*  5 */ "átnevezés",
    /*  6 */ "cél",
    /*  7 */ "memória",
    /*  8 */ "Megszakadt tárolásból visszaállított letöltés: %1",
    /*  9 */ "Megszakadt tárolás hiányos fájlja törölve: %1",
    /* 10 */ "%1: megszakítva; a folyamatban lévő letöltés nem lett tárolva.",
    /* 11 */ "%1 nem állítható vissza: %2",
    /* 12 */ "Az adatgyűjtési archívum nem válaszolt %1 mp alatt.",
};

// Rows 2 and 3 share the word "écriture"; the ending "sur le disque" is what tells the flush from
// the write.
constexpr const char *Fr[] = {
    /*  1 */ "création",
    /*  2 */ "écriture",
    /*  3 */ "écriture sur le disque",
    /*  4 */ "fermeture",
    /*  5 */ "renommage",
    /*  6 */ "destination",
    /*  7 */ "mémoire",
    /*  8 */ "Téléchargement récupéré d'un enregistrement interrompu : %1",
    /*  9 */ "Fichier incomplet d'un enregistrement interrompu supprimé : %1",
    /* 10 */ "%1 : interrompu ; le téléchargement en cours n'a pas été enregistré.",
    /* 11 */ "Impossible de récupérer %1 : %2",
    /* 12 */ "L'archive des acquisitions n'a pas répondu en %1 s.",
};

constexpr const char *Es[] = {
    /*  1 */ "crear",
    /*  2 */ "escribir",
    /*  3 */ "volcar al disco",
    /*  4 */ "cerrar",
    /*  5 */ "renombrar",
    /*  6 */ "destino",
    /*  7 */ "memoria",
    /*  8 */ "Descarga recuperada de un almacenamiento interrumpido: %1",
    /*  9 */ "Archivo incompleto de un almacenamiento interrumpido eliminado: %1",
    /* 10 */ "%1: interrumpido; la descarga en curso no se almacenó.",
    /* 11 */ "No se pudo recuperar %1: %2",
    /* 12 */ "El archivo de adquisiciones no respondió en %1 s.",
};

} // namespace

extern const Grupo Gravacao = Monta<31>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
