#pragma once
// Every command of an open document (a text mark, the comment, a formula applied; done or undone)
// becomes a record of the audit trail with its old and new value.

#include "app/auditoria/TrilhaAuditoria.h"
#include "app/documentos/EventoDocumento.h"

class DocumentosAbertos;

// The record of one document event: "document.mark", "document.comment" or "document.formula",
// with ".undo" when the command was taken back; a mark's values say its reading and channel.
AcaoAuditoria AcaoDeDocumento(const EventoDocumento &evento);

// Records each event the open documents publish from now on. A run of typing in one document's
// comment is one record, written when the typing pauses (1.5 s), another change comes or the
// owner goes.
void InstalaAuditoriaDocumentos(DocumentosAbertos &abertos);

// Writes the comment typed so far now, without waiting for the pause.
void ConcluiAuditoriaDocumentos(DocumentosAbertos &abertos);
