/*
 * Anchors text boxes to data points and shifts those that would cross the edge of the axis
 * rectangle. PosicionaMarca records each point on the item itself, and AjustaMarcasNaArea reads it
 * back, so the first must run before the second. The adjustment needs the final axis rectangle and
 * ranges, since it works in pixels.
 */
#include "app/views/MarcaTexto.h"

#include <qcustomplot.h>

#include <QFontMetrics>

void PosicionaMarca(QCPItemText *item, double chave, double valor)
{
    item->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    item->position->setCoords(chave, valor);
    // Kept apart from the position because AjustaMarcasNaArea may overwrite the position with a
    // shifted one.
    item->setProperty("chaveMarca", chave);
    item->setProperty("valorMarca", valor);
}

void AjustaMarcasNaArea(QCustomPlot &grafico, const std::vector<QCPItemText *> &marcas)
{
    const QRect area = grafico.axisRect()->rect();
    for (QCPItemText *item : marcas) {
        const QVariant chave = item->property("chaveMarca"), valor = item->property("valorMarca");
        QCPAxis *eixoX = item->position->keyAxis(), *eixoY = item->position->valueAxis();
        if (!chave.isValid() || !valor.isValid() || !eixoX || !eixoY)
            continue;
        const QPointF ponto(eixoX->coordToPixel(chave.toDouble()), eixoY->coordToPixel(valor.toDouble()));
        // Going back to the recorded point first keeps shifts from adding up over repeated
        // layouts.
        item->position->setCoords(chave.toDouble(), valor.toDouble());
        // The last reading sits on the right edge itself, one pixel past QRect::right().
        if (!QRectF(area).adjusted(-1, -1, 1, 1).contains(ponto))
            continue;
        const QMargins m = item->padding();
        const QRect texto =
            QFontMetrics(item->font())
                .boundingRect(0, 0, 0, 0, Qt::TextDontClip | item->textAlignment(), item->text())
                .adjusted(-m.left(), -m.top(), m.right(), m.bottom());
        const double largura = texto.width(), altura = texto.height();
        const double esquerda = ponto.x() - largura / 2, topo = ponto.y() - altura;
        double dx = 0, dy = 0;
        // With the left edge at 100, a box 40 wide over x = 105 starts at 85, so dx = 15.
        if (esquerda < area.left())
            dx = area.left() - esquerda;
        else if (esquerda + largura > area.right())
            dx = area.right() - (esquerda + largura);
        if (topo < area.top())
            dy = area.top() - topo;
        if (dx != 0 || dy != 0)
            item->position->setPixelPosition(ponto + QPointF(dx, dy));
    }
}
