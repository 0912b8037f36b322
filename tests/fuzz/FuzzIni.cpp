// Fuzz target of the settings file: any bytes read without a fault, and a key written into
// them reads back as written while another section's key keeps its value.
#include "app/data/base/ArquivoIni.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string &Caminho()
{
    static const std::string caminho = [] {
        char modelo[] = "/tmp/fuzz-ini-XXXXXX";
        if (!::mkdtemp(modelo))
            std::abort();
        return std::string(modelo) + "/MIRELO_II.INI";
    }();
    return caminho;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const std::string &caminho = Caminho();
    FILE *f = std::fopen(caminho.c_str(), "wb");
    if (!f || std::fwrite(dados, 1, tamanho, f) != tamanho || std::fclose(f) != 0)
        std::abort();
    ArquivoIni ini(caminho);
    const std::string outra = ini.LeTexto("IDIOMA", "IDIOMA", "<none>");
    bool valido = false;
    ini.LeInteiro("PORTA", "NUMERO", -1, &valido);
    ini.ExisteSecao("ARMAZENAMENTO");
    if (!ini.EscreveTexto("ARMAZENAMENTO", "PASTA", "/srv/coletas m\xE9s"))
        std::abort();
    if (ini.LeTexto("ARMAZENAMENTO", "PASTA", "") != "/srv/coletas m\xE9s")
        std::abort();
    if (!ini.ExisteChave("ARMAZENAMENTO", "PASTA"))
        std::abort();
    if (ini.LeTexto("IDIOMA", "IDIOMA", "<none>") != outra)
        std::abort();
    return 0;
}
