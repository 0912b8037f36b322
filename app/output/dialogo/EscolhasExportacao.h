#pragma once
// What the export dialog decides without widgets: the save dialog's filter in Qt's form, the
// extension a filter appends to a bare name, and the name proposed for a document.

#include <QString>

// The filter of the text groups ("name|pattern|..."), in Qt's ";;" form, with the XLSX entry
// after the XLS one.
QString FiltroExportacao(const QString &filtroBarras);

// The extension of a Qt filter entry: "MS Excel (*.xls)" gives "xls"; empty without one.
QString ExtensaoDoFiltro(const QString &filtro);

// The name proposed for a document named `nomeDocumento` (its caption without " - Gráfico"):
// without its extension, characters a file name cannot hold replaced.
QString NomeProposto(const QString &nomeDocumento);
