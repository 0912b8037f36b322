/*
 * Feeds the two text reports one line per call, with the whole position held in a state struct
 * that the caller owns. The information report first uses up its grid rows and then hands over to
 * the comment cutter, which tracks its own stage and remainder. An empty optional ends the run,
 * and a new run needs the matching reset first.
 */
#include "app/output/impressao/LinhasRelatorio.h"

#include "app/data/Coleta.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <utility>

void ReiniciaTabela(EstadoTabela &estado)
{
    estado.LinhaImpressao = 1;
}

void ReiniciaInformacao(EstadoInformacao &estado)
{
    estado.LinhaImpressao = 0;
    estado.EstadoComentario = 0;
    estado.RestoComentario.clear();
}

std::optional<QString> ProximaLinhaTabela(EstadoTabela &estado)
{
    if (estado.LinhaImpressao >= estado.LinhasGrade || !estado.MontaLinha)
        return std::nullopt;
    return estado.MontaLinha(estado.LinhaImpressao++);
}

std::optional<QString> ProximaLinhaInformacao(EstadoInformacao &estado)
{
    if (estado.LinhaImpressao < estado.LinhasGrade) {
        const int linha = estado.LinhaImpressao++;
        return estado.MontaLinhaInform ? estado.MontaLinhaInform(linha) : QString();
    }
    std::optional<QString> linha = ProximaLinhaComentario(estado.EstadoComentario, estado.RestoComentario,
                                                          estado.Comentario, LarguraComentario);
    if (linha)
        ++estado.LinhaImpressao;
    return linha;
}

namespace {

QString SemBrancosFinais(QString texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    texto.truncate(fim);
    return texto;
}

} // namespace

std::optional<QString> ProximaLinhaComentario(int &estadoComentario, QString &restoComentario,
                                              const QString &comentario, int largura)
{
    // The first call loads the remainder and yields the blank separator; a default comment goes
    // straight to stage 2, so that blank is its sole output.
    if (estadoComentario == 0) {
        restoComentario = comentario;
        const bool padrao = comentario == TextoCampo(ComentarioPadrao)
                            || comentario == Texto(T14::DigiteAquiComentarioIdentificacao);
        estadoComentario = padrao ? 2 : 1;
        return QStringLiteral(" ");
    }
    if (estadoComentario != 1)
        return std::nullopt;
    // A width below 1 prints the remainder in one piece, which also keeps a negative start index
    // out of the search below.
    if (largura < 1 || restoComentario.size() <= largura) {
        estadoComentario = 2;
        return std::exchange(restoComentario, QString());
    }
    // The last blank within the width ends the line; a word longer than the width has none and
    // is cut at the width instead of ending the comment there.
    qsizetype corte = restoComentario.lastIndexOf(QLatin1Char(' '), largura - 1) + 1;
    if (corte <= 0)
        corte = largura;
    // With width 10, "abcdefgh ijk" has its blank at index 8, so 9 characters go out, blank
    // included, and "ijk" remains.
    const QString linha = restoComentario.left(corte);
    restoComentario = SemBrancosFinais(restoComentario.mid(corte));
    return linha;
}
