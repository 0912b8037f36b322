#pragma once
// Ticks of a value axis on values its format shows exactly: steps of 1, 2 or 5 × 10^k, never
// finer than the channel's decimals allow unless the view is too narrow for two such ticks, in
// which case the labels gain the decimals the step needs.

#include <qcustomplot.h>

#include <vector>

struct PassoValor {
    double Passo = 1;
    int Decimais = 0; // decimals the labels show
};

// The step for a range of `tamanho` with about `marcas` ticks on a channel of `decimais` places.
PassoValor PassoEixoValor(double tamanho, int marcas, int decimais);

// The ticks of [minimo, maximo] on multiples of `passo`, each rounded to the step.
std::vector<double> MarcasEixoValor(double minimo, double maximo, double passo);

class EixoValor : public QCPAxisTicker {
public:
    EixoValor() { setTickCount(8); }
    void DefineDecimais(int decimais) { decimais_ = decimais; }
    int Decimais() const { return decimais_; }

protected:
    double getTickStep(const QCPRange &range) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;
    QVector<double> createTickVector(double tickStep, const QCPRange &range) override;

private:
    int decimais_ = 0;
    PassoValor atual_;
};

// The decimals of the value axis `eixo` (made by CriaGraficoTempo); other tickers are left alone.
void DefineDecimaisEixo(QCPAxis *eixo, int decimais);
