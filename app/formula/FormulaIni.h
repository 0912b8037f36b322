#pragma once
// A formula's section of the settings file: "[FORMULA n]" holds formula n as last chosen for
// the next downloads, "[FORMULA_MR n]" as last written to a logger.

#include "formula/RegistroFormula.h"

#include <string>

class ArquivoIni;

// "FORMULA_MR n" when registro.Destino is 3 (logger), else "FORMULA n".
std::string SecaoFormula(int n, const RegistroFormula &registro);

// The computer's decimal separator as the program read it at start (Regional()); a point
// when it is not an ASCII character.
char SeparadorDecimalSistema();

// Loads formula n's section into `registro`; reals are read with `separadorDecimal`.
// False, with `registro` unchanged, when the file or the section is missing, or when the
// section's INDICE (0 to 11) or CANAL (1 or 2) is out of range: callers report that the
// formula's coefficients were not found.
bool LeFormulaIni(const ArquivoIni &arquivo, int n, RegistroFormula &registro, char separadorDecimal);

// The same on the program's settings file.
bool LeFormulaIni(int n, RegistroFormula &registro, char separadorDecimal);
bool LeFormulaIni(int n, RegistroFormula &registro);
