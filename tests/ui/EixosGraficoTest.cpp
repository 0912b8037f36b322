// What the chart shows on its axes and around its readings (offscreen): value ticks on values
// their labels show exactly, time labels that never overlap, the cross cursor after the plot
// changes, a lone reading, marks near the edge and on the reading the read-out names, the zoom
// range dialog's long values and "100%" after the scale boxes.

#include "tests/ui/Ambiente.h"

#include "app/data/ui/Ajuda.h"
#include "app/views/EixoTempo.h"
#include "app/views/EixoValor.h"
#include "app/views/GraficoTempo.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroGraficos.h"
#include "app/data/DataHora.h"
#include "app/data/Regional.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"
#include "app/views/UConfigZoom.h"
#include "app/views/UEntradaTexto.h"
#include "app/views/UGrafico.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>

#include <cmath>

namespace {

// Exercises the value and time axes first on bare plots, then inside a real chart window, reading
// back ticks, labels, pixel positions, drawn items and dialog texts. The value-axis table feeds
// one parameterised test, and the time axis has a test of its own. The remaining tests share a
// fixture that builds the main window and opens charts from sample acquisitions. Pixel positions
// depend on the last layout, so the tests replot after a resize or a zoom before comparing them.
struct CasoEixo {
    const char *nome;
    double minimo, maximo;
    int decimais, marcas;
    double primeira, passo; // the ticks expected: primeira + k × passo
    // decimaisRotulo is kept apart from decimais because a narrow range needs more places than the
    // channel has: NarrowerThanTheChannelsPlaces gives 1 and expects 2.
    int quantidade, decimaisRotulo;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const CasoEixo &c, std::ostream *os)
{
    *os << c.nome;
}

class ValueAxisTicks : public testing::TestWithParam<CasoEixo> {};

TEST_P(ValueAxisTicks, LandOnValuesTheirLabelsShowExactly)
{
    // QCustomPlot is a widget, and widgets can only be built once the application object exists.
    GaranteAplicacao();
    const CasoEixo &c = GetParam();
    QCustomPlot grafico;
    grafico.setLocale(QLocale::c());
    // The plot is never shown, so it gets its size here rather than from a window.
    grafico.setViewport(QRect(0, 0, 300, 700));
    grafico.yAxis->setTicker(QSharedPointer<EixoValor>::create());
    DefineDecimaisEixo(grafico.yAxis, c.decimais);
    // The count is a wish, not a promise: ZoomedOneDecimal asks for 21 and expects 6, as only 23.1
    // to 23.6 are whole tenths inside its range.
    grafico.yAxis->ticker()->setTickCount(c.marcas);
    grafico.yAxis->setRange(c.minimo, c.maximo);
    // Ticks and labels are worked out during a replot; before it the vectors read below would not
    // reflect the range just set.
    grafico.replot();

    const QVector<double> marcas = grafico.yAxis->tickVector();
    const QVector<QString> rotulos = grafico.yAxis->tickVectorLabels();
    // Both sizes are asserted, not just expected, because the loop indexes the two vectors
    // together.
    ASSERT_EQ(marcas.size(), c.quantidade);
    ASSERT_EQ(rotulos.size(), marcas.size());
    for (qsizetype k = 0; k < marcas.size(); ++k) {
        // Multiplying the step leaves rounding noise in the expected value, hence the tolerance
        // here.
        EXPECT_NEAR(marcas[k], c.primeira + double(k) * c.passo, 1e-9) << k;
        // The label is the tick itself, written with the places the step needs.
        EXPECT_EQ(rotulos[k], QString::number(c.primeira + double(k) * c.passo, 'f', c.decimaisRotulo)) << k;
        // No tolerance this time: the tick must be the very double its label reads back as, so a
        // tick a rounding error away from 23.1 fails under the label "23.1".
        EXPECT_EQ(rotulos[k].toDouble(), marcas[k]) << rotulos[k].toStdString();
    }
}

// Each expected list follows from its range: -32.5 to -7.5 by 5 holds -30, -25, -20, -15 and -10,
// five ticks. In the case across zero the middle label must be "0.0"; "-0.0" is numerically equal,
// so only the text comparison tells them apart. The last argument turns nome into the test's name,
// so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ValueAxisTicks,
                         testing::Values(
                             // Zoomed on a one-decimal channel: tenths, never 23.25 labelled "23.3".
                             CasoEixo{"ZoomedOneDecimal", 23.02, 23.68, 1, 21, 23.1, 0.1, 6, 1},
                             CasoEixo{"FirstViewHalfSteps", 17.35, 27.65, 1, 21, 17.5, 0.5, 21, 1},
                             // Narrower than two tenths: hundredths, and the labels show them.
                             CasoEixo{"NarrowerThanTheChannelsPlaces", 23.205, 23.355, 1, 21, 23.21, 0.01, 15,
                                      2},
                             CasoEixo{"NegativeWholeNumbers", -32.5, -7.5, 0, 10, -30, 5, 5, 0},
                             CasoEixo{"AcrossZeroNeverMinusZero", -0.35, 0.35, 1, 7, -0.3, 0.1, 7, 1},
                             CasoEixo{"LargeRangeTwoDecimals", -50, 1050, 2, 5, 0, 500, 3, 2}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(TimeAxisLabels, NeverOverlapWhenThePointsAreUnevenlySpread)
{
    GaranteAplicacao();
    DefineRegional(ConfiguracaoRegional{});
    QWidget janela;
    GraficoTempo g = CriaGraficoTempo(&janela, QStringLiteral("t"));
    g.Grafico->setViewport(QRect(0, 0, 700, 300));
    // 600 readings a second apart, then 30 an hour apart: a count-based thinning piles the
    // first ones up.
    std::vector<double> pontos;
    std::vector<int> indices;
    const double inicio = 45352.0;
    for (int i = 0; i < 630; ++i) {
        pontos.push_back(inicio + (i < 600 ? i / 86400.0 : (600 + (i - 599) * 3600.0) / 86400.0));
        indices.push_back(i);
    }
    g.Eixo->DefinePontos(pontos, indices, 11, true);
    g.Grafico->xAxis->setRange(pontos.front(), pontos.back());
    g.Grafico->replot();
    g.Grafico->replot(); // the second pass is laid out for the plot's own width

    const QVector<double> marcas = g.Grafico->xAxis->tickVector();
    const QVector<QString> rotulos = g.Grafico->xAxis->tickVectorLabels();
    ASSERT_GE(marcas.size(), 4);
    const QFontMetrics metricas(g.Grafico->xAxis->tickLabelFont());
    // Between labels shown (a tick whose label would overlap keeps no label).
    qsizetype anterior = -1;
    for (qsizetype k = 0; k < marcas.size(); ++k) {
        if (rotulos[k].isEmpty())
            continue;
        if (anterior >= 0) {
            const double distancia =
                g.Grafico->xAxis->coordToPixel(marcas[k]) - g.Grafico->xAxis->coordToPixel(marcas[anterior]);
            const double metade =
                (metricas.horizontalAdvance(rotulos[k]) + metricas.horizontalAdvance(rotulos[anterior]))
                / 2.0;
            EXPECT_GE(distancia, metade)
                << rotulos[anterior].toStdString() << " | " << rotulos[k].toStdString();
        }
        anterior = k;
    }
}

class ChartView : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        DefineRegional(ConfiguracaoRegional{});
        principal = std::make_unique<TFormPrinc>();
        principal->resize(1100, 700);
        principal->show();
    }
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
        EXPECT_TRUE(g);
        if (g)
            g->Chart()->replot();
        return g;
    }
    static QPoint Pixel(TFormGrafico *g, double chave, double valor)
    {
        return QPoint(int(std::lround(g->Chart()->xAxis->coordToPixel(chave))),
                      int(std::lround(g->Chart()->yAxis->coordToPixel(valor))));
    }
    static std::vector<QCPItemLine *> LinhasDaCruz(TFormGrafico *g)
    {
        std::vector<QCPItemLine *> linhas;
        for (QCPLayerable *l : g->Chart()->layer(QStringLiteral("cruz"))->children())
            if (auto *linha = qobject_cast<QCPItemLine *>(l); linha && linha->visible())
                linhas.push_back(linha);
        return linhas;
    }
    std::unique_ptr<TFormPrinc> principal;
};

