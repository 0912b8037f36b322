/*
 * Settles the interface language from the settings file or, when its key is absent, from the
 * locale environment variables. The environment is first reduced to one locale name, whose
 * language part is then matched against the known codes. Nothing is cached, so a changed variable
 * or file shows in the next call.
 */
#include "app/data/base/IdiomaSistema.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"

#include <cstdlib>
#include <string>

namespace {

std::string_view Variavel(const char *nome)
{
    const char *valor = std::getenv(nome);
    return valor ? std::string_view(valor) : std::string_view();
}

// The language part of a locale name: "pt_BR.UTF-8" -> "pt".
std::string_view CodigoIdioma(std::string_view nome)
{
    const auto fim = nome.find_first_of("_.@-");
    return nome.substr(0, fim);
}

// -1 when the locale names none of the five languages.
int IdiomaConhecido(std::string_view nome)
{
    const std::string_view codigo = CodigoIdioma(nome);
    if (codigo == "pt")
        return IdiomaPortugues;
    if (codigo == "en")
        return IdiomaIngles;
    if (codigo == "hu")
        return IdiomaHungaro;
    if (codigo == "fr")
        return IdiomaFrances;
    if (codigo == "es")
        return IdiomaEspanhol;
    return -1;
}

bool LocaleNeutro(std::string_view nome)
{
    return nome.empty() || nome == "C" || nome == "POSIX" || nome.substr(0, 2) == "C.";
}

} // namespace

int IdiomaDoLocale(std::string_view nomeLocale)
{
    const int idioma = IdiomaConhecido(nomeLocale);
    return idioma < 0 ? IdiomaIngles : idioma;
}

std::string LocaleDasMensagens()
{
    std::string_view locale;
    for (const char *nome : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variavel(nome);
        if (!locale.empty())
            break;
    }
    // A neutral locale ends the search here, so LANGUAGE has no say.
    if (LocaleNeutro(locale))
        return "C";
    std::string_view lista = Variavel("LANGUAGE");
    // With "de:pt_BR:en", "de" is not known and "pt_BR" is returned; empty entries are skipped the
    // same way.
    while (!lista.empty()) {
        const auto doisPontos = lista.find(':');
        const std::string_view entrada = lista.substr(0, doisPontos);
        if (IdiomaConhecido(entrada) >= 0)
            return std::string(entrada);
        lista = doisPontos == std::string_view::npos ? std::string_view() : lista.substr(doisPontos + 1);
    }
    return std::string(locale);
}

int IdiomaDoSistema()
{
    return IdiomaDoLocale(LocaleDasMensagens());
}

std::string TextoIdiomaConfigurado(const ArquivoIni &ini)
{
    // Existence is asked first because an absent key and an empty one would both read as empty
    // text.
    if (!cfg::Existe(ini, cfg::Idioma))
        return std::to_string(IdiomaDoSistema());
    return cfg::LeTexto(ini, cfg::Idioma);
}

// Only a missing key falls back to the locale; an empty text or "pt" gives `padraoInvalido`.
int IdiomaConfigurado(const ArquivoIni &ini, int padraoInvalido)
{
    if (!cfg::Existe(ini, cfg::Idioma))
        return IdiomaDoSistema();
    return cfg::LeInteiro(ini, cfg::Idioma, padraoInvalido);
}
