// Group 44: the journal of audit trail records waiting for the archive, and the trail in a restore.
#include "app/textos/TextosAdicionais.h"

namespace TextosAdicionais {
namespace {

// Reports what became of an audit trail record that the archive did not take, and why a backup has
// to be restored into a new archive. Entry 1 is the milder case, where the record waits in the
// journal; entry 2 means that the journal could not keep it; entry 4 sums up the later transfer.
// The five lists match by position and are joined under number 44.
constexpr const char *Pt[] = {
    /* 1 */
    "O arquivo de coletas não recebeu o registro da trilha de auditoria; ele aguarda no diário %1 e "
    "será gravado quando o arquivo voltar: %2",
    /* 2 */ "Não foi possível guardar o registro da trilha de auditoria no diário %1: %2",
    /* 3 */
    "A trilha de auditoria do arquivo de coletas %1 não está vazia (%2 registros): restaure a cópia num "
    "arquivo novo.",
    /* 4 */ "%1 registros do diário gravados na trilha de auditoria, %2 ainda aguardam.",
};

// The markers of entry 4 are separate counts, not a part and its total: 7 and 2 mean that 7
// records reached the trail and 2 more remain.
constexpr const char *En[] = {
    /* 1 */
    "The archive did not take the audit trail record; it waits in the journal %1 and will be written "
    "when the archive is back: %2",
    /* 2 */ "The audit trail record could not be kept in the journal %1: %2",
    /* 3 */
    "The audit trail of the archive %1 is not empty (%2 records): restore the backup into a new archive.",
    /* 4 */ "%1 journal records written to the audit trail, %2 still waiting.",
};

// Napló could mean both the journal and the audit trail, so the journal is called "átmeneti
// napló", a temporary log, to keep the two apart.
constexpr const char *Hu[] = {
    /* 1 */
    "Az adatarchívum nem vette át a naplózási bejegyzést; a(z) %1 átmeneti naplóban vár, és az archívum "
    "elérhetővé válásakor kerül beírásra: %2",
    /* 2 */ "A naplózási bejegyzés nem menthető a(z) %1 átmeneti naplóba: %2",
    /* 3 */
    "A(z) %1 adatarchívum naplózási naplója nem üres (%2 bejegyzés): a mentést új archívumba állítsa "
    "vissza.",
    /* 4 */ "%1 átmeneti bejegyzés beírva a naplózási naplóba, %2 még vár.",
};

constexpr const char *Fr[] = {
    /* 1 */
    "L'archive n'a pas reçu l'enregistrement de la piste d'audit ; il attend dans le journal %1 et sera "
    "écrit au retour de l'archive : %2",
    /* 2 */ "Impossible de garder l'enregistrement de la piste d'audit dans le journal %1 : %2",
    /* 3 */
    "La piste d'audit de l'archive %1 n'est pas vide (%2 enregistrements) : restaurez la sauvegarde dans "
    "une nouvelle archive.",
    /* 4 */ "%1 enregistrements du journal écrits dans la piste d'audit, %2 attendent encore.",
};

// In entries 1 and 2, %1 is the journal and %2 the cause, but in entry 3 %1 is the archive and %2
// a number of records.
constexpr const char *Es[] = {
    /* 1 */
    "El archivo de colectas no recibió el registro de la pista de auditoría; espera en el diario %1 y se "
    "grabará cuando el archivo vuelva: %2",
    /* 2 */ "No se pudo guardar el registro de la pista de auditoría en el diario %1: %2",
    /* 3 */
    "La pista de auditoría del archivo de colectas %1 no está vacía (%2 registros): restaure la copia en "
    "un archivo nuevo.",
    /* 4 */ "%1 registros del diario grabados en la pista de auditoría, %2 aún esperan.",
};

} // namespace

extern const Grupo Diario = Monta<44>(Pt, En, Hu, Fr, Es);

} // namespace TextosAdicionais
