#pragma once
// Decoding and encoding of the 64-word configuration block of a logger's internal E2PROM.
// Plain functions: TDatalogger feeds them the words it read and writes back the words
// they produce; tests call them directly.

#include "app/logger/CamposConfiguracao.h"

#include <array>
#include <cstdint>
#include <vector>

using BlocoConfiguracao = std::array<uint16_t, 64>;

// One bReadIntE2PROM of the configuration: first word and number of words.
struct TrechoLeitura {
    uint8_t Inicio;
    uint8_t Palavras;
};

// One bWriteIntE2PROM of the configuration: first word and the words to write.
struct TrechoEscrita {
    uint8_t Inicio;
    std::vector<uint16_t> Palavras;
};

// The reads of LeConfiguracao, in order, for a model. The model is only known after the
// first one; call again with the decoded `Modelo` to learn the rest.
std::vector<TrechoLeitura> TrechosLeitura(uint8_t modelo);

// Decodes what the read `indice` of TrechosLeitura brought in (the words stand at their
// addresses in `bloco`); earlier reads must have been decoded already.
void DecodificaTrecho(size_t indice, const BlocoConfiguracao &bloco, CamposConfiguracao &c);

// Words 0 and 1 only: inputs, model and firmware version.
void DecodificaIdentificacao(uint16_t palavra0, uint16_t palavra1, CamposConfiguracao &c);

// Every read of the model in turn, then NumeroCanais: what LeConfiguracao does with a
// block whose reads all succeeded.
void DecodificaConfiguracao(const BlocoConfiguracao &bloco, CamposConfiguracao &c);

// The writes of GravaConfiguracao, in order, for the record's model.
std::vector<TrechoEscrita> CodificaConfiguracao(const CamposConfiguracao &c);

// Word 31 alone (decimals and formulas of both channels), as GravaFormulas writes it.
uint16_t CodificaPalavraFormulas(const CamposConfiguracao &c);

// Lays the writes over a block, as the logger would store them.
void AplicaEscritas(const std::vector<TrechoEscrita> &escritas, BlocoConfiguracao &bloco);

// Temperature unit text of the fixed-unit models: "ºC" or "ºF" (Windows-1252) padded with
// NULs to 8 characters.
std::string TextoUnidadeTemperatura(uint8_t unidadeTemperatura);
