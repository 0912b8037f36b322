// Replays the inputs kept in tests/fuzz/corpus/modelo_nome through the fuzz target.
#include "tests/fuzz/ReplayCorpus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

TEST(FuzzModeloNome, CorpusReplays)
{
    ReplayCorpus({"tests/fuzz/corpus/modelo_nome"}, LLVMFuzzerTestOneInput);
}
