#pragma once

#include <QString>

// Texts with a count in them. Each such text has a singular and a plural form (two texts of the
// tables); the interface language's rule picks one:
//   Portuguese, English, Spanish: singular for 1 only ("1 coleta encontrada", "0 coletas ...");
//   French: singular for 0 and 1 ("0 acquisition trouvée");
//   Hungarian: a noun after a number stays singular, so always the singular form.
//
//   TextoContagem(n, T37::ColetaEncontrada, T21::ColetasEncontradas).arg(n)

#include "app/textos/NomesTextos.h"

// A text of any group, taken from its name (T21::ColetasEncontradas).
struct IdTexto {
    int grupo;
    int numero;

    template <class Nome>
    requires requires(Nome n) { GrupoDe(n); }
    constexpr IdTexto(Nome nome) : grupo(GrupoDe(nome)), numero(nome) {}
};

// Whether a count of `n` takes the singular in language `idioma` (0-4, others English).
bool ContagemSingular(long long n, int idioma);

// The same in the interface language chosen at start.
bool ContagemSingular(long long n);

// The singular or the plural text for a count of `n`, its %1... left for the caller to fill.
const QString &TextoContagem(long long n, IdTexto singular, IdTexto plural);
