// The junction window (offscreen): built from the open charts, refused when the Part's limits
// are passed, saved and read again, the read-out, zoom, closing questions and printing.

#include "tests/ui/Ambiente.h"

#include "app/junction/ArquivoJuncao.h"
#include "app/junction/GraficoJuncao.h"
#include "app/views/DialogosArquivo.h"
#include "app/views/LegendaOrigem.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroGraficos.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"
#include "app/views/UGrafico.h"
#include "app/junction/UJuncao.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <qcustomplot.h>

#include <QAction>

#include <cmath>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPrinter>

namespace {

constexpr const char *Celsius = "\xBA"
                                "C";

// Example readings with the sensors set, as a junction takes a chart's channels from them: sensor
// 0 marks channel 2 absent. With one channel, unidade2 is still stored but belongs to no channel.
COLETA Coleta(int n, bool doisCanais, const char *unidade1 = Celsius, const char *unidade2 = "%")
{
    COLETA c = ColetaExemplo(n, doisCanais);
    c.SensorCanal1 = 1;
    c.SensorCanal2 = doisCanais ? 2 : 0;
    c.UnidadeCanal1 = unidade1;
    c.UnidadeCanal2 = unidade2;
    return c;
}

// The same readings `dias` later.
COLETA Desloca(COLETA c, double dias)
{
    // Changes the readings in place. A copied COLETA shares its list with the original, so pass a
    // temporary, as the tests here do; a collection still in use elsewhere would be shifted as
    // well.
    for (Nodo_leitura &l : *c.Leituras)
        l.DataHora += dias;
    c.PrimeiraAquisicao += dias;
    c.UltimaAquisicao += dias;
    return c;
}

class JunctionWindow : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        principal = std::make_unique<TFormPrinc>();
        principal->show();
    }
    void TearDown() override
    {
        for (QMdiSubWindow *j : principal->AreaDocumentos()->subWindowList())
            if (auto *juncao = qobject_cast<TFormJuncao *>(j))
                juncao->GravaArquivo(Caminho(QStringLiteral("fim.mrj"))), juncao->close();
        if (principal)
            FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
    }

    void Abre(const COLETA &c, const QString &nome)
    {
        ASSERT_NE(principal->Arquivos().NovoGrafico(nome, c, true), nullptr);
    }

    std::vector<TFormJuncao *> Juncoes() const
    {
        std::vector<TFormJuncao *> r;
        // A closed window may still be listed until its deletion is processed, so only visible
        // ones count. The list is in order of creation, which makes the last one the newest.
        for (QMdiSubWindow *j : principal->AreaDocumentos()->subWindowList())
            if (auto *juncao = qobject_cast<TFormJuncao *>(j); juncao && juncao->isVisible())
                r.push_back(juncao);
        return r;
    }

    // Runs the menu action and returns the newest junction window. If the action is refused while
    // an older junction is open, that older one is returned, so a test that already has one must
    // compare the pointers.
    TFormJuncao *Junta()
    {
        principal->Acao("ItemJuncao")->trigger();
        const auto j = Juncoes();
        return j.empty() ? nullptr : j.back();
    }

    // a.mrl, then b.mrl: b is the active chart, so its channels come first in a junction.
    void AbreAeB(const COLETA &a, const COLETA &b)
    {
        Abre(a, QStringLiteral("a.mrl"));
        Abre(b, QStringLiteral("b.mrl"));
    }

    TFormJuncao *JuntaAeB(const COLETA &a, const COLETA &b)
    {
        AbreAeB(a, b);
        return Junta();
    }

    // The texts of the messages shown since the last Limpa, for comparing with the program's own
    // texts.
    QStringList Mostradas() const
    {
        QStringList t;
        for (const auto &m : InterceptaMensagens::Mostradas())
            t << m.texto;
        return t;
    }

    std::unique_ptr<TFormPrinc> principal;
};

} // namespace

