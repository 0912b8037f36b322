#pragma once
// The value axis's ticker: ticks and labels on the steps of PassoEixoValor.h.

#include "app/views/base/PassoEixoValor.h"

#include <qcustomplot.h>

class EixoValor : public QCPAxisTicker {
public:
    // `eixo`: the axis the ticker serves, whose length and label font limit the ticks; none
    // for no limit.
    explicit EixoValor(const QCPAxis *eixo = nullptr) : eixo_(eixo) { setTickCount(8); }
    void DefineDecimais(int decimais) { decimais_ = decimais; }
    int Decimais() const { return decimais_; }

protected:
    double getTickStep(const QCPRange &range) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;
    QVector<double> createTickVector(double tickStep, const QCPRange &range) override;

private:
    int Cabem() const;

    const QCPAxis *eixo_;
    int decimais_ = 0;
    PassoValor atual_;
};

// The decimals of the value axis `eixo` (made by CriaGraficoTempo); other tickers are left alone.
void DefineDecimaisEixo(QCPAxis *eixo, int decimais);
