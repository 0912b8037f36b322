/*
 * Turns a list of signatures into blocks for the report's page flow. Each block pairs a height,
 * measured now, with a function that paints it later at the position it is given. A title block
 * comes first, every signature block refers back to it by index, and a small spacer closes the
 * section; an empty list still yields title and spacer.
 */
#include "app/output/relatorio/AssinaturasRelatorio.h"

#include "app/output/relatorio/GraficoRelatorio.h"
#include "app/textos/Textos.h"

using namespace PaginasRelatorio;

namespace {

const QColor kInvalida{170, 20, 20};

// One signature: the meaning, the signer and the instant on a line; the reason and the word that
// it does not hold for this file under it, when there are.
Bloco BlocoAssinatura(const Folha &f, const AssinaturaMostrada &a)
{
    const QFont normal = FonteRelatorio(8.5), negrito = FonteRelatorio(8.5, true),
                pequena = FonteRelatorio(7.5);
    const double alturaLinha = f.Linha(normal) * 1.3, alturaDetalhe = f.Linha(pequena) * 1.2;
    QStringList detalhes;
    if (!a.Valida)
        detalhes << TextoNaoValidaParaArquivo();
    if (!a.Motivo.isEmpty())
        detalhes << Texto(T43::MotivoDado).arg(a.Motivo);
    // The details are joined on one line, so they add one line height however many there are, plus
    // 1 mm of space below.
    const double altura = alturaLinha + (detalhes.isEmpty() ? 0 : alturaDetalhe) + f.mm(1);
    // The painting function outlives this call, so it captures the signature, fonts and heights by
    // value. The sheet is passed in again when it paints.
    return {altura,
            [a, detalhes, normal, negrito, pequena, alturaLinha, alturaDetalhe](const Folha &f, double y) {
                const double significado = f.mm(30), instante = f.mm(52);
                const QColor cor = a.Valida ? Qt::black : kInvalida;
                f.Escreve(QRectF(f.mm(1.5), y, significado, alturaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                          a.Significado, negrito, cor);
                // The login is left out when it is empty or would just repeat the printed name.
                const QString quem = a.Login.isEmpty() || a.Login == a.NomeImpresso
                                         ? a.NomeImpresso
                                         : a.NomeImpresso + QStringLiteral(" (") + a.Login + QLatin1Char(')');
                // The name runs from 32 mm to 54 mm short of the right edge, leaving 2 mm before
                // the instant's 52 mm column.
                f.Escreve(QRectF(significado + f.mm(2), y, f.largura - significado - instante - f.mm(4),
                                 alturaLinha),
                          Qt::AlignLeft | Qt::AlignVCenter, quem, normal, cor);
                f.Escreve(QRectF(f.largura - instante, y, instante, alturaLinha),
                          Qt::AlignRight | Qt::AlignVCenter, a.Instante, normal, cor);
                if (detalhes.isEmpty())
                    return;
                f.Escreve(QRectF(significado + f.mm(2), y + alturaLinha, f.largura - significado - f.mm(2),
                                 alturaDetalhe),
                          Qt::AlignLeft | Qt::AlignVCenter, detalhes.join(QStringLiteral("   ·   ")), pequena,
                          a.Valida ? kCinza : kInvalida);
            }};
}

} // namespace

void BlocosAssinaturasEletronicas(const Folha &f, const std::vector<AssinaturaMostrada> &assinaturas,
                                  std::vector<Bloco> &blocos)
{
    blocos.push_back({f.AlturaTitulo(),
                      [](const Folha &f, double y) { f.Titulo(y, Texto(T43::AssinaturasEletronicas)); }, -1,
                      true});
    // The list may already hold other blocks, so the title's position is taken from its size. It
    // is an index because push_back can move the elements; blocks inserted ahead of it later would
    // break the reference.
    const size_t titulo = blocos.size() - 1;
    for (const AssinaturaMostrada &a : assinaturas) {
        blocos.push_back(BlocoAssinatura(f, a));
        blocos.back().repete = int(titulo);
    }
    blocos.push_back({f.mm(4), [](const Folha &, double) {}});
}
