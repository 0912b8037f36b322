// Group 40: the audit trail: its verification, a record that could not be written, a reason missing.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Words what an audit trail check reports, the failure to write the trail and the demand for a
// reason, in five parallel lists joined under number 40. Entries 1 and 2 are different findings:
// the first says that a record itself was changed, the second that the link before it is broken.
constexpr const char *Pt[] = {
    /* 1 */ "O registro %1 da trilha de auditoria foi alterado depois de gravado.",
    /* 2 */
    "A cadeia da trilha de auditoria está interrompida antes do registro %1 (registro removido ou "
    "inserido).",
    /* 3 */ "Não foi possível gravar a trilha de auditoria: %1",
    /* 4 */ "Esta alteração exige um motivo para a trilha de auditoria (--reason TEXTO).",
};

constexpr const char *En[] = {
    /* 1 */ "Audit trail record %1 was changed after it was written.",
    /* 2 */ "The audit trail's chain is broken before record %1 (a record removed or inserted).",
    /* 3 */ "The audit trail could not be written: %1",
    /* 4 */ "This change needs a reason for the audit trail (--reason TEXT).",
};

// The stop after %1 makes the number an ordinal, so record 12 reads "12. bejegyzését".
constexpr const char *Hu[] = {
    /* 1 */ "A naplózási napló %1. bejegyzését a rögzítése után megváltoztatták.",
    /* 2 */
    "A naplózási napló lánca megszakad a(z) %1. bejegyzés előtt (bejegyzést töröltek vagy "
    "beszúrtak).",
    /* 3 */ "A naplózási napló nem írható: %1",
    /* 4 */ "Ehhez a változtatáshoz indoklás szükséges a naplózási naplóba (--reason SZÖVEG).",
};

constexpr const char *Fr[] = {
    /* 1 */ "L'enregistrement %1 de la piste d'audit a été modifié après son écriture.",
    /* 2 */
    "La chaîne de la piste d'audit est rompue avant l'enregistrement %1 (enregistrement supprimé ou "
    "inséré).",
    /* 3 */ "Impossible d'écrire la piste d'audit : %1",
    /* 4 */ "Cette modification exige un motif pour la piste d'audit (--reason TEXTE).",
};

// The option --reason is typed as it stands and is the same in the five languages; the word after
// it represents the user's own text and is translated.
constexpr const char *Es[] = {
    /* 1 */ "El registro %1 de la pista de auditoría se modificó después de grabarse.",
    /* 2 */
    "La cadena de la pista de auditoría está rota antes del registro %1 (registro eliminado o "
    "insertado).",
    /* 3 */ "No se pudo grabar la pista de auditoría: %1",
    /* 4 */ "Este cambio exige un motivo para la pista de auditoría (--reason TEXTO).",
};

} // namespace

// Keep the languages in this order: the arrays share one type, so the compiler would accept a
// swap.
extern const Grupo Auditoria = Monta<40>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
