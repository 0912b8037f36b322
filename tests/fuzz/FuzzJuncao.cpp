// Fuzz target of the junction file reader: any bytes give a result code, and a junction that
// reads is written back in a form that reads again, with the same readings, and then stays the
// same.
#include "app/junction/ArquivoJuncao.h"
#include "app/junction/GraficoJuncao.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const std::string_view texto(reinterpret_cast<const char *>(dados), tamanho);
    Juncao j;
    const int codigo = LeTextoJuncao(texto, j);
    if (codigo == JuncaoFormatoInvalido || codigo == JuncaoInexistente)
        return 0;
    if (codigo != JuncaoLida || j.Nodos.empty() || SomaCanais(j.Nodos) > MaximoCanaisJuncao)
        std::abort();
    for (const Nodo_Juncao &n : j.Nodos)
        if (!n.Leituras || n.NumeroLeituras != static_cast<int32_t>(n.Leituras->size()))
            std::abort();
    // What the window would draw: never more series than channels.
    if (CalculaMontagem(j).Series.size() != static_cast<size_t>(SomaCanais(j.Nodos)))
        std::abort();

    const std::string primeira = TextoArquivoJuncao(j);
    Juncao relida;
    if (LeTextoJuncao(primeira, relida) != JuncaoLida)
        std::abort();
    if (relida.Nodos.size() != j.Nodos.size())
        std::abort();
    for (size_t b = 0; b < j.Nodos.size(); ++b) {
        const ListaLeituras &antes = *j.Nodos[b].Leituras, &depois = *relida.Nodos[b].Leituras;
        if (antes.size() != depois.size())
            std::abort();
        for (size_t i = 0; i < antes.size(); ++i)
            if (antes[i].ValorCanal1 != depois[i].ValorCanal1 || antes[i].ValorCanal2 != depois[i].ValorCanal2
                || antes[i].DataHora != depois[i].DataHora
                || antes[i].TextoMarca1() != depois[i].TextoMarca1()
                || antes[i].TextoMarca2() != depois[i].TextoMarca2())
                std::abort();
    }
    const std::string segunda = TextoArquivoJuncao(relida);
    Juncao terceira;
    if (LeTextoJuncao(segunda, terceira) != JuncaoLida || TextoArquivoJuncao(terceira) != segunda)
        std::abort();
    return 0;
}
