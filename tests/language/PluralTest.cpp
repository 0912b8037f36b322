// Texts with a count: the form each language's rule picks, and the two forms of every such text
// carrying the same placeholders in every language (a form that lost %2 would show a wrong line).
#include "app/textos/Idioma.h"
#include "app/textos/Plural.h"
#include "app/textos/Textos.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// AplicaIdioma loads translations from this path; after it, TextoContagem picks the singular or
// plural text for a count in the current language, with the placeholders still to be filled.
const QString Biblioteca = QStringLiteral(MIRELO_BIN_DIR "/libParlane.so");

// The current language outlives a single test, so Portuguese is restored on both sides. TearDown
// also runs after a fatal assertion, which keeps a test that stops halfway from leaving its
// language to the next one.
class Plural : public ::testing::Test {
protected:
    void SetUp() override { Textos::RestauraPortugues(); }
    void TearDown() override { Textos::RestauraPortugues(); }
};

TEST_F(Plural, EachLanguagesRule)
{
    // The flags tell whether 0, 1, 2 and 21 take the singular. 21 guards against a rule that looks
    // only at the last digit: it is plural everywhere except in Hungarian.
    const struct {
        int idioma;
        bool zero, um, dois, vinteUm;
    } casos[] = {
        {0, false, true, false, false}, // Portuguese
        {1, false, true, false, false}, // English
        {2, true, true, true, true},    // Hungarian: singular after numbers
        {3, true, true, false, false},  // French: 0 and 1
        {4, false, true, false, false}, // Spanish
        {9, false, true, false, false}, // anything else is English
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.idioma);
        EXPECT_EQ(ContagemSingular(0, c.idioma), c.zero);
        EXPECT_EQ(ContagemSingular(1, c.idioma), c.um);
        EXPECT_EQ(ContagemSingular(2, c.idioma), c.dois);
        EXPECT_EQ(ContagemSingular(21, c.idioma), c.vinteUm);
    }
}

// Every text with a count, singular and plural.
const IdTexto Pares[][2] = {{T37::ColetaEncontrada, T21::ColetasEncontradas},
                            {T37::ConcluidoRegistradorArmazenado, T20::ConcluidoRegistradoresArmazenados},
                            {T37::MaisExcursaoMaisCurta, T22::MaisExcursoesMaisCurtas}};

// Sorted because translations may order placeholders differently: "%2 de %1" and "%1 / %2" both
// give %1, %2. Repeats are kept, so a placeholder used twice in one form and once in the other is
// a mismatch.
QStringList Marcas(const QString &texto)
{
    QStringList marcas;
    for (const auto &m : QRegularExpression(QStringLiteral("%\\d")).globalMatch(texto))
        marcas << m.captured();
    marcas.sort();
    return marcas;
}

TEST_F(Plural, BothFormsInEveryLanguageWithTheSamePlaceholders)
{
    for (int idioma = 0; idioma <= 4; ++idioma) {
        SCOPED_TRACE(idioma);
        // Only an absent library stops the test; language 0 is the built-in Portuguese, so a
        // Traduzido result is not demanded.
        ASSERT_NE(AplicaIdioma(idioma, Biblioteca).situacao, ResultadoIdioma::BibliotecaAusente);
        for (const auto &par : Pares) {
            const QString &um = TextoContagem(1, par[0], par[1]);
            const QString &muitos = TextoContagem(5, par[0], par[1]);
            EXPECT_FALSE(um.isEmpty());
            EXPECT_EQ(Marcas(um), Marcas(muitos)) << um.toStdString() << " / " << muitos.toStdString();
            // In Hungarian both counts return the same text, so the check above compares it with
            // itself. Reading the plural entry directly still compares the two stored forms.
            EXPECT_EQ(Marcas(um), Marcas(Texto(par[1].grupo, par[1].numero)));
            if (idioma != 2)
                EXPECT_NE(um, muitos) << um.toStdString();
            else
                EXPECT_EQ(um, muitos) << um.toStdString();
        }
    }
}

TEST_F(Plural, PortugueseAndFrenchTexts)
{
    // The count is passed twice: once to choose the form, once to fill the placeholder.
    EXPECT_EQ(TextoContagem(1, T37::ColetaEncontrada, T21::ColetasEncontradas).arg(1),
              QStringLiteral("1 coleta encontrada"));
    EXPECT_EQ(TextoContagem(0, T37::ColetaEncontrada, T21::ColetasEncontradas).arg(0),
              QStringLiteral("0 coletas encontradas"));
    // Each arg call fills the lowest-numbered placeholder left, so this text needs two.
    EXPECT_EQ(TextoContagem(1, T37::ConcluidoRegistradorArmazenado, T20::ConcluidoRegistradoresArmazenados)
                  .arg(1)
                  .arg(1),
              QString::fromUtf8("Concluído: 1 de 1 registrador armazenado."));
    // Fatal, because without the French texts the lines below would compare against the wrong
    // language.
    ASSERT_EQ(AplicaIdioma(3, Biblioteca).situacao, ResultadoIdioma::Traduzido);
    // Zero is singular in French, while the same call in Portuguese above gives the plural.
    EXPECT_EQ(TextoContagem(0, T37::ColetaEncontrada, T21::ColetasEncontradas).arg(0),
              QString::fromUtf8("0 acquisition trouvée"));
    EXPECT_EQ(TextoContagem(2, T37::ColetaEncontrada, T21::ColetasEncontradas).arg(2),
              QString::fromUtf8("2 acquisitions trouvées"));
}

} // namespace
