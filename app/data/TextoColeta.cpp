/*
 * Writes and reads the numbers, dates and times of text files, with a decimal comma,
 * day/month/year and times as fractions of a day. The small readers take a string_view by
 * reference and remove what they consumed, so DataDe and HoraDe can be chained; the public readers
 * then require that nothing is left over. ValorGravado and InstanteGravado format a value and read
 * it back, giving what a file would return.
 */
#include "app/data/TextoColeta.h"

#include "app/data/Auxiliares.h"
#include "app/data/DataHora.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <charconv>
#include <cmath>
#include <limits>

namespace TextoColeta {

namespace {

bool EhBranco(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view SemBrancos(std::string_view t)
{
    while (!t.empty() && EhBranco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && EhBranco(t.back()))
        t.remove_suffix(1);
    return t;
}

bool DataValida(int ano, int mes, int dia)
{
    return QDate::isValid(ano, mes, dia);
}

void Dois(std::string &s, int v)
{
    // Writes the last two digits only: 7 gives "07" and 2027 gives "27", which FormataData uses
    // for the end of the year.
    s += static_cast<char>('0' + v / 10 % 10);
    s += static_cast<char>('0' + v % 10);
}

// Reads an unsigned run of 1 to `maximo` digits.
bool LeDigitos(std::string_view &t, int maximo, int &valor)
{
    size_t n = 0;
    // Stops at the limit without looking further, so a longer run leaves its extra digits for the
    // next reader to refuse: "123" read with a maximum of 2 gives 12 and leaves "3".
    valor = 0;
    while (n < t.size() && n < static_cast<size_t>(maximo) && t[n] >= '0' && t[n] <= '9')
        valor = valor * 10 + (t[n++] - '0');
    if (n == 0)
        return false;
    t.remove_prefix(n);
    return true;
}

bool LeSeparador(std::string_view &t, char sep)
{
    if (t.empty() || t.front() != sep)
        return false;
    t.remove_prefix(1);
    return true;
}

std::optional<double> DataDe(std::string_view &t)
{
    int dia, mes, ano;
    if (!LeDigitos(t, 2, dia) || !LeSeparador(t, '/') || !LeDigitos(t, 2, mes) || !LeSeparador(t, '/'))
        return std::nullopt;
    const size_t inicioAno = t.size();
    if (!LeDigitos(t, 4, ano))
        return std::nullopt;
    // The shrinkage of the text is the number of digits read: "27" becomes 2027, while "0027"
    // stays year 27.
    if (inicioAno - t.size() <= 2)
        ano += 2000; // two-digit years are of this century
    if (ano < 1 || !DataValida(ano, mes, dia))
        return std::nullopt;
    return CodificaData(ano, mes, dia);
}

std::optional<double> HoraDe(std::string_view &t)
{
    int h, n, s = 0;
    if (!LeDigitos(t, 2, h) || !LeSeparador(t, ':') || !LeDigitos(t, 2, n))
        return std::nullopt;
    // Seconds are optional, but a second colon must be followed by digits. "12:30" gives 45000 /
    // 86400, about 0.5208.
    if (LeSeparador(t, ':') && !LeDigitos(t, 2, s))
        return std::nullopt;
    if (h > 23 || n > 59 || s > 59)
        return std::nullopt;
    return (h * 3600.0 + n * 60.0 + s) / 86400.0;
}

// Adds a time to a date the way the files' day counts do (a negative day counts back).
double Junta(double data, double hora)
{
    // The fraction counts away from zero: day -1 at 06:00 is -1.25, not -0.75.
    return data < 0 ? data - hora : data + hora;
}

} // namespace

std::string FormataReal(double valor, int decimais)
{
    if (!std::isfinite(valor))
        valor = 0; // never write a text the readers refuse
    if (decimais < 0)
        decimais = 0;
    char buf[400];
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // so rounding works on the decimal text: 2.675 with two decimals gives "2,68" although its
    // binary value lies slightly below. The longest such text, over 300 characters, fits the
    // buffer.
    auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::fixed);
    if (erro != std::errc())
        return "0";
    std::string digitos(buf, fim);
    std::string inteira = digitos, fracao;
    if (auto p = digitos.find('.'); p != std::string::npos) {
        inteira = digitos.substr(0, p);
        fracao = digitos.substr(p + 1);
    }
    bool sobe = false;
    if (fracao.size() > static_cast<size_t>(decimais)) {
        sobe = fracao[decimais] >= '5';
        fracao.resize(decimais);
    }
    fracao.append(decimais - fracao.size(), '0');
    std::string numero = inteira + fracao;
    if (sobe) {
        // Carries the rounding from the last digit leftwards, with the decimal point taken out.
        // 9.996 with two decimals is "999", turns into "000" and gets a leading 1: "1000", later
        // split into "10,00".
        size_t i = numero.size();
        while (i > 0) {
            --i;
            if (numero[i] == '9') {
                numero[i] = '0';
            } else {
                ++numero[i];
                break;
            }
            if (i == 0)
                numero.insert(numero.begin(), '1');
        }
    }
    const size_t tamanhoInteira = numero.size() - decimais;
    std::string texto = numero.substr(0, tamanhoInteira);
    if (decimais > 0)
        texto += ',' + numero.substr(tamanhoInteira);
    // A negative value that rounds to zero loses its sign: -0.004 with two decimals gives "0,00".
    const bool zero = numero.find_first_not_of('0') == std::string::npos;
    if (valor < 0 && !zero)
        texto.insert(texto.begin(), '-');
    return texto;
}

double ValorGravado(double valor, int decimais)
{
    return LeReal(FormataReal(valor, decimais)).value_or(0.0);
}

double CodificaData(int ano, int mes, int dia)
{
    // UTC is used because midnight exists there on every date, while local time may skip it when
    // the clocks change.
    return DataHoraParaDias(QDateTime(QDate(ano, mes, dia), QTime(0, 0), Qt::UTC));
}

std::string FormataData(double dataHora)
{
    const QDate d = DiasParaDataHora(dataHora).date();
    std::string s;
    Dois(s, d.day());
    s += '/';
    Dois(s, d.month());
    s += '/';
    const int ano = d.year() < 0 ? 0 : d.year();
    s += static_cast<char>('0' + ano / 1000 % 10);
    s += static_cast<char>('0' + ano / 100 % 10);
    Dois(s, ano);
    return s;
}

std::string FormataHora(double dataHora)
{
    const QTime t = DiasParaDataHora(dataHora).time();
    std::string s;
    Dois(s, t.hour());
    s += ':';
    Dois(s, t.minute());
    s += ':';
    Dois(s, t.second());
    return s;
}

std::string FormataDataHora(double dataHora)
{
    return FormataData(dataHora) + ' ' + FormataHora(dataHora);
}

double InstanteGravado(double dataHora)
{
    // Drops whatever the text does not hold, such as fractions of a second. If the text cannot be
    // read back, as with year 0000, the value is returned unchanged.
    return LeDataHora(FormataDataHora(dataHora)).value_or(dataHora);
}

std::optional<int64_t> LeInteiro(std::string_view texto)
{
    texto = SemBrancos(texto);
    // from_chars accepts a minus but not a plus, so the plus is removed by hand. It also reports
    // overflow, and the end check refuses trailing characters such as "12a".
    if (!texto.empty() && texto.front() == '+')
        texto.remove_prefix(1);
    if (texto.empty())
        return std::nullopt;
    int64_t v = 0;
    auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (erro != std::errc() || fim != texto.data() + texto.size())
        return std::nullopt;
    return v;
}

std::optional<double> LeReal(std::string_view texto)
{
    texto = SemBrancos(texto);
    if (texto.size() > 1024) // longer than any double written with 255 decimals
        return std::nullopt;
    std::string t(texto);
    if (!t.empty() && t.front() == '+')
        t.erase(t.begin());
    // Comma and point both count as the decimal mark, with no thousands separator: "1.234,5"
    // becomes "1.234.5", parsing stops at the second point and the text is refused.
    for (char &c : t)
        if (c == ',')
            c = '.';
    // from_chars would accept "inf" and "nan"; this test stops them, and isfinite below catches
    // "-inf".
    if (t.empty()
        || (!std::isdigit(static_cast<unsigned char>(t.front())) && t.front() != '-' && t.front() != '.'))
        return std::nullopt;
    double v = 0;
    auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (erro != std::errc() || fim != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> LeData(std::string_view texto)
{
    texto = SemBrancos(texto);
    auto data = DataDe(texto);
    if (!data || !texto.empty())
        return std::nullopt;
    return data;
}

std::optional<double> LeHora(std::string_view texto)
{
    texto = SemBrancos(texto);
    auto hora = HoraDe(texto);
    if (!hora || !texto.empty())
        return std::nullopt;
    return hora;
}

std::optional<double> LeDataHora(std::string_view texto)
{
    texto = SemBrancos(texto);
    auto data = DataDe(texto);
    if (!data)
        return std::nullopt;
    if (texto.empty())
        return data;
    // At least one blank must separate date and time. This also refuses a year with five digits,
    // whose last digit is still in the text.
    if (!EhBranco(texto.front()))
        return std::nullopt;
    texto = SemBrancos(texto);
    auto hora = HoraDe(texto);
    if (!hora || !texto.empty())
        return std::nullopt;
    return Junta(*data, *hora);
}

int CasasDecimais(std::string_view texto)
{
    // The comma is turned into a point first, so both marks LeReal accepts are counted alike.
    QString t = QString::fromLatin1(texto.data(), static_cast<qsizetype>(texto.size()));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return ContaCasasDecimais(t, QLatin1Char('.'));
}

} // namespace TextoColeta
