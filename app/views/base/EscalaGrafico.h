#pragma once
// Value-axis limits of a chart window, as plain arithmetic the window and tests share.

#include <cmath>
#include <optional>

// One channel as the axis rules see it.
struct LimitesCanal {
    double Minimo = 0, Maximo = 0;
    int Decimais = 0;
    bool AlarmeInferior = false, AlarmeSuperior = false;
    double ValorAlarmeInferior = 0, ValorAlarmeSuperior = 0;
    bool AlarmesVisiveis = false; // the channel's alarm check box
};

// Manual limits of one axis: [Minimo, Maximo] and the desired label step.
struct FaixaEixo {
    double Minimo = 0, Maximo = 0, Passo = 0;
    bool MinimoPrimeiro = false; // the minimum is set before the maximum (negative maximum)
};

// The ticks the axis asks for: its range over the label step. A flat line (step 0) or a step
// that would ask for more ticks than any axis shows leaves the count to the axis's length.
int MarcasDesejadas(const FaixaEixo &faixa);

// Lowest and highest value to show: the extremes, widened to visible alarm lines.
double InferiorCanal(const LimitesCanal &c);
double SuperiorCanal(const LimitesCanal &c);

// 1.5 x 10^-decimals + |high / 10|.
double MargemEscala(int decimais, double superior);

// AjustaEscala: high + margin and low - margin, the label step a tenth of the span. Empty when
// the chart would refuse the limits (not finite, or minimum not below maximum): the caller then
// returns both value axes to automatic scaling.
std::optional<FaixaEixo> AjustaEscala(double margem, double superior, double inferior);

// Limits of the left and right axes by the channels present (CanaisAtivos 1, 2 or 3) and the
// "Escala única" box. An axis without a value keeps automatic scaling.
struct LimitesEixos {
    bool Definidos = false;  // false: the rules leave both axes as they are
    bool Rejeitados = false; // the chart refused: both axes automatic
    std::optional<FaixaEixo> Esquerdo, Direito;
};

LimitesEixos CalculaLimitesEixos(int canaisAtivos, const LimitesCanal &canal1, const LimitesCanal &canal2,
                                 bool escalaUnica);
