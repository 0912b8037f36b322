/*
 * Checks the texts the program shows: the built-in Portuguese, their replacement by a language
 * library, and what remains when that library is absent or answers badly. Texto reads one table
 * shared by the whole process, and AplicaIdioma puts it back to Portuguese before it lays the
 * library's answers over it. The result it returns tells how far it got and how many texts it
 * replaced. Because the table outlives each test, the fixture restores it on both sides.
 */
#include "app/textos/Idioma.h"
#include "app/textos/Textos.h"
#include "app/textos/TextosAdicionais.h"

#include <gtest/gtest.h>

namespace {

const QString Biblioteca = QStringLiteral(MIRELO_BIN_DIR "/libParlane.so");
// Loads like a real library and exports SetLanguage, but the lookup of GetStr fails.
const QString BibliotecaSemGetStr = QStringLiteral(MIRELO_BIN_DIR "/libParlaneSemGetStr.so");
const QString BibliotecaIncompleta = QStringLiteral(MIRELO_BIN_DIR "/libParlaneIncompleta.so");

// Restoring before a test shields it from what ran earlier; restoring after it shields tests that
// do not use this fixture. Without both, results would depend on the order of the tests.
class TextosTest : public ::testing::Test {
protected:
    void SetUp() override { Textos::RestauraPortugues(); }
    void TearDown() override { Textos::RestauraPortugues(); }
};

TEST_F(TextosTest, PortugueseBuiltIn)
{
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
    EXPECT_EQ(Texto(1, 21), QStringLiteral("&Registrador"));
    EXPECT_EQ(Texto(3, 43), QStringLiteral("m³/h"));
    // The line break inside a text is "\n\r", in that order, and must occur exactly once here.
    EXPECT_EQ(Texto(14, 2).count(QStringLiteral("\n\r")), 1);
    EXPECT_EQ(Texto(14, 43), QStringLiteral("Deseja salvar o gráfico \""));
    EXPECT_EQ(Texto(14, 58), QStringLiteral("Aviso"));
    EXPECT_EQ(Texto(14, 59), QStringLiteral("Confirmação"));
    EXPECT_EQ(Texto(16, 0), QStringLiteral("Tesko T"));
    EXPECT_EQ(Texto(16, 17), QStringLiteral("Indefinido"));
    // Number 8 is within group 16 (0 to 17) but has no text.
    EXPECT_TRUE(Texto(16, 8).isEmpty());
}

TEST_F(TextosTest, RangesPerGroup)
{
    // The -1 of group 15 goes with its first number 0 to make an empty range, so the inner loop
    // below does not run for it.
    const int ultimo[] = {40, 23, 81, 1, 6, 22, 13, 7, 13, 7, 3, 11, 3, 67, -1, 17};
    for (int g = 1; g <= 16; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Textos::UltimoNumero(g), ultimo[g - 1]);
        EXPECT_EQ(Textos::PrimeiroNumero(g), g == 15 || g == 16 ? 0 : 1);
        for (int i = Textos::PrimeiroNumero(g); i <= Textos::UltimoNumero(g); ++i) {
            // Numbers 8 to 15 of group 16 are the only empty slots; an empty text anywhere else
            // fails.
            const bool semModelo = g == 16 && i >= 8 && i <= 15;
            EXPECT_EQ(Texto(g, i).isEmpty(), semModelo) << g << "/" << i;
        }
    }
}

TEST_F(TextosTest, OutsideTheTableIsEmpty)
{
    // The pairs sit just beyond the edges: 1/41 after 40, 14/68 after 67, 16/18 after 17, 1/0
    // before the first number. 15/0 is here because group 15 has no texts in this table.
    const int casos[][2] = {{0, 1},  {17, 0}, {999, 1}, {-1, 1},  {1, 0},
                            {1, 41}, {15, 0}, {16, -1}, {16, 18}, {14, 68}};
    for (const auto &c : casos)
        EXPECT_TRUE(Texto(c[0], c[1]).isEmpty()) << c[0] << "/" << c[1];
    // Writing outside the table is ignored; it neither fails nor makes the group longer.
    Textos::DefineTexto(1, 41, QStringLiteral("x"));
    EXPECT_TRUE(Texto(1, 41).isEmpty());
}