TEST_F(JunctionWindow, TwoTwoChannelChartsPutEachUnitOnItsAxis)
{
    AbreAeB(Coleta(30, true), Desloca(Coleta(20, true), 1.0));
    principal->UpdateMenuItems();
    ASSERT_TRUE(principal->Acao("ItemJuncao")->isEnabled());
    TFormJuncao *j = Junta();
    ASSERT_NE(j, nullptr) << Mostradas().join('|').toStdString();
    EXPECT_EQ(j->windowTitle(), Texto(T2::JuncaoGraficos));
    EXPECT_FALSE(j->Salvo());
    EXPECT_EQ(j->ProximaSerie(), 5);
    QCustomPlot *p = j->Chart();
    for (int s : {0, 2}) {
        EXPECT_EQ(j->SeriesCanais()[s]->valueAxis(), p->yAxis) << s;
        EXPECT_EQ(j->SeriesCanais()[s + 1]->valueAxis(), p->yAxis2) << s;
    }
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(j->Controles().Canais[s]->isVisibleTo(j), s < 4) << s;
        EXPECT_EQ(j->SeriesCanais()[s]->visible(), s < 4) << s;
    }
    EXPECT_EQ(p->yAxis->label(), QStringLiteral("\u00BA"
                                                "C"));
    EXPECT_EQ(p->yAxis2->label(), QStringLiteral("%"));
    EXPECT_EQ(j->SeriesCanais()[0]->data()->size() + j->SeriesCanais()[2]->data()->size(), 50);
    // The most recently active chart comes first: b.mrl was opened last.
    EXPECT_EQ(j->Dados().Nodos[0].NumeroLeituras, 20);
    // The left axis covers every channel-1 value with its margin.
    EXPECT_LT(p->yAxis->range().lower, 20.0);
    EXPECT_GT(p->yAxis->range().upper, 24.9);
    EXPECT_GT(p->xAxis->range().upper, j->Dados().Nodos[0].UltimaAquisicao - 1e-9);
}

TEST_F(JunctionWindow, ThreeAndFourChartsFillTheSeriesInOrder)
{
    Abre(Coleta(10, true), QStringLiteral("a.mrl"));
    Abre(Coleta(10, false), QStringLiteral("b.mrl"));
    Abre(Coleta(10, false, "%", ""), QStringLiteral("c.mrl"));
    TFormJuncao *tres = Junta();
    ASSERT_NE(tres, nullptr) << Mostradas().join('|').toStdString();
    EXPECT_EQ(tres->ProximaSerie(), 5);
    // c.mrl first (unit %, the left axis), then b.mrl, then a.mrl's two channels.
    EXPECT_EQ(tres->Dados().UnidadeEsquerda, "%");
    EXPECT_EQ(tres->SeriesCanais()[0]->valueAxis(), tres->Chart()->yAxis);
    EXPECT_EQ(tres->SeriesCanais()[1]->valueAxis(), tres->Chart()->yAxis2);
    EXPECT_EQ(tres->SeriesCanais()[3]->valueAxis(), tres->Chart()->yAxis);

    Abre(Coleta(10, true), QStringLiteral("d.mrl"));
    Abre(Coleta(10, true), QStringLiteral("e.mrl"));
    Abre(Coleta(10, true), QStringLiteral("f.mrl"));
    // The junction window is no chart; 2 + 1 + 1 + 2 + 2 + 2 channels are two too many.
    InterceptaMensagens::Limpa();
    principal->Acao("ItemJuncao")->trigger();
    EXPECT_EQ(Mostradas(), QStringList{Texto(T14::NumeroCanaisExcedeLimite)});
    EXPECT_EQ(Juncoes().size(), 1u);
    for (int i : {5, 1}) {
        principal->Documentos().Grafico(i)->ArquivoSalvo(true);
        principal->Documentos().Grafico(i)->close();
    }
    ProcessaPendentes();
    InterceptaMensagens::Limpa();
    // Four charts: a, c, d and e, seven channels.
    TFormJuncao *quatro = Junta();
    ASSERT_NE(quatro, nullptr);
    ASSERT_NE(quatro, tres);
    EXPECT_EQ(quatro->ProximaSerie(), 8);
    EXPECT_TRUE(Mostradas().isEmpty());
}

