// Building the catalogue records from the texts.

#include "formula/Catalogo.h"
#include "formula/TextosIdioma.h"

#include <gtest/gtest.h>

namespace {

// Checks how a flat list of texts becomes formula records, and which texts a language library
// supplies. The list holds eight texts per formula, so a text sits at formula * 8 + field, with
// the description at field 1 and coefficients a to d at fields 4 to 7.
TEST(MontaCatalogo, CoefficientTextThatIsNoNumberGivesOneZeroOneOne)
{
    TextosCatalogo textos = TextosPortugueses();
    // One unreadable coefficient resets all four of its formula, for both channels, not just b.
    textos[5 * 8 + 5] = "abc"; // b of y = ax + b
    const Catalogo catalogo = MontaCatalogo(textos);
    const RegistroFormula &r = catalogo.registros[5];
    EXPECT_EQ(r.ParmA1, 1);
    EXPECT_EQ(r.ParmB1, 0);
    EXPECT_EQ(r.ParmC1, 1);
    EXPECT_EQ(r.ParmD1, 1);
    EXPECT_EQ(r.ParmD2, 1);
    EXPECT_EQ(catalogo.registros[6].ParmC1, 0); // the other formulas keep theirs
}

TEST(MontaCatalogo, CoefficientsReadWithCommaOrPoint)
{
    TextosCatalogo textos = TextosPortugueses();
    textos[10 * 8 + 4] = "1.5";
    // The surrounding spaces must be ignored as well as the comma accepted.
    textos[10 * 8 + 5] = " 61,25 ";
    const RegistroFormula r = MontaCatalogo(textos).registros[10];
    EXPECT_EQ(r.ParmA1, 1.5);
    EXPECT_EQ(r.ParmB1, 61.25);
    EXPECT_EQ(r.Decimais1, 6);
}

TEST(MontaCatalogo, TextsLongerThanAFieldAreCutAndTerminated)
{
    TextosCatalogo textos = TextosPortugueses();
    textos[7 * 8 + 1] = std::string(400, 'x');
    const RegistroFormula r = MontaCatalogo(textos).registros[7];
    // 400 characters are cut to 255, followed by the terminator.
    EXPECT_EQ(std::string(r.DescricaoFormula), std::string(255, 'x'));
}

TEST(TextosDoIdioma, MissingLanguageLibraryKeepsPortuguese)
{
    const TextosCatalogo textos = TextosDoIdioma("/nonexistent/libParlane.so", 1);
    EXPECT_EQ(textos, TextosPortugueses());
}

TEST(TextosDoIdioma, EnglishFromTheLanguageLibrary)
{
    const TextosCatalogo textos = TextosDoIdioma(MIRELO_BIN_DIR "/libParlane.so", 1);
    EXPECT_EQ(textos[0], "None");
    EXPECT_EQ(textos[10 * 8 + 4], "1,393000");
    EXPECT_EQ(textos[11 * 8 + 7], "1");
}

} // namespace
