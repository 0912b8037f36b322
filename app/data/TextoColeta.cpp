#include "TextoColeta.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace TextoColeta {

namespace {

constexpr int64_t MsPorDia = 86400000;
// Day count of 1970-01-01.
constexpr int64_t DiaUnix = 25569;

bool EhBranco(char c) { return c == ' ' || c == '\t'; }

std::string_view SemBrancos(std::string_view t)
{
  while (!t.empty() && EhBranco(t.front()))
    t.remove_prefix(1);
  while (!t.empty() && EhBranco(t.back()))
    t.remove_suffix(1);
  return t;
}

// Days since 1970-01-01 of a civil date, and back (H. Hinnant's algorithms).
int64_t DiasDesde1970(int64_t a, unsigned m, unsigned d)
{
  a -= m <= 2;
  const int64_t era = (a >= 0 ? a : a - 399) / 400;
  const unsigned ae = static_cast<unsigned>(a - era * 400);
  const unsigned dda = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned dde = ae * 365 + ae / 4 - ae / 100 + dda;
  return era * 146097 + static_cast<int64_t>(dde) - 719468;
}

void CivilDe(int64_t z, int& ano, int& mes, int& dia)
{
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned dde = static_cast<unsigned>(z - era * 146097);
  const unsigned ae = (dde - dde / 1460 + dde / 36524 - dde / 146096) / 365;
  const int64_t a = static_cast<int64_t>(ae) + era * 400;
  const unsigned dda = dde - (365 * ae + ae / 4 - ae / 100);
  const unsigned mp = (5 * dda + 2) / 153;
  dia = static_cast<int>(dda - (153 * mp + 2) / 5 + 1);
  mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  ano = static_cast<int>(a + (mes <= 2));
}

int DiasNoMes(int ano, int mes)
{
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  return mes == 2 && bissexto ? 29 : dias[mes - 1];
}

// Splits a day count into the whole day and the milliseconds of its time, rounding to the
// millisecond first. A negative count keeps its day in the whole part and the time in the
// fraction's magnitude, as the day counts of the files do.
void Separa(double dataHora, int64_t& dia, int64_t& ms)
{
  if (!std::isfinite(dataHora) || std::fabs(dataHora) > 3e6) {
    dia = 0;
    ms = 0;
    return;
  }
  const long double total = std::fabs(static_cast<long double>(dataHora)) * MsPorDia;
  const int64_t msTotal = std::llround(total);
  dia = msTotal / MsPorDia;
  ms = msTotal % MsPorDia;
  if (dataHora < 0)
    dia = -dia;
}

void Dois(std::string& s, int v)
{
  s += static_cast<char>('0' + v / 10 % 10);
  s += static_cast<char>('0' + v % 10);
}

// Reads an unsigned run of 1 to `maximo` digits.
bool LeDigitos(std::string_view& t, int maximo, int& valor)
{
  size_t n = 0;
  valor = 0;
  while (n < t.size() && n < static_cast<size_t>(maximo) && t[n] >= '0' && t[n] <= '9')
    valor = valor * 10 + (t[n++] - '0');
  if (n == 0)
    return false;
  t.remove_prefix(n);
  return true;
}

bool LeSeparador(std::string_view& t, char sep)
{
  if (t.empty() || t.front() != sep)
    return false;
  t.remove_prefix(1);
  return true;
}

std::optional<double> DataDe(std::string_view& t)
{
  int dia, mes, ano;
  const size_t antes = t.size();
  if (!LeDigitos(t, 2, dia) || !LeSeparador(t, '/') || !LeDigitos(t, 2, mes) ||
      !LeSeparador(t, '/'))
    return std::nullopt;
  const size_t inicioAno = t.size();
  if (!LeDigitos(t, 4, ano))
    return std::nullopt;
  (void)antes;
  if (inicioAno - t.size() <= 2)
    ano += 2000; // two-digit years are of this century
  if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > DiasNoMes(ano, mes))
    return std::nullopt;
  return CodificaData(ano, mes, dia);
}

