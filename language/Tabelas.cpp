// The four language tables, made at compile time from the group files: each file's En, Hu, Fr
// and Es arrays as Windows-1252 bytes. The Portuguese is only checked here, so the library
// holds none of it.
#include "language/Tabelas.h"

#include "language/LiteralCp1252.h"
#include "language/grupos/Grupos.h"

#include <utility>

namespace Parlane {
namespace {

using GruposOriginais::Todos;

template <int Indice, int Idioma>
constexpr Grupo GrupoTraduzido()
{
    constexpr const GruposOriginais::Grupo &fonte = *Todos[Indice];
    using Convertido = TextosCp1252<fonte.textos[Idioma], std::size_t(fonte.quantidade)>;
    return {fonte.primeiroNumero, fonte.quantidade, Convertido::Ponteiros.data()};
}

template <int Idioma, int... Indices>
constexpr TabelaIdioma Tabela(const char *nome, std::integer_sequence<int, Indices...>)
{
    return {nome, {GrupoTraduzido<Indices, Idioma>()...}};
}

constexpr auto Grupos = std::make_integer_sequence<int, 16>();

// The Portuguese is checked too, though the library keeps none of it: the program and the
// formula library write these texts into Windows-1252 files.
constexpr bool PortuguesEmCp1252()
{
    for (const GruposOriginais::Grupo *grupo : Todos)
        for (int i = 0; i < grupo->quantidade; ++i)
            ParaCp1252(grupo->textos[0][i], Comprimento(grupo->textos[0][i]), nullptr);
    return true;
}
static_assert(PortuguesEmCp1252());

} // namespace

constinit const TabelaIdioma TabelaIngles = Tabela<1>("Ingles", Grupos);
constinit const TabelaIdioma TabelaHungaro = Tabela<2>("Hungaro", Grupos);
constinit const TabelaIdioma TabelaFrances = Tabela<3>("Frances", Grupos);
constinit const TabelaIdioma TabelaEspanhol = Tabela<4>("Espanhol", Grupos);

const TabelaIdioma &TabelaDoIdioma(int32_t idioma)
{
    switch (idioma) {
    case 2:
        return TabelaHungaro;
    case 3:
        return TabelaFrances;
    case 4:
        return TabelaEspanhol;
    default:
        return TabelaIngles;
    }
}

const char *TextoDaTabela(const TabelaIdioma &tabela, int32_t grupo, int32_t numero)
{
    if (grupo < 1 || grupo > 16)
        grupo = 14;
    const Grupo &g = tabela.grupos[grupo - 1];
    // Widened to 64 bits so that INT32_MIN minus 1 goes negative instead of overflowing.
    const int64_t indice = int64_t(numero) - g.primeiroNumero;
    if (indice < 0 || indice >= g.quantidade)
        return "";
    return g.textos[indice];
}

} // namespace Parlane
