// Fuzz target of the acquisition file readers: any bytes give a result code, and a file
// that reads is written back in a form that reads again and then stays the same.
#include "app/data/ArquivoColeta.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const std::string_view texto(reinterpret_cast<const char *>(dados), tamanho);
    COLETA antiga;
    const int codigoAntigo = LeTextoColetaAntigo(texto, antiga);
    if (codigoAntigo != ArquivoLido && codigoAntigo != ArquivoFormatoInvalido)
        std::abort();

    COLETA c;
    const int codigo = LeTextoColeta(texto, c);
    if (codigo == ArquivoFormatoInvalido)
        return 0;
    if (codigo != ArquivoLido || !c.Leituras || c.NumeroLeituras != static_cast<int32_t>(c.Leituras->size()))
        std::abort();

    const MarcasCanal padrao = MarcasPadrao();
    const std::string primeira =
        TextoArquivoColeta(c, MarcasDoCanal(c, 1, padrao), MarcasDoCanal(c, 2, padrao));
    COLETA relida;
    if (LeTextoColeta(primeira, relida) != ArquivoLido)
        std::abort();
    const std::string segunda =
        TextoArquivoColeta(relida, MarcasDoCanal(relida, 1, padrao), MarcasDoCanal(relida, 2, padrao));
    COLETA terceira;
    if (LeTextoColeta(segunda, terceira) != ArquivoLido)
        std::abort();
    if (TextoArquivoColeta(terceira, MarcasDoCanal(terceira, 1, padrao), MarcasDoCanal(terceira, 2, padrao))
        != segunda)
        std::abort();
    return 0;
}
