#pragma once
// The ten logger commands sent by hand from the command window: their descriptions, the
// parsing of the typed parameters and the texts of the link library's results.

#include <QString>

#include <cstdint>
#include <vector>

class TDatalogger;

struct ComandoManual {
    const char *Nome;
    int Partes;    // parameters required; bWriteIntE2PROM: at least this many
    bool Variavel; // the parameters after the third are the words to write
    const char *Descricao;
    const char *Prototipo;
};

// The ten commands in the order of the command list.
const std::vector<ComandoManual> &ComandosManuais();

// The command window's description box: "Descrição:", the text, "Protótipo:", the prototype.
QString DescricaoComando(int indice);

// Outcome of reading a parameter text.
struct ParametrosComando {
    enum class Erro { Nenhum, ExcessoPartes, ContagemIncompativel, ValorInvalido, ForaDaFaixa };
    Erro erro = Erro::Nenhum;
    int parteComErro = -1; // 0-based, for ValorInvalido and ForaDaFaixa
    std::vector<int64_t> valores;
};

constexpr int MaximoPartes = 18;

// Splits "p0,p1,..." at each comma and reads each part as a whole decimal number (blanks
// around it allowed). Refused, with nothing to send: a 19th part, a count the command does
// not take (bWriteIntE2PROM: NrWords must match the words given), a part that is not a
// number, or a value outside its field (32-bit DevAdd, 16-bit addresses and words, bytes).
ParametrosComando AnalisaParametros(int indice, const QString &texto);

// The message of a refused parameter text; empty for Erro::Nenhum.
QString MensagemParametros(const ParametrosComando &p);

// Calls the TDatalogger method of command `indice` with parsed values; the link library's
// result for the send (0 sent).
uint8_t EnviaComandoManual(TDatalogger &registrador, int indice, const std::vector<int64_t> &valores);

// Text of a link library result code 0 to 6; empty for others.
QString TextoResultado(uint8_t codigo);

// The parameters window's line for the outcome of a command sent by hand: transaction state
// 2 (no answer), 3 (answered) or 4 (bad answer), numbered by `contador` ("%5u - ...").
// Empty for other states.
QString LinhaResposta(uint8_t estado, uint16_t contador);
