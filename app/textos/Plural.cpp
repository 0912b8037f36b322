/*
 * Turns a count and the current interface language into one of two text ids, then fetches that
 * text through Texto.
 */
#include "app/textos/Plural.h"

#include "app/textos/TextosAdicionais.h"
#include "app/textos/Textos.h"

bool ContagemSingular(long long n, int idioma)
{
    switch (idioma) {
    case 2: // Hungarian
        return true;
    case 3: // French
        return n == 0 || n == 1 || n == -1;
    default:
        // Minus one is singular too, while -2 is plural.
        return n == 1 || n == -1;
    }
}

bool ContagemSingular(long long n)
{
    return ContagemSingular(n, TextosAdicionais::Idioma());
}

const QString &TextoContagem(long long n, IdTexto singular, IdTexto plural)
{
    const IdTexto id = ContagemSingular(n) ? singular : plural;
    return Texto(id.grupo, id.numero);
}
