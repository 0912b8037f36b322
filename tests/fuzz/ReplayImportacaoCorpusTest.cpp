// Replays the sample acquisition files and the inputs kept in tests/fuzz/corpus/importacao
// through the fuzz target.
#include "tests/fuzz/ReplayCorpus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

TEST(FuzzImportacao, CorpusReplays)
{
    ReplayCorpus({"tests/acquisition/data", "tests/fuzz/corpus/importacao"}, LLVMFuzzerTestOneInput);
}
