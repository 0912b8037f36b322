/*
 * Parses numbers by hand into a normalized string with a point, then lets std::from_chars produce
 * the value, so the accepted syntax is fixed here and the locale plays no part. The decimal
 * counter works on the raw text and does not check that it is a number.
 */
#include "formula/NumeroTexto.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool EhDigito(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view SemBrancos(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool ConverteReal(std::string_view texto, char separador, double &valor)
{
    texto = SemBrancos(texto);
    std::string normal; // the same number with a point, for from_chars
    size_t i = 0;
    // A leading plus is dropped because from_chars does not accept one; a minus is kept.
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        if (texto[i] == '-')
            normal += '-';
        ++i;
    }
    // Counts digits on both sides of the separator, so ",5" and "5," pass but "," alone does not.
    int digitos = 0;
    for (; i < texto.size() && EhDigito(texto[i]); ++i, ++digitos)
        normal += texto[i];
    if (i < texto.size() && texto[i] == separador) {
        normal += '.';
        for (++i; i < texto.size() && EhDigito(texto[i]); ++i, ++digitos)
            normal += texto[i];
    }
    if (digitos == 0)
        return false;
    if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < texto.size() && (texto[i] == '+' || texto[i] == '-'))
            normal += texto[i++];
        int expoente = 0;
        for (; i < texto.size() && EhDigito(texto[i]); ++i, ++expoente)
            normal += texto[i];
        if (expoente == 0)
            return false;
    }
    // Anything left over refuses the text, such as the second comma in "1,234,5".
    if (i != texto.size())
        return false;

    double lido = 0;
    const auto [fim, erro] = std::from_chars(normal.data(), normal.data() + normal.size(), lido);
    // "1e999" is well formed but ends here as out of range, before `valor` is written.
    if (erro != std::errc() || fim != normal.data() + normal.size() || !std::isfinite(lido))
        return false;
    valor = lido;
    return true;
}

int CasasDecimaisDoTexto(std::string_view texto, char separador)
{
    size_t pos = texto.find(separador);
    if (pos == std::string_view::npos)
        pos = texto.find_first_of(".,");
    if (pos == std::string_view::npos)
        return 0;
    int casas = 0;
    // Any character but a space counts, so "2,5e3" gives 3.
    for (size_t i = pos + 1; i < texto.size(); ++i)
        if (texto[i] != ' ')
            ++casas;
    return casas;
}
