#pragma once
// The journal of audit trail records that could not reach the archive: an append-only file beside
// the settings file ("MIRELO_II_TRILHA.jsonl", readable by its owner only), one JSON object a line,
// each synced to disk before the call returns. A line holds the record as it was taken (its own
// UTC instant, offset, workstation, account and action), the archive it was meant for and an id of
// its own. When that archive can be reached again the lines are written in order, each with its
// own instant and marked late, and only then taken out of the journal; a line whose id the trail
// holds already (the program stopped between the two steps) is not written again.
//
// Every change of the file happens under an exclusive lock on it, so processes of one account
// (the program, mirelo-cli) append and empty it in turn; the file is emptied by writing what stays
// to a new file renamed over it.

#include "app/auditoria/TrilhaAuditoria.h"

#include <QString>

// Where the journal lives.
QString CaminhoDiarioAuditoria();

// An address in one form for every spelling of it ("sqlite:" and the file it means).
QString ChaveEnderecoAuditoria(const QString &endereco);

// A record taken now: instant, offset, workstation, account and the action, with the run's
// reason when it has none of its own.
RegistroAuditoria RegistroAgora(const AcaoAuditoria &acao);

// Appends one record meant for `endereco`. False with the reason in `erro`.
bool AnotaNoDiario(const RegistroAuditoria &registro, const QString &endereco, QString *erro = nullptr);

struct ResultadoDiario {
    int Gravados = 0;    // written to the archive now
    int JaPresentes = 0; // found in the trail already, taken out of the journal
    int Pendentes = 0;   // still waiting: their archive out of reach
    int Ilegiveis = 0;   // lines not understood (kept as they are, never dropped)
    QString Erro;        // why the last archive that failed could not take them
};

// Writes the journal's records meant for `endereco` (every archive when empty), in order, and
// takes them out of the journal. An archive that fails keeps its records, and every later one of
// it, for the next time.
ResultadoDiario DescarregaDiario(const QString &endereco = {});

// Whether the journal holds records meant for `endereco` (every archive when empty).
bool DiarioTemPendentes(const QString &endereco = {});

// One record taken before (RegistroAgora) written to `endereco`: after the journal's earlier
// records of that archive, or into the journal when the archive cannot take it.
bool RegistraPreparado(const RegistroAuditoria &registro, const QString &endereco, QString *erro,
                       bool *noDiario);
