// A formula applied to an acquisition: the readings it covers, the new acquisition, and values
// equal to those the library gives for the same readings.

#include "app/data/TextoColeta.h"
#include "app/formula/AplicacaoFormula.h"
#include "tests/support/BibliotecaFormulon.h"
#include "app/formula/CalculoFormula.h"
#include "formula/CampoTexto.h"
#include "app/formula/RegrasFormula.h"

#include <gtest/gtest.h>

namespace {

// Applies formulas to small acquisitions built in memory and checks the new acquisition, the
// values given back for the source, and the refusals. Coleta makes the readings and Registro the
// formula record; AplicaFormula joins the two and returns an empty result when it refuses them.
// The fixture points the application at the built libFormulon.so before each test and clears that
// path afterwards, so a test may change it freely. Instants are day counts, in which the fraction
// is the time of day.
constexpr double Dia0 = 45352.5;
constexpr double Minuto = 1.0 / 1440;

class AplicacaoFormula : public testing::Test {
protected:
    void SetUp() override { DefineCaminhoFormulon(std::string(MIRELO_BIN_DIR) + "/libFormulon.so"); }
    void TearDown() override { DefineCaminhoFormulon({}); }

    // Readings a minute apart; channel 2 holds ten times channel 1.
    static COLETA Coleta(const std::vector<double> &valores, uint8_t canais = 3)
    {
        COLETA c;
        // The argument is a bit mask: 1 is channel 1, 2 is channel 2 and 3 is both. Only 3 counts
        // as two channels.
        c.NumeroCanais = canais == 3 ? 2 : 1;
        c.CanaisAtivos = canais;
        c.Intervalo = 60;
        c.DecimaisCanal1 = 1;
        c.TagCanal1 = "Vazao";
        c.Leituras = std::make_shared<ListaLeituras>();
        for (size_t i = 0; i < valores.size(); ++i) {
            Nodo_leitura n;
            n.DataHora = Dia0 + double(i) * Minuto;
            n.ValorCanal1 = valores[i];
            // Only mask 3 fills channel 2. With mask 2 the given values still go to channel 1 and
            // channel 2 stays 0.
            n.ValorCanal2 = canais == 3 ? valores[i] * 10 : 0;
            c.Leituras->push_back(n);
        }
        c.NumeroLeituras = int32_t(valores.size());
        return c;
    }