TEST_F(JunctionWindow, RefusalsShowTheirMessageAndMakeNoWindow)
{
    Abre(Coleta(5, false), QStringLiteral("a.mrl"));
    principal->Arquivos().JuntaGraficos();
    EXPECT_EQ(Mostradas(), QStringList{Texto(T14::NumeroInsuficienteGraficosAbertos)});
    ASSERT_FALSE(InterceptaMensagens::Mostradas().isEmpty());
    EXPECT_EQ(InterceptaMensagens::Mostradas().front().tipo, TipoMensagem::Erro);
    Abre(Coleta(5, false, "%", ""), QStringLiteral("b.mrl"));
    Abre(Coleta(5, false, "kg", ""), QStringLiteral("c.mrl"));
    InterceptaMensagens::Limpa();
    principal->Arquivos().JuntaGraficos();
    EXPECT_EQ(Mostradas(), QStringList{Texto(T14::UnidadesEngenhariaExcedemLimite)});
    EXPECT_TRUE(Juncoes().empty());
}

TEST_F(JunctionWindow, SavedJunctionOpensAgainWithTheSameChannels)
{
    COLETA a = Coleta(12, true);
    (*a.Leituras)[3].DefineTextoMarca1("pico");
    TFormJuncao *j = JuntaAeB(a, Desloca(Coleta(8, false, Celsius, ""), 0.5));
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->ItensMarca().size(), 1u);
    const QString caminho = Caminho(QStringLiteral("j.mrj"));
    QString proposto;
    Respostas().DialogoSalvar = [&](const QString &, const QString &p) {
        proposto = p;
        return caminho;
    };
    principal->AreaDocumentos()->setActiveSubWindow(j);
    principal->Acao("ItemSalvar")->trigger();
    EXPECT_EQ(proposto, j->windowTitle());
    ASSERT_TRUE(QFileInfo::exists(caminho));
    EXPECT_TRUE(j->Salvo());

    principal->Arquivos().AbrirJuncao(caminho);
    const auto juncoes = Juncoes();
    ASSERT_EQ(juncoes.size(), 2u);
    TFormJuncao *lida = juncoes.back();
    EXPECT_TRUE(lida->Salvo());
    ASSERT_EQ(lida->ProximaSerie(), j->ProximaSerie());
    for (int s = 0; s + 1 < j->ProximaSerie(); ++s) {
        EXPECT_EQ(lida->SeriesCanais()[s]->name(), j->SeriesCanais()[s]->name()) << s;
        EXPECT_EQ(lida->SeriesCanais()[s]->valueAxis() == lida->Chart()->yAxis,
                  j->SeriesCanais()[s]->valueAxis() == j->Chart()->yAxis)
            << s;
        ASSERT_EQ(lida->SeriesCanais()[s]->data()->size(), j->SeriesCanais()[s]->data()->size()) << s;
        for (int i = 0; i < j->SeriesCanais()[s]->data()->size(); ++i)
            EXPECT_NEAR(lida->SeriesCanais()[s]->data()->at(i)->value,
                        j->SeriesCanais()[s]->data()->at(i)->value, 1e-9);
    }
    EXPECT_EQ(lida->ItensMarca().size(), 1u);

    // A damaged file opens nothing; dropped and command-line junctions go the same way.
    InterceptaMensagens::Limpa();
    principal->Arquivos().AbreArquivosSoltos({Caminho(QStringLiteral("nada.mrj"))});
    EXPECT_EQ(Mostradas(), QStringList{Texto(T14::EsseArquivoNaoExiste)});
    EXPECT_EQ(Juncoes().size(), 2u);
    principal->Arquivos().AbreArquivosSoltos({caminho});
    EXPECT_EQ(Juncoes().size(), 3u);
}

TEST_F(JunctionWindow, LegendNamesTheDocumentOfEachSeriesAndKeepsTheTitles)
{
    TFormJuncao *j = JuntaAeB(Coleta(10, true), Desloca(Coleta(10, true), 1.0));
    ASSERT_NE(j, nullptr);
    auto confere = [](TFormJuncao *juncao, const QStringList &origens) {
        QCPLegend *legenda = juncao->Chart()->legend;
        ASSERT_EQ(legenda->itemCount(), origens.size());
        for (int s = 0; s < origens.size(); ++s) {
            auto *item = dynamic_cast<LegendaOrigem *>(legenda->item(s));
            ASSERT_NE(item, nullptr) << s;
            EXPECT_EQ(item->plottable(), juncao->SeriesCanais()[size_t(s)]) << s;
            EXPECT_EQ(item->Texto(), juncao->SeriesCanais()[size_t(s)]->name() + " (" + origens[s] + ")");
            EXPECT_EQ(juncao->Controles().Canais[size_t(s)]->toolTip(), origens[s]);
        }
        // The series keep their own titles (the read-out is built from them).
        EXPECT_EQ(juncao->SeriesCanais()[0]->name(), QStringLiteral("Temp"));
        EXPECT_EQ(juncao->SeriesCanais()[2]->name(), QStringLiteral("Temp"));
    };
    // b.mrl was active last, so its channels come first.
    confere(j, {"b.mrl", "b.mrl", "a.mrl", "a.mrl"});

    // A junction file keeps no document names: its acquisitions are named by their place.
    const QString caminho = Caminho(QStringLiteral("j.mrj"));
    ASSERT_TRUE(j->GravaArquivo(caminho));
    principal->Arquivos().AbrirJuncao(caminho);
    confere(Juncoes().back(), {"j.mrj #1", "j.mrj #1", "j.mrj #2", "j.mrj #2"});
}

