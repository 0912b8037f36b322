#include "formula/TextosFormulas.h"

#include <iterator>

namespace TextosFormulas {
namespace {

// Per formula: name, description, then tag, unit, a, b, c, d.
const char *const Textos[] = {
    // 0
    "Nenhuma",
    "",
    "",
    "",
    "1",
    "0",
    "0",
    "0",
    // 1
    "Vol[m³] = Vazão[m³/h] x tempo[h]",
    "Cálculo do volume em m³ em função da vazão em m³/h",
    "Vol",
    "m³",
    "1",
    "0",
    "0",
    "0",
    // 2
    "Vol[m³] = (Vazão[l/h] x tempo[h]) / 1000",
    "Cálculo do volume em m³ em função da vazão em l/h",
    "Vol",
    "m³",
    "1",
    "0",
    "0",
    "0",
    // 3
    "Vol[m³] = (Vazão[l/s] x tempo[s]) / 1000",
    "Cálculo do volume em m³ em função da vazão em l/s",
    "Vol",
    "m³",
    "1",
    "0",
    "0",
    "0",
    // 4
    "Vol[l] = Vazão[l/s] x tempo[s]",
    "Cálculo do volume em l em função da vazão em l/s",
    "Vol",
    "l",
    "1",
    "0",
    "0",
    "0",
    // 5
    "y = ax + b",
    "y é função de x multiplicado pelo ganho 'a' e somado ao offset 'b'.",
    "",
    "",
    "1",
    "0",
    "0",
    "0",
    // 6
    "y = ax² + b",
    "y é função do quadrado de x multiplicado pelo ganho 'a' e somado ao offset 'b'.",
    "",
    "",
    "1",
    "0",
    "0",
    "0",
    // 7
    "y = ax½ + b",
    "y é função da raiz quadrada de x multiplicada pelo ganho 'a' e somada ao offset 'b'.",
    "",
    "",
    "1",
    "0",
    "0",
    "0",
    // 8
    "y = a Integral(x dt) + b",
    "y é função da integral de x multiplicada pelo ganho 'a' e somada ao offset 'b'.",
    "",
    "",
    "1",
    "0",
    "0",
    "0",
    // 9
    "y = a SZ(x) + b",
    "A função supressão de zeros SZ(x) retira todos os zeros de x.",
    "",
    "",
    "1",
    "0",
    "0",
    "0",
    // 10
    "UP = a ^ (temperatura[ºC] - b)",
    "Cálculo da unidade de pasteurização (UP) em função da temperatura em ºC. Dois parâmetros podem ser "
    "ajustados: 'a' e 'b'.",
    "UP",
    "",
    "1,393000",
    "60,0",
    "0,0",
    "0,0",
    // 11
    "y = a b (x/d)^c",
    "y é função de x dividido por 'd' elevados na potência 'c'. O produto 'ab' é o ganho.",
    "",
    "",
    "1",
    "1",
    "1",
    "1",
};

static_assert(std::size(Textos) == Quantidade);

} // namespace

const char *Portugues(int numero)
{
    return numero >= 0 && numero < Quantidade ? Textos[numero] : "";
}

} // namespace TextosFormulas
