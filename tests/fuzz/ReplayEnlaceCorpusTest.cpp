// Replays the seed corpus of the link library's receive-path fuzz target (and any crash
// inputs saved beside it) as an ordinary test, whatever the compiler.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

TEST(FuzzEnlace, SeedCorpusReplays)
{
    const std::filesystem::path pasta = std::filesystem::path(MIRELO_SOURCE_DIR) / "tests/fuzz/corpus/enlace";
    int arquivos = 0;
    for (const auto &entrada : std::filesystem::directory_iterator(pasta)) {
        std::ifstream f(entrada.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entrada.path().filename().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()), 0);
        ++arquivos;
    }
    EXPECT_GT(arquivos, 0);
}
