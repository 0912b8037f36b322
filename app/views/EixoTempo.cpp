#include "EixoTempo.h"

#include "DataHora.h"
#include "Regional.h"
#include "Auxiliares.h"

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
    if (subTicks)
        subTicks->clear();
    if (tickLabels)
        tickLabels->clear();
    const auto inicio = std::lower_bound(pontos_.begin(), pontos_.end(), range.lower);
    const auto fim = std::upper_bound(pontos_.begin(), pontos_.end(), range.upper);
    const int primeiro = int(inicio - pontos_.begin()), ultimo = int(fim - pontos_.begin());
    if (ultimo <= primeiro)
        return;

    // How many labels fit: the axis length over one label and its separation (15 %).
    int cabem = 10;
    if (eixo_ && eixo_->axisRect()) {
        // The widest label decides: the first reading's long one, or a normal one.
        const QFontMetrics metricas(eixo_->tickLabelFont());
        int larguraRotulo = metricas.horizontalAdvance(QString(std::max(largura_, 8), QLatin1Char('0')));
        larguraRotulo = std::max(larguraRotulo, metricas.horizontalAdvance(Rotulo(primeiro)));
        if (primeiro + 1 < ultimo)
            larguraRotulo = std::max(larguraRotulo, metricas.horizontalAdvance(Rotulo(primeiro + 1)));
        const int comprimento =
            eixo_->orientation() == Qt::Horizontal ? eixo_->axisRect()->width() : eixo_->axisRect()->height();
        cabem = std::max(1, int(comprimento / (larguraRotulo * 1.15)));
    }
    const int passo = std::max(1, int(std::ceil(double(ultimo - primeiro) / cabem)));
    for (int i = primeiro; i < ultimo; i += passo) {
        int j = i;
        while (j < ultimo && j < i + passo && indices_[j] < 0)
            ++j;
        if (j >= ultimo || indices_[j] < 0)
            continue;
        ticks.push_back(pontos_[j]);
        if (tickLabels)
            tickLabels->push_back(Rotulo(j));
    }
}
