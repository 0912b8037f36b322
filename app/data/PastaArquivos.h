#pragma once
// The folder a file dialog opens in. A save proposes the document's own folder, so pressing
// Enter on the proposed name saves over the file the user opened; a document that has no file
// yet starts where the user last saved, exported or opened, remembered in the settings file
// ([GERAL] PASTA_ARQUIVOS); the first time, the user's documents folder.

#include <QString>
#include <QStringList>

// The folder for a dialog about a document whose file is `arquivoDocumento` (empty for a
// download or a junction never saved): that file's folder when it still exists, else the last
// folder used when it still exists, else the user's documents folder (their home without one).
QString PastaInicialDialogo(const QString &arquivoDocumento = QString());

// Remembers the folder of the file `caminho` as the last one used. Nothing for an empty path.
void RegistraPastaUsada(const QString &caminho);

// The last folder used as the settings file holds it; empty when none is kept.
QString UltimaPastaUsada();

// The name a save proposes in `pasta`: `proposto` (with or without the extension `extensao`)
// unless that file is one of `ocupados`, the files other open documents came from; then the
// first of "name (2)", "name (3)"… that none of them is. Accepting a proposal never replaces
// another document's file (a formula's chart over the acquisition it was made from).
QString NomeLivre(const QString &pasta, const QString &proposto, const QString &extensao,
                  const QStringList &ocupados);
