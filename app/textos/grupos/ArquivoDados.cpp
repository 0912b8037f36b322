// Group 21: the archive of acquisitions (its window, its messages).
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Supplies the wording for searching, listing and opening stored acquisitions, and for the cases
// where the archive address, the driver, the schema or a file stands in the way. The five parallel
// arrays have 39 entries each, and Monta takes them with the group number 21, so a text is cited
// as group and entry: 21/18 is the count of acquisitions found, at index 17. Markers such as %1
// are told apart by number and not by place, so a translation may move them but must keep the full
// set.
constexpr const char *Pt[] = {
    /* 1 */ "Endereço do arquivo de coletas inválido: \"%1\".",
    /* 2 */ "Use sqlite:, sqlite:/pasta/arquivo.sqlite ou postgresql://usuário@servidor[:porta]/banco.",
    /* 3 */
    "O endereço do arquivo de coletas não pode conter senha. Guarde-a em ~/.pgpass ou na variável "
    "PGPASSWORD.",
    /* 4 */ "O driver de banco de dados %1 não está instalado (pacote %2).",
    /* 5 */ "Não foi possível usar o arquivo de coletas \"%1\":\n%2",
    /* 6 */
    "O arquivo de coletas \"%1\" é de uma versão mais nova do programa (esquema %2; este programa conhece "
    "até o %3). Ele será usado somente para leitura.",
    /* 7 */
    "O arquivo foi gravado. O programa e as descargas continuam funcionando; a coleta entra no arquivo de "
    "coletas quando ele voltar, ou por \"mirelo-cli archive import\".",
    /* 8 */ "Arquivo de co&letas...",
    /* 9 */ "Arquivo de coletas",
    /* 10 */ "Número de série:",
    /* 11 */ "Título contém:",
    /* 12 */ "De:",
    /* 13 */ "Até:",
    /* 14 */ "Somente com excursões de alarme",
    /* 15 */ "&Procurar",
    /* 16 */ "&Abrir",
    /* 17 */ "&Exportar lista...",
    /* 18 */ "%1 coletas encontradas",
    /* 19 */ "Série",
    /* 20 */ "Modelo",
    /* 21 */ "Título",
    /* 22 */ "Primeira leitura",
    /* 23 */ "Última leitura",
    /* 24 */ "Leituras",
    /* 25 */ "Canal %1 (mín. – máx.)",
    /* 26 */ "Além do alarme",
    /* 27 */ "Excursões",
    /* 28 */ "Arquivo",
    /* 29 */ "Estação",
    /* 30 */ "Usuário",
    /* 31 */ "Lista de coletas (*.csv)",
    /* 32 */ "Exportar lista",
    /* 33 */ "Não foi possível gravar a lista em \"%1\".",
    /* 34 */ "O arquivo de coletas está somente para leitura.",
    /* 35 */ "Não foi possível ler o arquivo \"%1\".",
    /* 36 */ "O arquivo \"%1\" foi alterado depois de entrar no arquivo de coletas.",
    /* 37 */ "O arquivo \"%1\" não existe mais.",
    /* 38 */ "Abrir mesmo assim?",
    /* 39 */ "&Fechar",
};
// Entry 18 is the plural form; its singular is entry 1 of group 37, so a count of 1 reads "1
// acquisition found" and a count of 3 reads "3 acquisitions found". In entry 6, %2 is the schema
// of the archive and %3 the highest one this program knows: 5 and 4 give "schema 5; this program
// knows up to 4", and exchanging the two would turn the message round. Entry 5 breaks the line
// before %2, which leaves the cause on a line of its own.
constexpr const char *En[] = {
    /* 1 */ "Invalid acquisition archive address: \"%1\".",
    /* 2 */ "Use sqlite:, sqlite:/folder/file.sqlite or postgresql://user@server[:port]/database.",
    /* 3 */
    "The acquisition archive address must not hold a password. Keep it in ~/.pgpass or in the PGPASSWORD "
    "variable.",
    /* 4 */ "The database driver %1 is not installed (package %2).",
    /* 5 */ "The acquisition archive \"%1\" could not be used:\n%2",
    /* 6 */
    "The acquisition archive \"%1\" belongs to a newer version of the program (schema %2; this program knows "
    "up to %3). It will be used read-only.",
    /* 7 */
    "The file was saved. The program and downloads keep working; the acquisition enters the archive when it "
    "is back, or through \"mirelo-cli archive import\".",
    /* 8 */ "Acquisition &archive...",
    /* 9 */ "Acquisition archive",
    /* 10 */ "Serial number:",
    /* 11 */ "Title contains:",
    /* 12 */ "From:",
    /* 13 */ "To:",
    /* 14 */ "Only with alarm excursions",
    /* 15 */ "&Search",
    /* 16 */ "&Open",
    /* 17 */ "&Export list...",
    /* 18 */ "%1 acquisitions found",
    /* 19 */ "Serial",
    /* 20 */ "Model",
    /* 21 */ "Title",
    /* 22 */ "First reading",
    /* 23 */ "Last reading",
    /* 24 */ "Readings",
    /* 25 */ "Channel %1 (min – max)",
    /* 26 */ "Beyond alarm",
    /* 27 */ "Excursions",
    /* 28 */ "File",
    /* 29 */ "Workstation",
    /* 30 */ "User",
    /* 31 */ "Acquisition list (*.csv)",
    /* 32 */ "Export list",
    /* 33 */ "The list could not be written to \"%1\".",
    /* 34 */ "The acquisition archive is read-only.",
    /* 35 */ "The file \"%1\" could not be read.",
    /* 36 */ "The file \"%1\" was changed after it entered the archive.",
    /* 37 */ "The file \"%1\" no longer exists.",
    /* 38 */ "Open it anyway?",
    /* 39 */ "&Close",
};
// The Hungarian article is "a" or "az" depending on the sound that follows, which is unknown until
// the marker is filled, so it is written A(z) in front of %1. A stop right after a marker makes
// the number an ordinal: channel 2 in entry 25 becomes "2. csatorna", and entry 6 does the same
// for both schema numbers. Keep those stops when editing, as they do not end a sentence. The
// letters ő and ű do not exist in Latin-1, so saving the file in that encoding would lose them.
constexpr const char *Hu[] = {
    /* 1 */ "Érvénytelen gyűjtési archívum cím: \"%1\".",
    /* 2 */
    "Használja: sqlite:, sqlite:/mappa/fájl.sqlite vagy "
    "postgresql://felhasználó@kiszolgáló[:port]/adatbázis.",
    /* 3 */
    "A gyűjtési archívum címe nem tartalmazhat jelszót. Tárolja a ~/.pgpass fájlban vagy a PGPASSWORD "
    "változóban.",
    /* 4 */ "A(z) %1 adatbázis-meghajtó nincs telepítve (%2 csomag).",
    /* 5 */ "A(z) \"%1\" gyűjtési archívum nem használható:\n%2",
    /* 6 */
    "A(z) \"%1\" gyűjtési archívum a program újabb változatáé (%2. séma; ez a program a %3. sémáig ismeri). "
    "Csak olvasásra lesz használva.",
    /* 7 */
    "A fájl mentve. A program és a letöltések tovább működnek; a gyűjtés akkor kerül az archívumba, amikor "
    "az újra elérhető, vagy a \"mirelo-cli archive import\" paranccsal.",
    /* 8 */ "Gyűjtési &archívum...",
    /* 9 */ "Gyűjtési archívum",
    /* 10 */ "Sorozatszám:",
    /* 11 */ "A cím tartalmazza:",
    /* 12 */ "Ettől:",
    /* 13 */ "Eddig:",
    /* 14 */ "Csak riasztási túllépéssel",
    /* 15 */ "&Keresés",
    /* 16 */ "&Megnyitás",
    /* 17 */ "Lista &exportálása...",
    /* 18 */ "%1 gyűjtés található",
    /* 19 */ "Sorozatszám",
    /* 20 */ "Típus",
    /* 21 */ "Cím",
    /* 22 */ "Első mérés",
    /* 23 */ "Utolsó mérés",
    /* 24 */ "Mérések",
    /* 25 */ "%1. csatorna (min – max)",
    /* 26 */ "Riasztáson túl",
    /* 27 */ "Túllépések",
    /* 28 */ "Fájl",
    /* 29 */ "Munkaállomás",
    /* 30 */ "Felhasználó",
    /* 31 */ "Gyűjtések listája (*.csv)",
    /* 32 */ "Lista exportálása",
    /* 33 */ "A lista nem írható ide: \"%1\".",
    /* 34 */ "A gyűjtési archívum csak olvasható.",
    /* 35 */ "A(z) \"%1\" fájl nem olvasható.",
    /* 36 */ "A(z) \"%1\" fájl megváltozott, miután az archívumba került.",
    /* 37 */ "A(z) \"%1\" fájl már nem létezik.",
    /* 38 */ "Megnyitja mégis?",
    /* 39 */ "&Bezárás",
};
constexpr const char *Fr[] = {
    /* 1 */ "Adresse de l'archive des acquisitions invalide : \"%1\".",
    /* 2 */
    "Utilisez sqlite:, sqlite:/dossier/fichier.sqlite ou postgresql://utilisateur@serveur[:port]/base.",
    /* 3 */
    "L'adresse de l'archive des acquisitions ne doit pas contenir de mot de passe. Gardez-le dans ~/.pgpass "
    "ou dans la variable PGPASSWORD.",
    /* 4 */ "Le pilote de base de données %1 n'est pas installé (paquet %2).",
    /* 5 */ "L'archive des acquisitions \"%1\" n'a pas pu être utilisée :\n%2",
    /* 6 */
    "L'archive des acquisitions \"%1\" vient d'une version plus récente du programme (schéma %2 ; ce "
    "programme connaît jusqu'au %3). Elle sera utilisée en lecture seule.",
    /* 7 */
    "Le fichier a été enregistré. Le programme et les téléchargements continuent de fonctionner ; "
    "l'acquisition entrera dans l'archive à son retour, ou par \"mirelo-cli archive import\".",
    /* 8 */ "&Archive des acquisitions...",
    /* 9 */ "Archive des acquisitions",
    /* 10 */ "Numéro de série :",
    /* 11 */ "Le titre contient :",
    /* 12 */ "Du :",
    /* 13 */ "Au :",
    /* 14 */ "Seulement avec dépassements d'alarme",
    /* 15 */ "&Rechercher",
    /* 16 */ "&Ouvrir",
    /* 17 */ "&Exporter la liste...",
    /* 18 */ "%1 acquisitions trouvées",
    /* 19 */ "Série",
    /* 20 */ "Modèle",
    /* 21 */ "Titre",
    /* 22 */ "Première mesure",
    /* 23 */ "Dernière mesure",
    /* 24 */ "Mesures",
    /* 25 */ "Canal %1 (min – max)",
    /* 26 */ "Au-delà de l'alarme",
    /* 27 */ "Dépassements",
    /* 28 */ "Fichier",
    /* 29 */ "Poste",
    /* 30 */ "Utilisateur",
    /* 31 */ "Liste des acquisitions (*.csv)",
    /* 32 */ "Exporter la liste",
    /* 33 */ "La liste n'a pas pu être écrite dans \"%1\".",
    /* 34 */ "L'archive des acquisitions est en lecture seule.",
    /* 35 */ "Le fichier \"%1\" n'a pas pu être lu.",
    /* 36 */ "Le fichier \"%1\" a été modifié après son entrée dans l'archive.",
    /* 37 */ "Le fichier \"%1\" n'existe plus.",
    /* 38 */ "L'ouvrir quand même ?",
    /* 39 */ "&Fermer",
};
// In Qt the ampersand marks the shortcut letter of a menu item or button. Entries 8, 15, 16, 17
// and 39 use five different letters within each language, here q, b, a, e and c; entry 8 takes the
// q of adquisiciones, which leaves the a to Abrir. Compare a new caption with these before
// choosing its letter. Archivo means both file and archive, as arquivo does in Portuguese, so the
// archive is written out as "archivo de adquisiciones" and the bare word is the file; entry 36
// needs both.
constexpr const char *Es[] = {
    /* 1 */ "Dirección del archivo de adquisiciones no válida: \"%1\".",
    /* 2 */ "Use sqlite:, sqlite:/carpeta/archivo.sqlite o postgresql://usuario@servidor[:puerto]/base.",
    /* 3 */
    "La dirección del archivo de adquisiciones no puede contener contraseña. Guárdela en ~/.pgpass o en la "
    "variable PGPASSWORD.",
    /* 4 */ "El controlador de base de datos %1 no está instalado (paquete %2).",
    /* 5 */ "No se pudo usar el archivo de adquisiciones \"%1\":\n%2",
    /* 6 */
    "El archivo de adquisiciones \"%1\" es de una versión más nueva del programa (esquema %2; este programa "
    "conoce hasta el %3). Se usará solo para lectura.",
    /* 7 */
    "El archivo se guardó. El programa y las descargas siguen funcionando; la adquisición entrará en el "
    "archivo de adquisiciones cuando vuelva, o con \"mirelo-cli archive import\".",
    /* 8 */ "Archivo de ad&quisiciones...",
    /* 9 */ "Archivo de adquisiciones",
    /* 10 */ "Número de serie:",
    /* 11 */ "El título contiene:",
    /* 12 */ "Desde:",
    /* 13 */ "Hasta:",
    /* 14 */ "Solo con excursiones de alarma",
    /* 15 */ "&Buscar",
    /* 16 */ "&Abrir",
    /* 17 */ "&Exportar lista...",
    /* 18 */ "%1 adquisiciones encontradas",
    /* 19 */ "Serie",
    /* 20 */ "Modelo",
    /* 21 */ "Título",
    /* 22 */ "Primera lectura",
    /* 23 */ "Última lectura",
    /* 24 */ "Lecturas",
    /* 25 */ "Canal %1 (mín. – máx.)",
    /* 26 */ "Más allá de la alarma",
    /* 27 */ "Excursiones",
    /* 28 */ "Archivo",
    /* 29 */ "Estación",
    /* 30 */ "Usuario",
    /* 31 */ "Lista de adquisiciones (*.csv)",
    /* 32 */ "Exportar lista",
    /* 33 */ "No se pudo escribir la lista en \"%1\".",
    /* 34 */ "El archivo de adquisiciones es de solo lectura.",
    /* 35 */ "No se pudo leer el archivo \"%1\".",
    /* 36 */ "El archivo \"%1\" se modificó después de entrar en el archivo de adquisiciones.",
    /* 37 */ "El archivo \"%1\" ya no existe.",
    /* 38 */ "¿Abrirlo de todos modos?",
    /* 39 */ "&Cerrar",
};

} // namespace

// The order of the arguments is the order of the languages. The five arrays have the same type and
// length, so exchanging two of them would still compile and would show one language in place of
// another. A new text needs an entry at the same position in all five; placing it at the end keeps
// the existing numbers valid, among them 21/18, which is cited in Contagens.cpp.
extern const Grupo ArquivoDados = Monta<21>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
