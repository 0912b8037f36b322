#pragma once
// Time axis of a chart window: x values are day counts (day 0 = 30/12/1899), so QCustomPlot's
// own date-time ticker (Unix seconds) does not fit. Ticks sit on the document's own points and
// carry their labels, chosen at round steps of time so that neighbouring labels never overlap
// (MarcasTempo).

#include <qcustomplot.h>

#include <QDateTime>
#include <vector>

// The date of the first reading's label: the computer's order of day, month and year, with
// the two-digit day and month and the "/" of the other labels (" dd/MM" or " MM/dd").
QString FormatoDataRotulo(const QString &formatoDataCurta);

// "date time" of an instant: the date as FormatoDataRotulo has it, the computer's time format.
QString TextoDataHora(double dias);

class EixoTempo : public QCPAxisTicker {
public:
    // The least gap between two labels, as a share of a label's width.
    static constexpr double SeparacaoRotulos = 0.15;

    // `pontos`: x of every point of the first series; `indices`: its reading index, −1 for the
    // extra points of a gap (never labelled). `largura`: label width in characters.
    void DefinePontos(std::vector<double> pontos, std::vector<int> indices, int largura, bool primeiraLonga);
    void DefineEixo(QCPAxis *eixo) { eixo_ = eixo; }

    QString Rotulo(int indicePonto) const;
    // The axis length in pixels the last labels were spaced for (the plot lays itself out after
    // its ticks are made, so a resized plot needs one more pass).
    int ComprimentoUsado() const { return comprimentoUsado_; }

protected:
    void generate(const QCPRange &range, const QLocale &locale, QChar formatChar, int precision,
                  QVector<double> &ticks, QVector<double> *subTicks, QVector<QString> *tickLabels) override;

private:
    void DeixaEspacoNasPontas(const QCPRange &range, double pixelsPorDia, int primeiro, int ultimo);

    std::vector<double> pontos_;
    std::vector<int> indices_;
    int largura_ = 8;
    bool primeiraLonga_ = true;
    QString formatoRotulo_;
    QCPAxis *eixo_ = nullptr;
    int comprimentoUsado_ = -1;
};
