#pragma once
// Factory calibration of a logger's inputs, without the dialog: which words hold the offset
// and gain of each input type, how they are read and written, the offset as the dialog shows
// it, and the factory calibration file kept per serial number.

#include "app/logger/CamposConfiguracao.h"
#include "app/logger/CodificacaoConfiguracao.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class TDatalogger;

// Models with a factory calibration: 0, 3, 4, 5, 6, 7 and 16.
bool ModeloTemCalibracao(uint8_t modelo);

// Decodes what LeCalibracao reads: words 0-3 (identity), 14-18 (status and channel 1 pair)
// and, for models 3, 4, 5, 6, 16, words 37-50 (channel 2 pair and tags) and 51-63.
void DecodificaCalibracao(const BlocoConfiguracao &bloco, CamposConfiguracao &c);

// The reads of LeCalibracao for a model (after the identity tells the model).
std::vector<TrechoLeitura> TrechosCalibracao(uint8_t modelo);

// The calibration pair of an input as the dialog lists it on a channel (the item index of
// its input list): offset and gain fields, null when the model or index has none.
struct ParCalibracao {
    int16_t *Offset = nullptr;
    int16_t *Ganho = nullptr;
};
ParCalibracao ParDaEntrada(CamposConfiguracao &c, int canal, int entrada);

// Model 5 lists thermocouples at indexes 0 to 7: they share the cold junction word.
inline bool EntradaTermopar(int entrada)
{
    return entrada >= 0 && entrada <= 7;
}

// The writes of GravaCalibracao (the chosen input of each channel, then word 14) and of
// GravaTodaCalibracao (every pair, then word 14), in order; pairs offset first.
std::vector<TrechoEscrita> EscritasCalibracao(const CamposConfiguracao &c, int entrada1, int entrada2);
std::vector<TrechoEscrita> EscritasTodaCalibracao(const CamposConfiguracao &c);

// Every calibration field, to copy and restore around a write that may fail.
struct CopiaCalibracao {
    void Guarda(const CamposConfiguracao &c);
    void Restaura(CamposConfiguracao &c) const;

private:
    CamposConfiguracao copia_;
};

// TDatalogger operations over the link; any failed exchange gives false.
bool LeCalibracao(TDatalogger &registrador, uint32_t DevAdd);
bool GravaCalibracao(TDatalogger &registrador, uint32_t DevAdd, int entrada1, int entrada2);
bool GravaTodaCalibracao(TDatalogger &registrador, uint32_t DevAdd);

// The offset box of the temperature models: offset x 10^-decimais as "%.1f".
QString TextoOffset(int16_t offset, int decimais);
// The box's number back into the word: rounded half away from zero; a point or a comma.
// Nothing when it is not a number or does not fit the word.
std::optional<int16_t> OffsetDoTexto(const QString &texto, int decimais);

// "<data folder>/mirelo-ii/Calibração" and the file of a serial number in it.
QString PastaCalibracao();
QString ArquivoCalibracao(uint32_t numeroSerie);

enum class ResultadoArquivoCalibracao { Ok, Ausente, Danificado, OutroNumeroSerie, ErroEscrita, JaExiste };

// Writes the factory calibration of `c`'s model (Windows-1252, CR LF, through a temporary
// renamed into place). An existing file is never replaced: JaExiste.
ResultadoArquivoCalibracao GravaArquivoCalibracao(const QString &caminho, const CamposConfiguracao &c);

// Reads a factory file into `c`'s calibration fields. Every key of the model must be there as
// a whole number that fits its word, and a file naming a serial number must name `c`'s;
// otherwise `c` is left unchanged.
ResultadoArquivoCalibracao LeArquivoCalibracao(const QString &caminho, CamposConfiguracao &c);
