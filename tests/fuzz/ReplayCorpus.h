#pragma once
// Replays a fuzz target's corpus folders as an ordinary test, so every build checks the saved
// inputs whatever the compiler: each file goes through the reader, which must return 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

using LeitorFuzz = std::function<int(const uint8_t *dados, size_t tamanho)>;

// Every file below the folders (under the source tree) is one input, named in any failure; a
// missing folder is passed over, but the folders together must hold at least one input.
inline void ReplayCorpus(std::initializer_list<const char *> pastas, const LeitorFuzz &leitor)
{
    const std::filesystem::path fontes(MIRELO_SOURCE_DIR);
    int arquivos = 0;
    for (const char *relativa : pastas) {
        const std::filesystem::path pasta = fontes / relativa;
        if (!std::filesystem::is_directory(pasta))
            continue;
        for (const auto &entrada : std::filesystem::recursive_directory_iterator(pasta)) {
            if (!entrada.is_regular_file())
                continue;
            std::ifstream f(entrada.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
            SCOPED_TRACE(entrada.path().filename().string());
            EXPECT_EQ(leitor(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()), 0);
            ++arquivos;
        }
    }
    EXPECT_GT(arquivos, 0);
}
