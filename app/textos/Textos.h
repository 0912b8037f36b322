#pragma once

#include <QString>

// The interface texts by group and number: group g, text i (from 1; group 16 from 0).
// They start as the built-in Portuguese; AplicaIdioma (Idioma.h) may replace them once at
// start. Windows read them when they are created. A call site names its text
// (NomesTextos.h); the two numbers are the language library's addressing.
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
// Whether text `numero` of group `grupo` has a name (NomesTextos.h): every text but the empty
// slots (models 8-15 of group 16) and numbers outside the group.
bool TemNome(int grupo, int numero);
} // namespace Textos

// Where a text's number is data rather than code (a model code read from a logger or a file, a
// file reader's result code, which is the number of its message in group 14 by design): the
// name of that text in the group of `seNenhum`, or `seNenhum` when that group has no named text
// of that number.
//
//   Texto(NomeDoNumero(codigo, T14::FormatoArquivoInvalidoVerifique))
template <class Nome>
Nome NomeDoNumero(int numero, Nome seNenhum)
{
    return Textos::TemNome(GrupoDe(seNenhum), numero) ? Nome(numero) : seNenhum;
}

// The name of model code `modelo` (group 16), "Indefinido" for a code that names no model.
const QString &NomeModelo(int modelo);

// The message of a file reader's result code: readers of acquisition and junction files return
// the number of their message in group 14 (24 invalid format, 25 missing file, 63 read-only
// file); a code with no text there reads as an invalid format.
const QString &MensagemArquivo(int codigo);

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
