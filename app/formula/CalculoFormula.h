#pragma once
// The program's use of libFormulon.so: loaded from the program's folder for each listing,
// availability test and evaluation, and released at once after it.

#include "formula/RegistroFormula.h"

#include <optional>
#include <string>
#include <vector>

// Where the library is looked for: the program's folder unless a test points elsewhere.
std::string CaminhoFormulon();
void DefineCaminhoFormulon(const std::string &caminho); // empty = the program's folder again

// The library loads and has its three exports.
bool FormulaDisponivel();

// The catalogue, index 0 to the library's last: every record as InformaDados gives it.
// Nothing when the library or an export is missing.
std::optional<std::vector<RegistroFormula>> CarregaCatalogo();

// Calcula on a copy of `registro` over `nodos`; the list keeps the nodes the library leaves
// (zero suppression shortens it). 0, with the nodes untouched, when the library is missing.
double CalculaFormula(const RegistroFormula &registro, std::vector<NodoFormula> &nodos);
