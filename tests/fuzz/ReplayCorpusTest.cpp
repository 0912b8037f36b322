// Replays the fuzz target's seed corpus (the sample acquisition files) and any inputs saved
// in tests/fuzz/corpus/coleta.
#include "tests/fuzz/ReplayCorpus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

TEST(FuzzColeta, SeedCorpusReplays)
{
    ReplayCorpus({"tests/acquisition/data", "tests/fuzz/corpus/coleta"}, LLVMFuzzerTestOneInput);
}
