#pragma once
// Texts of readings as the document windows show them: values with the computer's decimal
// separator, times and dates in its formats.

#include <QString>

// "%.*f" with the computer's decimal separator.
QString FormataValor(double valor, int decimais);

// The instant's time in the long time format, its date in the short date format.
QString TextoHora(double dias);
QString TextoData(double dias);

// The long date format, " às " and the long time format; "Indefinido" for 0.
QString TextoMomento(double dias);

// A Windows-1252 field of the record as text.
QString TextoCampo(const std::string &bytes);