TEST_F(ChartView, CrossFollowsThePlotAfterAResizeAndLeavesWithItsPlace)
{
    TFormGrafico *g = Abre(ColetaExemplo(30, false));
    const Nodo_leitura &n = (*g->Coleta().Leituras)[10];
    g->MoveCursor(Pixel(g, n.DataHora, n.ValorCanal1) + QPoint(2, 0));
    const QString leitura = g->Controles().Aquisicao->text();
    const double chave = g->Chart()->xAxis->pixelToCoord(g->CruzXAtual());

    g->resize(g->width() + 200, g->height() + 150);
    g->Chart()->replot();
    const QRect area = g->Chart()->axisRect()->rect();
    EXPECT_NEAR(g->CruzXAtual(), g->Chart()->xAxis->coordToPixel(chave), 1.0);
    const std::vector<QCPItemLine *> linhas = LinhasDaCruz(g);
    ASSERT_EQ(linhas.size(), 2u);
    for (QCPItemLine *l : linhas) {
        const QPointF a = l->start->pixelPosition(), b = l->end->pixelPosition();
        if (a.x() == b.x()) { // the vertical line spans the plot as it now is
            EXPECT_EQ(a.y(), area.top());
            EXPECT_EQ(b.y(), area.bottom());
        } else {
            EXPECT_EQ(a.x(), area.left());
            EXPECT_EQ(b.x(), area.right());
        }
    }
    EXPECT_EQ(g->Controles().Aquisicao->text(), leitura); // still the reading under the cross

    // Zoomed so that its place is out of view: the cross goes.
    EstadoZoom z = g->Zoom();
    z.X = {(*g->Coleta().Leituras)[20].DataHora, (*g->Coleta().Leituras)[29].DataHora};
    g->DefineZoom(z);
    g->Chart()->replot();
    EXPECT_TRUE(LinhasDaCruz(g).empty());
    EXPECT_EQ(g->CruzXAtual(), -1);
}

