// Group 35: the archive as the record (the bytes it keeps, their versions, copies opened from it,
// backups and restores).
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Provides the messages about the archive as the lasting record: its size limit, kept copies and
// versions, backups, restores and read-only servers. Five tables of fifteen rows correspond by
// position and meet in Monta<35>, the only thing the file exports. Many rows have several markers,
// so a translation may reorder them but must keep each number with its meaning. Long rows are
// split into adjacent literals, where a comma ends a row and its absence continues it.
constexpr const char *Pt[] = {
    /* 1 */ "O arquivo \"%1\" tem mais de %2 MB: o arquivo de coletas aceita coletas até esse tamanho.",
    /* 2 */ "O arquivo de coletas não guarda uma cópia dos bytes de \"%1\".",
    /* 3 */
    "A cópia de \"%1\" guardada no arquivo de coletas não confere com o seu SHA-256: o arquivo de "
    "coletas está danificado.",
    /* 4 */
    "O arquivo \"%1\" não existe mais. A cópia guardada no arquivo de coletas (versão %2) é aberta:\n%3",
    /* 5 */
    "O arquivo \"%1\" foi alterado depois de entrar no arquivo de coletas. A cópia guardada (versão %2) é "
    "aberta:\n%3",
    /* 6 */ "Nenhuma entrada do arquivo de coletas para \"%1\" (dê o número de uma entrada ou um SHA-256).",
    /* 7 */ "Versão",
    /* 8 */ "%1 de %2",
    /* 9 */ "Não foi possível gravar a cópia guardada em \"%1\".",
    /* 10 */ "Não foi possível fazer a cópia de segurança do arquivo de coletas em \"%1\": %2",
    /* 11 */ "Não foi possível restaurar \"%1\" no arquivo de coletas \"%2\": %3",
    /* 12 */
    "O arquivo de coletas \"%1\" não está vazio (%2 entradas): uma cópia de segurança só é restaurada num "
    "arquivo vazio.",
    /* 13 */ "\"%1\" não é uma cópia de segurança de um arquivo de coletas em %2.",
    /* 14 */ "O programa %1 não foi encontrado (pacote %2).",
    /* 15 */
    "O arquivo de coletas \"%1\" está num servidor de réplica, somente para leitura: procurar, abrir e "
    "exportar funcionam; importar e guardar coletas exigem o servidor principal.",
};

// Rows 2 to 5 separate four cases: no bytes kept, kept bytes that fail their SHA-256, a file that
// is gone and a file that has changed. Rows 4 and 5 both announce that the kept copy is opened,
// with its version in %2 and %3 on a line of its own after the \n. Row 8 is the value that suits
// the heading in row 7: the second of five versions gives "2 of 5".
constexpr const char *En[] = {
    /* 1 */ "The file \"%1\" is larger than %2 MB: the acquisition archive takes acquisitions up to that "
            "size.",
    /* 2 */ "The acquisition archive keeps no copy of the bytes of \"%1\".",
    /* 3 */
    "The copy of \"%1\" kept in the acquisition archive no longer matches its SHA-256: the archive is "
    "damaged.",
    /* 4 */
    "The file \"%1\" no longer exists. The copy kept in the acquisition archive (version %2) is "
    "opened:\n%3",
    /* 5 */
    "The file \"%1\" was changed after it entered the acquisition archive. The copy kept (version %2) is "
    "opened:\n%3",
    /* 6 */ "No entry of the acquisition archive for \"%1\" (give an entry's number or a SHA-256).",
    /* 7 */ "Version",
    /* 8 */ "%1 of %2",
    /* 9 */ "Could not write the kept copy to \"%1\".",
    /* 10 */ "Could not back up the acquisition archive to \"%1\": %2",
    /* 11 */ "Could not restore \"%1\" into the acquisition archive \"%2\": %3",
    /* 12 */
    "The acquisition archive \"%1\" is not empty (%2 entries): a backup is restored only into an empty "
    "archive.",
    /* 13 */ "\"%1\" is not a backup of an acquisition archive on %2.",
    /* 14 */ "The program %1 was not found (package %2).",
    /* 15 */
    "The acquisition archive \"%1\" is on a read-only standby server: searching, opening and exporting work; "
    "importing and storing acquisitions need the primary server.",
};

// Versions are written as ordinals, so %2 is followed by a full stop: version 3 gives "3.
// változat". Row 8 uses a slash, "2 / 5", because it needs no word endings. In row 13, %2 stands
// directly before the word for archive instead of at the end of the sentence, which works because
// markers go by number. A digit must not directly follow a marker, since QString::arg would read
// it as part of the marker's number.
constexpr const char *Hu[] = {
    /* 1 */ "A(z) \"%1\" fájl nagyobb %2 MB-nál: a gyűjtési archívum legfeljebb ekkora méréseket fogad.",
    /* 2 */ "A gyűjtési archívum nem őriz másolatot a(z) \"%1\" bájtjairól.",
    /* 3 */
    "A(z) \"%1\" gyűjtési archívumban őrzött másolata már nem egyezik az SHA-256 értékével: az archívum "
    "sérült.",
    /* 4 */
    "A(z) \"%1\" fájl már nem létezik. A gyűjtési archívumban őrzött másolat (%2. változat) nyílik meg:\n%3",
    /* 5 */
    "A(z) \"%1\" fájl megváltozott, miután a gyűjtési archívumba került. Az őrzött másolat (%2. változat) "
    "nyílik meg:\n%3",
    /* 6 */
    "Nincs bejegyzés a gyűjtési archívumban ehhez: \"%1\" (adja meg egy bejegyzés számát vagy egy SHA-256 "
    "értéket).",
    /* 7 */ "Változat",
    /* 8 */ "%1 / %2",
    /* 9 */ "Az őrzött másolat nem írható ide: \"%1\".",
    /* 10 */ "A gyűjtési archívum biztonsági mentése nem sikerült ide: \"%1\": %2",
    /* 11 */ "A(z) \"%1\" nem állítható vissza a(z) \"%2\" gyűjtési archívumba: %3",
    /* 12 */
    "A(z) \"%1\" gyűjtési archívum nem üres (%2 bejegyzés): biztonsági mentés csak üres archívumba állítható "
    "vissza.",
    /* 13 */ "A(z) \"%1\" nem egy %2 gyűjtési archívum biztonsági mentése.",
    /* 14 */ "A(z) %1 program nem található (%2 csomag).",
    /* 15 */
    "A(z) \"%1\" gyűjtési archívum csak olvasható tartalék (replika) kiszolgálón van: a keresés, megnyitás "
    "és exportálás működik; az importáláshoz és a mérések tárolásához az elsődleges kiszolgáló kell.",
};

