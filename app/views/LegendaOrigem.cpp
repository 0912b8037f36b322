/*
 * Shows legend entries as "name (origin)" and fits them to the plot's width. ColocaLegendaAcima
 * moves the legend into a row of its own above the axes. OrganizaLegenda then measures the
 * entries' natural widths, picks the number of columns and gives each LegendaOrigem its width
 * limit. Drawing and size hint both go through TextoMostrado, so they agree on the shortened text.
 * The tooltip filter gives back the whole text through DicaLegenda.
 */
#include "app/views/LegendaOrigem.h"

#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

namespace {

// Shows the whole text of the legend entry under the pointer.
class DicasLegenda : public QObject {
public:
    explicit DicasLegenda(QCustomPlot *grafico) : QObject(grafico), grafico_(grafico) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != grafico_ || evento->type() != QEvent::ToolTip)
            return false;
        auto *ajuda = static_cast<QHelpEvent *>(evento);
        const QString dica = DicaLegenda(*grafico_, ajuda->pos());
        if (dica.isEmpty()) {
            QToolTip::hideText();
            evento->ignore();
        } else {
            QToolTip::showText(ajuda->globalPos(), dica, grafico_);
        }
        // The event ends here even without a tip, so the plot's own handling never sees it.
        return true;
    }

private:
    QCustomPlot *grafico_;
};

} // namespace

LegendaOrigem::LegendaOrigem(QCPLegend *legenda, QCPAbstractPlottable *serie, const QString &origem)
    : QCPPlottableLegendItem(legenda, serie), origem_(origem)
{
    // Room below the text for what hangs under its line (underscores, descenders): the entry
    // is clipped to its outer rectangle.
    setMargins(QMargins(4, 2, 4, 3));
}

// Reads the series' name at each call, so a renamed series needs no new entry.
QString LegendaOrigem::Texto() const
{
    return mPlottable->name() + QStringLiteral(" (") + origem_ + QLatin1Char(')');
}

int LegendaOrigem::LarguraTexto(const QString &texto) const
{
    return QFontMetrics(getFont()).horizontalAdvance(texto);
}

// Leaves the width limit out on purpose: OrganizaLegenda can run again after a resize and measure
// whole entries, not ones it cut before.
int LegendaOrigem::LarguraNatural() const
{
    return mParentLegend->iconSize().width() + mParentLegend->iconTextPadding() + LarguraTexto(Texto())
           + mMargins.left() + mMargins.right();
}

// Only the origin is shortened, in its middle; the name and brackets stay whole. With a limit of
// 300, 55 for icon, padding and margins, 60 for "name (" and 5 for ")", the origin gets 180. A
// limit of zero or less means none.
QString LegendaOrigem::TextoMostrado() const
{
    if (larguraMaxima_ <= 0 || LarguraNatural() <= larguraMaxima_)
        return Texto();
    const QString antes = mPlottable->name() + QStringLiteral(" ("), depois = QStringLiteral(")");
    const int livre = larguraMaxima_ - (LarguraNatural() - LarguraTexto(Texto())) - LarguraTexto(antes)
                      - LarguraTexto(depois);
    // The room is negative when the name alone is too long; the entry then still exceeds its
    // limit.
    return antes + QFontMetrics(getFont()).elidedText(origem_, Qt::ElideMiddle, std::max(livre, 0)) + depois;
}

void LegendaOrigem::draw(QCPPainter *painter)
{
    if (!mPlottable)
        return;
    // Drawn at its baseline as plain text: nothing is taken for a mnemonic or cut off below.
    painter->setFont(getFont());
    painter->setPen(QPen(getTextColor()));
    const QFontMetrics metricas(getFont());
    const QSize icone = mParentLegend->iconSize();
    const int altura = std::max(metricas.height(), icone.height());
    const int x = mRect.x() + icone.width() + mParentLegend->iconTextPadding();
    // drawText at a point takes the baseline. With an icon 20 high, a font height of 14 and an
    // ascent of 11, it lies 3 + 11 = 14 below the top.
    painter->drawText(QPoint(x, mRect.y() + (altura - metricas.height()) / 2 + metricas.ascent()),
                      TextoMostrado());
    // The icon as any entry draws it, at the entry's top left (its text clipped away).
    painter->save();
    // The base class draws icon and text together; the clip keeps the icon, and save and restore
    // stop it from reaching later drawing.
    painter->setClipRect(QRect(mRect.topLeft(), icone), Qt::IntersectClip);
    QCPPlottableLegendItem::draw(painter);
    painter->restore();
}

