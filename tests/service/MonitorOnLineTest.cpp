// The live monitor's rules without the window: series, axis limits, titles and the
// conversion of each channel by the logger's record.
#include "app/formula/FormulasPrograma.h"
#include "app/service/MonitorOnLine.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/Regional.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

// A Marlo DA: channel 1 pulses (count x 2.5), channel 2 a 4-20 mA input on 0.0 to 100.0.
CamposConfiguracao MarloDA(bool canal1, bool canal2)
{
    // Sensor 0 turns a channel off. Examples used below: 100 counts on channel 1 give 100 x 2.5 =
    // 250.0; on channel 2, 9500 counts are half the scale, 50.0, and 18000 its top, 100.0.
    CamposConfiguracao c;
    c.Modelo = ModeloMarloDA;
    c.SensorCanal1 = canal1 ? 1 : 0;
    c.SensorCanal2 = canal2 ? 4 : 0;
    c.EscalaSuperior1 = 10; // scale factor 1.0 with one decimal
    c.DecimaisCanal1 = 1;
    c.EscalaInferior1 = 25; // meter factor 2.5 with one decimal
    c.FatorPulso = 1;
    c.GanhoCalibracao2 = 10000;
    c.EscalaInferior2 = 0;
    c.EscalaSuperior2 = 1000;
    c.DecimaisCanal2 = 1;
    c.Titulo = "Linha 3";
    // Padded with spaces, as a fixed-width field would be; the titles must show it trimmed.
    // TagCanal2 is left unset, which is why its series is called "Canal 2".
    c.TagCanal1 = "Vazao   ";
    c.UnidadeCanal1 = "l\0\0\0\0\0\0\0";
    c.UnidadeCanal2 = "bar";
    c.NumeroCanais = canal1 && canal2 ? 2 : 1;
    return c;
}

// Day 46000 plus some seconds: the whole part is the date and the fraction the time of day, and
// the chart's points keep only the fraction.
double Dia(int segundos)
{
    return 46000.0 + segundos / 86400.0;
}

} // namespace

// The first of the eleven points (1, 10.0) is dropped, and the minimum must move with it to 20.0.
TEST(MonitorSeries, KeepsOnlyTheLastTenPoints)
{
    SerieMonitor s;
    for (int i = 1; i <= 11; ++i)
        s.Adiciona(i, i * 10.0);
    ASSERT_EQ(s.Pontos().size(), 10u);
    EXPECT_EQ(s.Pontos().front().y, 20.0);
    EXPECT_EQ(s.Pontos().back().y, 110.0);
    EXPECT_EQ(s.Minimo(), 20.0);
    EXPECT_EQ(s.Maximo(), 110.0);
}

// When valido is false the other expected numbers are placeholders and are not compared.
struct CasoLimites {
    double maior, menor;
    int decimais;
    double minimo, maximo, incremento;
    bool valido;
};

void PrintTo(const CasoLimites &c, std::ostream *os)
{
    *os << "values " << c.menor << ".." << c.maior << ", " << c.decimais << " decimals";
}

class MonitorAxisLimits : public testing::TestWithParam<CasoLimites> {};

TEST_P(MonitorAxisLimits, MarginFollowsDecimalsAndLargestValue)
{
    const CasoLimites &c = GetParam();
    const LimitesEixo l = CalculaLimitesEixo(c.maior, c.menor, c.decimais);
    EXPECT_EQ(l.Valido, c.valido);
    if (!c.valido)
        return;
    EXPECT_NEAR(l.Minimo, c.minimo, 1e-9);
    EXPECT_NEAR(l.Maximo, c.maximo, 1e-9);
    EXPECT_NEAR(l.Incremento, c.incremento, 1e-9);
}

// The margin is one and a half units of the last decimal plus a tenth of the magnitude of the
// largest value: for 10..20 with one decimal, 0.15 + 2 = 2.15, hence 7.85 and 22.15. For -10..-5
// without decimals it is 1.5 + 0.5 = 2, taken from -5 and not from -10. The increment is a tenth
// of the span of the values, 0 when they are all equal. NaN and infinity give no valid limits.
INSTANTIATE_TEST_SUITE_P(Cases, MonitorAxisLimits,
                         testing::Values(CasoLimites{20, 10, 1, 7.85, 22.15, 1.0, true},
                                         CasoLimites{-5, -10, 0, -12, -3, 0.5, true},
                                         CasoLimites{0, 0, 2, -0.015, 0.015, 0, true}, // one flat value
                                         CasoLimites{NAN, 0, 1, 0, 0, 0, false},
                                         CasoLimites{INFINITY, 0, 1, 0, 0, 0, false}));

