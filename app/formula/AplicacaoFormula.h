#pragma once
// Applying a formula to an acquisition: the readings it covers, the new acquisition it makes,
// and the single result on the top axis. The chart window and mirelo-cli share these steps.

#include "app/data/Coleta.h"
#include "formula/RegistroFormula.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The readings inside a time axis from `minimo` to `maximo` (ObtemFaixaVisivel): `primeira` is the
// first reading not before the minimum, `ultima` the last from there on not after the maximum.
// When no reading reaches the minimum, the whole acquisition. `ultima` < `primeira` when the
// range holds no reading.
struct FaixaLeituras {
    int primeira = 0, ultima = -1;
    int Quantidade() const { return ultima >= primeira ? ultima - primeira + 1 : 0; }
};
FaixaLeituras ObtemFaixaVisivel(const ListaLeituras &leituras, double minimo, double maximo);

// PreencheValores: nodes for the readings PrimeiraLeitura to PrimeiraLeitura + QuantidadeLeituras − 1
// (as many of them as the acquisition has); both channels with two active channels, else only
// channel `Canal`.
std::vector<NodoFormula> PreencheValores(const COLETA &coleta, const RegistroFormula &registro);

// The evaluation, CalculaFormula unless a test gives another.
using Calculadora = std::function<double(const RegistroFormula &, std::vector<NodoFormula> &)>;

// A formula applied to an acquisition (AplicaFormula).
struct FormulaAplicada {
    RegistroFormula parametros; // the record as applied (interval from the acquisition)
    double resultado = 0;
    COLETA coleta;                   // the new acquisition, with the formula's readings
    std::vector<NodoFormula> origem; // the readings before the formula (the visible result after a zoom)
    // Pasteurisation units only: the source acquisition's formula channel (values per reading).
    bool canalFormulaOrigem = false;
    std::string tagOrigem, unidadeOrigem;
    uint8_t decimaisOrigem = 0;
    std::vector<double> valoresOrigem;
};

// Why a formula cannot be applied to an acquisition.
enum class FalhaAplicacao { Nenhuma, SemLeituras, CanalAusente, FormulaInvalida };
FalhaAplicacao VerificaAplicacao(const COLETA &coleta, const RegistroFormula &registro);

// The title of a document a formula makes from another (target "current chart"): the source's
// title and the formula's (the title typed in the dialog, else the result's name, else the
// formula's own), "Câmara 2 - Vol". Windows-1252 bytes.
std::string TituloGraficoFormula(const std::string &tituloOrigem, const RegistroFormula &registro);

// Applies `registro` to the readings it names. A formula on the current chart titles the new
// acquisition with TituloGraficoFormula; a formula at download keeps the record's title. Nothing when
// VerificaAplicacao refuses.
std::optional<FormulaAplicada> AplicaFormula(const COLETA &coleta, const RegistroFormula &registro,
                                             const Calculadora &calcula = {});

// Whether a chart made by formula `indice` shows its single result on the top axis
// (volumes and pasteurisation units).
bool FormulaTemResultado(int indice);
// After a zoom the result is recomputed for the volumes only.
bool ResultadoRecalculado(int indice);

// Caption of the top axis: the result's name for the formula's channel, ": ", the result "%8.*f "
// with that channel's decimals, and the unit (Windows-1252 bytes).
std::string LegendaResultado(const RegistroFormula &registro, double resultado);

// ApresentaCalculo's result over the readings inside a time axis: the formula evaluated on the
// source readings `origem` (as AplicaFormula kept them) that lie between `minimo` and `maximo`,
// counting from the instant `minimo`; 0 with fewer than two readings.
double ResultadoVisivel(const RegistroFormula &registro, const std::vector<NodoFormula> &origem,
                        double minimo, double maximo, const Calculadora &calcula = {});