// Three documents with long names full of underscores, in a window of 820 pixels and maximised:
// the legend stays inside the plot's width above the data and the ticks, names exactly as they
// are, a long one cut in its middle with the whole name in its tip.
TEST_F(JunctionWindow, LegendOfLongNamesStaysAboveTheDataWithTheWholeNameInItsTip)
{
    const QStringList nomes = {QStringLiteral("60125_2026-12-26_1950_camara_fria_norte_lado_A.mrl"),
                               QStringLiteral("60126_2026-12-26_1952_camara_fria_sul.mrl"),
                               QStringLiteral("60127_2026-12-27_0815_antecamara_de_expedicao_doca_4.mrl")};
    for (const QString &nome : nomes)
        Abre(Coleta(20, true), nome);
    TFormJuncao *j = Junta();
    ASSERT_NE(j, nullptr);
    for (const bool maximizada : {false, true}) {
        SCOPED_TRACE(maximizada ? "maximised" : "820 wide");
        if (maximizada)
            j->showMaximized();
        else
            j->resize(820, 419);
        ProcessaPendentes();
        QCustomPlot *g = j->Chart();
        g->replot();
        QCPLegend *legenda = g->legend;
        ASSERT_EQ(legenda->itemCount(), 6);
        const QRect area = g->axisRect()->outerRect(); // the data, the ticks and their labels
        for (int i = 0; i < legenda->itemCount(); ++i) {
            auto *item = dynamic_cast<LegendaOrigem *>(legenda->item(i));
            ASSERT_NE(item, nullptr);
            const QRect caixa = item->outerRect();
            EXPECT_GE(caixa.left(), 0) << i;
            EXPECT_LE(caixa.right(), g->width()) << i;
            const QFontMetrics m(item->font());
            const int desenhado = item->LarguraNatural() - m.horizontalAdvance(item->Texto())
                                  + m.horizontalAdvance(item->TextoMostrado());
            EXPECT_LE(caixa.left() + desenhado, g->width()) << i;
            EXPECT_FALSE(caixa.intersects(area)) << i;
            // Shown exactly or cut in the middle, never another way; the tip has it all.
            const QString mostrado = item->TextoMostrado();
            EXPECT_TRUE(nomes.contains(item->Origem()));
            if (mostrado != item->Texto()) {
                EXPECT_TRUE(mostrado.contains(QChar(0x2026))) << mostrado.toStdString();
                EXPECT_TRUE(mostrado.startsWith(item->plottable()->name() + " (" + item->Origem().left(5)))
                    << mostrado.toStdString();
                EXPECT_TRUE(mostrado.endsWith(item->Origem().right(5) + ")")) << mostrado.toStdString();
            }
            EXPECT_EQ(DicaLegenda(*g, caixa.center()), item->Texto());
        }
        if (!maximizada) { // the longest name does not fit a column of 820 / 2 pixels
            int cortados = 0;
            for (int i = 0; i < legenda->itemCount(); ++i)
                cortados += dynamic_cast<LegendaOrigem *>(legenda->item(i))->TextoMostrado()
                            != dynamic_cast<LegendaOrigem *>(legenda->item(i))->Texto();
            EXPECT_GT(cortados, 0);
        }
    }
    // Underscores are drawn: the row under the text line of an entry has ink where they are.
    auto *item = dynamic_cast<LegendaOrigem *>(j->Chart()->legend->item(0));
    const QImage imagem = j->Chart()->toPixmap().toImage();
    const QRect caixa = item->outerRect();
    const QFontMetrics metricas(item->font());
    int tinta = 0;
    for (int y = caixa.top() + metricas.ascent(); y <= caixa.bottom(); ++y)
        for (int x = caixa.left() + 60; x <= caixa.right(); ++x)
            tinta += qGray(imagem.pixel(x, y)) < 128;
    EXPECT_GT(tinta, 3 * 4) << "no underscores under the names";
}

