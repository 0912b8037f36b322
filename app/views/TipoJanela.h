#pragma once
// Kinds of child window of the main window, as the enabling rules tell them apart. Plain, so
// the rules are a function that tests call without windows.

enum class TipoJanela {
    Nenhuma,    // no child window
    Grafico,    // chart window, a document's first window
    Tabela,     // a document's table of readings
    Informacao, // a document's general information
    Juncao,     // junction of several documents
    Outra,
};