struct CasoTitulo {
    uint8_t modoInicio, modoFim;
    bool repeticao, circularCompleta;
    uint8_t canais;
    uint16_t posicoes;
    const char *esperado;
};

void PrintTo(const CasoTitulo &c, std::ostream *os)
{
    *os << "\"" << c.esperado << "\"";
}

class MonitorTitle : public testing::TestWithParam<CasoTitulo> {};

TEST_P(MonitorTitle, CountsByStartAndStopMode)
{
    const CasoTitulo &c = GetParam();
    CamposConfiguracao cfg;
    cfg.ModoInicio = c.modoInicio;
    cfg.ModoFim = c.modoFim;
    cfg.RepeticaoDiaria = c.repeticao;
    cfg.NumeroCanais = c.canais;
    EXPECT_EQ(TituloAquisicoes(cfg, c.posicoes, c.circularCompleta), QString::fromUtf8(c.esperado));
}

// Start mode 1 without daily repetition counts samples: 100 positions over 2 channels are 50. A
// completed circular memory shows 8190 there, whatever the positions say. Other start modes, or
// daily repetition, show occupied memory instead: the positions plus 2, not divided by the
// channels, so 100 gives 102.
INSTANTIATE_TEST_SUITE_P(Cases, MonitorTitle,
                         testing::Values(CasoTitulo{1, 1, false, false, 2, 100, "Aquisições realizadas: 50"},
                                         CasoTitulo{1, 2, false, true, 2, 100, "Aquisições realizadas: 8190"},
                                         CasoTitulo{1, 2, false, false, 1, 100, "Aquisições realizadas: 100"},
                                         CasoTitulo{2, 1, false, false, 2, 100, "Memória Ocupada: 102"},
                                         CasoTitulo{4, 1, false, false, 1, 0, "Memória Ocupada: 2"},
                                         CasoTitulo{1, 1, true, false, 1, 7, "Memória Ocupada: 9"}));

TEST(MonitorOnLine, TwoChannelsConvertEachCountByItsChannel)
{
    MonitorOnLine m;
    m.Prepara(MarloDA(true, true));
    ASSERT_EQ(m.NumeroSeries(), 2);
    EXPECT_TRUE(m.EscalaUnicaPermitida());
    EXPECT_EQ(m.TituloSerie(0), "Vazao");
    EXPECT_EQ(m.TituloSerie(1), "Canal 2");
    EXPECT_EQ(m.TituloEixo(0), "Vazao l");
    EXPECT_EQ(m.TituloEixo(1), "Canal 2 bar");

    // Channel 1 is 100 x 2.5 = 250.0 and channel 2, at 9500 counts, is half of 0.0 to 100.0.
    m.Tique({100, 9500}, Dia(10));
    EXPECT_DOUBLE_EQ(m.Series[0].Pontos().back().y, 250.0);
    EXPECT_NEAR(m.Series[1].Pontos().back().y, 50.0, 1e-9);
    EXPECT_NEAR(m.Series[0].Pontos().back().x, 10 / 86400.0, 1e-9); // the time of day only
    EXPECT_EQ(m.RotuloValor(0), "Vazao: 250.00"); // channel 1's decimals and the pulse factor's
    EXPECT_EQ(m.RotuloValor(1), "Canal 2: 50.0");
    // The user's decimal separator, as in every other window.
    ConfiguracaoRegional virgula;
    virgula.separadorDecimal = QLatin1Char(',');
    // No tick follows, so the label has to be formatted when it is asked for and not when the
    // reading arrives.
    DefineRegional(virgula);
    EXPECT_EQ(m.RotuloValor(0), "Vazao: 250,00");
    // The regional settings are global: the point is set again because later tests compare labels
    // such as "0.250".
    ConfiguracaoRegional ponto;
    ponto.separadorDecimal = QLatin1Char('.');
    DefineRegional(ponto);
}