std::optional<double> HoraDe(std::string_view& t)
{
  int h, n, s = 0;
  if (!LeDigitos(t, 2, h) || !LeSeparador(t, ':') || !LeDigitos(t, 2, n))
    return std::nullopt;
  if (LeSeparador(t, ':') && !LeDigitos(t, 2, s))
    return std::nullopt;
  if (h > 23 || n > 59 || s > 59)
    return std::nullopt;
  return (h * 3600.0 + n * 60.0 + s) / 86400.0;
}

// Adds a time to a date the way the files' day counts do (a negative day counts back).
double Junta(double data, double hora) { return data < 0 ? data - hora : data + hora; }

} // namespace

int64_t Arredonda(long double valor)
{
  if (std::isnan(valor))
    return 0;
  const long double r = valor < 0 ? std::ceil(valor - 0.5L) : std::floor(valor + 0.5L);
  if (r >= static_cast<long double>(std::numeric_limits<int64_t>::max()))
    return std::numeric_limits<int64_t>::max();
  if (r <= static_cast<long double>(std::numeric_limits<int64_t>::min()))
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

std::string FormataReal(double valor, int decimais)
{
  if (!std::isfinite(valor))
    valor = 0; // never write a text the readers refuse
  if (decimais < 0)
    decimais = 0;
  char buf[400];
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
  const bool zero = numero.find_first_not_of('0') == std::string::npos;
  if (valor < 0 && !zero)
    texto.insert(texto.begin(), '-');
  return texto;
}

double CodificaData(int ano, int mes, int dia)
{
  return static_cast<double>(DiasDesde1970(ano, static_cast<unsigned>(mes), static_cast<unsigned>(dia)) + DiaUnix);
}

void DecodificaData(int64_t diaCorrido, int& ano, int& mes, int& dia)
{
  CivilDe(diaCorrido - DiaUnix, ano, mes, dia);
}

std::string FormataData(double dataHora)
{
  int64_t dia, ms;
  Separa(dataHora, dia, ms);
  int a, m, d;
  DecodificaData(dia, a, m, d);
  std::string s;
  Dois(s, d);
  s += '/';
  Dois(s, m);
  s += '/';
  const int ano = a < 0 ? 0 : a;
  s += static_cast<char>('0' + ano / 1000 % 10);
  s += static_cast<char>('0' + ano / 100 % 10);
  Dois(s, ano);
  return s;
}

std::string FormataHora(double dataHora)
{
  int64_t dia, ms;
  Separa(dataHora, dia, ms);
  const int segundos = static_cast<int>(ms / 1000);
  std::string s;
  Dois(s, segundos / 3600);
  s += ':';
  Dois(s, segundos / 60 % 60);
  s += ':';
  Dois(s, segundos % 60);
  return s;
}

std::string FormataDataHora(double dataHora) { return FormataData(dataHora) + ' ' + FormataHora(dataHora); }

std::optional<int64_t> LeInteiro(std::string_view texto)
{
  texto = SemBrancos(texto);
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
  if (texto.size() > 200)
    return std::nullopt;
  std::string t(texto);
  if (!t.empty() && t.front() == '+')
    t.erase(t.begin());
  for (char& c : t)
    if (c == ',')
      c = '.';
  if (t.empty() || (!std::isdigit(static_cast<unsigned char>(t.front())) && t.front() != '-' && t.front() != '.'))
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
  if (!EhBranco(texto.front()))
    return std::nullopt;
  texto = SemBrancos(texto);
  auto hora = HoraDe(texto);
  if (!hora || !texto.empty())
    return std::nullopt;
  return Junta(*data, *hora);
}

int ContaCasasDecimais(std::string_view texto)
{
  const size_t p = texto.find_first_of(".,");
  if (p == std::string_view::npos)
    return 0;
  int n = 0;
  for (char c : texto.substr(p + 1))
    if (c != ' ')
      ++n;
  return n;
}

} // namespace TextoColeta
