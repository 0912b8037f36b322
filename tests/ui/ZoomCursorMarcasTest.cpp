// Zoom rectangles and steps, the range dialog's checks, the cursor read-out and text marks of a
// chart window (offscreen).

#include "tests/ui/Ambiente.h"

#include "app/data/ArquivoColeta.h"
#include "app/views/base/LeituraCursor.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroGraficos.h"
#include "app/data/Regional.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/views/UConfigZoom.h"
#include "app/views/UEntradaTexto.h"
#include "app/views/UGrafico.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"
#include "app/views/base/ZoomGrafico.h"
#include "app/views/base/RegrasFaixaZoom.h"
#include "app/data/DataHora.h"

#include <qcustomplot.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <QTextCharFormat>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>

namespace {

// Checks the zoom arithmetic, the range rules and the cursor look-up with literal data first, then
// drives the same behaviour through real chart windows. Time is counted in days throughout, so
// seconds appear divided by 86400. The window tests share a fixture that owns the main window and
// opens documents in it. Dialogs are answered by functions placed in Respostas(), which have to be
// set before the call that opens the dialog; the checks then read the view, the readings or the
// intercepted messages.
void ExpectFaixa(const Faixa &f, double min, double max)
{
    // On an axis counted in days, 1e-9 is about 86 microseconds: wide enough for rounding in the
    // sums, far too narrow to hide an error of one second (about 1.2e-5).
    EXPECT_NEAR(f.Min, min, 1e-9);
    EXPECT_NEAR(f.Max, max, 1e-9);
}

// The step is fixed from the starting view, not taken from the current one. Half an hour comes off
// both ends of 10 h, and the second step takes half an hour again, not a twentieth of the 9 h
// left. That is why two steps out land exactly on the starting ranges.
TEST(ZoomSteps, EachStepTakesAnInitialTwentiethOffEachEnd)
{
    const double hora = 1.0 / 24;
    EstadoZoom e{{0, 10 * hora}, {0, 100}, {0, 0}};
    // One twentieth of the starting spans: 0.5 h of 10 h and 5 of 100. The right axis is empty
    // here, so its step is 0.
    const PassosZoom passos{0.5 * hora, 5, 0};
    e = PassoZoom(e, passos, 1, true);
    ExpectFaixa(e.X, 0.5 * hora, 9.5 * hora);
    ExpectFaixa(e.Esquerdo, 5, 95);
    e = PassoZoom(e, passos, 1, true);
    ExpectFaixa(e.X, 1 * hora, 9 * hora);
    e = PassoZoom(e, passos, 1, false);
    e = PassoZoom(e, passos, 1, false);
    ExpectFaixa(e.X, 0, 10 * hora);
    ExpectFaixa(e.Esquerdo, 0, 100);
}

// With both channels active (3) the step is applied once per channel. Time 0 to 20 with a step of
// 1 becomes 2 to 18, the right axis 0 to 200 with a step of 10 becomes 20 to 180, and the left
// axis also moves by two steps of 5.
TEST(ZoomSteps, TwoChannelsNarrowTheTimeTwice)
{
    const EstadoZoom e = PassoZoom({{0, 20}, {0, 100}, {0, 200}}, {1, 5, 10}, 3, true);
    ExpectFaixa(e.X, 2, 18);
    ExpectFaixa(e.Direito, 20, 180);
    ExpectFaixa(e.Esquerdo, 10, 90); // the second rectangle moves the left axis alike
}

TEST(ZoomSteps, ImpossibleRectangleLeavesTheViewAsItIs)
{
    const EstadoZoom e{{0, 1}, {0, 1}, {0, 1}};
    // Taking 0.6 off both ends of a span of 1 would give 0.6 to 0.4, an inverted range, so the
    // state has to come back unchanged in all its axes.
    EXPECT_EQ(PassoZoom(e, {0.6, 0.1, 0.1}, 1, true), e);
    // The three rectangles refused are one with no width in its first pair, one whose second pair
    // is inverted, and one with a NaN limit. The result is empty, so a caller has to test it
    // before use.
    EXPECT_FALSE(ZoomRetangulo(e, {0.5, 0.5, 0, 1}));
    EXPECT_FALSE(ZoomRetangulo(e, {0.2, 0.8, 0.9, 0.1}));
    EXPECT_FALSE(ZoomRetangulo(e, {NAN, 0.8, 0.1, 0.9}));
}

TEST(ZoomSteps, HistoryGoesBackStepByStepAndTo100)
{
    HistoricoZoom h;
    const EstadoZoom a{{0, 10}, {0, 1}, {0, 1}}, b{{1, 9}, {0, 1}, {0, 1}};
    h.Inicia(a);
    // Inicia() only sets the state to return to; it does not count as a step, so there is nothing
    // to go back to yet.
    EXPECT_FALSE(h.Volta());
    h.Registra(a);
    h.Registra(b);
    // The last state registered comes back first. Two states were registered and only one is taken
    // back here, yet the size below is 0: going to the initial state is expected to leave no steps
    // behind.
    EXPECT_EQ(*h.Volta(), b);
    EXPECT_EQ(h.Inicial(), a);
    EXPECT_EQ(h.Tamanho(), 0u);
}

// One request to the range decision. The number of channels follows the active channels value used
// by the charts: 1 for channel 1 alone, 3 for both.
struct CasoFaixa {
    const char *nome;
    PedidoFaixaZoom pedido;
    int canais;
    int esperado; // 0 none, 1 left, 2 right
};

// GoogleTest finds this overload through the parameter's namespace and uses it in failure
// messages; without it the struct would be shown as raw bytes. It has to stay in the same
// namespace as the type.
void PrintTo(const CasoFaixa &c, std::ostream *os)
{
    *os << c.nome;
}

class ZoomRangeAxis : public testing::TestWithParam<CasoFaixa> {};

TEST_P(ZoomRangeAxis, WhichAxisDecides)
{
    // The view before the request. The cases differ from these limits in one place at a time, so
    // the outcome shows which difference counted.
    const EstadoZoom antes{{0, 1}, {20.0, 25.0}, {70.0, 80.0}};
    const auto d = DecideFaixaZoom(antes, GetParam().pedido, 1, 2, GetParam().canais);
    // A case that expects no zoom ends here, because the result is then empty and the checks below
    // read through it.
    if (GetParam().esperado == 0) {
        EXPECT_FALSE(d);
        return;
    }
    // ASSERT rather than EXPECT: the next lines dereference the result, so the test has to stop if
    // it is empty.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->PeloDireito, GetParam().esperado == 2);
    EXPECT_EQ(d->Tempo, GetParam().pedido.Tempo);
}

// A changed time range alone decides nothing, and neither does an end moved by one second. A value
// limit has to move by more than a trifle: 20.0 to 20.05 is ignored, 20.0 to 20.2 chooses the left
// axis. A change from 80 to 79 on the right chooses the right axis with two channels and is
// ignored with one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomRangeAxis,
    testing::Values(CasoFaixa{"SoOTempo", {{0.2, 0.8}, {20.0, 25.0}, {70.0, 80.0}}, 3, 0},
                    CasoFaixa{"NadaMudou", {{0, 1}, {20.0, 25.0}, {70.0, 80.0}}, 3, 0},
                    CasoFaixa{"UmSegundo", {{0, 1 - 1 / 86400.0}, {20.0, 25.0}, {70.0, 80.0}}, 1, 0},
                    CasoFaixa{"AbaixoDeUmDecimo", {{0, 1}, {20.05, 25.0}, {70.0, 80.0}}, 3, 0},
                    CasoFaixa{"DoisDecimos", {{0, 1}, {20.2, 25.0}, {70.0, 80.0}}, 3, 1},
                    CasoFaixa{"Direito", {{0, 1}, {20.0, 25.0}, {70.0, 79.0}}, 3, 2},
                    CasoFaixa{"DireitoComUmCanal", {{0, 1}, {20.0, 25.0}, {70.0, 79.0}}, 1, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

// Raw input as the dialog would hand it over: the limits are still text, so the check covers the
// conversion too. The start and end are small plain numbers because only their order matters to
// this function.
struct CasoValidacao {
    const char *nome;
    double inicio, fim;
    const char *de1, *ate1, *de2, *ate2;
    bool canal2;
    ValidacaoFaixaZoom::Campo campo;
    int mensagem; // text of group 14; 0 valid
};

void PrintTo(const CasoValidacao &c, std::ostream *os)
{
    *os << c.nome;
}

class ZoomRangeDialogValidation : public testing::TestWithParam<CasoValidacao> {};

TEST_P(ZoomRangeDialogValidation, RefusalsInOrder)
{
    const CasoValidacao &c = GetParam();
    const ValidacaoFaixaZoom v = ValidaFaixaZoom(c.inicio, c.fim, c.de1, c.ate1, c.de2, c.ate2, c.canal2);
    EXPECT_EQ(v.campo, c.campo);
    // A valid range carries an empty message, so the number 0 is turned into an empty string and
    // not looked up in the text group.
    EXPECT_EQ(v.mensagem, c.mensagem ? Texto(14, c.mensagem) : QString());
}

// The refusals cover equal as well as inverted ends, for the time (5 and 5) and for the values (3
// and 3). Blanks count as an empty field. Channel 2's text is looked at only when that channel is
// on, so its "x" passes otherwise. Both decimal signs are accepted: "-1,5" and "2.25".
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomRangeDialogValidation,
    testing::Values(
        CasoValidacao{"InicioIgualAoFim", 5, 5, "1", "2", "", "", false, ValidacaoFaixaZoom::DataInicial, 9},
        CasoValidacao{"InicioDepoisDoFim", 6, 5, "1", "2", "", "", false, ValidacaoFaixaZoom::DataInicial, 9},
        CasoValidacao{"DeNaoNumerico", 1, 2, "abc", "2", "", "", false, ValidacaoFaixaZoom::De1, 21},
        CasoValidacao{"AteVazio", 1, 2, "1", "  ", "", "", false, ValidacaoFaixaZoom::Ate1, 21},
        CasoValidacao{"DeNaoInferior", 1, 2, "3", "3", "", "", false, ValidacaoFaixaZoom::De1, 22},
        CasoValidacao{"Canal2Ignorado", 1, 2, "1", "2", "x", "", false, ValidacaoFaixaZoom::Nenhum, 0},
        CasoValidacao{"Canal2Vazio", 1, 2, "1", "2", "", "5", true, ValidacaoFaixaZoom::De2, 21},
        CasoValidacao{"Canal2Invertido", 1, 2, "1", "2", "9", "5", true, ValidacaoFaixaZoom::De2, 22},
        CasoValidacao{"ValidoComVirgula", 1, 2, "-1,5", "2.25", "0", "1", true, ValidacaoFaixaZoom::Nenhum,
                      0}),
    [](const auto &info) { return std::string(info.param.nome); });

// An instant of December 2026 in days. UTC keeps the days 24 hours long whatever the time zone of
// the machine, which the five-minute grid and the whole-day comparisons rely on.
double Instante(int dia, int hora, int minuto = 0)
{
    return DataHoraParaDias(QDateTime(QDate(2026, 12, dia), QTime(hora, minuto), Qt::UTC));
}

// Readings every five minutes from 28/12 21:00 to 30/12 19:35, none on 29/12 when `buraco`.
std::vector<double> InstantesDezembro(bool buraco = false)
{
    std::vector<double> t;
    // 48 h less 85 min is 2795 min, so k runs from 0 to 559 and gives 560 readings; the last one
    // falls 46 h 35 min after the first, at 19:35 on 30/12.
    for (int k = 0; k <= (48 * 60 - 85) / 5; ++k) {
        const double x = Instante(28, 21) + k * 300 / 86400.0;
        // The 1e-9 absorbs rounding in k * 300 / 86400.0, so the borders fall where intended:
        // midnight of 29/12 is dropped and midnight of 30/12 is kept. The readings on either side
        // of the hole are then 23:55 on 28/12 and 00:00 on 30/12, and the tests below count on
        // both.
        if (!buraco || x < Instante(29, 0) - 1e-9 || x > Instante(30, 0) - 1e-9)
            t.push_back(x);
    }
    return t;
}

TEST(ZoomRangeRules, TheCalendarsOfferTheReadingsDays)
{
    const std::vector<double> t = InstantesDezembro();
    const RegrasFaixaZoom r(t, {t.front(), t.back()});
    // The first and last days are given as whole day numbers, so the time of day is cut off the
    // expected value with floor.
    EXPECT_EQ(r.PrimeiroDia(), std::floor(Instante(28, 21)));
    EXPECT_EQ(r.UltimoDia(), std::floor(Instante(30, 19)));
    EXPECT_TRUE(r.DiaComLeitura(Instante(29, 12)));
    EXPECT_FALSE(r.DiaComLeitura(Instante(31, 12)));
    // A view zoomed out past the readings keeps its own days on offer.
    const RegrasFaixaZoom largo(t, {Instante(27, 12), Instante(31, 6)});
    EXPECT_EQ(largo.PrimeiroDia(), std::floor(Instante(27, 12)));
    EXPECT_EQ(largo.UltimoDia(), std::floor(Instante(31, 6)));
    const std::vector<double> comBuraco = InstantesDezembro(true);
    const RegrasFaixaZoom buraco(comBuraco, {comBuraco.front(), comBuraco.back()});
    EXPECT_FALSE(buraco.DiaComLeitura(Instante(29, 12)));
    EXPECT_TRUE(buraco.DiaComLeitura(Instante(30, 0)));
    // The last minute of the hole makes the difference: 00:01 to 23:59 on 29/12 holds no reading,
    // while the same start up to 00:00 on 30/12 holds the one lying exactly on its end. The end of
    // the range is inclusive.
    EXPECT_FALSE(buraco.TemLeitura(Instante(29, 0, 1), Instante(29, 23, 59)));
    EXPECT_TRUE(buraco.TemLeitura(Instante(29, 0, 1), Instante(30, 0)));
}

// A range checked against the December readings. Only the lower limit of channel 1 varies among
// the values; an empty message stands for an accepted range.
struct CasoRegra {
    const char *nome;
    double inicio, fim;
    const char *de1;
    ValidacaoFaixaZoom::Campo campo;
    QString mensagem;
};

void PrintTo(const CasoRegra &c, std::ostream *os)
{
    *os << c.nome;
}

class ZoomRangeReadings : public testing::TestWithParam<CasoRegra> {};

TEST_P(ZoomRangeReadings, ARangeWithoutReadingsIsRefusedAfterTheOrderOfTheEnds)
{
    const CasoRegra &c = GetParam();
    const std::vector<double> t = InstantesDezembro(true);
    // The upper limit is fixed at "30" and channel 2 is off, so a refusal can come only from the
    // two instants or from the lower limit.
    const ValidacaoFaixaZoom v =
        RegrasFaixaZoom(t, {t.front(), t.back()}).Valida(c.inicio, c.fim, c.de1, "30", "", "", false);
    EXPECT_EQ(v.campo, c.campo);
    EXPECT_EQ(v.mensagem, c.mensagem);
}

// The order of the checks shows where two things are wrong at once: inverted ends on a day without
// readings get the message about order, and an empty period with "x" as a limit gets the one about
// readings. One reading is enough, even on the start itself (19:35 on 30/12). A range may also
// begin inside the hole, as the last case does, provided that it reaches a reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomRangeReadings,
    testing::Values(CasoRegra{"DiaSemLeituras", Instante(31, 0), Instante(31, 12), "10",
                              ValidacaoFaixaZoom::DataInicial, Texto(T29::NenhumaLeituraEntreInicio)},
                    CasoRegra{"BuracoNoMeio", Instante(29, 3), Instante(29, 22), "10",
                              ValidacaoFaixaZoom::DataInicial, Texto(T29::NenhumaLeituraEntreInicio)},
                    CasoRegra{"InvertidoAntes", Instante(31, 12), Instante(31, 0), "10",
                              ValidacaoFaixaZoom::DataInicial, Texto(T14::InicioAnteriorFinal)},
                    CasoRegra{"SemLeiturasAntesDoValor", Instante(31, 0), Instante(31, 12), "x",
                              ValidacaoFaixaZoom::DataInicial, Texto(T29::NenhumaLeituraEntreInicio)},
                    CasoRegra{"UmaLeituraNaBorda",
                              Instante(30, 19, 35),
                              Instante(30, 20),
                              "10",
                              ValidacaoFaixaZoom::Nenhum,
                              {}},
                    CasoRegra{
                        "Valido", Instante(29, 0), Instante(30, 6), "10", ValidacaoFaixaZoom::Nenhum, {}}),
    [](const auto &info) { return std::string(info.param.nome); });

// Readings 10 s apart with one missing hour between 5 and 6.
ListaLeituras ComLacuna()
{
    ListaLeituras l;
    const double t0 = 45352.5;
    for (int i = 0; i < 10; ++i) {
        Nodo_leitura n;
        // Readings 0 to 5 lie at 0 to 50 s; from reading 6 on, 3600 s are added, so they lie at
        // 3660 to 3690 s.
        n.DataHora = t0 + (i * 10 + (i >= 6 ? 3600 : 0)) / 86400.0;
        n.ValorCanal1 = i;
        l.push_back(n);
    }
    return l;
}

// One cursor position and the reading expected there. The index counts from 0 and the number shown
// from 1, except before the first reading, where index 0 goes with number 0.
struct CasoLeitura {
    const char *nome;
    double segundos; // after the first reading
    bool borda;
    bool valida;
    int indice, numero;
};

void PrintTo(const CasoLeitura &c, std::ostream *os)
{
    *os << c.nome;
}

class CursorReadout : public testing::TestWithParam<CasoLeitura> {};

TEST_P(CursorReadout, ReadingShown)
{
    const ListaLeituras l = ComLacuna();
    const CasoLeitura &c = GetParam();
    // The 10 matches the spacing of the readings in seconds. It limits how long a reading still
    // holds after its own instant when a gap follows.
    const LeituraCursor r = LeituraSobCursor(l, 10, l[0].DataHora + c.segundos / 86400.0, c.borda);
    EXPECT_EQ(r.Valida, c.valida);
    // An invalid result promises nothing about its index and number, so they are compared only for
    // a valid one.
    if (c.valida) {
        EXPECT_EQ(r.Indice, size_t(c.indice));
        EXPECT_EQ(r.Numero, c.numero);
    }
}

// At 25 s the cursor lies between the readings at 20 and 30 s and the earlier one is shown: index
// 2, number 3. In the gap, 58 s is 8 s after reading 5 and still shows it, while 75 s is 25 s
// after it and shows nothing. At the right edge the instant is ignored: 0 s gives the last
// reading, not the first.
INSTANTIATE_TEST_SUITE_P(Cases, CursorReadout,
                         testing::Values(CasoLeitura{"AntesDaPrimeira", -30, false, true, 0, 0},
                                         CasoLeitura{"EntreDuas", 25, false, true, 2, 3},
                                         CasoLeitura{"NaLacunaAte10s", 58, false, true, 5, 6},
                                         CasoLeitura{"NaLacunaDepois", 75, false, false, 0, 0},
                                         CasoLeitura{"DepoisDaUltima", 99999, false, false, 0, 0},
                                         CasoLeitura{"NaBordaDireita", 0, true, true, 9, 10}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(CursorReadout, RightEdgeShowsTheLastReadingAtItsOwnInstant)
{
    const ListaLeituras l = ComLacuna();
    EXPECT_EQ(LeituraSobCursor(l, 10, 0, true).Instante, l.back().DataHora);
    // At the right edge the last reading is wanted, but an empty list has none, so the result has
    // to be invalid.
    EXPECT_FALSE(LeituraSobCursor({}, 10, 0, true).Valida);
}

// Gives a test its own visible main window and the helpers to open a document in it and to find a
// reading's pixel. The charts returned belong to the window, so tests must not use them after it
// is gone.
class ChartWindow : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        // Sets the default regional settings before a window exists, since the expected texts,
        // such as "Temp: 21,0", depend on the decimal sign and the date format.
        DefineRegional(ConfiguracaoRegional{});
        principal = std::make_unique<TFormPrinc>();
        principal->resize(1100, 700);
        principal->show();
    }
    // Undoes SetUp in reverse: documents, main window, then the base fixture. GoogleTest runs this
    // even when SetUp failed, so the window may still be null here.
    void TearDown() override
    {
        if (principal)
            FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
    }
    TFormGrafico *Abre(const COLETA &c)
    {
        TFormGrafico *g = principal->Arquivos().NovoGrafico(QStringLiteral("doc"), c, true);
        // A helper that returns a value cannot use ASSERT, which needs a void function. A failure
        // is recorded here and the test goes on with a null pointer, so the replot is guarded.
        EXPECT_TRUE(g);
        if (g)
            g->Chart()->replot(); // lays the plot out, so pixels convert
        return g;
    }
    // Turns a reading into widget pixels. It takes the series' own value axis, because the two
    // channels may be drawn on different ones, and the argument canal chooses which value is
    // converted. The conversion needs a chart already laid out, hence the replot on opening. The
    // number is an index into the readings, not into the points of the series.
    QPoint PontoDaLeitura(TFormGrafico *g, QCPGraph *serie, int leitura, int canal = 1)
    {
        const Nodo_leitura &n = (*g->Coleta().Leituras)[size_t(leitura)];
        return QPoint(
            int(std::lround(g->Chart()->xAxis->coordToPixel(n.DataHora))),
            int(std::lround(serie->valueAxis()->coordToPixel(canal == 1 ? n.ValorCanal1 : n.ValorCanal2))));
    }
    std::unique_ptr<TFormPrinc> principal;
};

TEST_F(ChartWindow, CursorShowsTheReadingWithoutReplottingTheData)
{
    TFormGrafico *g = Abre(ColetaExemplo(30, true));
    int replots = 0;
    // Connected after the document was opened, so the replot done on opening is not counted; only
    // those caused by moving the cursor would be.
    QObject::connect(g->Chart(), &QCustomPlot::beforeReplot, g, [&replots] { ++replots; });
    const QPoint p = PontoDaLeitura(g, g->SerieCanal1(), 10);
    // One pixel to the right of the reading, so that rounding to whole pixels cannot put the
    // cursor just before it and show the previous one. Index 10 reads as number 11, ten minutes
    // after the start.
    g->MoveCursor(p + QPoint(1, 0));
    EXPECT_EQ(g->Controles().Aquisicao->text(), QString::fromUtf8(" Aquisição: 11"));
    EXPECT_EQ(g->Controles().Data->text(), QStringLiteral("Data: 01/03/2024 10:10:00"));
    EXPECT_EQ(g->Controles().Canal1->text(), QStringLiteral("Temp: 21,0"));
    EXPECT_EQ(g->Controles().Canal2->text(), QStringLiteral("Canal 2: 77,50"));
    for (int k = 0; k < 20; ++k)
        g->MoveCursor(p + QPoint(k, k));
    EXPECT_EQ(replots, 0);
    // The loop ended with k = 19, so the cross has to stand there. A position of -1, as checked
    // below, means that no cross is drawn.
    EXPECT_EQ(g->CruzXAtual(), p.x() + 19);

    // Outside the plot: nothing drawn, read-out as it was.
    g->MoveCursor(QPoint(1, 1));
    EXPECT_EQ(g->CruzXAtual(), -1);
    EXPECT_EQ(g->Controles().Canal1->text(), QStringLiteral("Temp: 21,0"));
}

TEST_F(ChartWindow, HiddenSeriesDoNotChangeTheReadout)
{
    TFormGrafico *g = Abre(ColetaExemplo(30, true));
    // These clicks switch both series off. The cross still follows the mouse afterwards, but the
    // read-out keeps the text it had.
    g->Controles().Canal1->click();
    g->Controles().Canal2->click();
    const QString antes = g->Controles().Aquisicao->text();
    g->MoveCursor(PontoDaLeitura(g, g->SerieCanal1(), 5));
    EXPECT_EQ(g->Controles().Aquisicao->text(), antes);
    EXPECT_NE(g->CruzXAtual(), -1);
}

TEST_F(ChartWindow, ZoomByStepByDragAndBackTo100)
{
    TFormGrafico *g = Abre(ColetaExemplo(30, false));
    const EstadoZoom inicial = g->Zoom();
    g->ZoomIn();
    ExpectFaixa(g->Zoom().X, inicial.X.Min + g->Passos().X, inicial.X.Max - g->Passos().X);
    g->ZoomOut();
    ExpectFaixa(g->Zoom().X, inicial.X.Min, inicial.X.Max);
    // Zooming out is recorded as a step too, so the history holds two entries although the view is
    // back where it began.
    EXPECT_EQ(g->Historico().Tamanho(), 2u);

    const QRect area = g->Chart()->axisRect()->rect();
    // The drag covers the middle half of the plot, from a quarter to three quarters, so the time
    // span should halve. The 2% tolerance allows for corners rounded to whole pixels.
    const QPoint a = area.topLeft() + QPoint(area.width() / 4, area.height() / 4);
    const QPoint b = area.topLeft() + QPoint(3 * area.width() / 4, 3 * area.height() / 4);
    g->ZoomArrasto(a, b);
    EXPECT_NEAR(g->Zoom().X.Tamanho(), inicial.X.Tamanho() / 2, inicial.X.Tamanho() * 0.02);
    g->UndoZoom();
    ExpectFaixa(g->Zoom().X, inicial.X.Min, inicial.X.Max);
    g->ZoomArrasto(a, b);
    g->ZoomArrasto(b, a); // dragged the other way: back to 100%
    EXPECT_EQ(g->Zoom(), inicial);
    // One pixel of movement is too little for a rectangle and must not count as a zoom.
    g->ZoomArrasto(a, a + QPoint(1, 1)); // a click
    EXPECT_EQ(g->Zoom(), inicial);
}

TEST_F(ChartWindow, RightButtonDragPansBothValueAxesAsOneZoomStep)
{
    TFormGrafico *g = Abre(ColetaExemplo(30, true));
    const EstadoZoom inicial = g->Zoom();
    const size_t historico = g->Historico().Tamanho();
    const QRect area = g->Chart()->axisRect()->rect();
    const QPoint a = area.center(), b = a + QPoint(0, area.height() / 4);
    // Sends events straight to the chart, so they are handled before the call returns. As Qt does
    // it, a move has no button of its own but lists the one held down, and a release no longer
    // lists the button let go.
    auto mouse = [g](QEvent::Type tipo, QPoint p, Qt::MouseButton botao, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, QPointF(p), g->Chart()->mapToGlobal(QPointF(p)), botao, botoes, Qt::NoModifier);
        QCoreApplication::sendEvent(g->Chart(), &e);
    };
    mouse(QEvent::MouseButtonPress, a, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, b, Qt::RightButton, Qt::NoButton);

