#pragma once
// Numbers, dates and times as acquisition files write them: decimal comma, "dd/mm/yyyy",
// "hh:nn:ss", whatever the computer's locale. Readers accept a point or a comma.
// Date-times are day counts (0 = 30/12/1899) with the time of day as the fraction.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TextoColeta {

// `valor` with exactly `decimais` places, rounded half away from zero on its shortest
// decimal form (so 2.25 gives "2,3"), comma as separator, no thousands separator.
std::string FormataReal(double valor, int decimais);

// The number a file keeps of `valor` written with `decimais` places: FormataReal's text read
// back, so 24.65 is 24.7 and 24.649999999 is 24.6, and a kept value kept again is unchanged
// (not-a-number and infinities are written, and kept, as 0).
double ValorGravado(double valor, int decimais);

// "dd/mm/yyyy", "hh:nn:ss" and "dd/mm/yyyy hh:nn:ss". The instant is rounded to the
// millisecond before the seconds are cut, so 13:00:00 never shows as 12:59:59.
std::string FormataData(double dataHora);
std::string FormataHora(double dataHora);
std::string FormataDataHora(double dataHora);

// The instant a file keeps of `dataHora`: FormataDataHora's text read back (whole seconds).
// A day count no file could write comes back unchanged.
double InstanteGravado(double dataHora);

// Decimal integer; blanks around it allowed. Nothing for anything else or beyond 64 bits.
std::optional<int64_t> LeInteiro(std::string_view texto);
// Real number with a point or a comma as decimal separator; blanks around it allowed.
// Nothing for a text that is not a finite number.
std::optional<double> LeReal(std::string_view texto);

// "d/m/yyyy" (the time part, if any, after a blank), as a day count; nothing when the text
// is not a valid date.
std::optional<double> LeData(std::string_view texto);
// "h:n:s" or "h:n", as a fraction of a day.
std::optional<double> LeHora(std::string_view texto);
// "d/m/yyyy h:n:s" or a date alone.
std::optional<double> LeDataHora(std::string_view texto);

// Day count of a calendar date.
double CodificaData(int ano, int mes, int dia);

// Places after the decimal separator (point or comma), not counting blanks.
int CasasDecimais(std::string_view texto);

} // namespace TextoColeta
