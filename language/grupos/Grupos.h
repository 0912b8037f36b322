#pragma once

// Text groups 1 to 16, one file each beside this header (Menus.inc ... Modelos.inc), laid out as
// the added groups 17 and up are (app/textos/grupos/): the five languages side by side, Pt, En,
// Hu, Fr and Es, each text's number in the comment before it, the same count in every language.
//
// Each file is written once and read by three builds:
//   - the language library (language/Tabelas.cpp) takes En, Hu, Fr and Es, turned into
//     Windows-1252 bytes at compile time (TextosCp1252 in language/LiteralCp1252.h);
//   - the program (app/textos/Textos.cpp) takes Pt as its built-in Portuguese, UTF-8;
//   - the formula library (formula/TextosFormulas.cpp) takes group 15's Pt, its catalogue.
// What a build does not take is never odr-used, so it leaves no byte in that build (the
// library holds no Portuguese, the program no translation); the three targets compile with
// -ftoplevel-reorder, without which GCC keeps unused constants at -O0. Only those three files
// include this header; the others need no more than Grupo.h.
//
// The language library hands its texts out as Windows-1252, so these files hold only letters
// it has, in every language: a character it lacks stops the build (the error names the group
// and the language). Hungarian ő and ű are written õ and û, as the library has always given
// them; the program shows them as ő and ű again (TextoDasTabelas).

#include "language/grupos/Grupo.h"

namespace GruposOriginais {

// Each file in a namespace of its own, as its arrays are all named Pt, En, Hu, Fr and Es.
// clang-format off
namespace G1 {
#include "language/grupos/Menus.inc"
}
namespace G2 {
#include "language/grupos/Ferramentas.inc"
}
namespace G3 {
#include "language/grupos/ParametrosConfiguracao.inc"
}
namespace G4 {
#include "language/grupos/Versao.inc"
}
namespace G5 {
#include "language/grupos/FaixaZoom.inc"
}
namespace G6 {
#include "language/grupos/Formula.inc"
}
namespace G7 {
#include "language/grupos/Grafico.inc"
}
namespace G8 {
#include "language/grupos/Tabela.inc"
}
namespace G9 {
#include "language/grupos/Informacoes.inc"
}
namespace G10 {
#include "language/grupos/Monitor.inc"
}
namespace G11 {
#include "language/grupos/Progresso.inc"
}
namespace G12 {
#include "language/grupos/Calibracao.inc"
}
namespace G13 {
#include "language/grupos/Exportacao.inc"
}
namespace G14 {
#include "language/grupos/Mensagens.inc"
}
namespace G15 {
#include "language/grupos/CatalogoFormulas.inc"
}
namespace G16 {
#include "language/grupos/Modelos.inc"
}
// clang-format on

// Group g at index g-1 (each build its own: the files' objects are the including file's).
constexpr const Grupo *Todos[16] = {
    &G1::Menus,       &G2::Ferramentas, &G3::ParametrosConfiguracao,
    &G4::Versao,      &G5::FaixaZoom,   &G6::Formula,
    &G7::Grafico,     &G8::Tabela,      &G9::Informacoes,
    &G10::Monitor,    &G11::Progresso,  &G12::Calibracao,
    &G13::Exportacao, &G14::Mensagens,  &G15::CatalogoFormulas,
    &G16::Modelos,
};

} // namespace GruposOriginais