QSize LegendaOrigem::minimumOuterSizeHint() const
{
    const QFontMetrics metricas(getFont());
    const QSize icone = mParentLegend->iconSize();
    return {icone.width() + mParentLegend->iconTextPadding() + LarguraTexto(TextoMostrado()) + mMargins.left()
                + mMargins.right(),
            std::max(metricas.height(), icone.height()) + mMargins.top() + mMargins.bottom()};
}

void ColocaLegendaAcima(QCustomPlot &grafico)
{
    QCPLegend *legenda = grafico.legend;
    // take releases the legend without deleting it, and simplify drops the empty place it leaves.
    if (QCPLayoutInset *inset = grafico.axisRect()->insetLayout(); inset->take(legenda))
        inset->simplify();
    QCPLayoutGrid *leiaute = grafico.plotLayout();
    leiaute->insertRow(0);
    leiaute->addElement(0, 0, legenda);
    // The factor must be positive; one this small leaves nearly all the spare height to the axes.
    leiaute->setRowStretchFactor(0, 0.001);
    legenda->setFillOrder(QCPLegend::foColumnsFirst);
    legenda->setBrush(Qt::white);
    legenda->setBorderPen(Qt::NoPen);
    legenda->setMargins(QMargins(4, 2, 4, 2));
    legenda->setColumnSpacing(12);
}

void OrganizaLegenda(QCustomPlot &grafico, int largura)
{
    QCPLegend *legenda = grafico.legend;
    std::vector<LegendaOrigem *> itens;
    std::vector<int> naturais;
    for (int i = 0; i < legenda->itemCount(); ++i) {
        auto *item = dynamic_cast<LegendaOrigem *>(legenda->item(i));
        // Entries of other types count in the widths by their size hint, but cannot be shortened.
        naturais.push_back(item ? item->LarguraNatural() : legenda->item(i)->minimumOuterSizeHint().width());
        itens.push_back(item);
    }
    const int n = int(naturais.size());
    if (n == 0)
        return;
    const int livre = std::max(100, largura - legenda->margins().left() - legenda->margins().right());
    // The most columns whose whole entries fit side by side.
    auto cabe = [&](int colunas) {
        // A column is as wide as its widest entry. For widths 200, 150, 180, 160, 100 in two
        // columns with spacing 12, the columns take 200 and 160, so the total is 372.
        int total = (colunas - 1) * legenda->columnSpacing();
        for (int c = 0; c < colunas; ++c) {
            int maior = 0;
            for (int i = c; i < n; i += colunas)
                maior = std::max(maior, naturais[size_t(i)]);
            total += maior;
        }
        return total <= livre;
    };
    int colunas = 0;
    for (int c = std::min(n, 4); c >= 1 && colunas == 0; --c)
        if (cabe(c))
            colunas = c;
    // Cut when not even one column fits, or when several entries would stack in one column
    // although 500 pixels are free; two shortened columns are used then.
    const bool cortar = colunas == 0 || (colunas == 1 && n > 1 && livre >= 500);
    if (cortar)
        colunas = std::min(n, livre >= 500 ? 2 : 1);
    // With 612 free and spacing 12, two columns get 300 each. Zero lifts the limit of an earlier
    // run.
    const int porColuna = cortar ? (livre - (colunas - 1) * legenda->columnSpacing()) / colunas : 0;
    for (LegendaOrigem *item : itens)
        if (item)
            item->DefineLarguraMaxima(porColuna);
    // Entries in order along the rows, `colunas` to a row.
    legenda->setWrap(colunas);
    // The new wrap does not move entries already placed; the rearranging asked for here does.
    legenda->setFillOrder(QCPLegend::foColumnsFirst, true);
}

// `pos` is in the plot widget's coordinates, like the entries' rectangles. The result is empty
// over anything but a LegendaOrigem.
QString DicaLegenda(const QCustomPlot &grafico, const QPoint &pos)
{
    const QCPLegend *legenda = grafico.legend;
    if (!legenda || !legenda->visible())
        return {};
    for (int i = 0; i < legenda->itemCount(); ++i) {
        auto *item = dynamic_cast<const LegendaOrigem *>(legenda->item(i));
        if (item && item->outerRect().contains(pos))
            return item->Texto();
    }
    return {};
}

void MostraDicasLegenda(QCustomPlot &grafico)
{
    // The plot is the filter's parent and frees it. Each call adds another filter, so one call per
    // plot is enough.
    grafico.installEventFilter(new DicasLegenda(&grafico));
}
