#include "app/output/impressao/PaginaGrafico.h"

#include "app/data/Regional.h"
#include "app/textos/Textos.h"
#include "app/views/EixoTempo.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// The table report's title font (Comic Sans MS by its Linux stand-in).
QFont Fonte(double pontos, bool negrito = false)
{
    QFont fonte(QStringLiteral("Comic Neue"));
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    return fonte;
}

// `texto` in `caixa`, cut in the middle when it is too long (a long file path).
void Escreve(QPainter &p, const QRectF &caixa, int alinhamento, const QString &texto)
{
    const QString cabe = QFontMetricsF(p.font()).elidedText(texto, Qt::ElideMiddle, caixa.width());
    p.drawText(caixa, alinhamento | Qt::TextSingleLine, cabe);
}

} // namespace

QRect DesenhaMolduraGrafico(QPainter &p, const QRect &pagina, double escala, const CabecalhoPaginaGrafico &c,
                            const QDateTime &momento, int numero, int paginas)
{
    p.save();
    const double k = escala;
    const QRectF quadro(pagina.left(), pagina.top(), pagina.width(), AlturaCabecalhoGrafico * k);
    p.setPen(QPen(Qt::black, std::max(1.0, k)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(quadro);
    const QRectF dentro = quadro.adjusted(8 * k, 4 * k, -8 * k, -4 * k);
    const double terco = dentro.height() / 3;
    p.setFont(Fonte(12, true));
    Escreve(p, QRectF(dentro.left(), dentro.top(), dentro.width(), terco + 2 * k),
            Qt::AlignLeft | Qt::AlignVCenter, c.Titulo);
    p.setFont(Fonte(9));
    Escreve(p, QRectF(dentro.left(), dentro.top() + terco, dentro.width(), terco),
            Qt::AlignLeft | Qt::AlignVCenter, c.Documento);
    Escreve(p, QRectF(dentro.left(), dentro.top() + 2 * terco, dentro.width(), terco),
            Qt::AlignLeft | Qt::AlignVCenter, c.Periodo);

    // Footer: a rule, the file at the left, the moment printed in the middle, the page at the right.
    const double topo = pagina.bottom() + 1 - AlturaRodapeGrafico * k;
    p.drawLine(QPointF(pagina.left(), topo + 6 * k), QPointF(pagina.right() + 1, topo + 6 * k));
    const QRectF linha(pagina.left(), topo + 8 * k, pagina.width(), AlturaRodapeGrafico * k - 8 * k);
    const QLocale cl = QLocale::c();
    // The date in the form the chart above it has.
    const QString quando = cl.toString(momento.date(), FormatoDataRotulo(Regional().formatoDataCurta))
                           + QLatin1Char(' ') + cl.toString(momento.time(), Regional().formatoHora);
    const QString folha = Texto(T14::Pagina) + QStringLiteral("%1 / %2").arg(numero).arg(paginas);
    p.setFont(Fonte(9));
    const QFontMetricsF m(p.font());
    const double lateral = linha.width() / 2 - m.horizontalAdvance(quando) / 2 - 12 * k;
    Escreve(p, QRectF(linha.left(), linha.top(), std::max(lateral, 0.0), linha.height()),
            Qt::AlignLeft | Qt::AlignVCenter, c.Arquivo);
    p.drawText(linha, Qt::AlignHCenter | Qt::AlignVCenter, quando);
    p.drawText(linha, Qt::AlignRight | Qt::AlignVCenter, folha);
    p.restore();

    const int cima = int(quadro.bottom() + 6 * k) + 1;
    return QRect(pagina.left(), cima, pagina.width(), std::max(1, int(topo) - cima));
}