// Row 1 writes the unit as "Mo", so %2 must be a plain number of megabytes without a unit. Its
// three literals form a single row; the short middle piece still needs its trailing space. File
// and archive names stay inside escaped quotes, which shows where a name with spaces begins and
// ends.
constexpr const char *Fr[] = {
    /* 1 */ "Le fichier \"%1\" dépasse %2 Mo : l'archive des acquisitions accepte des acquisitions jusqu'à "
            "cette "
            "taille.",
    /* 2 */ "L'archive des acquisitions ne garde aucune copie des octets de \"%1\".",
    /* 3 */
    "La copie de \"%1\" gardée dans l'archive des acquisitions ne correspond plus à son SHA-256 : "
    "l'archive est endommagée.",
    /* 4 */
    "Le fichier \"%1\" n'existe plus. La copie gardée dans l'archive des acquisitions (version %2) est "
    "ouverte :\n%3",
    /* 5 */
    "Le fichier \"%1\" a été modifié après son entrée dans l'archive des acquisitions. La copie gardée "
    "(version %2) est ouverte :\n%3",
    /* 6 */
    "Aucune entrée de l'archive des acquisitions pour \"%1\" (donnez le numéro d'une entrée ou un "
    "SHA-256).",
    /* 7 */ "Version",
    /* 8 */ "%1 sur %2",
    /* 9 */ "Impossible d'écrire la copie gardée dans \"%1\".",
    /* 10 */ "Impossible de sauvegarder l'archive des acquisitions dans \"%1\" : %2",
    /* 11 */ "Impossible de restaurer \"%1\" dans l'archive des acquisitions \"%2\" : %3",
    /* 12 */
    "L'archive des acquisitions \"%1\" n'est pas vide (%2 entrées) : une sauvegarde ne se restaure que dans "
    "une archive vide.",
    /* 13 */ "\"%1\" n'est pas une sauvegarde d'une archive des acquisitions sur %2.",
    /* 14 */ "Le programme %1 est introuvable (paquet %2).",
    /* 15 */
    "L'archive des acquisitions \"%1\" est sur un serveur de secours en lecture seule : rechercher, ouvrir "
    "et exporter fonctionnent ; importer et enregistrer des acquisitions demandent le serveur principal.",
};

// In row 4 the line breaks between "versión " and %2, which does no harm because adjacent literals
// are joined at compile time, before a marker can be replaced. "Archivo" means both a file and the
// archive in Spanish, so the texts say "archivo de adquisiciones" wherever the two could be
// confused; Portuguese does the same with "arquivo de coletas".
constexpr const char *Es[] = {
    /* 1 */ "El archivo \"%1\" tiene más de %2 MB: el archivo de adquisiciones acepta adquisiciones hasta "
            "ese "
            "tamaño.",
    /* 2 */ "El archivo de adquisiciones no guarda una copia de los bytes de \"%1\".",
    /* 3 */
    "La copia de \"%1\" guardada en el archivo de adquisiciones ya no coincide con su SHA-256: el "
    "archivo está dañado.",
    /* 4 */
    "El archivo \"%1\" ya no existe. Se abre la copia guardada en el archivo de adquisiciones (versión "
    "%2):\n%3",
    /* 5 */
    "El archivo \"%1\" cambió después de entrar en el archivo de adquisiciones. Se abre la copia "
    "guardada (versión %2):\n%3",
    /* 6 */
    "Ninguna entrada del archivo de adquisiciones para \"%1\" (indique el número de una entrada o un "
    "SHA-256).",
    /* 7 */ "Versión",
    /* 8 */ "%1 de %2",
    /* 9 */ "No se pudo escribir la copia guardada en \"%1\".",
    /* 10 */ "No se pudo hacer la copia de seguridad del archivo de adquisiciones en \"%1\": %2",
    /* 11 */ "No se pudo restaurar \"%1\" en el archivo de adquisiciones \"%2\": %3",
    /* 12 */
    "El archivo de adquisiciones \"%1\" no está vacío (%2 entradas): una copia de seguridad solo se restaura "
    "en un archivo vacío.",
    /* 13 */ "\"%1\" no es una copia de seguridad de un archivo de adquisiciones en %2.",
    /* 14 */ "No se encontró el programa %1 (paquete %2).",
    /* 15 */
    "El archivo de adquisiciones \"%1\" está en un servidor réplica de solo lectura: buscar, abrir y "
    "exportar funcionan; importar y guardar adquisiciones requieren el servidor principal.",
};

} // namespace

// Adding a message means a sixteenth row at the end of all five tables; inserting it earlier would
// renumber the rows after it and change what their positions stand for.
extern const Grupo Registro = Monta<35>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
