// The interface language and the regional settings chosen from the locale when the settings
// file names no language, and the same choice in the command-line tool.
#include "app/data/base/ArquivoIni.h"
#include "tests/support/ExecutaCli.h"
#include "app/textos/Idioma.h"
#include "app/data/base/IdiomaSistema.h"
#include "app/main/Inicializacao.h"
#include "tests/support/PastaTemporaria.h"
#include "app/data/Regional.h"
#include "app/textos/Textos.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Sets the locale variables for one case and puts the test's own back afterwards.
class Ambiente {
public:
    // Arguments come in the order of Nomes, and null or empty removes the variable. All four are
    // set or removed each time, so nothing from the shell that started the tests leaks into a
    // case.
    Ambiente(const char *lcAll, const char *lcMessages, const char *lang, const char *language)
    {
        const char *valores[] = {lcAll, lcMessages, lang, language};
        for (int i = 0; i < 4; ++i) {
            const char *antes = std::getenv(Nomes[i]);
            // The value is copied before the variable is changed, because setenv and unsetenv may
            // invalidate the pointer getenv returned.
            salvos_[i] = antes ? std::optional<std::string>(antes) : std::nullopt;
            if (valores[i] && *valores[i])
                setenv(Nomes[i], valores[i], 1);
            else
                unsetenv(Nomes[i]);
        }
    }
    // A variable that was absent is removed again rather than set to an empty string, so the
    // environment ends exactly as the constructor found it.
    ~Ambiente()
    {
        for (int i = 0; i < 4; ++i) {
            if (salvos_[i])
                setenv(Nomes[i], salvos_[i]->c_str(), 1);
            else
                unsetenv(Nomes[i]);
        }
    }

private:
    // The order must match the valores array in the constructor, since one index serves both
    // arrays and salvos_.
    static constexpr const char *Nomes[4] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    // An empty optional means the variable did not exist, which is kept apart from one that
    // existed with an empty value.
    std::optional<std::string> salvos_[4];
};

// Each value is checked twice: passed straight to IdiomaDoLocale, then as LANG with the other
// three variables removed so that LANG alone decides.
TEST(LanguageFromLocale, LangValuesToLanguage)
{
    const struct {
        const char *lang;
        int idioma;
    } casos[] = {
        {"pt_BR.UTF-8", IdiomaPortugues},
        {"pt_PT", IdiomaPortugues},
        {"pt", IdiomaPortugues},
        {"en_US.UTF-8", IdiomaIngles},
        {"en_GB.ISO-8859-1", IdiomaIngles},
        {"hu_HU.UTF-8", IdiomaHungaro},
        {"fr_CA.UTF-8", IdiomaFrances},
        {"fr_BE@euro", IdiomaFrances},
        {"es_MX.UTF-8", IdiomaEspanhol},
        {"es", IdiomaEspanhol},
        {"de_DE.UTF-8", IdiomaIngles}, // not one of the five: English
        {"eu_ES.UTF-8", IdiomaIngles}, // Basque in Spain is not Spanish
        {"pa_IN", IdiomaIngles},
        {"C", IdiomaIngles},
        {"C.UTF-8", IdiomaIngles},
        {"POSIX", IdiomaIngles},
        {"", IdiomaIngles},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(IdiomaDoLocale(c.lang), c.idioma) << c.lang;
        // The object needs a name: an unnamed temporary would put the old environment back at the
        // end of its own statement, before IdiomaDoSistema reads it.
        const Ambiente ambiente(nullptr, nullptr, c.lang, nullptr);
        EXPECT_EQ(IdiomaDoSistema(), c.idioma) << "LANG=" << c.lang;
    }
}

TEST(LanguageFromLocale, VariablesTakeTheirUsualPrecedence)
{
    const struct {
        const char *lcAll, *lcMessages, *lang, *language;
        int idioma;
    } casos[] = {
        {nullptr, nullptr, "pt_BR.UTF-8", nullptr, IdiomaPortugues},
        {"fr_FR.UTF-8", nullptr, "pt_BR.UTF-8", nullptr, IdiomaFrances}, // LC_ALL beats LANG
        {nullptr, "hu_HU.UTF-8", "en_US.UTF-8", nullptr, IdiomaHungaro}, // LC_MESSAGES beats LANG
        {"", "", "es_ES.UTF-8", nullptr, IdiomaEspanhol},                // empty is unset
        {nullptr, nullptr, "en_US.UTF-8", "es_ES:en", IdiomaEspanhol},   // LANGUAGE's first entry
        {nullptr, nullptr, "en_US.UTF-8", "de_DE:fr:en", IdiomaFrances}, // its first known one
        {nullptr, nullptr, "C.UTF-8", "pt_BR:en", IdiomaIngles},         // ignored under C
        {nullptr, nullptr, nullptr, nullptr, IdiomaIngles},
    };
    for (const auto &c : casos) {
        const Ambiente ambiente(c.lcAll, c.lcMessages, c.lang, c.language);
        EXPECT_EQ(IdiomaDoSistema(), c.idioma)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "") << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "")
            << " LANG=" << (c.lang ? c.lang : "") << " LANGUAGE=" << (c.language ? c.language : "");
    }
}

