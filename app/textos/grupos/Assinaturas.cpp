// Group 41: electronic signatures: their meanings, their validity, why one was refused.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Gives the words for signing an archived acquisition: what a signature stands for, how a
// completed one is reported, and why one was refused or could not be made. Each language lists 22
// entries in the same order, and Monta joins the five lists under number 41. Entries 1 to 3 name
// the meanings as bare nouns, while entries 6 and 9 have a quoted marker for the meaning, so one
// sentence serves them all. Entries 4 and 5 are lower-case fragments without a full stop, fit to
// stand inside a longer line.
constexpr const char *Pt[] = {
    /* 1 */ "Autoria",
    /* 2 */ "Revisão",
    /* 3 */ "Aprovação",
    /* 4 */ "não válida para este arquivo",
    /* 5 */ "sem aprovação",
    /* 6 */ "%1 assinado por %2 (%3) como \"%4\" em %5.",
    /* 7 */ "Senha incorreta para %1: a assinatura não foi feita.",
    /* 8 */ "O usuário %1 não é conhecido pelo sistema: a assinatura não foi feita.",
    /* 9 */ "%1 não tem o direito de assinar como \"%2\".",
    /* 10 */ "A assinatura de %1 está bloqueada até %2: três tentativas falharam em 15 minutos.",
    /* 11 */ "%1 não está no arquivo de coletas: guarde-o no arquivo antes de assiná-lo.",
    /* 12 */
    "O conteúdo de %1 difere do guardado no arquivo de coletas: só o conteúdo arquivado pode ser assinado.",
    /* 13 */ "A assinatura precisa do arquivo de coletas, que não está acessível: %1",
    /* 14 */ "Não foi possível assinar %1: %2",
    /* 15 */
    "O servidor não verificou a senha de %1: a conexão precisa pedir uma senha (pg_hba.conf com "
    "scram-sha-256).",
    /* 16 */
    "O papel %1 não tem nome impresso no arquivo de coletas: um administrador o define com mirelo-cli "
    "archive user %1 --name \"Nome\".",
    /* 17 */ "Senha de %1: ",
    /* 18 */ "A senha não pôde ser lida: %1",
    /* 19 */ "A tentativa recusada não pôde ser gravada na trilha de auditoria: %1",
    /* 20 */ "Nome impresso de %1: %2",
    /* 21 */ "A conta %1 não tem acesso permitido (%2): a assinatura não foi feita.",
    /* 22 */ "A senha não pôde ser verificada: %1",
};

// The refusals are separate because they call for different action: 7 is a wrong password, 8 an
// unknown user, 9 a missing right, 10 a lock, 15 a server that did not check the password, 21 a
// barred account and 22 a check that could not be carried out. Entry 10 writes the three attempts
// and the 15 minutes into the text, and takes just the name and the end of the lock through
// markers, so a change to that rule means editing all five languages by hand.
constexpr const char *En[] = {
    /* 1 */ "Authorship",
    /* 2 */ "Review",
    /* 3 */ "Approval",
    /* 4 */ "not valid for this file",
    /* 5 */ "without approval",
    /* 6 */ "%1 signed by %2 (%3) as \"%4\" on %5.",
    /* 7 */ "Wrong password for %1: the signature was not made.",
    /* 8 */ "The user %1 is not known to the system: the signature was not made.",
    /* 9 */ "%1 has no right to sign as \"%2\".",
    /* 10 */ "Signing by %1 is locked until %2: three attempts failed within 15 minutes.",
    /* 11 */ "%1 is not in the acquisition archive: store it in the archive before signing it.",
    /* 12 */
    "The content of %1 differs from the one kept in the acquisition archive: only archived content can be "
    "signed.",
    /* 13 */ "A signature needs the acquisition archive, which cannot be reached: %1",
    /* 14 */ "%1 could not be signed: %2",
    /* 15 */
    "The server did not check the password of %1: the connection must ask for a password (pg_hba.conf with "
    "scram-sha-256).",
    /* 16 */
    "The role %1 has no printed name in the acquisition archive: an administrator sets it with mirelo-cli "
    "archive user %1 --name \"Name\".",
    /* 17 */ "Password for %1: ",
    /* 18 */ "The password could not be read: %1",
    /* 19 */ "The refused attempt could not be written to the audit trail: %1",
    /* 20 */ "Printed name of %1: %2",
    /* 21 */ "The account %1 is not allowed access (%2): the signature was not made.",
    /* 22 */ "The password could not be checked: %1",
};

