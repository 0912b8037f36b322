#pragma once
// A regular file read whole into memory, with a ceiling on its size so a wrong file is
// refused before it is read.

#include <cstdint>
#include <string>

enum class ResultadoCarga {
    Carregado,
    Inexistente, // cannot be opened, or not a regular file
    Ilegivel,    // reading failed, or the file is larger than allowed
};

// Far above any real acquisition or junction (a full memory is about 3 MB).
constexpr int64_t TamanhoMaximoCarga = int64_t(256) << 20;

ResultadoCarga CarregaArquivo(const std::string &caminho, std::string &conteudo,
                              int64_t tamanhoMaximo = TamanhoMaximoCarga);