TEST_F(JunctionWindow, ReadOutShowsEachChannelUnderThePointer)
{
    TFormJuncao *j = JuntaAeB(Coleta(10, true), Desloca(Coleta(10, false, Celsius, ""), 5.0 / 1440));
    ASSERT_NE(j, nullptr);
    j->resize(900, 500);
    j->Chart()->replot();
    // b.mrl first (series 1), then a.mrl (series 2 and 3). Pointer at 10:06:30: b's reading 1
    // (10:06) and a's reading 6 (10:06).
    const double t = 45352.0 + (10.0 + 6.5 / 60) / 24.0;
    const QRect area = j->Chart()->axisRect()->rect();
    const QPoint pos(int(std::lround(j->Chart()->xAxis->coordToPixel(t))), area.center().y());
    j->MoveCursor(pos);
    const Nodo_leitura &b1 = (*j->Dados().Nodos[0].Leituras)[1];
    const Nodo_leitura &a6 = (*j->Dados().Nodos[1].Leituras)[6];
    EXPECT_EQ(j->Controles().Canais[0]->text(),
              j->SeriesCanais()[0]->name() + ": " + FormataValor(b1.ValorCanal1, 1));
    EXPECT_EQ(j->Controles().Canais[1]->text(),
              j->SeriesCanais()[1]->name() + ": " + FormataValor(a6.ValorCanal1, 1));
    EXPECT_EQ(j->Controles().Canais[2]->text(),
              j->SeriesCanais()[2]->name() + ": " + FormataValor(a6.ValorCanal2, 2));
    EXPECT_TRUE(j->Controles().Data->text().startsWith(Texto(T7::Data)))
        << j->Controles().Data->text().toStdString();
    EXPECT_EQ(j->CruzXAtual(), pos.x());

    // Before b's first reading: b shows its first reading, as a chart does left of its first.
    const double antes = 45352.0 + (10.0 + 1.5 / 60) / 24.0;
    j->MoveCursor(QPoint(int(std::lround(j->Chart()->xAxis->coordToPixel(antes))), area.center().y()));
    EXPECT_EQ(j->Controles().Canais[1]->text(),
              j->SeriesCanais()[1]->name() + ": "
                  + FormataValor((*j->Dados().Nodos[1].Leituras)[1].ValorCanal1, 1));
    EXPECT_EQ(j->Controles().Canais[0]->text(),
              j->SeriesCanais()[0]->name() + ": "
                  + FormataValor((*j->Dados().Nodos[0].Leituras)[0].ValorCanal1, 1));
    // Past a's last reading and b's gap rule: a's read-out empties, lblData keeps the last date.
    const QString data = j->Controles().Data->text();
    const double depois = 45352.0 + (10.0 + 12.5 / 60) / 24.0;
    j->MoveCursor(QPoint(int(std::lround(j->Chart()->xAxis->coordToPixel(depois))), area.center().y()));
    EXPECT_EQ(j->Controles().Canais[1]->text(), j->SeriesCanais()[1]->name() + ": ");
    EXPECT_EQ(j->Controles().Canais[2]->text(), j->SeriesCanais()[2]->name() + ": ");
    EXPECT_NE(j->Controles().Canais[0]->text(), j->SeriesCanais()[0]->name() + ": ");
    EXPECT_NE(j->Controles().Data->text(), data);

    // A hidden series is not read out; its box keeps the title and ": ".
    j->Controles().Canais[0]->click();
    EXPECT_FALSE(j->SeriesCanais()[0]->visible());
    EXPECT_EQ(j->Controles().Canais[0]->text(), j->SeriesCanais()[0]->name() + ": ");
    j->MoveCursor(pos);
    EXPECT_EQ(j->Controles().Canais[0]->text(), j->SeriesCanais()[0]->name() + ": ");
}