// The count of 100 on channel 1 is ignored. Channel 2 moves into series 0, but the record still
// files its extremes under channel 2, so a series index must go through CanalSerie to be read as a
// channel.
TEST(MonitorOnLine, ChannelOneOffShowsChannelTwoOnTheLeftAxis)
{
    MonitorOnLine m;
    m.Prepara(MarloDA(false, true));
    ASSERT_EQ(m.NumeroSeries(), 1);
    EXPECT_EQ(m.CanalSerie(0), 2);
    EXPECT_EQ(m.TituloSerie(0), "Canal 2");
    EXPECT_FALSE(m.EscalaUnicaPermitida());
    m.Tique({100, 18000}, Dia(1));
    EXPECT_NEAR(m.Series[0].Pontos().back().y, 100.0, 1e-9);
    EXPECT_TRUE(m.Series[1].Vazia());
    EXPECT_NEAR(m.ColetaMonitor.MaximoCanal2, 100.0, 1e-9);
}

TEST(MonitorOnLine, AfterElevenTicksEachSeriesHoldsTheLastTen)
{
    MonitorOnLine m;
    m.Prepara(MarloDA(true, true));
    for (int i = 1; i <= 11; ++i)
        m.Tique({uint16_t(i * 10), uint16_t(1000 + i * 170)}, Dia(i));
    for (int s = 0; s < 2; ++s)
        ASSERT_EQ(m.Series[s].Pontos().size(), 10u);
    // The points left are those of ticks 2 to 11: 20 counts x 2.5 = 50 at the front and 110 x 2.5
    // = 275 at the back.
    EXPECT_DOUBLE_EQ(m.Series[0].Pontos().front().y, 2 * 10 * 2.5);
    EXPECT_DOUBLE_EQ(m.Series[0].Pontos().back().y, 11 * 10 * 2.5);
    // The extremes of the record follow the points shown, not every value seen.
    EXPECT_DOUBLE_EQ(m.ColetaMonitor.MinimoCanal1, 50.0);
    // The eleventh tick sends 1000 + 11 x 170 = 2870 counts, which is 11.0 on the 0.0 to 100.0
    // scale.
    EXPECT_NEAR(m.ColetaMonitor.MaximoCanal2, 11.0, 1e-9);
    // Every reading is kept for the document.
    EXPECT_EQ(m.LeiturasObservadas(), 11u);
}

TEST(MonitorOnLine, CommonScaleSharesTheWidestRange)
{
    MonitorOnLine m;
    m.Prepara(MarloDA(true, true));
    m.Tique({8, 9500}, Dia(1));  // 20 and 50
    m.Tique({12, 6100}, Dia(2)); // 30 and 30
    // Both axes must get identical limits. The minimum comes from channel 1 and the maximum from
    // channel 2, yet a single margin of 0.15 + 5 is used at both ends.
    const LimitesEixo esquerdo = m.Limites(0, true), direito = m.Limites(1, true);
    EXPECT_DOUBLE_EQ(esquerdo.Maximo, direito.Maximo);
    EXPECT_DOUBLE_EQ(esquerdo.Minimo, direito.Minimo);
    // Largest maximum 50 (channel 2, one decimal), smallest minimum 20.
    EXPECT_NEAR(esquerdo.Maximo, 50 + 0.15 + 5, 1e-9);
    EXPECT_NEAR(esquerdo.Minimo, 20 - 0.15 - 5, 1e-9);
    // Each axis its own channel when unchecked.
    EXPECT_NEAR(m.Limites(0, false).Maximo, 30 + 0.015 + 3, 1e-9);
}

// The formula is set after Prepara and before the first tick. It works on the converted value, not
// on the count: 100 counts are 250.0, divided by 1000 gives 0.250, shown with the formula's three
// decimals.
TEST(MonitorOnLine, FormulaReplacesChannelOneValueAndTexts)
{
    MonitorOnLine m;
    m.Prepara(MarloDA(true, true));
    MonitorOnLine::Formula f;
    f.Titulo = "Volume";
    f.TagCanal1 = "Vol";
    f.UnidadeCanal1 = "m3";
    f.DecimaisCanal1 = 3;
    f.DecimaisCanal2 = 1;
    f.Calcula = [](double v) { return v / 1000; };
    m.DefineFormula(f);
    m.Tique({100, 1000}, Dia(1));
    EXPECT_EQ(m.RotuloValor(0), "Vol: 0.250");
    EXPECT_EQ(m.TituloEixo(0), "Vol m3");
}

