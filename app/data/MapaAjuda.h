#pragma once
// Help pages: the help contexts the windows ask for, mapped to HTML pages shipped with the
// program (help/<language>/), and where those pages are. No widgets, so tests check the map.

#include <QList>
#include <QString>
#include <QUrl>

// Help contexts of the document windows (the dialogs' are their forms' numbers, 100 to 900).
constexpr int ContextoAjudaGrafico = 1000;
constexpr int ContextoAjudaTabela = 1100;
constexpr int ContextoAjudaInformacao = 1200;
constexpr int ContextoAjudaEstatistica = 1210;
constexpr int ContextoAjudaJuncao = 1300;
// The records' windows: the acquisition archive, the audit trail, the signature dialog.
constexpr int ContextoAjudaArquivoColetas = 1400;
constexpr int ContextoAjudaTrilha = 1500;
constexpr int ContextoAjudaAssinatura = 1600;

struct PaginaAjuda {
    QString arquivo; // page file in a language folder, e.g. "configuration.html"
    QString secao;   // anchor inside the page, empty for its top
};

// The page of `contexto`: its own entry, else its window's (the context rounded down to the
// hundred: a group of a dialog falls back to the dialog), else the contents page.
PaginaAjuda PaginaDoContexto(int contexto);

// Every context with an entry of its own, ascending.
QList<int> ContextosAjuda();

// Language folder of interface language `idioma` ([GERAL] IDIOMA): 0 "pt", 1 "en", 2 "hu",
// 3 "fr", 4 "es", any other "en".
QString PastaIdiomaAjuda(int idioma);

// The help folder of a program living in `pastaPrograma`: "help" beside it (build folder), else
// share/mirelo-ii/help of its prefix (installed in <prefix>/lib/mirelo-ii). Empty when neither
// holds an English contents page.
QString PastaAjuda(const QString &pastaPrograma);

// The page of `contexto` in language `idioma`, or in English when that language has no such
// page; empty when the help folder or the page is missing.
QUrl EnderecoAjuda(int contexto, int idioma, const QString &pastaPrograma);
