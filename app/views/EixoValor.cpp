#include "app/views/EixoValor.h"

#include <algorithm>
#include <cmath>

int EixoValor::Cabem() const
{
    if (!eixo_ || !eixo_->axisRect())
        return SemLimiteMarcas;
    const QRect area = eixo_->axisRect()->rect();
    double pixels = eixo_->orientation() == Qt::Vertical ? area.height() : area.width();
    // Before the first layout the plot's own height stands in for the axis's.
    if (pixels <= 0 && eixo_->parentPlot())
        pixels = eixo_->orientation() == Qt::Vertical ? eixo_->parentPlot()->viewport().height()
                                                      : eixo_->parentPlot()->viewport().width();
    const QFontMetricsF metricas(eixo_->tickLabelFont());
    // A vertical axis stacks its labels' heights; a horizontal one their widths.
    const double rotulo = eixo_->orientation() == Qt::Vertical
                              ? metricas.height()
                              : metricas.horizontalAdvance(QStringLiteral("-0000,00"));
    return MarcasQueCabem(pixels, rotulo);
}

double EixoValor::getTickStep(const QCPRange &range)
{
    atual_ = PassoEixoValor(range.size(), tickCount(), decimais_, Cabem());
    return atual_.Passo;
}

QVector<double> EixoValor::createTickVector(double tickStep, const QCPRange &range)
{
    // One step beyond each end, as QCustomPlot's own tickers give, for the sub-ticks and grid.
    const std::vector<double> v = MarcasEixoValor(range.lower - tickStep, range.upper + tickStep, tickStep);
    return QVector<double>(v.begin(), v.end());
}

QString EixoValor::getTickLabel(double tick, const QLocale &locale, QChar, int)
{
    // Rounded to the step, so 0.1 × 3 reads "0,3" and a tick near zero never reads "-0,0".
    double v = std::round(tick / atual_.Passo) * atual_.Passo;
    if (std::fabs(v) < atual_.Passo / 2)
        v = 0;
    return locale.toString(v, 'f', atual_.Decimais);
}

void DefineDecimaisEixo(QCPAxis *eixo, int decimais)
{
    if (auto *ticker = dynamic_cast<EixoValor *>(eixo->ticker().data()))
        ticker->DefineDecimais(decimais);
    eixo->setNumberFormat(QStringLiteral("f"));
    eixo->setNumberPrecision(decimais);
}