// Which formula the opening chooses and where it applies, with the section read and the
// evaluation stubbed: the stub multiplies the channel-1 value of a one-node list by 10.
TEST(MonitorOnLine, FormulaChoiceAsAtADownload)
{
    struct Caso {
        const char *nome;
        uint8_t formula1, formula2; // the logger's own
        int proximas;               // formula of the next downloads (0 = none)
        bool confirma;              // the answer to its question
        bool secaoLida;
        bool canal1; // channel 1 on
        int aviso, perguntas;
        int formulaLida; // the section asked for (0 = none)
        QString rotulo0;
    };
    // Where the formula applies, 100 counts x 2.5 x 10 give 2500.0. The logger's own formula wins
    // over the next downloads' 7 without a question. A refusal reads no section and gives no
    // warning; a section that is not found gives 66 and leaves the plain value. With channel 1 off
    // the section is still read, but channel 2 keeps its 100.0.
    const Caso casos[] = {
        {"logger's channel-1 formula", 5, 0, 7, true, true, true, 0, 0, 5, "F: 2500.0"},
        {"logger's channel-2 formula still works on channel 1", 0, 6, 0, true, true, true, 0, 0, 6,
         "F: 2500.0"},
        {"next downloads, confirmed", 0, 0, 7, true, true, true, 0, 1, 7, "F: 2500.0"},
        {"next downloads, refused", 0, 0, 7, false, true, true, 0, 1, 0, "Vazao: 250.00"},
        {"no formula anywhere", 0, 0, 0, true, true, true, 0, 0, 0, "Vazao: 250.00"},
        {"section not found", 5, 0, 0, true, false, true, 66, 0, 5, "Vazao: 250.00"},
        {"channel 1 off: channel 2 is never computed", 5, 0, 0, true, true, false, 0, 0, 5, "Canal 2: 100.0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CamposConfiguracao cfg = MarloDA(c.canal1, true);
        cfg.FormulaCanal1 = c.formula1;
        cfg.FormulaCanal2 = c.formula2;
        cfg.Intervalo = 300;
        SessaoFormulas formulas;
        formulas.DefineIndiceColetas(uint8_t(c.proximas));
        // The index and the record are two separate settings of the session, so both get the same
        // number.
        RegistroFormula proximas{};
        proximas.IndiceFormula = uint8_t(c.proximas);
        formulas.DefineFormulaColetas(proximas);
        MonitorOnLine m;
        m.Prepara(cfg);
        int perguntas = 0, lida = 0;
        // Must follow Prepara, which brings the logger's formula numbers and interval. The three
        // functions stand for the user's answer, the reading of the section and the evaluation.
        const int aviso = m.EscolheFormula(
            formulas, [&](const RegistroFormula &) { return ++perguntas, c.confirma; },
            [&](int indice, RegistroFormula &r) {
                lida = indice;
                std::snprintf(r.Tag1, sizeof r.Tag1, "F");
                r.Decimais1 = 1;
                r.Canal = 2; // the section's channel is replaced by channel 1
                return c.secaoLida;
            },
            [](const RegistroFormula &r, std::vector<NodoFormula> &nodos) {
                // The evaluation must be asked for a single reading on channel 1 at the logger's
                // interval, whatever channel the section named.
                EXPECT_EQ(r.Canal, 1);
                EXPECT_EQ(r.QuantidadeLeituras, 1);
                EXPECT_EQ(r.IntervaloSegundos, 300);
                EXPECT_EQ(nodos.size(), 1u);
                nodos[0].ValorCanal1 *= 10;
                // The label shows 2500.0 although 0.0 is returned here, so the result is taken
                // from the node and not from the return value.
                return 0.0;
            });
        EXPECT_EQ(aviso, c.aviso);
        EXPECT_EQ(perguntas, c.perguntas);
        EXPECT_EQ(lida, c.formulaLida);
        // Channel 1 counts 100 (x 2.5 meter factor); channel 2 is at the top of its scale.
        m.Tique({100, 18000}, Dia(1));
        EXPECT_EQ(m.RotuloValor(0), c.rotulo0);
        // With channel 1 off there is no second series to ask about.
        if (m.NumeroSeries() == 2) {
            EXPECT_EQ(m.DecimaisSerie(1), 1); // channel 2 keeps the logger's decimals
        }
    }
}

TEST(MonitorOnLine, ObservedReadingsBecomeAnAcquisition)
{
    MonitorOnLine m;
    m.Prepara(MarloDA(true, true));
    m.Tique({4, 1000}, Dia(5));
    m.Tique({8, 18000}, Dia(6));
    const COLETA c = m.ColetaObservada(Dia(7));
    // Leituras is a pointer, so it is checked before it is followed.
    ASSERT_TRUE(c.Leituras);
    ASSERT_EQ(c.Leituras->size(), 2u);
    EXPECT_EQ(c.NumeroLeituras, 2);
    // Counts values and not instants: 2 readings x 2 channels.
    EXPECT_EQ(c.TotalAquisicoes, 4);
    EXPECT_DOUBLE_EQ(c.PrimeiraAquisicao, Dia(5));
    // The last instant is that of the last reading, Dia(6), not the Dia(7) passed as the moment of
    // the request.
    EXPECT_DOUBLE_EQ(c.UltimaAquisicao, Dia(6));
    EXPECT_DOUBLE_EQ(c.MinimoCanal1, 10.0);
    EXPECT_DOUBLE_EQ(c.MaximoCanal1, 20.0);
    EXPECT_NEAR(c.MaximoCanal2, 100.0, 1e-9);
    EXPECT_EQ(c.Titulo, "Linha 3");
}

// What the monitor shows and keeps is what the kept document's file holds: values at their
// decimals, instants to the second (the clock's ticks carry milliseconds).
TEST(MonitorOnLine, TheKeptAcquisitionIsWhatItsFileHolds)
{
    MonitorOnLine m;
    m.Prepara(MarloDA(true, true));
    const double milissegundo = 1.0 / 86400000;
    // The milliseconds run from 137 to 956, so each instant has a fraction for the monitor to
    // remove, and none of them reaches the next second.
    for (int i = 0; i < 10; ++i)
        m.Tique({uint16_t(3 + i), uint16_t(1001 + 37 * i)}, Dia(5 + i) + (137 + 91 * i) * milissegundo);
    // The last reading, 1334 counts, is 1.959 bar: shown and kept as 2.0.
    EXPECT_EQ(m.RotuloValor(1).section(QStringLiteral(": "), 1),
              QStringLiteral("2") + Regional().separadorDecimal + QStringLiteral("0"));
    const COLETA c = m.ColetaObservada(Dia(20) + 400 * milissegundo);
    COLETA lida;
    // A round trip through the text of the file: what is read back becomes the reference for the
    // acquisition in memory.
    ASSERT_EQ(LeTextoColeta(TextoArquivoColeta(c, MarcasPadrao(), MarcasPadrao()), lida), ArquivoLido);
    ASSERT_EQ(lida.Leituras->size(), c.Leituras->size());
    for (size_t i = 0; i < c.Leituras->size(); ++i) {
        const Nodo_leitura &a = (*c.Leituras)[i], &b = (*lida.Leituras)[i];
        // Compared exactly and not with a tolerance: the kept values must already be rounded the
        // way the file rounds them, or a digit beyond the decimals would show here.
        EXPECT_EQ(a.ValorCanal1, b.ValorCanal1) << i;
        EXPECT_EQ(a.ValorCanal2, b.ValorCanal2) << i;
        EXPECT_EQ(a.DataHora, b.DataHora) << i;
    }
    // The extremes must come from the rounded values as well, or they would differ from those of
    // the file read back.
    EXPECT_EQ(c.MinimoCanal2, lida.MinimoCanal2);
    EXPECT_EQ(c.MaximoCanal2, lida.MaximoCanal2);
    EXPECT_EQ(c.MomentoColeta, lida.MomentoColeta);
    // The first instant was given as Dia(5) plus 137 milliseconds; only the whole second is kept.
    EXPECT_EQ(c.PrimeiraAquisicao, Dia(5));
}