TEST_F(TextosTest, RestoreKeepsReferencesValid)
{
    // The reference is held across a write and a restore, so both must assign to the string
    // already in place. A table that was rebuilt would leave callers with a dangling reference.
    const QString &menu = Texto(1, 1);
    Textos::DefineTexto(1, 1, QStringLiteral("&File"));
    EXPECT_EQ(menu, QStringLiteral("&File"));
    Textos::RestauraPortugues();
    EXPECT_EQ(menu, QStringLiteral("&Arquivo"));
}

TEST_F(TextosTest, MissingLibraryKeepsPortuguese)
{
    const ResultadoIdioma r = AplicaIdioma(4, QStringLiteral(MIRELO_BIN_DIR "/nao-existe/libParlane.so"));
    EXPECT_EQ(r.situacao, ResultadoIdioma::BibliotecaAusente);
    // The caller gets a reason along with the status.
    EXPECT_FALSE(r.detalhe.isEmpty());
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
}

TEST_F(TextosTest, LibraryWithoutGetStrKeepsPortuguese)
{
    const ResultadoIdioma r = AplicaIdioma(4, BibliotecaSemGetStr);
    EXPECT_EQ(r.situacao, ResultadoIdioma::SemGetStr);
    // Nothing may be replaced before GetStr is known to exist, or the table would end up in two
    // languages.
    EXPECT_EQ(r.textosSubstituidos, 0);
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
    EXPECT_EQ(Texto(16, 17), QStringLiteral("Indefinido"));
}

TEST_F(TextosTest, StartsFromPortugueseEveryTime)
{
    // A leftover text must vanish even when language 0 is applied, which takes nothing from the
    // library.
    Textos::DefineTexto(1, 1, QStringLiteral("stale"));
    AplicaIdioma(0, BibliotecaSemGetStr);
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
}

TEST_F(TextosTest, LanguageZeroAsksNoText)
{
    // The library named here is complete, so the zero replacements come from the language number
    // and not from a failed load.
    const ResultadoIdioma r = AplicaIdioma(0, Biblioteca);
    EXPECT_EQ(r.situacao, ResultadoIdioma::Portugues);
    EXPECT_EQ(r.textosSubstituidos, 0);
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
    EXPECT_EQ(Texto(1, 21), QStringLiteral("&Registrador"));
}

