#pragma once
// A legend entry that names, after the series' title, the document the series comes from, so a
// junction's "Temp Umid Temp Umid" tells which file each line is. The series keeps its title.

#include <qcustomplot.h>

class LegendaOrigem : public QCPPlottableLegendItem {
public:
    LegendaOrigem(QCPLegend *legenda, QCPAbstractPlottable *serie, const QString &origem);

    const QString &Origem() const { return origem_; }
    // What the entry reads: the title and, in brackets, the document.
    QString Texto() const;

protected:
    void draw(QCPPainter *painter) override;
    QSize minimumOuterSizeHint() const override;

private:
    QString Acrescimo() const;

    QString origem_;
};
