#pragma once
// The group roles of a shared archive and what each may do there, enforced by the server:
//   mirelo_operador   reads and adds acquisitions, adds to the audit trail and reads it, signs
//                     as "authored"
//   mirelo_revisor    the same (a member of mirelo_operador), and signs as "reviewed"
//   mirelo_aprovador  the same (a member of mirelo_operador), and signs as "approved"
//   mirelo_auditor    reads the audit trail only
// A signature's meaning is checked by the trail's trigger on the server (schema version 4); a
// role's printed name is set by the archive's owner (mirelo-cli archive user ROLE --name).
// A site adds its people with CREATE ROLE name LOGIN ... IN ROLE mirelo_revisor.

#include "app/arquivodados/BancoArquivo.h"

// Creates the roles that are missing and grants their rights; run by a role that may create
// roles on an archive already brought to the current schema. False with the reason in `erro`.
bool CriaPapeisArquivo(BancoArquivo &banco, QString *erro);