    // Computed from the pixels used, because the integer division by 4 may have dropped a
    // remainder. Pixels grow downwards, so dragging down by a quarter of the height raises both
    // limits by a quarter of the axis's own span. The axes therefore move by different values but
    // by the same distance on screen.
    const double fracao = double(b.y() - a.y()) / area.height();
    const EstadoZoom z = g->Zoom();
    const double dEsquerdo = fracao * inicial.Esquerdo.Tamanho(),
                 dDireito = fracao * inicial.Direito.Tamanho();
    ExpectFaixa(z.X, inicial.X.Min, inicial.X.Max);
    ExpectFaixa(z.Esquerdo, inicial.Esquerdo.Min + dEsquerdo, inicial.Esquerdo.Max + dEsquerdo);
    ExpectFaixa(z.Direito, inicial.Direito.Min + dDireito, inicial.Direito.Max + dDireito);
    // The whole gesture adds a single entry, so one undo takes back the complete drag.
    EXPECT_EQ(g->Historico().Tamanho(), historico + 1);
    g->UndoZoom();
    EXPECT_EQ(g->Zoom(), inicial);
}

TEST_F(ChartWindow, RangeDialogZoomsByTheLeftAxis)
{
    TFormGrafico *g = Abre(ColetaExemplo(30, true));
    const EstadoZoom inicial = g->Zoom();
    // Answers the dialog in place of the user: it fills the fields and returns whether OK was
    // accepted. It stays in force until replaced, so it is set anew before each opening that needs
    // another answer.
    Respostas().FaixaZoom = [](TFrmFaixaZoom &d) {
        EXPECT_TRUE(d.grbCanal2->isEnabled());
        d.edtDe1->setText(QStringLiteral("21"));
        d.edtAte1->setText(QStringLiteral("23"));
        return d.ValidaTudo();
    };
    g->ConfigFaixaZoom();
    ExpectFaixa(g->Zoom().Esquerdo, 21, 23);
    ExpectFaixa(g->Zoom().X, inicial.X.Min, inicial.X.Max);

    // OK with nothing typed: the view as it was.
    const EstadoZoom antes = g->Zoom();
    Respostas().FaixaZoom = [](TFrmFaixaZoom &d) { return d.ValidaTudo(); };
    g->ConfigFaixaZoom();
    EXPECT_EQ(g->Zoom(), antes);

    // Refused: the message, nothing zoomed.
    Respostas().FaixaZoom = [](TFrmFaixaZoom &d) {
        // Only the lower limit is typed, on a view that now ends at 23, so 30 lies above the upper
        // limit and is refused.
        d.edtDe1->setText(QStringLiteral("30"));
        return d.ValidaTudo();
    };
    g->ConfigFaixaZoom();
    EXPECT_EQ(g->Zoom(), antes);
    // Stops the test when no message was shown, since last() may not be called on an empty list.
    ASSERT_FALSE(InterceptaMensagens::Mostradas().isEmpty());
    EXPECT_EQ(InterceptaMensagens::Mostradas().last().texto, Texto(T14::ValorInicialDeveSer));
}

