#pragma once
// Acquisition files (".mrl"): Windows-1252 text, CR LF line ends, decimal comma, one value
// per line, in the layout of program version 2.27, and readers for every earlier layout.
// Result codes are also the numbers of the messages of text group 14 that callers show.

#include "app/data/Coleta.h"
#include "app/data/GravacaoSegura.h"
#include "app/data/LinhasArquivo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum CodigoArquivoColeta : int {
    ArquivoLido = 0,
    ArquivoFormatoInvalido = 24, // "Formato de arquivo inválido. Verifique sua configuração."
    ArquivoInexistente = 25,     // "Esse arquivo não existe!"
    ArquivoSomenteLeitura = 63,  // "Erro: arquivo somente de leitura."
};

// The raw counts of one reading: channel 1's, channel 2's or both.
struct ContagensLeitura {
    std::optional<uint16_t> Canal1, Canal2;
};
// Their engineering values; 0 for a channel the reading lacks.
struct ValoresLeitura {
    double Canal1 = 0, Canal2 = 0;
};

// Turns one reading's raw counts into engineering units by the rules of the logger in
// `coleta`; both channels at once, since humidity is compensated with the same reading's
// temperature. Files of versions before 2.05 keep their extremes as counts; the opener
// hands in the conversion of the logger record it holds. Without one, the pulse rule
// applies (count x FatorMedidor x FatorEscala).
using ConversorContagem =
    std::function<ValoresLeitura(const ContagensLeitura &contagens, const COLETA &coleta)>;

// Reads a file of the current layout or of an earlier version of it. On success `coleta`
// is replaced by what the file holds; on failure it is left as it was.
int LeArquivoColeta(const std::string &caminho, COLETA &coleta, const ConversorContagem &converte = {});
// Reads a file of the earliest layout (no instants, no marks).
int LeArquivoColetaAntigo(const std::string &caminho, COLETA &coleta);

// What the opener does: the current reader, then the earliest layout's; the code of the
// last reader tried.
int AbreArquivoColeta(const std::string &caminho, COLETA &coleta, const ConversorContagem &converte = {});

// The same readers over a file's bytes already in memory (the fuzz target uses them).
int LeTextoColeta(std::string_view conteudo, COLETA &coleta, const ConversorContagem &converte = {});
int LeTextoColetaAntigo(std::string_view conteudo, COLETA &coleta);

// Font and background of a channel's text marks as the chart window shows them; the first
// marked reading of the channel carries them in the file.
struct MarcasCanal {
    FonteMarcas Fonte;
    uint32_t CorFundo = 0;
};

// Marks of a channel to write: the font read from the file if there was one, else `padrao`.
MarcasCanal MarcasDoCanal(const COLETA &coleta, int canal, const MarcasCanal &padrao);

// A neutral marks font for callers without a chart (the command-line tool).
MarcasCanal MarcasPadrao();

// Puts every value of the record as its file keeps it (TextoColeta::ValorGravado and
// InstanteGravado): readings, extremes, alarm values, offsets, the scale factor and the
// formula channels at their decimals, instants to the second. Whoever makes a record (a
// download, a formula, the monitor) calls it, so that the windows, statistics, exports and
// the archive work on the one value a save writes and a reopen reads; the file's bytes do
// not change.
void ValoresComoGravados(COLETA &coleta);

// The file's bytes for `coleta` in the current layout.
std::string TextoArquivoColeta(const COLETA &coleta, const MarcasCanal &marcas1, const MarcasCanal &marcas2);

// Writes the file safely (GravacaoSegura.h). False on any failure, with the system's reason
// in `motivo`; the caller shows "Erro na gravação do arquivo".
bool GravaArquivoColeta(const std::string &caminho, const COLETA &coleta, const MarcasCanal &marcas1,
                        const MarcasCanal &marcas2, std::string *motivo = nullptr);
