#include "app/views/EixoTempo.h"

#include "app/data/DataHora.h"
#include "app/data/Regional.h"
#include "app/data/Auxiliares.h"

#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <cmath>

QString TextoDataHora(double dias)
{
    const QDateTime instante = DiasParaDataHora(dias);
    return QLocale::c().toString(instante,
                                 Regional().formatoDataCurta + QLatin1Char(' ') + Regional().formatoHora);
}

void EixoTempo::DefinePontos(std::vector<double> pontos, std::vector<int> indices, int largura,
                             bool primeiraLonga)
{
    pontos_ = std::move(pontos);
    indices_ = std::move(indices);
    largura_ = largura;
    primeiraLonga_ = primeiraLonga;
    formatoRotulo_ =
        Regional().formatoHora
        + (OrdemData(Regional().formatoDataCurta) == 1 ? QStringLiteral(" dd/MM") : QStringLiteral(" MM/dd"));
}

QString EixoTempo::Rotulo(int indicePonto) const
{
    if (indicePonto < 0 || indicePonto >= int(pontos_.size()) || indices_[indicePonto] < 0)
        return QString();
    const QDateTime instante = DiasParaDataHora(pontos_[indicePonto]);
    if (indices_[indicePonto] == 0 && primeiraLonga_)
        return QLocale::c().toString(instante,
                                     Regional().formatoHora + QLatin1Char(' ') + Regional().formatoDataCurta);
    return QLocale::c().toString(instante, formatoRotulo_).leftJustified(largura_, QLatin1Char(' '));
}

void EixoTempo::generate(const QCPRange &range, const QLocale &, QChar, int, QVector<double> &ticks,
                         QVector<double> *subTicks, QVector<QString> *tickLabels)
{
    ticks.clear();
    comprimentoUsado_ = -1;
    if (subTicks)
        subTicks->clear();
    if (tickLabels)
        tickLabels->clear();
    const auto inicio = std::lower_bound(pontos_.begin(), pontos_.end(), range.lower);
    const auto fim = std::upper_bound(pontos_.begin(), pontos_.end(), range.upper);
    const int primeiro = int(inicio - pontos_.begin()), ultimo = int(fim - pontos_.begin());
    if (ultimo <= primeiro)
        return;

    // Labels sit on the points, each one only where it keeps the label separation (15 % of a
    // label's width) from the last one shown, so none overlaps its neighbour however unevenly
    // the points are spread (holes, documents kept from the monitor).
    double comprimento = 0, larguraRotulo = 1;
    if (eixo_ && eixo_->axisRect()) {
        // The widest label decides: the first reading's long one, or a normal one.
        const QFontMetrics metricas(eixo_->tickLabelFont());
        larguraRotulo = metricas.horizontalAdvance(QString(std::max(largura_, 8), QLatin1Char('0')));
        for (int k : {primeiro, primeiro + 1, ultimo - 1})
            if (k >= primeiro && k < ultimo)
                larguraRotulo = std::max<double>(larguraRotulo, metricas.horizontalAdvance(Rotulo(k)));
        comprimento =
            eixo_->orientation() == Qt::Horizontal ? eixo_->axisRect()->width() : eixo_->axisRect()->height();
    }
    comprimentoUsado_ = int(comprimento);
    const double distancia = comprimento > 0 && range.size() > 0
                                 ? larguraRotulo * (1 + SeparacaoRotulos) * range.size() / comprimento
                                 : (range.size() > 0 ? range.size() / 10 : 0);
    for (int i = primeiro; i < ultimo;) {
        if (indices_[size_t(i)] < 0) {
            ++i;
            continue;
        }
        ticks.push_back(pontos_[size_t(i)]);
        if (tickLabels)
            tickLabels->push_back(Rotulo(i));
        // The next point far enough from this one.
        const auto proximo = std::lower_bound(pontos_.begin() + i + 1, fim, pontos_[size_t(i)] + distancia);
        i = int(proximo - pontos_.begin());
    }
}