// The dialog zooms to the instants typed, to the second, and shows them again; the calendars
// offer the readings' days only and grey the days between without readings; a range without
// readings is told and the dialog stays open.
TEST_F(ChartWindow, RangeDialogZoomsToTheTypedInstantsAndOnlyToReadings)
{
    // The example supplies the general data only; its readings are replaced by the December ones
    // with the hole on 29/12.
    COLETA c = ColetaExemplo(1, false);
    c.AlarmeSuperior1 = 0;
    c.Intervalo = 300;
    c.Leituras->clear();
    for (double x : InstantesDezembro(true)) {
        Nodo_leitura n;
        n.DataHora = x;
        // The minutes modulo 7, divided by 10, give values from 20 to just under 20.7, so the
        // curve is not flat.
        n.ValorCanal1 = 20 + std::fmod(x * 1440, 7) / 10;
        c.Leituras->push_back(n);
    }
    // The count and the first and last instants are stored beside the list, so they have to be
    // brought into line after filling it by hand.
    c.NumeroLeituras = int(c.Leituras->size());
    c.PrimeiraAquisicao = c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    TFormGrafico *g = Abre(c);
    const EstadoZoom inicial = g->Zoom();

    // The dialog exists only while the answering function runs, so what it shows is copied out
    // here and checked afterwards. The flags start false, so an answer that was not run fails the
    // checks.
    QDate minimo, maximo;
    bool cinza = false, preto = false;
    Respostas().FaixaZoom = [&](TFrmFaixaZoom &d) {
        minimo = d.dtpDataInicial->minimumDate();
        maximo = d.dtpDataFinal->maximumDate();
        const QColor semLeituras =
            d.dtpDataInicial->calendarWidget()->dateTextFormat(QDate(2026, 12, 29)).foreground().color();
        cinza = semLeituras == QColor(Qt::gray);
        // Despite its name, this flag means only that the day's text is not grey; the exact colour
        // is left open.
        preto = d.dtpDataInicial->calendarWidget()->dateTextFormat(QDate(2026, 12, 30)).foreground().color()
                != QColor(Qt::gray);
        d.dtpDataInicial->setDate(QDate(2026, 12, 29));
        d.dtpHoraInicial->setTime(QTime(0, 30));
        d.dtpDataFinal->setDate(QDate(2026, 12, 30));
        d.dtpHoraFinal->setTime(QTime(6, 0));
        return d.ValidaTudo();
    };
    g->ConfigFaixaZoom();
    EXPECT_EQ(minimo, QDate(2026, 12, 28));
    EXPECT_EQ(maximo, QDate(2026, 12, 30));
    EXPECT_TRUE(cinza);
    EXPECT_TRUE(preto);
    // The time range alone does not zoom.
    EXPECT_EQ(g->Zoom(), inicial);

    // With a value range as well: the time typed, exactly.
    Respostas().FaixaZoom = [&](TFrmFaixaZoom &d) {
        d.dtpDataInicial->setDate(QDate(2026, 12, 29));
        d.dtpHoraInicial->setTime(QTime(0, 30));
        d.dtpDataFinal->setDate(QDate(2026, 12, 30));
        d.dtpHoraFinal->setTime(QTime(6, 0));
        d.edtDe1->setText(QStringLiteral("19"));
        d.edtAte1->setText(QStringLiteral("22"));
        return d.ValidaTudo();
    };
    g->ConfigFaixaZoom();
    // The start at 00:30 on 29/12 falls in the hole. It is kept as typed and not moved to the
    // nearest reading, because the range as a whole does contain readings.
    ExpectFaixa(g->Zoom().X, Instante(29, 0, 30), Instante(30, 6));
    ExpectFaixa(g->Zoom().Esquerdo, 19, 22);

    // Opened again: the pickers show the view to the second; OK alone changes nothing.
    QString de, ate;
    Respostas().FaixaZoom = [&](TFrmFaixaZoom &d) {
        de = d.dtpDataInicial->date().toString(Qt::ISODate) + QLatin1Char(' ')
             + d.dtpHoraInicial->time().toString();
        ate = d.dtpDataFinal->date().toString(Qt::ISODate) + QLatin1Char(' ')
              + d.dtpHoraFinal->time().toString();
        return d.ValidaTudo();
    };
    const EstadoZoom ampliado = g->Zoom();
    g->ConfigFaixaZoom();
    EXPECT_EQ(de, QStringLiteral("2026-12-29 00:30:00"));
    EXPECT_EQ(ate, QStringLiteral("2026-12-30 06:00:00"));
    EXPECT_EQ(g->Zoom(), ampliado);

    // Inside the hole of 29/12: the message, the dialog stays open, nothing zoomed.
    InterceptaMensagens::Limpa();
    // Starts as true, so the check below also fails if the dialog was not opened.
    bool valido = true;
    Respostas().FaixaZoom = [&](TFrmFaixaZoom &d) {
        d.dtpDataInicial->setDate(QDate(2026, 12, 29));
        d.dtpHoraInicial->setTime(QTime(3, 0));
        d.dtpDataFinal->setDate(QDate(2026, 12, 29));
        d.dtpHoraFinal->setTime(QTime(22, 0));
        // A valid limit below the current upper end of 22, so that the period without readings is
        // the only ground for refusal.
        d.edtDe1->setText(QStringLiteral("21"));
        valido = d.ValidaTudo();
        return valido;
    };
    g->ConfigFaixaZoom();
    EXPECT_FALSE(valido);
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto, Texto(T29::NenhumaLeituraEntreInicio));
    EXPECT_EQ(g->Zoom(), ampliado);

    // Again with another value range.
    Respostas().FaixaZoom = [&](TFrmFaixaZoom &d) {
        d.dtpDataInicial->setDate(QDate(2026, 12, 30));
        d.dtpHoraInicial->setTime(QTime(1, 0));
        d.dtpDataFinal->setDate(QDate(2026, 12, 30));
        d.dtpHoraFinal->setTime(QTime(5, 0));
        d.edtDe1->setText(QStringLiteral("20"));
        d.edtAte1->setText(QStringLiteral("23"));
        return d.ValidaTudo();
    };
    g->ConfigFaixaZoom();
    ExpectFaixa(g->Zoom().X, Instante(30, 1), Instante(30, 5));
    ExpectFaixa(g->Zoom().Esquerdo, 20, 23);
}

