#pragma once
// Backups of the whole archive and their restore into an empty one. SQLite: the library's online
// backup, consistent while other processes write. PostgreSQL: pg_dump of the archive's tables
// (custom format) and pg_restore, both reading ~/.pgpass or PGPASSWORD themselves.
//
// A backup is written beside its final name and renamed into place once complete: a failure
// (a full disk, a server gone) leaves no file under that name.

#include "app/arquivodados/BancoArquivo.h"

// Writes a backup of the open archive to `destino`. False with the message in `erro`.
bool FazCopiaSeguranca(BancoArquivo &banco, const QString &destino, QString *erro = nullptr);

// Restores the backup `origem` into the open archive, which must hold no entry; the backup
// must come from an archive on the same kind of database. False with the message in `erro`.
bool RestauraCopiaSeguranca(BancoArquivo &banco, const QString &origem, QString *erro = nullptr);
