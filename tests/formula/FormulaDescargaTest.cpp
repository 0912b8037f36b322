// The formula a download applies: the logger's own, or the next downloads' one when confirmed,
// and the two warnings when it cannot apply.

#include "formula/CampoTexto.h"
#include "app/formula/FormulasPrograma.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the formulas and channels a download brings, the answers the two callbacks
// give, and the choice expected from them. canaisPresentes is a bit mask, 1 for channel 1 and 2
// for channel 2, so 3 means both.
struct CasoDescarga {
    const char *nome;
    // A zero index means that channel has no formula in the logger. A nonzero one wins over
    // proximas, as in the first row, where 5 is applied and 7 is not even asked about.
    uint8_t formula1, formula2, canaisPresentes;
    uint8_t proximas; // index of the next downloads' formula
    bool confirma;
    bool secaoExiste;
    // Channel written in the section. It decides only for the next downloads' formula; a logger
    // formula keeps the channel it was found on, so formula2 = 6 with canalSecao 1 still gives
    // channel 2.
    int canalSecao;
    // expected
    bool pergunta, aplica;
    int aviso;
    // An indice of 0 marks a row where no section is expected, and then the arguments of the
    // reader are not compared.
    int indice, destino, canal;
};

void PrintTo(const CasoDescarga &c, std::ostream *os)
{
    *os << c.nome;
}

class Descarga : public testing::TestWithParam<CasoDescarga> {};

TEST_P(Descarga, ChoosesTheFormulaAndItsWarning)
{
    const CasoDescarga &c = GetParam();
    SessaoFormulas formulas;
    formulas.DefineIndiceColetas(c.proximas);
    RegistroFormula proximas{};
    proximas.IndiceFormula = c.proximas;
    formulas.DefineFormulaColetas(proximas);
    COLETA coleta;
    coleta.Titulo = "Camara";
    // Three readings, the first at 45000.25, give the count and the initial instant that the
    // chosen record must carry.
    coleta.Leituras = std::make_shared<ListaLeituras>(3);
    (*coleta.Leituras)[0].DataHora = 45000.25;
    bool perguntou = false;
    int secaoLida = -1, destinoLido = 0;
    const FormulaDescarga d = EscolheFormulaDescarga(
        formulas, c.formula1, c.formula2, c.canaisPresentes, coleta,
        [&](const RegistroFormula &) { return perguntou = true, c.confirma; },
        [&](int indice, RegistroFormula &r) {
            // Noted before the existence check, so a row whose section is missing still proves
            // which section was asked for.
            secaoLida = indice;
            destinoLido = r.Destino;
            if (!c.secaoExiste)
                return false;
            r.IndiceFormula = uint8_t(indice);
            r.Canal = uint8_t(c.canalSecao);
            return true;
        });
    EXPECT_EQ(perguntou, c.pergunta);
    EXPECT_EQ(d.aplica, c.aplica);
    EXPECT_EQ(d.aviso, c.aviso);
    if (c.indice != 0) {
        EXPECT_EQ(secaoLida, c.indice);
        EXPECT_EQ(destinoLido, c.destino); // FORMULA_MR for the logger's, FORMULA for the next downloads'
    }
    // A refused formula leaves its record unchecked, so canal in the rows with warning 66 or 67 is
    // there only for reading.
    if (c.aplica) {
        EXPECT_EQ(d.registro.Destino, c.destino);
        EXPECT_EQ(d.registro.Canal, c.canal);
        EXPECT_EQ(d.registro.QuantidadeLeituras, 3);
        EXPECT_EQ(d.registro.PrimeiraLeitura, 0);
        EXPECT_DOUBLE_EQ(d.registro.InstanteInicial, 45000.25);
        EXPECT_EQ(d.registro.OrigemGrafico, -1);
        EXPECT_STREQ(d.registro.TituloGrafico, "Camara");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Descarga,
    testing::Values(
        CasoDescarga{"LoggerFormulaWithoutQuestion", 5, 0, 3, 7, true, true, 1, false, true, 0, 5, 3, 1},
        CasoDescarga{"LoggerFormulaOnChannel2", 0, 6, 3, 0, true, true, 1, false, true, 0, 6, 3, 2},
        CasoDescarga{"LoggerFormulaOnChannelOff", 0, 6, 1, 0, true, true, 2, false, false, 67, 6, 3, 2},
        CasoDescarga{"LoggerFormulaWithoutSection", 5, 0, 3, 0, true, false, 1, false, false, 66, 5, 3, 1},
        CasoDescarga{"NextDownloadsConfirmed", 0, 0, 3, 7, true, true, 2, true, true, 0, 7, 2, 2},
        CasoDescarga{"NextDownloadsDeclined", 0, 0, 3, 7, false, true, 1, true, false, 0, 0, 0, 0},
        CasoDescarga{"NextDownloadsMissingChannel", 0, 0, 1, 7, true, true, 2, true, false, 67, 7, 2, 2},
        CasoDescarga{"NoFormulaNoQuestion", 0, 0, 3, 0, true, true, 1, false, false, 0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
