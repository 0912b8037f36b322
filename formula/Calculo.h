#pragma once
// Evaluation of the catalogue's formulas over a list of readings, in extended precision.

#include "formula/RegistroFormula.h"

#include <cstdint>

// See Calcula in RegistroFormula.h. Never divides by zero and never stores a value that is
// not a finite number: such a value becomes 0, as a negative value under the square root does.
double CalculaFormula(const RegistroFormula &registro, NodoFormula *nodos, int32_t &quantidade);