// A week of readings with a hole under English formats: the first reading's long label is drawn
// whole inside the plot (a label past the plot's edge is left out), in the date form the other
// labels have, and the ticks after the hole go on at whole days.
TEST_F(ChartView, EnglishWeekKeepsItsFirstLabelWholeAndOneDateForm)
{
    ConfiguracaoRegional ingles;
    ingles.separadorDecimal = QLatin1Char('.');
    ingles.formatoDataCurta = QStringLiteral("M/d/yyyy");
    ingles.formatoHora = QStringLiteral("h:mm:ss AP");
    DefineRegional(ingles);
    COLETA c = ColetaExemplo(7 * 288, false);
    c.Intervalo = 300;
    const double inicio = 45352.0 + (19 * 3600 + 579) / 86400.0;
    for (size_t k = 0; k < c.Leituras->size(); ++k) // a hole of ten hours on the third day
        (*c.Leituras)[k].DataHora = inicio + (double(k) * 300 + (k >= 3 * 288 ? 36000 : 0)) / 86400.0;
    c.PrimeiraAquisicao = c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    TFormGrafico *g = Abre(c);
    g->showMaximized();
    ProcessaPendentes();
    g->Chart()->replot();
    ProcessaPendentes();
    g->Chart()->replot();
    const QVector<double> marcas = g->Chart()->xAxis->tickVector();
    const QVector<QString> rotulos = g->Chart()->xAxis->tickVectorLabels();
    ASSERT_GE(rotulos.size(), 4);
    EXPECT_EQ(rotulos.front().trimmed(), QStringLiteral("7:09:39 PM 03/01/2024"));
    const QFontMetrics metricas(g->Chart()->xAxis->tickLabelFont());
    const double esquerda =
        g->Chart()->xAxis->coordToPixel(marcas.front()) - metricas.horizontalAdvance(rotulos.front()) / 2.0;
    EXPECT_GE(esquerda, 0) << "the first label reaches past the plot's left edge";
    for (qsizetype k = 1; k < rotulos.size(); ++k) {
        if (rotulos[k].isEmpty())
            continue;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d [AP]M \\d\\d/\\d\\d *$"))
                        .match(rotulos[k])
                        .hasMatch())
            << rotulos[k].toStdString();
        // Whole days: the first reading of each day, or the first after the hole.
        const QTime hora = DiasParaDataHora(marcas[k]).time();
        EXPECT_TRUE(hora < QTime(0, 5) || std::fabs(marcas[k] - (*c.Leituras)[3 * 288].DataHora) < 1e-6)
            << rotulos[k].toStdString();
    }
    // The read-out and the axis title write dates as the labels do.
    EXPECT_TRUE(g->Chart()->xAxis->label().contains(QStringLiteral("03/01/2024")))
        << g->Chart()->xAxis->label().toStdString();
    DefineRegional(ConfiguracaoRegional{});
}

TEST_F(ChartView, ALoneReadingIsDrawnAsAVisiblePoint)
{
    TFormGrafico *g = Abre(ColetaExemplo(1, false));
    const Nodo_leitura &n = g->Coleta().Leituras->front();
    EXPECT_TRUE(g->Chart()->xAxis->range().contains(n.DataHora));
    EXPECT_TRUE(g->Chart()->yAxis->range().contains(n.ValorCanal1));
    const QImage imagem = g->Chart()->toPixmap().toImage();
    const QPoint p = Pixel(g, n.DataHora, n.ValorCanal1);
    int vermelhos = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            vermelhos += imagem.pixelColor(p + QPoint(dx, dy)) == CoresCanais[0];
    EXPECT_GE(vermelhos, 9);
}

