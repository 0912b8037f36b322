#pragma once

#include <QString>

// The interface texts by group and number: group g, text i (from 1; group 16 from 0).
// They start as the built-in Portuguese; AplicaIdioma (Idioma.h) may replace them once at
// start. Windows read them when they are created. A call site names its text
// (NomesTextos.h); the two numbers stay for the language library and computed numbers.
//
//   Texto(T14::Aviso)       -> "Aviso"             (group 14, number 58)
//   Texto(T16::Indefinido)  -> "Indefinido"        (unknown model: 16, 17)
//
// A group or number outside the table gives an empty text. Group 15 (formula catalogue)
// is kept by the formula library, not here. Groups 17 and up are the added features' texts
// (TextosAdicionais.h), numbered from 1.
const QString &Texto(int grupo, int numero);

#include "app/textos/NomesTextos.h" // IWYU pragma: export

namespace Textos {

constexpr int PrimeiroGrupo = 1;
constexpr int UltimoGrupo = 16;

// Range of text numbers of a group; UltimoNumero < PrimeiroNumero for a group with no
// texts here (15, or outside 1-16 and the added groups).
int PrimeiroNumero(int grupo);
int UltimoNumero(int grupo);

// Replaces one text; ignored outside the table.
void DefineTexto(int grupo, int numero, const QString &texto);

// Puts every text back to the built-in Portuguese (the added groups too).
void RestauraPortugues();

} // namespace Textos
