// Replays the junction fuzz target's seed corpus (the hand-made junction files) and any inputs
// saved in tests/fuzz/corpus/juncao, as an ordinary test, whatever the compiler.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

TEST(FuzzJunction, SeedCorpusReplays)
{
    const std::filesystem::path fontes(MIRELO_SOURCE_DIR);
    int arquivos = 0;
    for (const auto &pasta : {fontes / "tests/junction/data", fontes / "tests/fuzz/corpus/juncao"}) {
        if (!std::filesystem::is_directory(pasta))
            continue;
        for (const auto &entrada : std::filesystem::recursive_directory_iterator(pasta)) {
            if (!entrada.is_regular_file())
                continue;
            std::ifstream f(entrada.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
            SCOPED_TRACE(entrada.path().filename().string());
            EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()),
                      0);
            ++arquivos;
        }
    }
    EXPECT_GT(arquivos, 0);
}