TEST(LanguageFromLocale, SettingsFileWinsOverTheLocale)
{
    PastaTemporaria pasta;
    const std::string ini = pasta / "MIRELO_II.INI";
    // The locale stays Hungarian for every row, so any other language in a result must have come
    // from the settings file.
    const Ambiente ambiente(nullptr, nullptr, "hu_HU.UTF-8", nullptr);
    const struct {
        const char *conteudo; // nullptr: no file at all
        int idioma;
        // An absent file or key still counts as valid and falls back to the locale. Only the key
        // written with no value gives false, and that row yields Portuguese, not the locale's
        // Hungarian.
        bool valido;
    } casos[] = {
        {nullptr, IdiomaHungaro, true},
        {"[GERAL]\r\nVERSAO=2.27\r\n", IdiomaHungaro, true},
        {"[GERAL]\r\nIDIOMA=0\r\n", IdiomaPortugues, true},
        {"[GERAL]\r\nIDIOMA=3\r\n", IdiomaFrances, true},
        {"[GERAL]\r\nIDIOMA=\r\n", IdiomaPortugues, false}, // written but not a language
    };
    for (const auto &c : casos) {
        std::remove(ini.c_str());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before ArquivoIni opens it. Binary mode keeps the \r\n endings as written.
        if (c.conteudo)
            std::ofstream(ini, std::ios::binary) << c.conteudo;
        // Starts as the opposite of the expected value, so the check below fails if LeIdioma
        // leaves the flag untouched.
        bool valido = !c.valido;
        EXPECT_EQ(LeIdioma(ArquivoIni(ini), &valido), c.idioma) << (c.conteudo ? c.conteudo : "(no file)");
        EXPECT_EQ(valido, c.valido);
    }
}

