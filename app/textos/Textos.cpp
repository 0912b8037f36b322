/*
 * Answers text lookups by group and number from two tables. Groups 1 to 16 live in a table that
 * starts in Portuguese and can be rewritten entry by entry; groups from 17 are loaded once in five
 * languages, and the current language picks the list at each lookup. Texto chooses the table by
 * group number and hands out references into it, so entries may change in value but must not move.
 * Both tables are built on first use.
 */
#include "app/textos/Textos.h"

#include "app/textos/TextosAdicionais.h"
#include "language/grupos/Grupos.h"

#include <QList>
#include <algorithm>
#include <utility>
#include <array>
#include <map>
#include <QStringList>

namespace {

// The built-in Portuguese of each group (UTF-8, the Pt array of its file in language/grupos/),
// taken at compile time so that nothing here points at a translation; group 15, the formula
// catalogue, is the formula library's and has no texts here.
struct Portugues {
    int primeiroNumero;
    int quantidade;
    const char *const *textos;
};

constexpr std::array<Portugues, 16> Fontes = [] {
    std::array<Portugues, 16> fontes{};
    for (int g = 1; g <= 16; ++g) {
        const GruposOriginais::Grupo &grupo = *GruposOriginais::Todos[g - 1];
        fontes[g - 1] = g == 15 ? Portugues{0, 0, nullptr}
                                : Portugues{grupo.primeiroNumero, grupo.quantidade, grupo.textos[0]};
    }
    return fontes;
}();

// Does no range check: callers must pass 1 to 16.
const Portugues &FonteDoGrupo(int grupo)
{
    return Fontes[grupo - 1];
}

struct Tabela {
    // grupos[g - 1][i - primeiro]
    QList<QStringList> grupos;

    Tabela() { CarregaPortugues(); }

    // Fills in place, so references handed out by Texto stay valid.
    void CarregaPortugues()
    {
        // The lists are created on the first call only; later calls assign to the strings already
        // there.
        const bool primeiraVez = grupos.isEmpty();
        for (int g = 0; g < Textos::UltimoGrupo; ++g) {
            const Portugues &fonte = FonteDoGrupo(g + 1);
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
        // Group 14 starts at 1, so number 58 is index 57; group 16 starts at 0, so number and
        // index are equal.
        const qsizetype indice = qsizetype(numero) - Textos::PrimeiroNumero(grupo);
        if (indice < 0 || indice >= textos.size())
            return nullptr;
        return &textos[indice];
    }
};

Tabela &TabelaTextos()
{
    static Tabela tabela;
    return tabela;
}

// The added groups in every language, made once and never changed, so references stay valid
// and threads may read them.
class TabelaAdicional {
public:
    TabelaAdicional()
    {
        // Group numbers have gaps. A number with no group still gets an entry with empty lists,
        // and Entrada then refuses every number in it.
        for (int g = TextosAdicionais::PrimeiroGrupo; g <= TextosAdicionais::UltimoGrupo(); ++g) {
            const TextosAdicionais::Grupo *fonte = TextosAdicionais::Procura(g);
            std::array<QStringList, TextosAdicionais::Idiomas> &idiomas = grupos_[g];
            for (int i = 0; fonte && i < fonte->quantidade; ++i) {
                const QString portugues = QString::fromUtf8(fonte->textos[0][i]);
                const QString ingles = QString::fromUtf8(fonte->textos[1][i]);
                for (int idioma = 0; idioma < TextosAdicionais::Idiomas; ++idioma) {
                    QString texto = QString::fromUtf8(fonte->textos[idioma][i]);
                    // An empty Hungarian text becomes the English one, or the Portuguese one if
                    // English is empty too.
                    if (texto.isEmpty())
                        texto = ingles.isEmpty() ? portugues : ingles;
                    idiomas[idioma].append(texto);
                }
            }
        }
    }

    const QString *Entrada(int grupo, int numero) const
    {
        const auto achado = grupos_.find(grupo);
        if (achado == grupos_.end())
            return nullptr;
        // The language is read at each call, so a reference obtained earlier keeps its old
        // language after a change.
        const QStringList &textos = achado->second[TextosAdicionais::Idioma()];
        if (numero < 1 || numero > textos.size())
            return nullptr;
        return &textos[numero - 1];
    }

private:
    std::map<int, std::array<QStringList, TextosAdicionais::Idiomas>> grupos_;
};

const TabelaAdicional &TextosAdicionaisCarregados()
{
    static const TabelaAdicional tabela;
    return tabela;
}

} // namespace

const QString &Texto(int grupo, int numero)
{
    // Static, so that the reference returned for a missing text outlives the call.
    static const QString vazio;
    const QString *texto = grupo >= TextosAdicionais::PrimeiroGrupo
                               ? TextosAdicionaisCarregados().Entrada(grupo, numero)
                               : TabelaTextos().Entrada(grupo, numero);
    return texto ? *texto : vazio;
}

const QString &NomeModelo(int modelo)
{
    return Texto(NomeDoNumero(modelo, T16::Indefinido));
}

const QString &MensagemArquivo(int codigo)
{
    return Texto(NomeDoNumero(codigo, T14::FormatoArquivoInvalidoVerifique));
}

namespace Textos {

bool TemNome(int grupo, int numero)
{
    // The binary search needs Nomes sorted by group, then number. It stops at the first entry not
    // below the pair, which may be another text: a search for (16, 9) can stop at (16, 16), hence
    // the final comparison.
    const NomeTexto *fim = Nomes + QuantidadeNomes;
    const NomeTexto *achado = std::lower_bound(Nomes, fim, std::pair(grupo, numero),
                                               [](const NomeTexto &n, const std::pair<int, int> &procurado) {
                                                   return std::pair(n.grupo, n.numero) < procurado;
                                               });
    return achado != fim && achado->grupo == grupo && achado->numero == numero;
}

int PrimeiroNumero(int grupo)
{
    if (TextosAdicionais::Procura(grupo))
        return 1;
    if (grupo < PrimeiroGrupo || grupo > UltimoGrupo)
        return 1;
    return FonteDoGrupo(grupo).primeiroNumero;
}

int UltimoNumero(int grupo)
{
    if (const TextosAdicionais::Grupo *adicional = TextosAdicionais::Procura(grupo))
        return adicional->quantidade;
    if (grupo < PrimeiroGrupo || grupo > UltimoGrupo)
        return 0;
    const Portugues &fonte = FonteDoGrupo(grupo);
    // Group 15 gives 0 + 0 - 1 = -1, below its first number 0, so a loop over the range does
    // nothing.
    return fonte.primeiroNumero + fonte.quantidade - 1;
}

void DefineTexto(int grupo, int numero, const QString &texto)
{
    // Reaches groups 1 to 16 only. References already handed out show the new text.
    if (QString *entrada = TabelaTextos().Entrada(grupo, numero))
        *entrada = texto;
}

void RestauraPortugues()
{
    // Groups 1 to 16 are rewritten in place, while the added groups only switch language.
    TabelaTextos().CarregaPortugues();
    TextosAdicionais::DefineIdioma(0);
}

} // namespace Textos