TEST_F(ChartWindow, SingleScaleLeavesChannel2OffInTheDialog)
{
    TFormGrafico *g = Abre(ColetaExemplo(30, true));
    g->Controles().Escala->click();
    // Starts as the opposite of what is expected, so the test fails if the answer was not run.
    bool habilitado = true;
    Respostas().FaixaZoom = [&habilitado](TFrmFaixaZoom &d) {
        habilitado = d.grbCanal2->isEnabled();
        d.edtDe1->setText(QStringLiteral("21"));
        const bool ok = d.ValidaTudo();
        EXPECT_TRUE(ok && d.Resultado());
        // With a single scale the limits typed for channel 1 serve channel 2 as well, although its
        // own fields are disabled.
        EXPECT_DOUBLE_EQ(d.Resultado()->MinimoZoom2, 21);
        return ok;
    };
    g->ConfigFaixaZoom();
    EXPECT_FALSE(habilitado);
}

TEST_F(ChartWindow, MarkEnteredSavedReopenedEditedAndDeleted)
{
    COLETA c = ColetaExemplo(20, true);
    c.SensorCanal1 = c.SensorCanal2 = 1; // the file tells the channels by their sensors
    TFormGrafico *g = Abre(c);
    const QString caminho = Caminho(QStringLiteral("marcas.mrl"));
    Respostas().EntradaTexto = [](TfrmEntradaTexto &d) {
        EXPECT_EQ(d.lblCanal->text(), QStringLiteral("Canal 2: 79,50"));
        EXPECT_EQ(d.lblData->text(), QStringLiteral("Data: 01/03/2024 10:02:00"));
        // The quotes and the line break are the hard part of the text: the break has to become a
        // space, since a mark is kept on one line, and the quotes have to survive writing to and
        // reading from the file.
        d.edtTexto->setText(QStringLiteral("porta \"aberta\"\nlinha 2"));
        QFont f(QStringLiteral("DejaVu Serif"), 11);
        f.setBold(true);
        d.DefineFonte(f, QColor(10, 20, 30));
        d.DefineCorFundo(QColor(200, 210, 220));
        return true;
    };
    ASSERT_TRUE(g->EditaMarca(2, 2));
    EXPECT_EQ((*g->Coleta().Leituras)[2].TextoMarca2(), "porta \"aberta\" linha 2");
    EXPECT_EQ(g->Coleta().MarcasCanal2, 1);
    EXPECT_EQ(g->ItensMarca().size(), 1u);
    EXPECT_FALSE(g->Salvo()); // a mark is an edit to undo: the document waits to be saved
    ASSERT_TRUE(g->GravaArquivo(caminho));

    // Read with the plain file function first, without a window, so that a mistake in writing is
    // told apart from one in drawing.
    COLETA lida;
    ASSERT_EQ(AbreArquivoColeta(caminho.toStdString(), lida), ArquivoLido);
    EXPECT_EQ((*lida.Leituras)[2].TextoMarca2(), "porta \"aberta\" linha 2");
    ASSERT_TRUE(lida.FonteMarcas2);
    EXPECT_EQ(lida.FonteMarcas2->Nome, "DejaVu Serif");
    EXPECT_EQ(lida.FonteMarcas2->Tamanho, 11);
    EXPECT_EQ(lida.FonteMarcas2->Estilos, FonteMarcas::Negrito);
    // Colours are stored with blue in the high byte: (10, 20, 30) is 0A, 14, 1E and becomes
    // 0x1E140A. In the same way the background (200, 210, 220) becomes 0xDCD2C8.
    EXPECT_EQ(lida.FonteMarcas2->Cor, 0x1E140Au);
    EXPECT_EQ(uint32_t(lida.CorFundoMarcas2), 0xDCD2C8u);

    // Reopened: the mark is drawn in its font; edited; then cleared.
    principal->Arquivos().AbrirGrafico(caminho);
    TFormGrafico *r = principal->Documentos().Ativo();
    // Makes sure that the active document is the reopened one; otherwise the checks below would
    // pass on the marks still held by the first window.
    ASSERT_NE(r, g);
    ASSERT_EQ(r->Coleta().CanaisAtivos, 3);
    r->Chart()->replot();
    ASSERT_EQ(r->ItensMarca().size(), 1u);
    EXPECT_EQ(r->FonteMarcaCanal(2).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(r->CorFundoMarcaCanal(2), QColor(200, 210, 220));
    Respostas().EntradaTexto = [](TfrmEntradaTexto &d) {
        EXPECT_EQ(d.Texto(), QStringLiteral("porta \"aberta\" linha 2"));
        d.edtTexto->setText(QStringLiteral("fechada"));
        return true;
    };
    ASSERT_TRUE(r->EditaMarca(2, 2));
    EXPECT_EQ((*r->Coleta().Leituras)[2].TextoMarca2(), "fechada");
    // An empty text deletes the mark: the reading's text, the channel's count of marks and the
    // drawn item all have to go.
    Respostas().EntradaTexto = [](TfrmEntradaTexto &d) {
        d.edtTexto->clear();
        return true;
    };
    ASSERT_TRUE(r->EditaMarca(2, 2));
    EXPECT_TRUE((*r->Coleta().Leituras)[2].TextoMarca2().empty());
    EXPECT_EQ(r->Coleta().MarcasCanal2, 0);
    EXPECT_TRUE(r->ItensMarca().empty());
}

// Edit > Undo and Redo reach the active document: its mark goes and comes back, the chart
// draws it again and the document is unsaved only while it differs from the file.
TEST_F(ChartWindow, EditMenuUndoesAndRedoesTheActiveDocumentsMark)
{
    COLETA c = ColetaExemplo(20, true);
    c.SensorCanal1 = c.SensorCanal2 = 1;
    TFormGrafico *outro = Abre(c);
    TFormGrafico *g = Abre(ColetaExemplo(20, true));
    ASSERT_TRUE(outro && g);
    // Makes the present state the saved one. Undoing back to this point must therefore report the
    // document as saved again.
    g->ArquivoSalvo(true);
    QAction *desfazer = principal->Acao("ItemDesfazer");
    QAction *refazer = principal->Acao("ItemRefazer");
    ASSERT_TRUE(desfazer && refazer);
    EXPECT_EQ(desfazer->text(), QStringLiteral("&Desfazer"));
    EXPECT_EQ(refazer->text(), QStringLiteral("&Refazer"));
    EXPECT_EQ(desfazer->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(refazer->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_FALSE(desfazer->isEnabled());
    Respostas().EntradaTexto = [](TfrmEntradaTexto &d) {
        d.edtTexto->setText(QStringLiteral("porta aberta"));
        return true;
    };
    ASSERT_TRUE(g->EditaMarca(1, 3));
    EXPECT_EQ(g->ItensMarca().size(), 1u);
    EXPECT_FALSE(g->Salvo());
    EXPECT_TRUE(desfazer->isEnabled());
    EXPECT_FALSE(refazer->isEnabled());

    desfazer->trigger();
    EXPECT_TRUE((*g->Coleta().Leituras)[3].TextoMarca1().empty());
    EXPECT_TRUE(g->ItensMarca().empty());
    EXPECT_TRUE(g->Salvo());
    EXPECT_FALSE(desfazer->isEnabled());
    EXPECT_TRUE(refazer->isEnabled());

    refazer->trigger();
    EXPECT_EQ((*g->Coleta().Leituras)[3].TextoMarca1(), "porta aberta");
    EXPECT_EQ(g->ItensMarca().size(), 1u);
    EXPECT_FALSE(g->Salvo());

    // The other document has its own history: nothing to undo there.
    principal->Documentos().Abertos().Ativa(outro->Documento());
    EXPECT_FALSE(desfazer->isEnabled());
    EXPECT_FALSE(refazer->isEnabled());
    principal->Documentos().Abertos().Ativa(g->Documento());
    // Going away and back must not lose the history: the mark restored by Redo can be undone
    // again.
    EXPECT_TRUE(desfazer->isEnabled());
}

// The visible range is the document's plain data: the chart's axis writes it and follows it.
TEST_F(ChartWindow, TheVisibleRangeIsTheDocumentsAndTheAxisFollowsIt)
{
    TFormGrafico *g = Abre(ColetaExemplo(20, true));
    ASSERT_TRUE(g);
    DocumentosAbertos &abertos = principal->Documentos().Abertos();
    const QCPRange inicial = g->Chart()->xAxis->range();
    EXPECT_EQ(abertos.Faixa(g->Documento()), (FaixaTempo{inicial.lower, inicial.upper}));
    int ouvidas = 0;
    QObject::connect(&abertos, &DocumentosAbertos::FaixaAlterada,
                     [&](DocumentoColeta *d, const FaixaTempo &) {
                         EXPECT_EQ(d, g->Documento());
                         ++ouvidas;
                     });
    const double meio = (inicial.lower + inicial.upper) / 2;
    // First direction: the axis is moved and the document has to take over its range. The call to
    // DefineFaixa below tests the other direction.
    g->Chart()->xAxis->setRange(inicial.lower, meio);
    EXPECT_EQ(g->Faixa().Faixa(), (FaixaTempo{inicial.lower, meio}));
    abertos.DefineFaixa(g->Documento(), {meio, inicial.upper});
    EXPECT_EQ(g->Chart()->xAxis->range(), QCPRange(meio, inicial.upper));
    // One notice per change. A third would mean that the axis, while following the document, had
    // written its range back as a further change.
    EXPECT_EQ(ouvidas, 2);
}

TEST_F(ChartWindow, CancelChangesNothingAndAGapPointOpensNothing)
{
    COLETA c = ColetaExemplo(10, false);
    for (size_t i = 5; i < c.Leituras->size(); ++i)
        (*c.Leituras)[i].DataHora += 1.0 / 24; // an hour's hole before reading 5
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    TFormGrafico *g = Abre(c);
    bool aberto = false;
    Respostas().EntradaTexto = [&aberto](TfrmEntradaTexto &d) {
        aberto = true;
        d.edtTexto->setText(QStringLiteral("x"));
        return false;
    };
    EXPECT_FALSE(g->EditaMarca(1, 5)); // points 5 and 6 are the hole's
    EXPECT_FALSE(aberto);
    // The two points of the hole come before it, so point 7 of the series is reading 5. The call
    // returns true although the dialog is cancelled: it tells that a reading was found and the
    // dialog opened.
    EXPECT_TRUE(g->EditaMarca(1, 7));
    EXPECT_TRUE(aberto);
    EXPECT_TRUE((*g->Coleta().Leituras)[5].TextoMarca1().empty());
    // Cancelling must not leave a font behind either, or the document would hold mark data without
    // a mark.
    EXPECT_FALSE(g->Coleta().FonteMarcas1);
}

TEST_F(ChartWindow, Channel2OnlyKeepsTheMarkOnChannel2AndDoubleClickFindsThePoint)
{
    COLETA c = ColetaExemplo(10, true);
    // The value 2 means channel 2 alone, so the number of channels has to drop to 1 with it.
    c.CanaisAtivos = 2;
    c.NumeroCanais = 1;
    TFormGrafico *g = Abre(c);
    Respostas().EntradaTexto = [](TfrmEntradaTexto &d) {
        d.edtTexto->setText(QStringLiteral("m"));
        return true;
    };
    // The only channel is drawn by the first series even though it is channel 2, so the point is
    // taken from that series with the value of channel 2. The mark must still land on channel 2's
    // text.
    g->DuploClique(PontoDaLeitura(g, g->SerieCanal1(), 4, 2));
    EXPECT_EQ((*g->Coleta().Leituras)[4].TextoMarca2(), "m");
    EXPECT_TRUE((*g->Coleta().Leituras)[4].TextoMarca1().empty());
    g->Chart()->replot();
    // A double-click on the mark itself edits it.
    ASSERT_EQ(g->ItensMarca().size(), 1u);
    QCPItemText *item = g->ItensMarca().front();
    // The middle of the drawn text in pixels. Its corners are known only after a layout, hence the
    // replot above.
    const QPointF centro = (item->topLeft->pixelPosition() + item->bottomRight->pixelPosition()) / 2;
    Respostas().EntradaTexto = [](TfrmEntradaTexto &d) {
        EXPECT_EQ(d.Texto(), QStringLiteral("m"));
        d.edtTexto->setText(QStringLiteral("n"));
        return true;
    };
    g->DuploClique(centro.toPoint());
    EXPECT_EQ((*g->Coleta().Leituras)[4].TextoMarca2(), "n");
}

} // namespace

// With the top bit clear the number holds the colour itself, so 0x00E1C8B4 gives red B4, green C8
// and blue E1. With the top bit set the low part is an index into the Windows system colours, and
// an index outside that table gives black.
TEST(MarkColours, FileNumbersGiveTheColoursWindowsShows)
{
    struct Caso {
        uint32_t numero;
        QRgb cor;
    } casos[] = {
        {0x000000FF, qRgb(255, 0, 0)}, // plain colours are 0x00BBGGRR
        {0x00FFFFFF, qRgb(255, 255, 255)},    {0x00E1C8B4, qRgb(0xB4, 0xC8, 0xE1)},
        {0x80000018, qRgb(0xFF, 0xFF, 0xE1)}, // tooltip background
        {0x80000005, qRgb(255, 255, 255)},    // window background
        {0x80000008, qRgb(0, 0, 0)},          // window text
        {0x8000000F, qRgb(0xF0, 0xF0, 0xF0)}, // button face
        {0x800000FF, qRgb(0, 0, 0)},          // no such system colour
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CorDeNumeroWindows(c.numero).rgb(), c.cor) << std::hex << c.numero;
}