// Dates and numbers: the system's regional settings, the interface language's under C.
TEST(RegionalSettings, FollowTheSystemElseTheInterfaceLanguage)
{
    // December is spelled differently in the three languages tested, and day 15 cannot pass for a
    // month, so a swapped day and month would show in the short date.
    const QDate dia(2026, 12, 15);
    const struct {
        QLocale sistema;
        int idioma;
        const char *mes;
        QChar separador;
    } casos[] = {
        {QLocale::c(), IdiomaPortugues, "dezembro", QLatin1Char(',')},
        {QLocale::c(), IdiomaIngles, "December", QLatin1Char('.')},
        {QLocale::c(), IdiomaFrances, "décembre", QLatin1Char(',')},
        {QLocale::c(), 9, "December", QLatin1Char('.')}, // a number the library answers in English
        {QLocale(QStringLiteral("pt_BR")), IdiomaIngles, "dezembro", QLatin1Char(',')}, // the system's
        {QLocale(QStringLiteral("en_US")), IdiomaPortugues, "December", QLatin1Char('.')},
    };
    for (const auto &c : casos) {
        const QLocale locale = LocaleDoPrograma(c.sistema, c.idioma);
        const QString longa = locale.toString(dia, QLocale::LongFormat);
        // Only the month name is looked for, because the rest of the long format comes from Qt's
        // own locale data.
        EXPECT_TRUE(longa.contains(QString::fromUtf8(c.mes))) << longa.toStdString();
        EXPECT_EQ(ConfiguracaoRegional::De(locale).separadorDecimal, c.separador) << longa.toStdString();
    }
    // Under C a Portuguese interface gets Brazilian short dates, never English month names.
    const ConfiguracaoRegional pt = ConfiguracaoRegional::De(LocaleDoPrograma(QLocale::c(), IdiomaPortugues));
    // The pattern is purely numeric, so formatting with it gives 15/12/2026 even through the C
    // locale, with no month name to translate.
    EXPECT_EQ(pt.formatoDataCurta, QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(QLocale::c().toString(dia, pt.formatoDataCurta), QStringLiteral("15/12/2026"));
}

// The command-line tool answers in the locale's language when no settings file names one.
TEST(LanguageFromLocale, CommandLineToolFollowsLang)
{
    PastaTemporaria pasta;
    const std::string ini = pasta / "nenhum/MIRELO_II.INI"; // never created
    const char *antes = std::getenv("MIRELO_II_INI");
    // Copied before setenv below, which may invalidate the pointer; afterwards antes serves only
    // to tell whether the variable existed.
    const std::string iniAntes = antes ? antes : "";
    setenv("MIRELO_II_INI", ini.c_str(), 1);
    const struct {
        const char *lang;
        // UTF-8 bytes expected somewhere in the output. The Spanish literal is split after \xA1
        // because a hex escape takes every hex digit that follows, and the E of "El" is one.
        const char *mensagem;
    } casos[] = {
        {"en_US.UTF-8", "File does not exist!"},
        {"pt_BR.UTF-8", "Esse arquivo n\xC3\xA3o existe!"},
        {"es_ES.UTF-8", "\xC2\xA1"
                        "El archivo no existe!"},
        {"C", "File does not exist!"},
    };
    for (const auto &c : casos) {
        const Ambiente ambiente(nullptr, nullptr, c.lang, nullptr);
        // The slash binds tighter than the plus, so the full path is built first and then wrapped
        // in single quotes.
        const teste::Saida s = teste::Executa("dump '" + pasta / "missing.mrl" + "'");
        EXPECT_EQ(s.codigo, 1) << c.lang;
        EXPECT_NE(s.texto.find(c.mensagem), std::string::npos) << c.lang << ": " << s.texto;
    }
    if (antes)
        setenv("MIRELO_II_INI", iniAntes.c_str(), 1);
    else
        unsetenv("MIRELO_II_INI");
}

// The language tables carry õ and û for Hungarian's ő and ű (Windows-1252 lacks them).
TEST(HungarianLetters, MendedOnlyInHungarian)
{
    // The second argument is the language number: 2 is Hungarian, 3 French and 0 Portuguese. Byte
    // FB reads as û in Windows-1252 and becomes ű here, and F5 reads as õ and becomes ő.
    EXPECT_EQ(TextoDasTabelas("&Adatgy\xFBjt\xF5", 2), QString::fromUtf8("&Adatgyűjtő"));
    EXPECT_EQ(TextoDasTabelas("\xD5\xDB", 2), QString::fromUtf8("ŐŰ"));
    EXPECT_EQ(TextoDasTabelas("co\xFBt s\xFBr", 3), QString::fromUtf8("coût sûr")); // French keeps û
    // The literal is split so that the e is not read as another digit of the \xF5 escape.
    EXPECT_EQ(TextoDasTabelas("p\xF5"
                              "e",
                              0),
              QString::fromUtf8("põe")); // Portuguese keeps õ

    const ResultadoIdioma r =
        AplicaIdioma(IdiomaHungaro, QString::fromLatin1(MIRELO_BIN_DIR "/libParlane.so"));
    // Stops the test here on failure, since without the translation the loop below would not be
    // checking Hungarian texts.
    ASSERT_EQ(r.situacao, ResultadoIdioma::Traduzido);
    int comLetras = 0;
    for (int grupo = Textos::PrimeiroGrupo; grupo <= 16; ++grupo) {
        if (grupo == 15)
            continue;
        // Numbers run from the group's own first to its last, both included.
        for (int n = Textos::PrimeiroNumero(grupo); n <= Textos::UltimoNumero(grupo); ++n) {
            const QString t = Texto(grupo, n);
            EXPECT_FALSE(t.contains(u'õ') || t.contains(u'û') || t.contains(u'Õ') || t.contains(u'Û'))
                << grupo << "/" << n << ": " << t.toStdString();
            // Adds one for each text holding at least one of the two letters, however many times
            // they occur in it.
            comLetras += t.contains(u'ő') || t.contains(u'ű');
        }
    }
    // Without this the loop would also pass on empty texts, as it only checks that the wrong
    // letters are absent.
    EXPECT_GT(comLetras, 0);
    // The applied language outlives this test within the process, so Portuguese is put back for
    // whatever runs next.
    Textos::RestauraPortugues();
}

} // namespace
