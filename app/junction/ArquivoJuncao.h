#pragma once
// Junction files (".mrj"): Windows-1252 text, CR LF line ends, decimal comma, one field per
// line: the two units, the number of acquisitions, then per acquisition its header and its
// readings (channel 1 and 2 values, each with an optional mark in double quotes, and the
// instant). Result codes are the numbers of the messages of text group 14.

#include "app/junction/Juncao.h"

#include <string>
#include <string_view>

enum CodigoArquivoJuncao : int {
    JuncaoLida = 0,
    JuncaoFormatoInvalido = 24, // "Formato de arquivo inválido. Verifique sua configuração."
    JuncaoInexistente = 25,     // "Esse arquivo não existe!"
};

// The file's bytes for `juncao`.
std::string TextoArquivoJuncao(const Juncao &juncao);

// Writes the file safely (temporary beside it, then renamed). False on any failure, with the
// system's reason in `motivo`.
bool GravaArquivoJuncao(const std::string &caminho, const Juncao &juncao, std::string *motivo = nullptr);

// Reads a junction from a file's bytes or from a file. A file that cannot be opened, or whose
// units or acquisition headers do not read, gives JuncaoInexistente; damaged readings, or more
// than eight channels or two units, give JuncaoFormatoInvalido. On failure `juncao` is left as
// it was.
int LeTextoJuncao(std::string_view conteudo, Juncao &juncao);
int LeArquivoJuncao(const std::string &caminho, Juncao &juncao);

// Channel presence of a block read from a file, from its values. Files carry both channels'
// values whatever the logger had, the absent one as 0, so a one-channel block whose channel-1
// values are all 0 is a channel-2 block, unless its channel 2 is all 0 as well: then the block
// is taken as channel 1 unless only channel 2's unit is one of the junction's units. A
// two-channel block has both channels whatever they read.
void DefineCanaisPresentes(Nodo_Juncao &nodo, bool algumCanal1, bool algumCanal2, const std::string &esquerda,
                           const std::string &direita);
