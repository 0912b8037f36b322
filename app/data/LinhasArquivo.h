#pragma once
// Line-per-field text files (acquisitions, junctions, exports): a cursor over the lines
// that converts each one or refuses the file, a cursor over the fields of one line, and a
// writer that ends every line with CR LF. Numbers, dates and times follow TextoColeta.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Thrown by the cursors when the content leaves the layout; readers turn it into their
// "invalid format" result.
struct FormatoInvalido {};

// The lines of a file in memory. Line ends are CR LF, LF or a lone CR, so a file made
// with CR alone is read as it is and never rewritten.
class CursorLinhas {
public:
    explicit CursorLinhas(std::string_view texto) : texto_(texto) {}

    // The next line; FormatoInvalido past the end.
    std::string_view Proxima();

    // Upper bound of the lines left (for never reserving by a count the file merely claims).
    size_t BytesRestantes() const { return texto_.size() - std::min(pos_, texto_.size()); }

    int64_t Inteiro();
    int64_t Inteiro(int64_t minimo, int64_t maximo);
    int32_t Inteiro32() { return static_cast<int32_t>(Inteiro(INT32_MIN, INT32_MAX)); }
    double Real();
    std::string Texto() { return std::string(Proxima()); }

    template <typename T>
    static T Exige(std::optional<T> v)
    {
        if (!v)
            throw FormatoInvalido{};
        return *v;
    }

private:
    std::string_view texto_;
    size_t pos_ = 0;
};

// A day count written as a number; it must fall within the calendar (years 1 to 9999).
double DiaCorrido(std::string_view texto);

// A date line; one that is not a date is a day count, and then no time line follows.
double LeDataEHora(CursorLinhas &linhas);

// An instant "dd/mm/yyyy hh:nn:ss", or a day count.
double LeInstante(std::string_view linha);

// A cursor over one line of a file: `ProximoCampo` returns the next field, dequoted (two
// double quotes inside a quoted field stand for one), or an empty text once the line is
// used up. A field not in quotes runs up to and including the first character of the
// separator; a quoted field runs to its closing quote, so a separator inside the quotes
// does not cut it. Lines of any length are handled.
class TSubString {
public:
    explicit TSubString(std::string_view linha) : linha_(linha) {}
    std::string ProximoCampo(std::string_view separador);

private:
    std::string_view linha_;
    size_t posicao_ = 0;
};

// A text field stays on its one line: line breaks become blanks.
std::string UmaLinha(std::string texto);

// Between double quotes, a quote inside written doubled, on one line.
std::string Citado(const std::string &texto);

// The bytes of a file built line by line, each ended by CR LF.
class EscritorLinhas {
public:
    void Linha(std::string_view texto)
    {
        s_.append(texto);
        s_ += "\r\n";
    }
    void Inteiro(int64_t v) { Linha(std::to_string(v)); }
    void Real(double v, int decimais);
    void Texto(const std::string &t) { Linha(UmaLinha(t)); }
    std::string &Conteudo() { return s_; }

private:
    std::string s_;
};