TEST_F(JunctionWindow, ZoomStepsAndUndo)
{
    TFormJuncao *j = JuntaAeB(Coleta(30, true), Desloca(Coleta(30, true), 1.0));
    ASSERT_NE(j, nullptr);
    const EstadoZoom antes = j->Zoom();
    const double passoX = j->Passos().X;
    EXPECT_NEAR(passoX, (j->Dados().Nodos[0].UltimaAquisicao - j->Dados().Nodos[1].PrimeiraAquisicao) / 20,
                1e-9);
    principal->AreaDocumentos()->setActiveSubWindow(j);
    principal->Acao("ItemZoomMais")->trigger();
    const EstadoZoom depois = j->Zoom();
    // Two units: two rectangles, so the time axis narrows twice.
    EXPECT_LT(depois.X.Tamanho(), antes.X.Tamanho() - 3 * passoX);
    EXPECT_LT(depois.Esquerdo.Tamanho(), antes.Esquerdo.Tamanho());
    principal->Acao("ItemZoom100")->trigger();
    EXPECT_EQ(j->Zoom(), antes);
    j->resize(900, 500);
    j->Chart()->replot();
    const QRect area = j->Chart()->axisRect()->rect();
    j->ZoomArrasto(area.topLeft() + QPoint(10, 10), area.center());
    EXPECT_LT(j->Zoom().X.Tamanho(), antes.X.Tamanho() / 1.5);
    j->ZoomArrasto(area.center(), area.topLeft());
    EXPECT_EQ(j->Zoom(), antes);
}

TEST_F(JunctionWindow, ClosingAnUnsavedJunctionAsksAndKeepsItOpenUntilSaved)
{
    TFormJuncao *j = JuntaAeB(Coleta(5, true), Coleta(5, true));
    ASSERT_NE(j, nullptr);
    InterceptaMensagens::Limpa();
    InterceptaMensagens::Responde(QMessageBox::Cancel);
    EXPECT_FALSE(j->close());
    EXPECT_EQ(Mostradas(), QStringList{Texto(T14::DesejaSalvarJuncaoGraficos)});

    // Yes, then the save dialog cancelled: still open.
    InterceptaMensagens::Responde(QMessageBox::Yes);
    Respostas().DialogoSalvar = [](const QString &, const QString &) { return QString(); };
    EXPECT_FALSE(j->close());
    // Yes, then a save that fails: the message, still open.
    InterceptaMensagens::Limpa();
    InterceptaMensagens::Responde(QMessageBox::Yes);
    Respostas().DialogoSalvar = [this](const QString &, const QString &) {
        return Caminho(QStringLiteral("nao/existe/j.mrj"));
    };
    EXPECT_FALSE(j->close());
    EXPECT_TRUE(Mostradas().contains(Texto(T14::ErroGravacaoArquivo)));
    EXPECT_FALSE(j->Salvo());
    // Yes and a good file: closes.
    const QString caminho = Caminho(QStringLiteral("j.mrj"));
    InterceptaMensagens::Responde(QMessageBox::Yes);
    Respostas().DialogoSalvar = [&](const QString &, const QString &) { return caminho; };
    EXPECT_TRUE(j->close());
    EXPECT_TRUE(QFileInfo::exists(caminho));
    ProcessaPendentes();
    EXPECT_TRUE(Juncoes().empty());

    // No closes without writing.
    TFormJuncao *outra = Junta();
    ASSERT_NE(outra, nullptr);
    InterceptaMensagens::Responde(QMessageBox::No);
    EXPECT_TRUE(outra->close());
}

TEST_F(JunctionWindow, PrintsToAPdfAndRestoresItsLines)
{
    TFormJuncao *j = JuntaAeB(Coleta(30, true), Coleta(30, true));
    ASSERT_NE(j, nullptr);
    std::array<QPen, 8> antes;
    for (int s = 0; s < 8; ++s)
        antes[s] = j->SeriesCanais()[s]->pen();
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = Caminho(QStringLiteral("j.pdf"));
    impressora.setOutputFileName(pdf);
    impressora.setPageOrientation(QPageLayout::Portrait);
    j->PrintGrafico(impressora);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(impressora.pageLayout().orientation(), QPageLayout::Portrait);
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(j->SeriesCanais()[s]->pen(), antes[s]) << s;
}