// A download's record keeps the extremes of the logger's raw counts, which may lie outside the
// readings (humidity compensated with another temperature); the chart scales by the readings, as
// it does once the saved file is reopened and the reader takes the extremes from the readings.
TEST_F(ChartView, AxesFollowTheReadingsNotTheExtremesOfTheRawCounts)
{
    COLETA reaberta = ColetaExemplo(40, true);
    reaberta.SensorCanal1 = reaberta.SensorCanal2 = 1;
    COLETA baixada = reaberta;
    baixada.Leituras = std::make_shared<ListaLeituras>(*reaberta.Leituras);
    baixada.MinimoCanal2 = 76.4; // the lowest reading is 72.75
    baixada.MaximoCanal1 = 27.0; // the highest is 23.9
    reaberta.MaximoCanal1 = 23.9;
    const EstadoZoom comoLida = Abre(reaberta)->Zoom();
    EXPECT_EQ(Abre(baixada)->Zoom(), comoLida);
}

// Three readings, one reading, a flat line: both value axes label steps their labels have room
// for, never a pile of tenths.
TEST_F(ChartView, ShortAcquisitionsKeepTheirValueLabelsApart)
{
    struct Caso {
        const char *nome;
        int leituras;
        bool plano;
    };
    for (const Caso &caso : {Caso{"three", 3, false}, Caso{"one", 1, false}, Caso{"flat", 5, true}}) {
        SCOPED_TRACE(caso.nome);
        COLETA c = ColetaExemplo(caso.leituras, true);
        c.AlarmeSuperior1 = 0;
        for (Nodo_leitura &l : *c.Leituras) {
            if (caso.plano)
                l.ValorCanal1 = 21.3, l.ValorCanal2 = 55.5;
        }
        c.MinimoCanal1 = c.MaximoCanal1 = c.Leituras->front().ValorCanal1;
        c.MinimoCanal2 = c.MaximoCanal2 = c.Leituras->front().ValorCanal2;
        for (const Nodo_leitura &l : *c.Leituras) {
            c.MinimoCanal1 = std::min(c.MinimoCanal1, l.ValorCanal1);
            c.MaximoCanal1 = std::max(c.MaximoCanal1, l.ValorCanal1);
            c.MinimoCanal2 = std::min(c.MinimoCanal2, l.ValorCanal2);
            c.MaximoCanal2 = std::max(c.MaximoCanal2, l.ValorCanal2);
        }
        TFormGrafico *g = Abre(c);
        g->Chart()->replot();
        for (QCPAxis *eixo : {g->Chart()->yAxis, g->Chart()->yAxis2}) {
            const QVector<double> marcas = eixo->tickVector();
            const QVector<QString> rotulos = eixo->tickVectorLabels();
            const double altura = QFontMetricsF(eixo->tickLabelFont()).height();
            int dentro = 0;
            for (qsizetype k = 0; k < marcas.size(); ++k) {
                if (!eixo->range().contains(marcas[k]))
                    continue;
                ++dentro;
                EXPECT_EQ(rotulos[k].toDouble(), marcas[k]) << rotulos[k].toStdString();
                if (k > 0) {
                    EXPECT_GE(std::fabs(eixo->coordToPixel(marcas[k]) - eixo->coordToPixel(marcas[k - 1])),
                              altura)
                        << rotulos[k - 1].toStdString() << " | " << rotulos[k].toStdString();
                }
            }
            EXPECT_GE(dentro, 2);
        }
        g->close();
        ProcessaPendentes();
    }
}

TEST_F(ChartView, MarksNearTheEdgesStayWholeInsideThePlot)
{
    COLETA c = ColetaExemplo(20, false);
    (*c.Leituras)[0].DefineTextoMarca(1, "porta aberta");
    (*c.Leituras)[19].DefineTextoMarca(1, "porta fechada de novo");
    c.MarcasCanal1 = 1;
    TFormGrafico *g = Abre(c);
    g->Chart()->replot();
    const QRectF area = g->Chart()->axisRect()->rect();
    ASSERT_EQ(g->ItensMarca().size(), 2u);
    for (QCPItemText *item : g->ItensMarca()) {
        const QRectF caixa =
            QRectF(item->topLeft->pixelPosition(), item->bottomRight->pixelPosition()).normalized();
        EXPECT_GE(caixa.left(), area.left() - 1) << item->text().toStdString();
        EXPECT_LE(caixa.right(), area.right() + 1) << item->text().toStdString();
        EXPECT_GE(caixa.top(), area.top() - 1) << item->text().toStdString();
    }
}

