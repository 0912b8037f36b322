/*
 * Holds the program's texts in one table, addressed by group and number, that starts in Portuguese
 * and can be overwritten entry by entry. Readers get references into the table, so a later
 * DefineTexto or RestauraPortugues changes what an already held reference shows.
 */
#include "Textos.h"

#include "TextosPortugues.h"

#include <QList>
#include <QStringList>

namespace {

struct Tabela {
    // grupos[g - 1][i - primeiro]
    QList<QStringList> grupos;

    Tabela() { CarregaPortugues(); }

    // Fills in place, so references handed out by Texto stay valid.
    void CarregaPortugues()
    {
        // The lists are sized on the first load alone; later loads assign into the existing
        // strings and move nothing.
        const bool primeiraVez = grupos.isEmpty();
        for (int g = 0; g < Textos::UltimoGrupo; ++g) {
            const TextosPortugues::Grupo &fonte = TextosPortugues::Grupos[g];
            if (primeiraVez)
                grupos.append(QStringList(fonte.quantidade, QString()));
            for (int i = 0; i < fonte.quantidade; ++i)
                grupos[g][i] = QString::fromUtf8(fonte.textos[i]);
        }
    }

    QString *Entrada(int grupo, int numero)
    {
        if (grupo < Textos::PrimeiroGrupo || grupo > Textos::UltimoGrupo)
            return nullptr;
        QStringList &textos = grupos[grupo - 1];
        // Numbers need not start at 1: in a group whose first number is 100, number 103 is index
        // 3.
        const qsizetype indice = qsizetype(numero) - Textos::PrimeiroNumero(grupo);
        if (indice < 0 || indice >= textos.size())
            return nullptr;
        return &textos[indice];
    }
};

Tabela &TabelaTextos()
{
    // Built on first use, so a Texto call during static initialisation also finds a filled table.
    static Tabela tabela;
    return tabela;
}

} // namespace

const QString &Texto(int grupo, int numero)
{
    static const QString vazio;
    const QString *texto = TabelaTextos().Entrada(grupo, numero);
    return texto ? *texto : vazio;
}

namespace Textos {

int PrimeiroNumero(int grupo)
{
    if (grupo < PrimeiroGrupo || grupo > UltimoGrupo)
        return 1;
    return TextosPortugues::Grupos[grupo - 1].primeiroNumero;
}

int UltimoNumero(int grupo)
{
    // With PrimeiroNumero giving 1 for the same bad group, a loop from first to last runs zero
    // times.
    if (grupo < PrimeiroGrupo || grupo > UltimoGrupo)
        return 0;
    const TextosPortugues::Grupo &fonte = TextosPortugues::Grupos[grupo - 1];
    return fonte.primeiroNumero + fonte.quantidade - 1;
}

void DefineTexto(int grupo, int numero, const QString &texto)
{
    // A group or number outside the table is ignored; the table never grows here.
    if (QString *entrada = TabelaTextos().Entrada(grupo, numero))
        *entrada = texto;
}

void RestauraPortugues()
{
    TabelaTextos().CarregaPortugues();
}

} // namespace Textos
