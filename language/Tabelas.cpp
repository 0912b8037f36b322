#include "language/Tabelas.h"

namespace Parlane {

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
    const int64_t indice = int64_t(numero) - g.primeiroNumero;
    if (indice < 0 || indice >= g.quantidade)
        return "";
    return g.textos[indice];
}

} // namespace Parlane
