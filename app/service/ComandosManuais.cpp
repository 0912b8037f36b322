/*
 * Turns a command typed by hand into a call on the logger, and its outcome into text for the user.
 * A command's position in kComandos is its identity: the same index selects the description, the
 * field sizes in CampoParametro and the call in EnviaComandoManual, so the three must change
 * together. AnalisaParametros does all the checking; EnviaComandoManual then narrows the values to
 * their field types without testing them again.
 */
#include "app/service/ComandosManuais.h"

#include "app/logger/Datalogger.h"
#include "app/textos/Textos.h"

#include <QStringList>

#include <limits>

namespace {

// A command appended here gets byte fields after DevAdd until CampoParametro has a case for it,
// and result 1 with nothing sent until EnviaComandoManual has one. The 4 of bWriteIntE2PROM is its
// three fixed parameters plus at least one word.
const std::vector<ComandoManual> kComandos = {
    {"bReadE2PROMStatus", 2, false,
     "Leitura do status e das primeiras aquisições na E2PROM externa a partir do endereço MemAdd (word) do "
     "Marlo de endereço DevAdd.  O número de aquisições lidas é determinado pelo próprio Marlo.",
     "function bReadE2PROMStatus(DevAdd:DWORD; MemAdd:WORD) : BYTE;"},
    {"bReadExtE2PROM", 3, false,
     "Leitura de NrWords aquisições (225 no máximo) na E2PROM externa a partir do endereço MemAdd (word) do "
     "Marlo de endereço DevAdd.",
     "function bReadExtE2PROM(DevAdd:DWORD; MemAdd:WORD; NrWords:BYTE) : BYTE;"},
    {"bReadRAM", 3, false,
     "Leitura de NrWords na RAM a partir do endereço LowAdd (byte) do Marlo de endereço DevAdd.",
     "function bReadRAM(DevAdd:DWORD; LowAdd:BYTE; NrWords:BYTE) : BYTE;"},
    {"bWriteRAM", 3, false,
     "Escrita de uma word na RAM a partir do endereço LowAdd (byte) do Marlo de endereço DevAdd.",
     "function bWriteRAM(DevAdd:DWORD; LowAdd:BYTE; Value:WORD) : BYTE;"},
    {"bReadIntE2PROM", 3, false,
     "Leitura de NrWords na E2PROM interna a partir do endereço MemAdd (word) do Marlo de endereço DevAdd.",
     "function bReadIntE2PROM(DevAdd:DWORD; MemAdd:WORD; NrWords:BYTE) : BYTE;"},
    {"bWriteIntE2PROM", 4, true,
     "Escrita de NrWords na E2PROM interna a partir do endereço MemAdd (word) do Marlo de endereço DevAdd.",
     "function bWriteIntE2PROM(DevAdd:DWORD; MemAdd:WORD; NrWords:BYTE; Val:TWordVector) : BYTE;"},
    {"bWriteBitRAM", 4, false,
     "Escrita de BitVal (0 ou 1) no bit BitPos do endereço LowAdd (byte) da memória RAM do Marlo de endereço "
     "DevAdd.",
     "function bWriteBitRAM(DevAdd:DWORD; LowAdd:BYTE; BitPos:BYTE; BitVal:Boolean) : BYTE;"},
    {"bDiscovery", 2, false, "Não sei.", "function bDiscovery(DevAdd:DWORD; SlotNum:BYTE) : BYTE;"},
    {"bConnect", 2, false, "Não sei.", "function bConnect(DevAdd:DWORD; BaudRate:BYTE) : BYTE;"},
    {"bPolling", 1, false, "Não sei.", "function bPolling(DevAdd:DWORD) : BYTE;"},
};

// The range a typed value must fit: Inteiro is signed 32-bit, the others are unsigned.
enum Campo : uint8_t { Dword, Word, Byte, Inteiro };

// The field of each parameter, by command, in prototype order (bWriteIntE2PROM's words after).
Campo CampoParametro(int indice, int parte)
{
    // DevAdd comes first in all the prototypes.
    if (parte == 0)
        return Dword;
    switch (indice) {
    case 0: // bReadE2PROMStatus(DevAdd, MemAdd)
        return Word;
    case 1: // bReadExtE2PROM(DevAdd, MemAdd, NrWords)
    case 4: // bReadIntE2PROM
        return parte == 1 ? Word : Byte;
    case 3: // bWriteRAM(DevAdd, LowAdd, Value)
        return parte == 1 ? Byte : Word;
    case 5: // bWriteIntE2PROM(DevAdd, MemAdd, NrWords, Val...)
        return parte == 1 ? Word : parte == 2 ? Byte : Word;
    case 6: // bWriteBitRAM(DevAdd, LowAdd, BitPos, BitVal): any whole number, odd means 1
        return parte == 3 ? Inteiro : Byte;
    // The parameters after DevAdd in bReadRAM, bDiscovery and bConnect are bytes; bPolling has
    // none.
    default:
        return Byte;
    }
}

// Takes 64 bits so that 4294967296 is refused for a Dword instead of wrapping to 0.
bool CabeNoCampo(int64_t v, Campo campo)
{
    switch (campo) {
    case Dword:
        return v >= 0 && v <= 0xFFFFFFFFll;
    case Word:
        return v >= 0 && v <= 0xFFFF;
    case Byte:
        return v >= 0 && v <= 0xFF;
    case Inteiro:
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

} // namespace

const std::vector<ComandoManual> &ComandosManuais()
{
    return kComandos;
}

QString DescricaoComando(int indice)
{
    if (indice < 0 || indice >= int(kComandos.size()))
        return QString();
    const ComandoManual &c = kComandos[size_t(indice)];
    // Both texts go in with a single arg call, so a percent sign in one is not taken for a place
    // marker.
    return QStringLiteral("Descrição:\n%1\n\nProtótipo:\n%2")
        .arg(QString::fromUtf8(c.Descricao), QString::fromUtf8(c.Prototipo));
}

// The first failed check decides the error, in the order index, number of parts, each value from
// left to right, then NrWords. On every refusal `valores` is empty. For bWriteIntE2PROM,
// "1,32,2,10,20" has five parts and 5 - 3 = 2 words, so it passes; with 3 in place of the 2 it is
// ContagemIncompativel.
ParametrosComando AnalisaParametros(int indice, const QString &texto)
{
    ParametrosComando r;
    if (indice < 0 || indice >= int(kComandos.size())) {
        r.erro = ParametrosComando::Erro::ContagemIncompativel;
        return r;
    }
    const ComandoManual &c = kComandos[size_t(indice)];
    // Empty parts are kept. An empty text is one empty part, so for bPolling it fails as
    // ValorInvalido and not as a wrong count.
    const QStringList partes = texto.split(QLatin1Char(','));
    // Eighteen parts leave room for 15 words after the three fixed parameters.
    if (partes.size() > MaximoPartes) {
        r.erro = ParametrosComando::Erro::ExcessoPartes;
        return r;
    }
    const int n = int(partes.size());
    if (c.Variavel ? n < c.Partes : n != c.Partes) {
        r.erro = ParametrosComando::Erro::ContagemIncompativel;
        return r;
    }
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        // Base 10 is fixed: "010" is ten and "0x10" is refused.
        const qlonglong v = partes.at(i).trimmed().toLongLong(&ok, 10);
        if (!ok) {
            r.erro = ParametrosComando::Erro::ValorInvalido;
            r.parteComErro = i;
            r.valores.clear();
            return r;
        }
        if (!CabeNoCampo(v, CampoParametro(indice, i))) {
            r.erro = ParametrosComando::Erro::ForaDaFaixa;
            r.parteComErro = i;
            r.valores.clear();
            return r;
        }
        // Kept in the order typed, so valores[2] below is NrWords. It exists there, because a
        // variable command has passed the count check with at least four parts.
        r.valores.push_back(v);
    }
    // The words to write must be as many as NrWords says.
    if (c.Variavel && r.valores[2] != int64_t(n - 3)) {
        r.erro = ParametrosComando::Erro::ContagemIncompativel;
        r.valores.clear();
    }
    return r;
}

QString MensagemParametros(const ParametrosComando &p)
{
    switch (p.erro) {
    case ParametrosComando::Erro::Nenhum:
        break;
    case ParametrosComando::Erro::ExcessoPartes:
        return QStringLiteral("O número de parâmetros excedeu ao máximo permitido.");
    case ParametrosComando::Erro::ContagemIncompativel:
        return QStringLiteral("O número de parâmetros é incompatível ao exigido pelo comando.");
    case ParametrosComando::Erro::ValorInvalido:
        // The number shown counts from 0: parm0 is DevAdd.
        return Texto(T14::ValorInvalido) + QStringLiteral(" (parm%1)").arg(p.parteComErro);
    case ParametrosComando::Erro::ForaDaFaixa:
        return Texto(T14::ValorForaFaixa) + QStringLiteral(" (parm%1)").arg(p.parteComErro);
    }
    return QString();
}

// Expects values that AnalisaParametros accepted for the same index, as the casts cut off whatever
// exceeds the field.
uint8_t EnviaComandoManual(TDatalogger &r, int indice, const std::vector<int64_t> &v)
{
    // A value that was not given counts as 0.
    auto p = [&v](size_t i) { return i < v.size() ? v[i] : 0; };
    const auto dev = uint32_t(p(0));
    switch (indice) {
    case 0:
        return r.bReadE2PROMStatus(dev, uint16_t(p(1)));
    case 1:
        return r.bReadExtE2PROM(dev, uint16_t(p(1)), uint8_t(p(2)));
    case 2:
        return r.bReadRAM(dev, uint8_t(p(1)), uint8_t(p(2)));
    case 3:
        return r.bWriteRAM(dev, uint8_t(p(1)), uint16_t(p(2)));
    case 4:
        return r.bReadIntE2PROM(dev, uint16_t(p(1)), uint8_t(p(2)));
    case 5: {
        std::vector<uint16_t> palavras;
        for (size_t i = 3; i < v.size(); ++i)
            palavras.push_back(uint16_t(v[i]));
        // The call gets a buffer of 16 words with zeros after those typed, while NrWords tells how
        // many count. The parser lets through 15 at most, so nothing is cut here.
        palavras.resize(16, 0);
        return r.bWriteIntE2PROM(dev, uint16_t(p(1)), uint8_t(p(2)), palavras.data());
    }
    case 6:
        // Only the lowest bit matters: 2 writes 0, while 3 and -1 write 1.
        return r.bWriteBitRAM(dev, uint8_t(p(1)), uint8_t(p(2)), (p(3) & 1) != 0);
    case 7:
        return r.bDiscovery(dev, uint8_t(p(1)));
    case 8:
        return r.bConnect(dev, uint8_t(p(1)));
    case 9:
        return r.bPolling(dev);
    // Nothing is sent; 1 is the code that TextoResultado describes as a parameter out of range.
    default:
        return 1;
    }
}

QString TextoResultado(uint8_t codigo)
{
    // Indexed by the result code, so the order of the texts must not change.
    static const char *const textos[] = {
        "A rotina foi executada com sucesso.",
        "Um dos parâmetros da função possui o valor fora da faixa de trabalho.",
        "Algum dos recursos necessários para o funcionamento da BC não pode ser alocado (bInitNetwork).",
        "Algum dos recursos alocados na inicialização da BC (bInitNetwork) não pode ser liberado "
        "(bEndNetwork).",
        "A rotina não pode ser executada, pois a BC está bloqueada.",
        "A rotina não pode ser completada, devido a um erro de execução.",
        "A rotina não pode ser executada, pois o identificador da mensagem ou a própria mensagem não "
        "corresponde à rotina solicitada (funções de formatação).",
    };
    return codigo < std::size(textos) ? QString::fromUtf8(textos[codigo]) : QString();
}

QString LinhaResposta(uint8_t estado, uint16_t contador)
{
    const char *texto = nullptr;
    switch (estado) {
    case 2:
        texto = "O Marlo não respondeu ao comando.";
        break;
    case 3:
        texto = "O Marlo respondeu ao comando.";
        break;
    case 4:
        texto = "Erro na resposta do Marlo.";
        break;
    default:
        return QString();
    }
    // The number is right-aligned in five places, the width of 65535, so successive lines stay in
    // column.
    return QStringLiteral("%1 - %2").arg(contador, 5).arg(QString::fromUtf8(texto));
}
