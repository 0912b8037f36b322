// Replays the inputs kept in tests/fuzz/corpus/ini through the fuzz target.
#include "tests/fuzz/ReplayCorpus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

TEST(FuzzIni, CorpusReplays)
{
    ReplayCorpus({"tests/fuzz/corpus/ini"}, LLVMFuzzerTestOneInput);
}