// Entry 10 ties the ending -ig (until) to %2 with a hyphen, so a time of 14:30 reads "14:30-ig".
// Entry 6 labels the meaning and the time instead of building them into the sentence, which lets
// %4 and %5 go in without Hungarian case endings. A(z) stands before %1 in entries 8, 16 and 21,
// where the form of the article depends on the value.
constexpr const char *Hu[] = {
    /* 1 */ "Szerzőség",
    /* 2 */ "Felülvizsgálat",
    /* 3 */ "Jóváhagyás",
    /* 4 */ "erre a fájlra nem érvényes",
    /* 5 */ "jóváhagyás nélkül",
    /* 6 */ "%1 aláírója %2 (%3), jelentése: \"%4\", időpontja: %5.",
    /* 7 */ "Hibás jelszó (%1): az aláírás nem történt meg.",
    /* 8 */ "A(z) %1 felhasználót a rendszer nem ismeri: az aláírás nem történt meg.",
    /* 9 */ "%1 nem jogosult \"%2\" jelentésű aláírásra.",
    /* 10 */ "%1 aláírása %2-ig zárolva: 15 percen belül három kísérlet sikertelen volt.",
    /* 11 */ "%1 nincs a gyűjtési archívumban: aláírás előtt tárolja az archívumban.",
    /* 12 */
    "%1 tartalma eltér a gyűjtési archívumban tárolttól: csak az archivált tartalom írható alá.",
    /* 13 */ "Az aláíráshoz szükséges gyűjtési archívum nem érhető el: %1",
    /* 14 */ "%1 nem írható alá: %2",
    /* 15 */
    "A kiszolgáló nem ellenőrizte %1 jelszavát: a kapcsolatnak jelszót kell kérnie (pg_hba.conf "
    "scram-sha-256 beállítással).",
    /* 16 */
    "A(z) %1 szerepkörnek nincs nyomtatott neve a gyűjtési archívumban: egy rendszergazda adja meg a "
    "mirelo-cli archive user %1 --name \"Név\" paranccsal.",
    /* 17 */ "%1 jelszava: ",
    /* 18 */ "A jelszó nem olvasható be: %1",
    /* 19 */ "Az elutasított kísérlet nem írható a naplózási naplóba: %1",
    /* 20 */ "%1 nyomtatott neve: %2",
    /* 21 */ "A(z) %1 fiók hozzáférése nem engedélyezett (%2): az aláírás nem történt meg.",
    /* 22 */ "A jelszó nem ellenőrizhető: %1",
};

