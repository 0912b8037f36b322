#include "app/views/LegendaOrigem.h"

LegendaOrigem::LegendaOrigem(QCPLegend *legenda, QCPAbstractPlottable *serie, const QString &origem)
    : QCPPlottableLegendItem(legenda, serie), origem_(origem)
{}

QString LegendaOrigem::Acrescimo() const
{
    return QStringLiteral(" (") + origem_ + QLatin1Char(')');
}

QString LegendaOrigem::Texto() const
{
    return mPlottable->name() + Acrescimo();
}

void LegendaOrigem::draw(QCPPainter *painter)
{
    // The icon and the title as any entry, then the document after the title.
    QCPPlottableLegendItem::draw(painter);
    painter->setFont(getFont());
    painter->setPen(QPen(getTextColor()));
    const QSize icone = mParentLegend->iconSize();
    const QFontMetrics metricas = painter->fontMetrics();
    const int x = mRect.x() + icone.width() + mParentLegend->iconTextPadding()
                  + metricas.boundingRect(0, 0, 0, 0, Qt::TextDontClip, mPlottable->name()).width();
    const QString texto = Acrescimo();
    const QRect caixa = metricas.boundingRect(0, 0, 0, 0, Qt::TextDontClip, texto);
    if (caixa.height() < icone.height())
        painter->drawText(x, mRect.y(), caixa.width(), icone.height(), Qt::TextDontClip | Qt::AlignVCenter,
                          texto);
    else
        painter->drawText(x, mRect.y(), caixa.width(), caixa.height(), Qt::TextDontClip, texto);
}

QSize LegendaOrigem::minimumOuterSizeHint() const
{
    QSize tamanho = QCPPlottableLegendItem::minimumOuterSizeHint();
    tamanho.rwidth() +=
        QFontMetrics(getFont()).boundingRect(0, 0, 0, 0, Qt::TextDontClip, Acrescimo()).width();
    return tamanho;
}