namespace {

// A run of `n` readings a minute apart, then another `n` four hours after the first run's end.
COLETA DuasCorridas(int n)
{
    COLETA c = Coleta(2 * n, false);
    for (int k = n; k < 2 * n; ++k)
        (*c.Leituras)[size_t(k)].DataHora += 4.0 / 24.0;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    return c;
}

int Quebras(const QCPGraph *serie)
{
    int n = 0;
    for (auto it = serie->data()->constBegin(); it != serie->data()->constEnd(); ++it)
        n += std::isnan(it->value);
    return n;
}

} // namespace

// A hole of four hours between two runs: the line stops at the last reading before it and
// starts again at the first after it; every reading is still a point, and the file the
// junction writes holds the readings alone.
TEST_F(JunctionWindow, AHoleBetweenTwoRunsBreaksTheLineNotTheReadings)
{
    const COLETA a = DuasCorridas(10);
    TFormJuncao *j = JuntaAeB(a, Desloca(Coleta(5, false), 1));
    ASSERT_NE(j, nullptr);
    const QCPGraph *serie = nullptr;
    for (int s = 0; s + 1 < j->ProximaSerie(); ++s)
        if (j->SeriesCanais()[size_t(s)]->data()->size() > 15)
            serie = j->SeriesCanais()[size_t(s)];
    ASSERT_TRUE(serie);
    EXPECT_EQ(serie->data()->size(), 21);
    EXPECT_EQ(Quebras(serie), 1);
    for (int s = 0; s + 1 < j->ProximaSerie(); ++s)
        if (j->SeriesCanais()[size_t(s)] != serie)
            EXPECT_EQ(Quebras(j->SeriesCanais()[size_t(s)]), 0); // no hole, no break

    // Nothing of the line is drawn halfway across the hole.
    j->Chart()->xAxis->setRange((*a.Leituras)[0].DataHora, (*a.Leituras)[19].DataHora);
    j->Chart()->replot();
    const Nodo_leitura &antes = (*a.Leituras)[9], &depois = (*a.Leituras)[10];
    const QImage imagem = j->Chart()->toPixmap().toImage();
    const int x = int(std::lround(j->Chart()->xAxis->coordToPixel((antes.DataHora + depois.DataHora) / 2)));
    const int y =
        int(std::lround(serie->valueAxis()->coordToPixel((antes.ValorCanal1 + depois.ValorCanal1) / 2)));
    int pintados = 0;
    for (int dy = -4; dy <= 4; ++dy)
        pintados += imagem.pixelColor(x, y + dy) == serie->pen().color();
    EXPECT_EQ(pintados, 0);

    const QString caminho = Caminho(QStringLiteral("lacuna.mrj"));
    ASSERT_TRUE(j->GravaArquivo(caminho));
    Juncao lida;
    ASSERT_EQ(LeArquivoJuncao(caminho.toStdString(), lida), JuncaoLida);
    size_t leituras = 0;
    for (const Nodo_Juncao &n : lida.Nodos)
        leituras += n.ListaOuVazia().size();
    EXPECT_EQ(leituras, 25u);
}

TEST(JunctionPoints, ABreakOnlyWhereReadingsAreMoreThanTwoIntervalsApart)
{
    ListaLeituras l;
    for (double segundos : {0.0, 60.0, 120.0, 240.0, 361.0, 420.0}) {
        Nodo_leitura n;
        n.DataHora = 45000 + segundos / 86400.0;
        n.ValorCanal1 = segundos;
        n.ValorCanal2 = -segundos;
        l.push_back(n);
    }
    const std::vector<PontoSerie> p = PontosDaSerie(l, 2, 60);
    ASSERT_EQ(p.size(), 7u); // 240 s after 120 s is exactly two intervals: no break
    EXPECT_DOUBLE_EQ(p[3].Y, -240);
    EXPECT_TRUE(std::isnan(p[4].Y));
    EXPECT_GT(p[4].X, p[3].X);
    EXPECT_LT(p[4].X, p[5].X);
    EXPECT_DOUBLE_EQ(p[5].Y, -361);
    EXPECT_EQ(PontosDaSerie(l, 1, IntervaloIndefinido).size(), l.size());
    EXPECT_TRUE(PontosDaSerie({}, 1, 60).empty());
}