TEST_F(TextosTest, LanguagesFromTheLibrary)
{
    // Language 7 expects the same texts as 1: a number the library does not know gives English.
    struct Caso {
        int idioma;
        const char16_t *menuArquivo, *modeloIndefinido, *memoria;
    };
    const Caso casos[] = {
        {1, u"&File", u"Not defined", u"Insuficient memory. Restart Mirelo II."},
        {7, u"&File", u"Not defined", u"Insuficient memory. Restart Mirelo II."},
        {2, u"&Fájl", u"Nem definiált", u"Kevés a memória. Indítsa újra a Mirelo II-t."},
        {3, u"&Fichier", u"Indéfini", u"Mémoire insuffisante. Redémarrez Mirelo II."},
        {4, u"&Archivo", u"No definido", u"Memoria insuficiente. Reinicie el Mirelo II."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        const ResultadoIdioma r = AplicaIdioma(c.idioma, Biblioteca);
        EXPECT_EQ(r.situacao, ResultadoIdioma::Traduzido);
        // 297 is the sum of the last numbers of groups 1 to 14, each counted from 1; 18 is group
        // 16 from 0 to 17. The empty slots 8 to 15 are in that count, so it tells slots handled
        // and not texts that changed.
        EXPECT_EQ(r.textosSubstituidos, 297 + 18); // groups 1-14 and 16
        EXPECT_EQ(Texto(1, 1), QString::fromUtf16(c.menuArquivo));
        EXPECT_EQ(Texto(16, 17), QString::fromUtf16(c.modeloIndefinido));
        EXPECT_EQ(Texto(14, 26), QString::fromUtf16(c.memoria));
        // The same text in each language, but its ³ is not ASCII, so it also shows that the
        // library's bytes are decoded.
        EXPECT_EQ(Texto(3, 43), QStringLiteral("m³/h"));
        EXPECT_TRUE(Texto(16, 8).isEmpty());
    }
}

TEST_F(TextosTest, SpanishMenus)
{
    AplicaIdioma(4, Biblioteca);
    EXPECT_EQ(Texto(1, 2), QStringLiteral("&Abrir"));
    EXPECT_EQ(Texto(1, 22), QStringLiteral("&Descargar datos"));
    EXPECT_EQ(Texto(1, 28), QStringLiteral("COM"));
    // Spanish and Portuguese share this word; the other lines are what show the change of
    // language.
    EXPECT_EQ(Texto(14, 58), QStringLiteral("Aviso"));
    // This entry differs by language too: the Hungarian test expects another text for 16/2.
    EXPECT_EQ(Texto(16, 2), QStringLiteral("Marlo Zaror"));
    EXPECT_EQ(Texto(14, 2).count(QStringLiteral("\n\r")), 1);
}

// The tables carry õ for Hungarian ő (Windows-1252 lacks it); the interface shows ő.
TEST_F(TextosTest, HungarianShowsItsOwnLetters)
{
    AplicaIdioma(2, Biblioteca);
    EXPECT_EQ(Texto(3, 36), QStringLiteral("Kezdési idő:"));
    EXPECT_EQ(Texto(16, 2), QStringLiteral("Marlo Pulse"));
}

// Null and empty answers keep the Portuguese; bytes 0x80-0x9F decode as Windows-1252.
TEST_F(TextosTest, DamagedLibraryAnswers)
{
    // Single unusable answers do not fail the whole language: the result is still Traduzido, and
    // the fallback is decided text by text.
    const ResultadoIdioma r = AplicaIdioma(3, BibliotecaIncompleta);
    EXPECT_EQ(r.situacao, ResultadoIdioma::Traduzido);
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
    EXPECT_EQ(Texto(2, 1), QStringLiteral("Abrir arquivo"));
    EXPECT_EQ(Texto(3, 1), QStringLiteral("€ “ok” Ÿé"));
    EXPECT_EQ(Texto(16, 8), QStringLiteral("€ “ok” Ÿé")); // an empty slot takes what the library has
}

} // namespace

// Groups from 17 on come from TextosAdicionais, not from the library, yet they must change
// together with the library's texts so that the interface never mixes languages.
TEST_F(TextosTest, AddedGroupsFollowTheLanguageAndAreComplete)
{
    EXPECT_EQ(Texto(17, 2), QStringLiteral("&Idioma"));
    const struct {
        int idioma;
        const char *texto;
    } casos[] = {{1, "&Language"}, {2, "N&yelv"}, {3, "&Langue"}, {4, "&Idioma"}, {9, "&Language"}};
    for (const auto &c : casos) {
        AplicaIdioma(c.idioma, Biblioteca);
        EXPECT_EQ(Texto(17, 2), QString::fromUtf8(c.texto)) << c.idioma;
    }
    // Hungarian keeps the letters Windows-1252 lacks.
    AplicaIdioma(2, Biblioteca);
    // 0x151 is ő.
    EXPECT_TRUE(Texto(17, 3).contains(QChar(0x151))) << Texto(17, 3).toStdString();
    // Without the library the original texts stay Portuguese, and so do the added ones.
    AplicaIdioma(1, QStringLiteral(MIRELO_BIN_DIR "/nao-existe/libParlane.so"));
    EXPECT_EQ(Texto(17, 2), QStringLiteral("&Idioma"));

    for (int g = TextosAdicionais::PrimeiroGrupo; g <= TextosAdicionais::UltimoGrupo(); ++g) {
        const TextosAdicionais::Grupo *grupo = TextosAdicionais::Procura(g);
        // Numbers between the first and last group may be unused; Procura gives null for those.
        if (!grupo)
            continue;
        EXPECT_EQ(Textos::PrimeiroNumero(g), 1);
        EXPECT_EQ(Textos::UltimoNumero(g), grupo->quantidade);
        // textos is indexed by language and then from 0, while Texto numbers from 1, hence i + 1
        // in the message. The check reads the first character, so an empty string fails as a
        // missing translation.
        for (int idioma = 0; idioma < TextosAdicionais::Idiomas; ++idioma)
            for (int i = 0; i < grupo->quantidade; ++i)
                EXPECT_NE(*grupo->textos[idioma][i], '\0') << g << "/" << i + 1 << " language " << idioma;
    }
}
