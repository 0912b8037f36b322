#include "Idioma.h"
#include "Textos.h"

#include <gtest/gtest.h>

namespace {

const QString BibliotecaSemGetStr = QStringLiteral(MIRELO_BIN_DIR "/libParlaneSemGetStr.so");

class TextosTest : public ::testing::Test {
protected:
    void SetUp() override { Textos::RestauraPortugues(); }
    void TearDown() override { Textos::RestauraPortugues(); }
};

TEST_F(TextosTest, PortuguesBuiltIn)
{
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
    EXPECT_EQ(Texto(1, 21), QStringLiteral("&Registrador"));
    EXPECT_EQ(Texto(3, 43), QStringLiteral("m³/h"));
    EXPECT_EQ(Texto(14, 2).count(QStringLiteral("\n\r")), 1);
    EXPECT_EQ(Texto(14, 43), QStringLiteral("Deseja salvar o gráfico \""));
    EXPECT_EQ(Texto(14, 58), QStringLiteral("Aviso"));
    EXPECT_EQ(Texto(14, 59), QStringLiteral("Confirmação"));
    EXPECT_EQ(Texto(16, 0), QStringLiteral("Tesko T"));
    EXPECT_EQ(Texto(16, 17), QStringLiteral("Indefinido"));
    EXPECT_TRUE(Texto(16, 8).isEmpty());
}

TEST_F(TextosTest, RangesPerGroup)
{
    const int ultimo[] = {40, 23, 81, 1, 6, 22, 13, 7, 13, 7, 3, 11, 3, 67, -1, 17};
    for (int g = 1; g <= 16; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Textos::UltimoNumero(g), ultimo[g - 1]);
        EXPECT_EQ(Textos::PrimeiroNumero(g), g == 15 || g == 16 ? 0 : 1);
        for (int i = Textos::PrimeiroNumero(g); i <= Textos::UltimoNumero(g); ++i) {
            const bool semModelo = g == 16 && i >= 8 && i <= 15;
            EXPECT_EQ(Texto(g, i).isEmpty(), semModelo) << g << "/" << i;
        }
    }
}

TEST_F(TextosTest, OutsideTheTableIsEmpty)
{
    const int casos[][2] = {{0, 1}, {17, 1}, {-1, 1}, {1, 0}, {1, 41}, {15, 0}, {16, -1}, {16, 18}, {14, 68}};
    for (const auto &c : casos)
        EXPECT_TRUE(Texto(c[0], c[1]).isEmpty()) << c[0] << "/" << c[1];
    Textos::DefineTexto(1, 41, QStringLiteral("x"));
    EXPECT_TRUE(Texto(1, 41).isEmpty());
}

TEST_F(TextosTest, RestoreKeepsReferencesValid)
{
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
    EXPECT_FALSE(r.detalhe.isEmpty());
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
}

TEST_F(TextosTest, LibraryWithoutGetStrKeepsPortuguese)
{
    const ResultadoIdioma r = AplicaIdioma(4, BibliotecaSemGetStr);
    EXPECT_EQ(r.situacao, ResultadoIdioma::SemGetStr);
    EXPECT_EQ(r.textosSubstituidos, 0);
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
    EXPECT_EQ(Texto(16, 17), QStringLiteral("Indefinido"));
}

TEST_F(TextosTest, StartsFromPortugueseEveryTime)
{
    Textos::DefineTexto(1, 1, QStringLiteral("stale"));
    AplicaIdioma(0, BibliotecaSemGetStr);
    EXPECT_EQ(Texto(1, 1), QStringLiteral("&Arquivo"));
}

} // namespace