TEST_F(ChartView, AMarkGoesOnTheReadingTheReadoutShows)
{
    TFormGrafico *g = Abre(ColetaExemplo(30, false));
    // Just left of reading 11's point: the nearest point is 11's, the read-out shows reading 10.
    const Nodo_leitura &onze = (*g->Coleta().Leituras)[11];
    const QPoint p = Pixel(g, onze.DataHora, onze.ValorCanal1) - QPoint(3, 0);
    g->MoveCursor(p);
    const QString dataMostrada = g->Controles().Data->text();
    EXPECT_EQ(dataMostrada, QStringLiteral("Data: 01/03/2024 10:10:00"));
    QString dataDoDialogo;
    Respostas().EntradaTexto = [&dataDoDialogo](TfrmEntradaTexto &d) {
        dataDoDialogo = d.lblData->text();
        d.edtTexto->setText(QStringLiteral("aqui"));
        return true;
    };
    g->DuploClique(p);
    EXPECT_EQ(dataDoDialogo, dataMostrada);
    EXPECT_EQ((*g->Coleta().Leituras)[10].TextoMarca1(), "aqui");
    EXPECT_TRUE(onze.TextoMarca1().empty());
}

// Sends real key presses, because limits on typing do not show through setText. The key code is
// counted from Key_0, so texto may hold digits only.
void Digita(QLineEdit *campo, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent aperta(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(campo, &aperta);
    }
}

TEST_F(ChartView, ZoomRangeDialogKeepsLongValuesWholeAndLimitsOnlyTyping)
{
    COLETA c = ColetaExemplo(30, false);
    for (Nodo_leitura &l : *c.Leituras)
        l.ValorCanal1 += 33000;
    c.MinimoCanal1 += 33000, c.MaximoCanal1 += 33000;
    c.AlarmeSuperior1 = 0;
    TFormGrafico *g = Abre(c);
    const EstadoZoom antes = g->Zoom();
    QString de, ate, digitado;
    Respostas().FaixaZoom = [&](TFrmFaixaZoom &d) {
        de = d.edtDe1->text();
        ate = d.edtAte1->text();
        EXPECT_EQ(ContextoAjuda(&d), TFrmFaixaZoom::ContextoAjuda);
        EXPECT_EQ(d.btnAjuda->text(), Texto(T2::BotaoAjuda));
        // Typing stops at six characters; what the dialog wrote was not cut.
        d.edtDe1->clear();
        Digita(d.edtDe1, QStringLiteral("1234567"));
        digitado = d.edtDe1->text();
        d.edtDe1->setText(de);
        d.dtpHoraInicial->setTime(d.dtpHoraInicial->time().addSecs(120)); // only the time changes
        return d.ValidaTudo();
    };
    g->ConfigFaixaZoom();
    EXPECT_EQ(de, FormataValor(antes.Esquerdo.Min, 1));
    EXPECT_EQ(ate, FormataValor(antes.Esquerdo.Max, 1));
    EXPECT_GT(ate.size(), 6);
    EXPECT_EQ(digitado, QStringLiteral("123456"));
    // A change of the time range alone does not zoom.
    EXPECT_EQ(g->Zoom(), antes);
}

TEST_F(ChartView, Back100ReturnsToTheLimitsTheBoxesGiveNow)
{
    COLETA c = ColetaExemplo(30, true);
    c.ValorAlarmeSuperior1 = 40; // above every reading: its box widens the left axis
    TFormGrafico *g = Abre(c);
    const Faixa horario = g->Zoom().X;

    g->Controles().Escala->click();
    const EstadoZoom escalaUnica = g->Zoom();
    EXPECT_EQ(escalaUnica.Esquerdo, escalaUnica.Direito);
    g->ZoomIn();
    g->UndoZoom();
    EXPECT_EQ(g->Zoom().Esquerdo, escalaUnica.Esquerdo);
    EXPECT_EQ(g->Zoom().Direito, escalaUnica.Direito);
    EXPECT_EQ(g->Zoom().X, horario);

    g->Controles().Escala->click();
    g->Controles().Alarmes1->click();
    const EstadoZoom alarmes = g->Zoom();
    EXPECT_GT(alarmes.Esquerdo.Max, 40);
    g->ZoomIn();
    g->ZoomIn();
    g->UndoZoom();
    EXPECT_EQ(g->Zoom(), (EstadoZoom{horario, alarmes.Esquerdo, alarmes.Direito}));
}

} // namespace
