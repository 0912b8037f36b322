#pragma once
// The catalogue texts in the interface language: [GERAL] IDIOMA of the settings file (without
// it, the user's locale, as the program decides) and the language library libParlane.so from
// this library's own folder.

#include "formula/Catalogo.h"

#include <string>

// Texts for language `idioma` from the language library at `caminhoBiblioteca`: the
// Portuguese ones when the library is missing or lacks SetLanguage, when `idioma` is 0, or
// when it lacks GetStr; a text GetStr does not give stays Portuguese. The library is released
// before returning.
TextosCatalogo TextosDoIdioma(const std::string &caminhoBiblioteca, int idioma);

// The folder this shared library was loaded from, without the trailing slash; "" if unknown.
std::string PastaDestaBiblioteca();

// The catalogue texts as the library uses them: IDIOMA from the settings file, the language
// library beside this one.
TextosCatalogo TextosDoCatalogo();
