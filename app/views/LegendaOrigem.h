#pragma once
// A legend entry that names, after the series' title, the document the series comes from, so a
// junction's "Temp Umid Temp Umid" tells which file each line is. The series keeps its title.
// Names are drawn exactly as they are (underscores and all); a long one loses its middle to
// the width the legend allows it, and the whole name is the entry's tip.

#include <qcustomplot.h>

class LegendaOrigem : public QCPPlottableLegendItem {
public:
    LegendaOrigem(QCPLegend *legenda, QCPAbstractPlottable *serie, const QString &origem);

    const QString &Origem() const { return origem_; }
    // What the entry stands for: the title and, in brackets, the whole document name.
    QString Texto() const;
    // What the entry shows: the same, the document's name cut in the middle to fit the width.
    QString TextoMostrado() const;
    // The widest the entry may be in pixels (icon and text); 0 for no limit.
    void DefineLarguraMaxima(int pixels) { larguraMaxima_ = pixels; }
    // The entry's width with its whole text.
    int LarguraNatural() const;

protected:
    void draw(QCPPainter *painter) override;
    QSize minimumOuterSizeHint() const override;

private:
    int LarguraTexto(const QString &texto) const;

    QString origem_;
    int larguraMaxima_ = 0;
};

// The legend of `grafico` in a row of its own above the plot, so it covers neither data nor
// ticks, in as many columns as the plot's `largura` holds with whole names (at most four, at
// least two when the names must be cut), entries cut to their column.
void ColocaLegendaAcima(QCustomPlot &grafico);
void OrganizaLegenda(QCustomPlot &grafico, int largura);

// The whole text of the legend entry under `pos` (plot pixels); empty for none.
QString DicaLegenda(const QCustomPlot &grafico, const QPoint &pos);
// Shows that text as the tip of the entry under the pointer.
void MostraDicasLegenda(QCustomPlot &grafico);
