#pragma once
// The program's own trail records written on a thread of their own, in the order they were
// taken, so an archive server out of reach never holds up the window: each record is taken at
// once (its instant, account, workstation and archive) and queued; the thread writes it, after
// the journal's earlier records, or puts it in the journal (DiarioAuditoria.h).

#include "app/auditoria/TrilhaAuditoria.h"

// Starts the writer; its first work is the journal's records (the program starts).
void IniciaAuditoriaEmFundo();
// Writes what is queued and stops the writer. When the archive was out of reach at the last try,
// what is still queued goes straight to the journal, so closing never waits for a server.
void EncerraAuditoriaEmFundo();
// Queues a record meant for the configured archive; false when no writer runs.
bool EnfileiraAuditoria(const RegistroAuditoria &registro);
// Returns once every record queued so far is written or in the journal.
void AguardaAuditoriaEmFundo();
