#pragma once

#include <QString>

// Texts with a count in them. Each such text has a singular and a plural form (two texts of the
// tables); the interface language's rule picks one:
//   Portuguese, English, Spanish: singular for 1 only ("1 coleta encontrada", "0 coletas ...");
//   French: singular for 0 and 1 ("0 acquisition trouvée");
//   Hungarian: a noun after a number stays singular, so always the singular form.
//
//   TextoContagem(n, {37, 1}, {21, 18}).arg(n)

struct IdTexto {
    int grupo;
    int numero;
};

// Whether a count of `n` takes the singular in language `idioma` (0-4, others English).
bool ContagemSingular(long long n, int idioma);

// The same in the interface language chosen at start.
bool ContagemSingular(long long n);

// The singular or the plural text for a count of `n`, its %1... left for the caller to fill.
const QString &TextoContagem(long long n, IdTexto singular, IdTexto plural);
