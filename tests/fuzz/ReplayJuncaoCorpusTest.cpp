// Replays the junction fuzz target's seed corpus (the hand-made junction files) and any inputs
// saved in tests/fuzz/corpus/juncao.
#include "tests/fuzz/ReplayCorpus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

TEST(FuzzJunction, SeedCorpusReplays)
{
    ReplayCorpus({"tests/junction/data", "tests/fuzz/corpus/juncao"}, LLVMFuzzerTestOneInput);
}
