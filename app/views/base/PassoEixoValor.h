#pragma once
// Ticks of a value axis on values its format shows exactly: steps of 1, 2 or 5 × 10^k, never
// finer than the channel's decimals allow unless the view is too narrow for two such ticks, in
// which case the labels gain the decimals the step needs; and never more ticks than the axis
// has room for labels, whatever step the scale asked for (a flat line, three readings).
#include <vector>

struct PassoValor {
    double Passo = 1;
    int Decimais = 0; // decimals the labels show
};

// No limit from the axis's length (a ticker that does not know its axis yet).
constexpr int SemLimiteMarcas = 1 << 20;

// The step for a range of `tamanho` with about `marcas` ticks on a channel of `decimais` places,
// at most `cabem` ticks (MarcasQueCabem).
PassoValor PassoEixoValor(double tamanho, int marcas, int decimais, int cabem = SemLimiteMarcas);

// How many labels of `alturaRotulo` pixels an axis of `pixels` holds with a fifth of a label
// between two of them; at least 2. SemLimiteMarcas when the axis has no length yet.
int MarcasQueCabem(double pixels, double alturaRotulo);

// The ticks of [minimo, maximo] on multiples of `passo`, each rounded to the step.
std::vector<double> MarcasEixoValor(double minimo, double maximo, double passo);
