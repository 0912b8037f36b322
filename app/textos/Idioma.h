#pragma once

#include <QByteArrayView>
#include <QString>

// Result of AplicaIdioma, so the caller can log what happened.
struct ResultadoIdioma {
    enum Situacao {
        Portugues,         // language 0: library loaded, no text asked for
        BibliotecaAusente, // library did not load: Portuguese
        SemSetLanguage,    // library lacks SetLanguage: Portuguese
        SemGetStr,         // library lacks GetStr: Portuguese
        Traduzido,         // texts taken from the library
    };
    Situacao situacao = BibliotecaAusente;
    int textosSubstituidos = 0; // texts that came from the library
    QString detalhe;            // loader's message when the library did not load
};

// Applies interface language `idioma` (the settings file's [GERAL] IDIOMA: 0 Portuguese,
// 1 English, 2 Hungarian, 3 French, 4 Spanish, others English) to the text groups 1-14
// and 16, using the language library at the full path `caminhoBiblioteca`
// (<program folder>/libParlane.so); the added groups (17 and up) follow whenever groups
// 1-16 were translated. Starts from the built-in Portuguese; any failure leaves
// Portuguese and never stops the program. The library is released before returning.
ResultadoIdioma AplicaIdioma(int idioma, const QString &caminhoBiblioteca);

// A text of the language tables (Windows-1252 bytes) as language `idioma` writes it: the
// tables are bound to Windows-1252, which lacks Hungarian ő and ű, so they carry õ and û in
// their place; Hungarian gets its own letters back (Õ, Û too). Other languages are unchanged.
QString TextoDasTabelas(QByteArrayView cp1252, int idioma);

// The same in the interface language AplicaIdioma chose (the formula catalogue's texts).
QString TextoDasTabelas(QByteArrayView cp1252);