    // The first reading is a zero-based index and the coefficients are a = 2 and b = c = d = 1, so
    // formula 5 gives 2x + 1. The braces zero the fields not set here, among them the interval and
    // the start instant, which tests fill in when they need them.
    static RegistroFormula Registro(int indice, int canal, int primeira, int quantidade)
    {
        RegistroFormula r{};
        r.IndiceFormula = uint8_t(indice);
        r.Canal = uint8_t(canal);
        r.CanaisDisponiveis = 3;
        r.PrimeiraLeitura = primeira;
        r.QuantidadeLeituras = quantidade;
        r.ParmA1 = r.ParmA2 = 2;
        r.ParmB1 = r.ParmB2 = 1;
        r.ParmC1 = r.ParmC2 = 1;
        r.ParmD1 = r.ParmD2 = 1;
        r.Decimais1 = r.Decimais2 = 2;
        r.Destino = 1;
        r.OrigemGrafico = -1;
        // The padding is deliberate input: the new acquisition's title is expected as "Novo",
        // without the spaces.
        CopiaTexto(r.TituloGrafico, "  Novo  ");
        CopiaTexto(r.Tag1, "Vol");
        CopiaTexto(r.Unidade1, "m3");
        CopiaTexto(r.Tag2, "UP");
        return r;
    }
};

// Both indices are inclusive, so an empty range is written with the last one below the first, as
// in 2 and 1.
struct CasoFaixa {
    const char *nome;
    double minimo, maximo;
    int primeira, ultima;
};

class FaixaVisivel : public testing::TestWithParam<CasoFaixa> {};

TEST_P(FaixaVisivel, FindsTheReadingsInsideTheTimeAxis)
{
    ListaLeituras l(5);
    for (size_t i = 0; i < l.size(); ++i)
        l[i].DataHora = Dia0 + double(i) * Minuto;
    const FaixaLeituras f = ObtemFaixaVisivel(l, GetParam().minimo, GetParam().maximo);
    EXPECT_EQ(f.primeira, GetParam().primeira);
    EXPECT_EQ(f.ultima, GetParam().ultima);
}

// Both ends of the axis count as inside: from 0.5 to 3 minutes gives readings 1 to 3. An axis
// wholly after the last reading gives the full range 0 to 4, whereas one that falls between two
// readings, 1.2 to 1.8 minutes, gives the empty pair 2 and 1.
INSTANTIATE_TEST_SUITE_P(
    Tabela, FaixaVisivel,
    testing::Values(CasoFaixa{"Whole", Dia0 - Minuto, Dia0 + 9 * Minuto, 0, 4},
                    CasoFaixa{"Middle", Dia0 + 0.5 * Minuto, Dia0 + 3 * Minuto, 1, 3},
                    CasoFaixa{"AfterTheLastIsWhole", Dia0 + 9 * Minuto, Dia0 + 10 * Minuto, 0, 4},
                    CasoFaixa{"BetweenTwoReadingsIsEmpty", Dia0 + 1.2 * Minuto, Dia0 + 1.8 * Minuto, 2, 1}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(AplicacaoFormula, ValuesEqualTheLibraryOnTheSameReadings)
{
    const COLETA origem = Coleta({1, 4, 9, 16, 25, 36});
    for (int indice : {1, 5, 6, 7, 8, 10, 11}) {
        SCOPED_TRACE(indice);
        // Channel 2, four readings from index 1: the inputs are 40, 90, 160 and 250, the same
        // readings the loop below copies for the direct call.
        const RegistroFormula r = Registro(indice, 2, 1, 4);
        const auto a = AplicaFormula(origem, r);
        ASSERT_TRUE(a);

        BibliotecaFormulon biblioteca;
        std::vector<NodoFormula> nodos;
        for (size_t i = 1; i <= 4; ++i) {
            const Nodo_leitura &l = (*origem.Leituras)[i];
            nodos.push_back({l.ValorCanal1, l.ValorCanal2, 0, 0, l.DataHora});
        }
        RegistroFormula copia = r;
        // Registro leaves the interval at 0, so the direct call needs the 60 seconds that Coleta
        // sets. With no interval an integrating formula counts nothing for its first reading.
        copia.IntervaloSegundos = 60;
        int32_t n = int32_t(nodos.size());
        // The library overwrites the nodes in place and may lower n, so from here on nodos holds
        // the expected values, no longer the readings.
        const double esperado = biblioteca.Calcula(&copia, nodos.data(), &n);

        EXPECT_DOUBLE_EQ(a->resultado, esperado);
        ASSERT_EQ(a->coleta.Leituras->size(), size_t(n));
        // The new acquisition keeps each value as its file will: at the channel's decimals.
        for (int i = 0; i < n; ++i) {
            const Nodo_leitura &l = (*a->coleta.Leituras)[size_t(i)];
            EXPECT_EQ(l.ValorCanal2,
                      TextoColeta::ValorGravado(nodos[size_t(i)].ValorCanal2, a->coleta.DecimaisCanal2));
            EXPECT_EQ(l.ValorCanal1,
                      TextoColeta::ValorGravado(nodos[size_t(i)].ValorCanal1, a->coleta.DecimaisCanal1));
            EXPECT_DOUBLE_EQ(l.DataHora, nodos[size_t(i)].DataHora);
        }
        EXPECT_EQ(a->coleta.NumeroLeituras, 4);
        EXPECT_EQ(a->coleta.Titulo, "Novo");
        EXPECT_EQ(a->coleta.TagCanal2, "UP");
        EXPECT_EQ(a->coleta.DecimaisCanal2, 2);
        EXPECT_EQ(a->coleta.TagCanal1, "Vazao"); // the other channel keeps its name
    }
}

TEST_F(AplicacaoFormula, VolumeOfThreeHourlyReadings)
{
    COLETA c = Coleta({10, 10, 10}, 1);
    c.Intervalo = 3600;
    for (size_t i = 0; i < 3; ++i)
        (*c.Leituras)[i].DataHora = Dia0 + double(i) / 24;
    RegistroFormula r = Registro(1, 1, 0, 3);
    // Starting at the first reading's own instant leaves it no elapsed time, so it counts 0. Each
    // later reading adds 10 per hour for one hour, which gives 0, 10, 20.
    r.InstanteInicial = Dia0;
    const auto a = AplicaFormula(c, r);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->resultado, 20);
    EXPECT_DOUBLE_EQ((*a->coleta.Leituras)[0].ValorCanal1, 0);
    EXPECT_DOUBLE_EQ((*a->coleta.Leituras)[2].ValorCanal1, 20);
    EXPECT_DOUBLE_EQ(a->coleta.MinimoCanal1, 0);
    EXPECT_DOUBLE_EQ(a->coleta.MaximoCanal1, 20);
    EXPECT_EQ(LegendaResultado(a->parametros, a->resultado).substr(0, 5), "Vol: ");
    EXPECT_TRUE(FormulaTemResultado(1));
    EXPECT_FALSE(FormulaTemResultado(5));
    // Zoomed to one reading the top axis shows 0; to the last two, one hour's volume.
    EXPECT_DOUBLE_EQ(ResultadoVisivel(a->parametros, a->origem, Dia0 + 1.5 / 24, Dia0 + 2.5 / 24), 0);
    EXPECT_DOUBLE_EQ(ResultadoVisivel(a->parametros, a->origem, Dia0 + 1.0 / 24, Dia0 + 2.0 / 24), 10);
}

TEST_F(AplicacaoFormula, ZeroSuppressionShortensAndLeavesTheIntervalUndefined)
{
    // The three non-zero readings that remain are two minutes apart, so the source's 60 seconds no
    // longer describe them.
    const auto a = AplicaFormula(Coleta({5, 0, 3, 0, 4}, 1), Registro(9, 1, 0, 5));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->coleta.NumeroLeituras, int(a->coleta.Leituras->size()));
    EXPECT_EQ(a->coleta.TotalAquisicoes, a->coleta.NumeroLeituras);
    EXPECT_DOUBLE_EQ(a->coleta.Intervalo, IntervaloIndefinido);
}

TEST_F(AplicacaoFormula, PasteurisationUnitsGiveTheSourceAFormulaChannel)
{
    // Covers readings 1 and 2 only, the values 60 and 61. With a = 1.393 and b = 60 they give
    // 1.393^0 = 1 and 1.393^1 = 1.393, a sum of 2.393 before rounding.
    RegistroFormula r = Registro(10, 1, 1, 2);
    r.ParmA1 = 1.393, r.ParmB1 = 60;
    const auto a = AplicaFormula(Coleta({60, 60, 61, 50}, 1), r);
    ASSERT_TRUE(a);
    // The source's formula channel is kept at the result's decimals, as its file keeps it.
    const int casas = a->decimaisOrigem;
    EXPECT_EQ(a->resultado, TextoColeta::ValorGravado(1 + 1.393, casas));
    ASSERT_TRUE(a->canalFormulaOrigem);
    EXPECT_EQ(a->tagOrigem, "Vol");
    // The list has one entry for each source reading, not for each one computed; readings 0 and 3
    // lie outside the range and hold 0.
    ASSERT_EQ(a->valoresOrigem.size(), 4u);
    // Each value on the reading it was computed from.
    EXPECT_DOUBLE_EQ(a->valoresOrigem[0], 0);
    EXPECT_DOUBLE_EQ(a->valoresOrigem[1], 1);
    EXPECT_EQ(a->valoresOrigem[2], TextoColeta::ValorGravado(1.393, casas));
    EXPECT_DOUBLE_EQ(a->valoresOrigem[3], 0);
}

TEST_F(AplicacaoFormula, RefusesAChannelTheAcquisitionLacksAndAnEmptyRange)
{
    const COLETA um = Coleta({1, 2, 3}, 1);
    EXPECT_EQ(VerificaAplicacao(um, Registro(5, 2, 0, 3)), FalhaAplicacao::CanalAusente);
    EXPECT_FALSE(AplicaFormula(um, Registro(5, 2, 0, 3)));
    EXPECT_EQ(VerificaAplicacao(um, Registro(5, 1, 0, 0)), FalhaAplicacao::SemLeituras);
    // Index 3 is just past the last of three readings, so the range is empty although its count is
    // 1.
    EXPECT_EQ(VerificaAplicacao(um, Registro(5, 1, 3, 1)), FalhaAplicacao::SemLeituras);
    EXPECT_EQ(VerificaAplicacao(um, Registro(0, 1, 0, 3)), FalhaAplicacao::FormulaInvalida);
    // The same acquisition with valid arguments is accepted, which ties each refusal above to the
    // one argument that differs.
    EXPECT_EQ(VerificaAplicacao(um, Registro(5, 1, 0, 3)), FalhaAplicacao::Nenhuma);
}

TEST_F(AplicacaoFormula, OneChannelCopiesOnlyTheFormulasChannel)
{
    // Mask 2 makes channel 1 inactive although the acquisition still holds numbers there. The 99
    // must not reach the nodes, where the inactive channel is expected as 0.
    COLETA c = Coleta({1, 2}, 2);
    (*c.Leituras)[0].ValorCanal1 = 99;
    const std::vector<NodoFormula> nodos = PreencheValores(c, Registro(5, 2, 0, 2));
    ASSERT_EQ(nodos.size(), 2u);
    EXPECT_DOUBLE_EQ(nodos[0].ValorCanal1, 0);
}

TEST_F(AplicacaoFormula, MissingLibraryGivesNoCatalogueAndAZeroResult)
{
    DefineCaminhoFormulon("/nonexistent/libFormulon.so");
    EXPECT_FALSE(FormulaDisponivel());
    EXPECT_FALSE(CarregaCatalogo());
    std::vector<NodoFormula> nodos(3, NodoFormula{4, 0, 0, 0, Dia0});
    // Without the library the call gives 0 and leaves the nodes as they were, so the first one
    // still holds 4.
    EXPECT_EQ(CalculaFormula(Registro(5, 1, 0, 3), nodos), 0);
    EXPECT_DOUBLE_EQ(nodos[0].ValorCanal1, 4);
    // Setting a good path again is enough to recover in the same process: the earlier failure to
    // load must not be remembered.
    DefineCaminhoFormulon(std::string(MIRELO_BIN_DIR) + "/libFormulon.so");
    EXPECT_TRUE(FormulaDisponivel());
    EXPECT_EQ(CarregaCatalogo()->size(), 12u);
}

} // namespace
