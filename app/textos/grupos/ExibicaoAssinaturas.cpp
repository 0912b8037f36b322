// Group 43: electronic signatures where the record is shown: the signature dialog, the report's
// signature block, the information page's rows and the archive window's column and filter.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Keeps eighteen signature texts as five parallel tables, one per language, and hands them to
// Monta<43>, whose result initialises the one name here with external linkage. A text is
// identified by its position: the numbers beside the rows are comments that the compiler ignores,
// so a row added, removed or moved in one table has to change at the same place in the other four.
// The tables sit in an unnamed namespace, which lets other files reuse the names Pt to Es without
// a clash at link time.
constexpr const char *Pt[] = {
    /* 1 */ "Assinar…",
    /* 2 */ "Arquivo:",
    /* 3 */ "Significado:",
    /* 4 */ "Motivo:",
    /* 5 */ "Assinante:",
    /* 6 */ "Senha:",
    /* 7 */ "Informe o motivo da assinatura.",
    /* 8 */ "Informe a sua senha.",
    /* 9 */ "Assinaturas eletrônicas",
    /* 10 */ "Esta coleta não tem assinatura eletrônica.",
    /* 11 */ "Não foi possível consultar as assinaturas eletrônicas: %1",
    /* 12 */ "Assinaturas",
    /* 13 */ "Sem aprovação",
    /* 14 */ "Salve o documento antes de assiná-lo: a assinatura vale para o arquivo gravado.",
    /* 15 */ "Motivo: %1",
    /* 16 */ "Assinatura eletrônica: a senha confirma que você é o assinante.",
    /* 17 */ "Selecione uma coleta da lista para assiná-la.",
    /* 18 */ "Assi&nar…", // the menu item, with its access letter
};

// Rows 1 and 18 carry the same word, but only row 18 has an ampersand. In Qt menu text it makes
// the next letter the access key, here g, while Portuguese uses n, so each language's letter has
// to be checked against the other items of the same menu.
constexpr const char *En[] = {
    /* 1 */ "Sign…",
    /* 2 */ "File:",
    /* 3 */ "Meaning:",
    /* 4 */ "Reason:",
    /* 5 */ "Signer:",
    /* 6 */ "Password:",
    /* 7 */ "Enter the reason for the signature.",
    /* 8 */ "Enter your password.",
    /* 9 */ "Electronic signatures",
    /* 10 */ "This acquisition has no electronic signature.",
    /* 11 */ "The electronic signatures could not be read: %1",
    /* 12 */ "Signatures",
    /* 13 */ "Without approval",
    /* 14 */ "Save the document before signing it: the signature is bound to the saved file.",
    /* 15 */ "Reason: %1",
    /* 16 */ "Electronic signature: your password confirms that you are the signer.",
    /* 17 */ "Select an acquisition in the list to sign it.",
    /* 18 */ "Si&gn…", // the menu item, with its access letter
};

// Words such as "adatgyűjtés" and "előtt" use ű and ő, which Latin-1 lacks. The narrow literals
// therefore depend on the file being saved and compiled in an encoding that has them, such as
// UTF-8.
constexpr const char *Hu[] = {
    /* 1 */ "Aláírás…",
    /* 2 */ "Fájl:",
    /* 3 */ "Jelentés:",
    /* 4 */ "Indoklás:",
    /* 5 */ "Aláíró:",
    /* 6 */ "Jelszó:",
    /* 7 */ "Adja meg az aláírás indoklását.",
    /* 8 */ "Adja meg a jelszavát.",
    /* 9 */ "Elektronikus aláírások",
    /* 10 */ "Ennek az adatgyűjtésnek nincs elektronikus aláírása.",
    /* 11 */ "Az elektronikus aláírások nem olvashatók: %1",
    /* 12 */ "Aláírások",
    /* 13 */ "Jóváhagyás nélkül",
    /* 14 */ "Mentse a dokumentumot az aláírás előtt: az aláírás a mentett fájlhoz tartozik.",
    /* 15 */ "Indoklás: %1",
    /* 16 */ "Elektronikus aláírás: a jelszó igazolja, hogy Ön az aláíró.",
    /* 17 */ "Válasszon ki egy adatgyűjtést a listában az aláíráshoz.",
    /* 18 */ "Aláí&rás…", // the menu item, with its access letter
};

// French sets a space before the colon, also in front of a marker, as in "Motif : %1". Row 4 is
// the bare label and row 15 the same label with its value, so both change together.
constexpr const char *Fr[] = {
    /* 1 */ "Signer…",
    /* 2 */ "Fichier :",
    /* 3 */ "Signification :",
    /* 4 */ "Motif :",
    /* 5 */ "Signataire :",
    /* 6 */ "Mot de passe :",
    /* 7 */ "Indiquez le motif de la signature.",
    /* 8 */ "Indiquez votre mot de passe.",
    /* 9 */ "Signatures électroniques",
    /* 10 */ "Cette acquisition n'a aucune signature électronique.",
    /* 11 */ "Impossible de lire les signatures électroniques : %1",
    /* 12 */ "Signatures",
    /* 13 */ "Sans approbation",
    /* 14 */ "Enregistrez le document avant de le signer : la signature porte sur le fichier enregistré.",
    /* 15 */ "Motif : %1",
    /* 16 */ "Signature électronique : votre mot de passe confirme que vous êtes le signataire.",
    /* 17 */ "Sélectionnez une acquisition dans la liste pour la signer.",
    /* 18 */ "Si&gner…", // the menu item, with its access letter
};

// Rows 11 and 15 are the ones with a marker, as in the other tables; a translation that dropped %1
// would lose the error detail or the reason.
constexpr const char *Es[] = {
    /* 1 */ "Firmar…",
    /* 2 */ "Archivo:",
    /* 3 */ "Significado:",
    /* 4 */ "Motivo:",
    /* 5 */ "Firmante:",
    /* 6 */ "Contraseña:",
    /* 7 */ "Indique el motivo de la firma.",
    /* 8 */ "Indique su contraseña.",
    /* 9 */ "Firmas electrónicas",
    /* 10 */ "Esta adquisición no tiene firma electrónica.",
    /* 11 */ "No se pudieron leer las firmas electrónicas: %1",
    /* 12 */ "Firmas",
    /* 13 */ "Sin aprobación",
    /* 14 */ "Guarde el documento antes de firmarlo: la firma vale para el archivo guardado.",
    /* 15 */ "Motivo: %1",
    /* 16 */ "Firma electrónica: su contraseña confirma que usted es el firmante.",
    /* 17 */ "Seleccione una adquisición de la lista para firmarla.",
    /* 18 */ "Fi&rmar…", // the menu item, with its access letter
};

} // namespace

// The five arrays have the same type, so swapping two arguments would still compile and show one
// language in place of another.
extern const Grupo ExibicaoAssinaturas = Monta<43>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
