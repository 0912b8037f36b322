#pragma once
// File dialogs of the documents, with a hook so tests answer them without a modal loop.

#include <QString>

class QWidget;

// Filters are written "name|pattern|name|pattern" as the text groups hold them.
QString FiltroQt(const QString &filtroBarras);

// Open dialog: the chosen path (empty when cancelled) and, in `filtro`, the index of the
// filter that was selected. It opens in the last folder used and remembers the chosen one.
QString EscolheArquivoAbrir(QWidget *pai, const QString &titulo, const QString &filtroBarras, int *filtro);

// Save dialog proposing `proposto`; `extensao` is appended when the chosen name has none.
// It opens in the folder of the document's file `arquivoDocumento`, else the last folder used
// (PastaArquivos.h), and remembers the chosen one. No question about replacing: callers ask it
// with PodeSobrescrever.
QString EscolheArquivoSalvar(QWidget *pai, const QString &titulo, const QString &filtroBarras,
                             const QString &proposto, const QString &extensao,
                             const QString &arquivoDocumento = QString());

// "O arquivo %s já existe. Deseja sobreescrevê-lo?" when `caminho` exists: false when the user
// keeps the old file, true when there is none or it may be replaced.
bool PodeSobrescrever(QWidget *pai, const QString &caminho);

// The tests' answer to the open dialog (RespostasTeste::DialogoAbrir).
struct RespostaAbrir {
    QString caminho;
    int filtro = 0;
};
