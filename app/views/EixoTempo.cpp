#include "app/views/EixoTempo.h"

#include "app/data/DataHora.h"
#include "app/data/Regional.h"
#include "app/data/Auxiliares.h"
#include "app/views/base/MarcasTempo.h"

#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <cmath>

QString FormatoDataRotulo(const QString &formatoDataCurta)
{
    // The order of the computer's short date, in the two-digit form the other labels use.
    switch (OrdemData(formatoDataCurta)) {
    case 1:
        return QStringLiteral("dd/MM/yyyy");
    case 2:
        return QStringLiteral("yyyy/MM/dd");
    default:
        return QStringLiteral("MM/dd/yyyy");
    }
}

QString TextoDataHora(double dias)
{
    const QDateTime instante = DiasParaDataHora(dias);
    // The date as the time axis writes it, so a chart shows one form of date.
    return QLocale::c().toString(instante, FormatoDataRotulo(Regional().formatoDataCurta) + QLatin1Char(' ')
                                               + Regional().formatoHora);
}

// The points must be in ascending order, because generate searches them by bisection, and
// `indices` must be as long as `pontos`, because both are read with the same position.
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
        return QLocale::c().toString(instante, Regional().formatoHora + QLatin1Char(' ')
                                                   + FormatoDataRotulo(Regional().formatoDataCurta));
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
    // A millisecond either side: the range's ends are the first and last instants as the axis
    // holds them.
    const double folga = 0.001 / 86400;
    const auto inicio = std::lower_bound(pontos_.begin(), pontos_.end(), range.lower - folga);
    const auto fim = std::upper_bound(pontos_.begin(), pontos_.end(), range.upper + folga);
    const int primeiro = int(inicio - pontos_.begin()), ultimo = int(fim - pontos_.begin());
    if (ultimo <= primeiro)
        return;

    // Labels sit on the points, at round steps of time (MarcasTempo), never closer than the
    // label separation (15 % of a label's width).
    EntradaRotulosTempo entrada;
    entrada.Pontos = &pontos_;
    entrada.Indices = &indices_;
    entrada.Inicio = range.lower;
    entrada.Fim = range.upper;
    entrada.Separacao = SeparacaoRotulos;
    if (eixo_ && eixo_->axisRect() && range.size() > 0) {
        const QFontMetrics metricas(eixo_->tickLabelFont());
        // The widest normal label decides the step; the first reading's long one only keeps its
        // neighbour away.
        double larguraRotulo = metricas.horizontalAdvance(QString(std::max(largura_, 8), QLatin1Char('0')));
        for (int k : {primeiro, primeiro + 1, ultimo - 1})
            if (k >= primeiro && k < ultimo && !(primeiraLonga_ && indices_[size_t(k)] == 0))
                larguraRotulo = std::max<double>(larguraRotulo, metricas.horizontalAdvance(Rotulo(k)));
        const double comprimento =
            eixo_->orientation() == Qt::Horizontal ? eixo_->axisRect()->width() : eixo_->axisRect()->height();
        comprimentoUsado_ = int(comprimento);
        entrada.PixelsPorDia = comprimento / range.size();
        entrada.LarguraMaxima = larguraRotulo;
        entrada.Largura = [this, metricas](int i) { return double(metricas.horizontalAdvance(Rotulo(i))); };
    }
    const RotulosTempo escolha = EscolheRotulosTempo(entrada);
    // Labelled and unlabelled ticks in the order of the axis.
    auto semRotulo = escolha.SemRotulo.begin();
    auto acrescenta = [&](int i, bool rotulado) {
        ticks.push_back(pontos_[size_t(i)]);
        if (tickLabels)
            tickLabels->push_back(rotulado ? Rotulo(i) : QString());
    };
    for (int i : escolha.Pontos) {
        for (; semRotulo != escolha.SemRotulo.end() && *semRotulo < i; ++semRotulo)
            acrescenta(*semRotulo, false);
        acrescenta(i, true);
    }
    for (; semRotulo != escolha.SemRotulo.end(); ++semRotulo)
        acrescenta(*semRotulo, false);
    if (!escolha.Pontos.empty() && entrada.PixelsPorDia > 0)
        DeixaEspacoNasPontas(range, entrada.PixelsPorDia, escolha.Pontos.front(), escolha.Pontos.back());
}

void EixoTempo::DeixaEspacoNasPontas(const QCPRange &range, double pixelsPorDia, int primeiro, int ultimo)
{
    // The plot leaves out a label that would reach past its edge (the first reading's long one
    // at the left end, the last at the right): the margins beside the axis make room for them.
    QCPAxisRect *retangulo = eixo_->axisRect();
    const QRect vista = eixo_->parentPlot()->viewport();
    if (vista.width() < 200)
        return; // not laid out yet
    const QFontMetrics metricas(eixo_->tickLabelFont());
    auto metade = [&](int i) { return metricas.horizontalAdvance(Rotulo(i)) / 2.0 + 2; };
    // How far the first and last labelled ticks lie inside the axis's ends (as the axis was
    // last laid out, like the ticks themselves); a label needs half its width beyond its tick.
    const double dentroEsquerda = (pontos_[size_t(primeiro)] - range.lower) * pixelsPorDia;
    const double dentroDireita = (range.upper - pontos_[size_t(ultimo)]) * pixelsPorDia;
    const int limite = vista.width() / 4;
    const int esquerda = std::clamp(int(std::ceil(metade(primeiro) - dentroEsquerda)), 0, limite);
    const int direita = std::clamp(int(std::ceil(metade(ultimo) - dentroDireita)), 0, limite);
    QMargins minimo = retangulo->minimumMargins();
    // A pixel or two either way is left alone, so the layout settles in one more pass.
    if (std::abs(esquerda - minimo.left()) <= 2 && std::abs(direita - minimo.right()) <= 2)
        return;
    minimo.setLeft(esquerda);
    minimo.setRight(direita);
    retangulo->setMinimumMargins(minimo);
    eixo_->parentPlot()->replot(QCustomPlot::rpQueuedReplot);
}
