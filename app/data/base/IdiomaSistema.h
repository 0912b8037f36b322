#pragma once
// Which interface language the program speaks: [GERAL] IDIOMA of the settings file when it
// holds one, else the language of the user's locale. The program, the command-line tool and
// the formula library all ask here, so their texts always agree. Plain C++ with no Qt.

#include <string>
#include <string_view>

class ArquivoIni;

// Interface language numbers (the settings file's IDIOMA).
enum IdiomaInterface : int {
    IdiomaPortugues = 0,
    IdiomaIngles = 1,
    IdiomaHungaro = 2,
    IdiomaFrances = 3,
    IdiomaEspanhol = 4,
};

// The language of a locale name as the environment gives it ("pt_BR.UTF-8", "fr_CA@euro",
// "hu", "C"): Portuguese, English, Hungarian, French or Spanish; English for any other.
int IdiomaDoLocale(std::string_view nomeLocale);

// The locale that names the user's messages: LC_ALL, else LC_MESSAGES, else LANG (the first
// that is set and not empty); when that is not C or POSIX, the first entry of LANGUAGE that is
// one of the five languages wins, as gettext programs do. "C" when nothing is set.
std::string LocaleDasMensagens();

// IdiomaDoLocale(LocaleDasMensagens()).
int IdiomaDoSistema();

// [GERAL] IDIOMA as its text stands (blanks removed), or IdiomaDoSistema() as a text when the
// file or the key is missing (a key present but empty is the user's text, not a missing one).
std::string TextoIdiomaConfigurado(const ArquivoIni &ini);

// TextoIdiomaConfigurado as a number; `padraoInvalido` when the text does not convert.
int IdiomaConfigurado(const ArquivoIni &ini, int padraoInvalido);
