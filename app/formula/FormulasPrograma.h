#pragma once
// The formulas the program keeps for the run: the one of the next downloads (persisted in the
// settings file) and the record handed to a new formula chart; and the choice of formula when
// a logger's memory has been downloaded. The main window owns the one session of the run and
// hands it to who needs it.

#include "app/data/Coleta.h"
#include "app/textos/NomesTextos.h"
#include "formula/RegistroFormula.h"

#include <functional>

class SessaoFormulas {
public:
    // Catalogue index of the formula of the next downloads; 0 = none.
    uint8_t IndiceColetas() const { return indiceColetas_; }
    void DefineIndiceColetas(uint8_t indice) { indiceColetas_ = indice; }
    // The formula of the next downloads, as its section and the catalogue give it.
    const RegistroFormula &FormulaColetas() const { return formulaColetas_; }
    void DefineFormulaColetas(const RegistroFormula &formula) { formulaColetas_ = formula; }
    // The record of the last formula chart made (also the starting record of a download's).
    const RegistroFormula &FormulaNovoGrafico() const { return formulaNovoGrafico_; }
    void DefineFormulaNovoGrafico(const RegistroFormula &formula) { formulaNovoGrafico_ = formula; }

    // At start: [FORMULA] INDICE and that formula's section. False when an index was saved but
    // its section cannot be read: the index is then dropped (0) and the caller warns.
    bool Carrega();

private:
    uint8_t indiceColetas_ = 0;
    RegistroFormula formulaColetas_{};
    RegistroFormula formulaNovoGrafico_{};
};

// Reads a formula's section into a record (LeFormulaIni on the program's settings file).
using LeituraSecao = std::function<bool(int indice, RegistroFormula &registro)>;

// What a download does about formulas.
struct FormulaDescarga {
    bool aplica = false; // make the document with `registro`
    T14::Nome aviso{};   // none, or the warning: no coefficients, or no such channel
    RegistroFormula registro{};
};

// The logger's own formula (channel 1's, else channel 2's) with target 3; else the formula of
// the next downloads of `sessao`, when `confirma` says yes, with target 2. The record is read
// from its section and fitted to the acquisition; `canaisPresentes` are the logger's channels.
FormulaDescarga EscolheFormulaDescarga(const SessaoFormulas &sessao, uint8_t formulaCanal1,
                                       uint8_t formulaCanal2, uint8_t canaisPresentes, const COLETA &coleta,
                                       const std::function<bool(const RegistroFormula &)> &confirma,
                                       const LeituraSecao &leSecao);
