#pragma once
// The formula dialog's rules without its widgets: what each control shows and whether it is
// enabled, the targets by `Destino`, the check of the typed coefficients, what OK puts into the
// record, and the formula's section of the settings file.

#include "formula/RegistroFormula.h"

#include <functional>
#include <string>
#include <vector>

class ArquivoIni;

constexpr int FormulaNenhuma = 0;
// Formulas 1 to 4 take no coefficients; 5 and above take a and b; 11 also c and d.
constexpr int UltimaFormulaSemCoeficientes = 4;
constexpr int FormulaZeros = 9;
constexpr int FormulaPasteurizacao = 10;
constexpr int FormulaPotencia = 11;

constexpr uint8_t DestinoGraficoAtual = 1;
constexpr uint8_t DestinoProximasColetas = 2;
constexpr uint8_t DestinoRegistrador = 3;

// The three target buttons: enabled and checked.
struct EstadoDestinos {
    bool coletaAtualHabilitado = false, coletaAtualMarcado = false;
    bool proximasHabilitado = false, proximasMarcado = false;
    bool registradorHabilitado = false, registradorMarcado = false;
    bool operator==(const EstadoDestinos &) const = default;
};
EstadoDestinos DestinosPorDestino(uint8_t destino, bool graficoAberto);

// Whether channel 1 or 2 exists in a `CanaisDisponiveis` value (1, 2, or 3 for both).
bool CanalDisponivel(uint8_t canaisDisponiveis, int canal);

// The channel a record is shown on: its own when the target has it, else the one the target has.
int CanalEfetivo(const RegistroFormula &registro);

// One channel's coefficient texts as the dialog shows them ("%.*f" with that channel's decimals
// and the computer's separator).
struct TextosCoeficientes {
    std::string a, b, c, d;
};
TextosCoeficientes CoeficientesDoCanal(const RegistroFormula &registro, int canal, char separador);

// Everything the dialog shows for one catalogue entry (AtualizaJanela).
struct EstadoJanelaFormula {
    bool titulo = false, canal1 = false, canal2 = false;
    bool a = false, b = false, c = false, d = false;
    int canalMarcado = 0; // 0 none, 1 or 2
    std::string textoTitulo, tag1, unidade1, tag2, unidade2, descricao, inicio, fim;
    TextosCoeficientes coeficientes;
};
EstadoJanelaFormula EstadoJanela(const RegistroFormula &registro, char separador);

// Text of a real with `casas` decimal places and `separador` ("%.*f").
std::string TextoReal(double valor, int casas, char separador);

// AjustaParametros: the context's channel, channels, reading range, interval and target go into
// every record; decimals become the larger of the record's and the context's; for the logger
// target each record then reads its "FORMULA_MR n" section through `leIni` (when given).
void AjustaParametros(std::vector<RegistroFormula> &lista, const RegistroFormula &contexto,
                      const std::function<bool(int indice, RegistroFormula &)> &leIni = {});

// The check OK makes (VerificaParametros).
enum class ErroFormula { Nenhum, SemFormula, ParmA, ParmB, ParmC, ParmD };
ErroFormula VerificaParametros(int indice, const TextosCoeficientes &textos, char separador);

// What the user typed for the checked channel.
struct EntradaFormula {
    std::string titulo; // trimmed by AplicaEntrada
    int canal = 1;
    std::string tag, unidade;
    TextosCoeficientes coeficientes;
};
// Step 2 of OK on a record that passed VerificaParametros: title, channel, its tag and unit,
// and its coefficients and result decimals (`decimaisChamador` are the caller's channel decimals).
void AplicaEntrada(RegistroFormula &registro, const EntradaFormula &entrada, const int decimaisChamador[2],
                   char separador);

// AtualizaSeccaoArquivo: the record's keys in `secao`. False when the file could not be written.
bool AtualizaSeccaoArquivo(ArquivoIni &arquivo, const std::string &secao, const RegistroFormula &registro,
                           char separador);

// A record's text field as a std::string (up to its NUL).
std::string TextoCampo(const char (&campo)[FORMULA_TAMANHO_TEXTO]);
