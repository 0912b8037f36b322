#pragma once
// Ticks of a value axis on values its format shows exactly: steps of 1, 2 or 5 × 10^k, never
// finer than the channel's decimals allow unless the view is too narrow for two such ticks, in
// which case the labels gain the decimals the step needs.
#include <vector>

struct PassoValor {
    double Passo = 1;
    int Decimais = 0; // decimals the labels show
};

// The step for a range of `tamanho` with about `marcas` ticks on a channel of `decimais` places.
PassoValor PassoEixoValor(double tamanho, int marcas, int decimais);

// The ticks of [minimo, maximo] on multiples of `passo`, each rounded to the step.
std::vector<double> MarcasEixoValor(double minimo, double maximo, double passo);