// %1 occurs twice in entry 16, once in the sentence and once in the command to type. QString::arg
// replaces every occurrence of the lowest marker number, so a single value serves both: role qa1
// gives "Le rôle qa1" and "archive user qa1". The escaped quotes around the name belong to the
// command and must stay plain, while the guillemets in entries 6 and 9 are ordinary French
// quotation marks.
constexpr const char *Fr[] = {
    /* 1 */ "Rédaction",
    /* 2 */ "Revue",
    /* 3 */ "Approbation",
    /* 4 */ "non valide pour ce fichier",
    /* 5 */ "sans approbation",
    /* 6 */ "%1 signé par %2 (%3) comme « %4 » le %5.",
    /* 7 */ "Mot de passe incorrect pour %1 : la signature n'a pas été faite.",
    /* 8 */ "L'utilisateur %1 n'est pas connu du système : la signature n'a pas été faite.",
    /* 9 */ "%1 n'a pas le droit de signer comme « %2 ».",
    /* 10 */ "La signature de %1 est bloquée jusqu'à %2 : trois tentatives ont échoué en 15 minutes.",
    /* 11 */
    "%1 n'est pas dans l'archive des acquisitions : enregistrez-le dans l'archive avant de le signer.",
    /* 12 */
    "Le contenu de %1 diffère de celui gardé dans l'archive des acquisitions : seul le contenu archivé peut "
    "être signé.",
    /* 13 */ "Une signature exige l'archive des acquisitions, qui n'est pas accessible : %1",
    /* 14 */ "Impossible de signer %1 : %2",
    /* 15 */
    "Le serveur n'a pas vérifié le mot de passe de %1 : la connexion doit demander un mot de passe "
    "(pg_hba.conf avec scram-sha-256).",
    /* 16 */
    "Le rôle %1 n'a pas de nom imprimé dans l'archive des acquisitions : un administrateur le définit avec "
    "mirelo-cli archive user %1 --name \"Nom\".",
    /* 17 */ "Mot de passe de %1 : ",
    /* 18 */ "Le mot de passe n'a pas pu être lu : %1",
    /* 19 */ "La tentative refusée n'a pas pu être écrite dans la piste d'audit : %1",
    /* 20 */ "Nom imprimé de %1 : %2",
    /* 21 */ "Le compte %1 n'a pas d'accès autorisé (%2) : la signature n'a pas été faite.",
    /* 22 */ "Le mot de passe n'a pas pu être vérifié : %1",
};

// Entry 17 is a prompt, and its trailing space, present in each language, separates the colon from
// what follows on that line. Entries 13, 14, 18, 19 and 22 end in a marker that takes the cause,
// so no full stop comes after it. Entry 19 tells of a second failure: the attempt was already
// refused, and then its record could not be written.
constexpr const char *Es[] = {
    /* 1 */ "Autoría",
    /* 2 */ "Revisión",
    /* 3 */ "Aprobación",
    /* 4 */ "no válida para este archivo",
    /* 5 */ "sin aprobación",
    /* 6 */ "%1 firmado por %2 (%3) como \"%4\" el %5.",
    /* 7 */ "Contraseña incorrecta para %1: la firma no se hizo.",
    /* 8 */ "El usuario %1 no es conocido por el sistema: la firma no se hizo.",
    /* 9 */ "%1 no tiene derecho a firmar como \"%2\".",
    /* 10 */ "La firma de %1 está bloqueada hasta %2: tres intentos fallaron en 15 minutos.",
    /* 11 */ "%1 no está en el archivo de adquisiciones: guárdelo en el archivo antes de firmarlo.",
    /* 12 */
    "El contenido de %1 difiere del guardado en el archivo de adquisiciones: solo el contenido archivado "
    "puede firmarse.",
    /* 13 */ "Una firma necesita el archivo de adquisiciones, que no está accesible: %1",
    /* 14 */ "No se pudo firmar %1: %2",
    /* 15 */
    "El servidor no verificó la contraseña de %1: la conexión debe pedir una contraseña (pg_hba.conf con "
    "scram-sha-256).",
    /* 16 */
    "El rol %1 no tiene nombre impreso en el archivo de adquisiciones: un administrador lo define con "
    "mirelo-cli archive user %1 --name \"Nombre\".",
    /* 17 */ "Contraseña de %1: ",
    /* 18 */ "No se pudo leer la contraseña: %1",
    /* 19 */ "El intento rechazado no pudo grabarse en la pista de auditoría: %1",
    /* 20 */ "Nombre impreso de %1: %2",
    /* 21 */ "La cuenta %1 no tiene acceso permitido (%2): la firma no se hizo.",
    /* 22 */ "No se pudo verificar la contraseña: %1",
};

} // namespace

// Entry numbers are positions, so removing one would shift all the later ones: without entry 5,
// number 6 would show the wrong password message instead of the report of a signature. Add new
// texts at the end of all five arrays.
extern const Grupo Assinaturas = Monta<41>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
