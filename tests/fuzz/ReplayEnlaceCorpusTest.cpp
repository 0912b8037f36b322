// Replays the seed corpus of the link library's receive-path fuzz target (and any crash
// inputs saved beside it).
#include "tests/fuzz/ReplayCorpus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

TEST(FuzzEnlace, SeedCorpusReplays)
{
    ReplayCorpus({"tests/fuzz/corpus/enlace"}, LLVMFuzzerTestOneInput);
}
