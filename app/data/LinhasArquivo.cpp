/*
 * Reads and writes text files that hold one value per line. A reader pulls lines in file order
 * from CursorLinhas; every read moves its position on, so calls must follow the layout of the
 * file. The typed reads convert the line just taken and throw FormatoInvalido when it does not
 * convert or is out of range. TSubString splits a single line further, and Citado writes a quoted
 * field that it can read back.
 */
#include "app/data/LinhasArquivo.h"

#include "app/data/TextoColeta.h"

#include <algorithm>

using namespace TextoColeta;

std::string_view CursorLinhas::Proxima()
{
    // A line end at the very end opens no further line: "a\r\n" gives "a" and the next call
    // throws. A blank line in the middle comes back as an empty text.
    if (pos_ >= texto_.size())
        throw FormatoInvalido{};
    const size_t fim = texto_.find_first_of("\r\n", pos_);
    std::string_view linha;
    if (fim == std::string_view::npos) {
        linha = texto_.substr(pos_);
        pos_ = texto_.size();
    } else {
        linha = texto_.substr(pos_, fim - pos_);
        pos_ = fim + 1;
        // CR LF counts as one end, so the LF must be swallowed here or the next call would return
        // a blank line.
        if (texto_[fim] == '\r' && pos_ < texto_.size() && texto_[pos_] == '\n')
            ++pos_;
    }
    return linha;
}

int64_t CursorLinhas::Inteiro()
{
    return Exige(LeInteiro(Proxima()));
}

int64_t CursorLinhas::Inteiro(int64_t minimo, int64_t maximo)
{
    const int64_t v = Inteiro();
    if (v < minimo || v > maximo)
        throw FormatoInvalido{};
    return v;
}

double CursorLinhas::Real()
{
    return Exige(LeReal(Proxima()));
}

double DiaCorrido(std::string_view texto)
{
    const double dia = CursorLinhas::Exige(LeReal(texto));
    // Day 0 is 30 December 1899. The upper bound is 1 January 10000 and is excluded, so
    // 2958465.75, 18:00 on the last day, still passes.
    if (dia < -693593.0 || dia >= 2958466.0)
        throw FormatoInvalido{};
    return dia;
}

double LeDataEHora(CursorLinhas &linhas)
{
    const std::string_view data = linhas.Proxima();
    if (auto d = LeData(data)) {
        const double hora = CursorLinhas::Exige(LeHora(linhas.Proxima()));
        // Before day 0 the fraction grows away from zero: day -2 at 06:00 is -2.25, not -1.75.
        return *d < 0 ? *d - hora : *d + hora;
    }
    return DiaCorrido(data);
}

double LeInstante(std::string_view linha)
{
    if (auto i = LeDataHora(linha))
        return *i;
    return DiaCorrido(linha);
}

std::string TSubString::ProximoCampo(std::string_view separador)
{
    if (posicao_ >= linha_.size())
        return {};
    std::string campo;
    if (linha_[posicao_] == '"') {
        size_t i = posicao_ + 1;
        bool fechado = false;
        while (i < linha_.size()) {
            if (linha_[i] == '"') {
                // Look ahead before closing: in "a""b" the middle pair adds one quote and the
                // field goes on, giving a"b.
                if (i + 1 < linha_.size() && linha_[i + 1] == '"') {
                    campo += '"';
                    i += 2;
                    continue;
                }
                fechado = true;
                break;
            }
            campo += linha_[i++];
        }
        // Without a closing quote the rest of the line is the field, and the line is used up.
        if (!fechado) {
            posicao_ = linha_.size();
            return campo;
        }
        // Text between the closing quote and the separator is dropped.
        const size_t sep = linha_.find(separador, i + 1);
        posicao_ = sep == std::string_view::npos ? linha_.size() : sep + 1;
        return campo;
    }
    const size_t sep = linha_.find(separador, posicao_);
    if (sep != std::string_view::npos && sep > posicao_) {
        // In "abc;d" the separator is at 3, so four characters are taken and the next field starts
        // at 4.
        campo = std::string(linha_.substr(posicao_, sep + 1 - posicao_));
        posicao_ = sep + 1;
    } else {
        campo = std::string(linha_.substr(posicao_));
        posicao_ = linha_.size();
    }
    return campo;
}

std::string UmaLinha(std::string texto)
{
    std::replace(texto.begin(), texto.end(), '\r', ' ');
    std::replace(texto.begin(), texto.end(), '\n', ' ');
    return texto;
}

std::string Citado(const std::string &texto)
{
    std::string s = "\"";
    // Breaks are replaced first, since one left inside the quotes would split the field over two
    // lines.
    for (char ch : UmaLinha(texto)) {
        s += ch;
        if (ch == '"')
            s += '"';
    }
    s += '"';
    return s;
}

void EscritorLinhas::Real(double v, int decimais)
{
    Linha(FormataReal(v, decimais));
}
