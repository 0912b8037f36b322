// The study window (offscreen): opened from the main window's File menu, it shows what the
// library computes, cell for cell, and writes the same study file and report. With
// MIRELO_CAPTURAS=FOLDER it also saves a picture of itself with 20 loggers (by hand, under a
// real X server: QT_QPA_PLATFORM=xcb).
#include "app/data/Regional.h"
#include "app/data/ui/Mensagem.h"
#include "app/estudo/ArquivoEstudo.h"
#include "app/estudo/GraficoEstudo.h"
#include "app/estudo/RelatorioEstudo.h"
#include "app/estudo/ui/JanelaEstudo.h"
#include "app/main/UProtot.h"
#include "app/textos/Idioma.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"
#include "tests/estudo/EstudoSintetico.h"
#include "tests/report/Poppler.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/ui/Ambiente.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>

using namespace teste;

namespace {

// The study files are written by the test itself, so the window loads them by path as it would a
// user's.
class JanelaEstudo : public TesteJanelas {
protected:
    // Returns the paths in the order of the collections, named from 1, so row i of the window's
    // logger table is P(i + 1). The check inside is an EXPECT because a fatal assertion cannot be
    // used in a function that returns a value.
    QStringList Grava(const std::vector<COLETA> &coletas)
    {
        QStringList arquivos;
        const MarcasCanal m = MarcasPadrao();
        for (size_t i = 0; i < coletas.size(); ++i) {
            arquivos << Caminho(QStringLiteral("P%1.mrl").arg(i + 1));
            EXPECT_TRUE(GravaArquivoColeta(arquivos.back().toStdString(), coletas[i], m, m));
        }
        return arquivos;
    }
};

} // namespace

TEST_F(JanelaEstudo, FileMenuOpensTheStudyWindow)
{
    TFormPrinc principal;
    // Menu and action are found by object name, which does not change with the language; the
    // visible text is checked separately.
    QMenu *arquivo = principal.menuBar()->findChild<QMenu *>(QStringLiteral("WindowArquivo"));
    ASSERT_TRUE(arquivo);
    const QList<QAction *> itens = arquivo->actions();
    const auto item = std::find_if(itens.begin(), itens.end(), [](QAction *a) {
        return a->objectName() == QStringLiteral("ItemEstudo");
    });
    ASSERT_NE(item, itens.end());
    EXPECT_EQ((*item)->text(), Texto(T34::MenuEstudoMapeamento));
    (*item)->trigger();
    // The test holds no pointer to the window the action opens, so it searches the application's
    // top-level widgets. Asking for a visible one passes over any study window that exists but is
    // hidden.
    const auto janelas = QApplication::topLevelWidgets();
    const auto estudo = std::find_if(janelas.begin(), janelas.end(), [](QWidget *w) {
        return qobject_cast<TFormEstudo *>(w) && w->isVisible();
    });
    ASSERT_NE(estudo, janelas.end());
    (*estudo)->close();
}

// The hand-computed study typed into the window: its tables say what the library says.
TEST_F(JanelaEstudo, ShowsTheLibrarysFiguresAndVerdicts)
{
    TFormEstudo janela;
    janela.AcrescentaArquivos(Grava(TresLoggers()));
    // The limits are set from code, and QLineEdit::setText does not emit editingFinished, so
    // Calcula is called explicitly once all three are in.
    janela.edtFaixaInferior->setText(QStringLiteral("2"));
    janela.edtFaixaSuperior->setText(QStringLiteral("8"));
    janela.edtDispersao->setText(QStringLiteral("5"));
    janela.Calcula();
    // Everything read through r is checked before the table edits further down, which change the
    // study; after them Resultado is called again.
    const ResultadoEstudo &r = janela.Resultado();
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(janela.stgResultados->rowCount(), 6); // three loggers × two channels
    const ResultadoCanal &t = r.Canais[0];
    // Each logger takes two rows, channel 1 first, so its channel 1 is on row 2 * i. The expected
    // texts come from the program's own formatter, which keeps the test independent of the decimal
    // sign in use.
    for (int i = 0; i < 3; ++i) {
        const EstatisticaCanal *ec = r.Loggers[size_t(i)].FigurasCanal(1);
        ASSERT_NE(ec, nullptr);
        EXPECT_EQ(janela.stgResultados->item(2 * i, 0)->text(), QStringLiteral("P%1").arg(i + 1));
        EXPECT_EQ(janela.stgResultados->item(2 * i, 2)->text(), TextoValorEstudo(t, ec->Minimo));
        EXPECT_EQ(janela.stgResultados->item(2 * i, 3)->text(), TextoValorEstudo(t, ec->Maximo));
        EXPECT_EQ(janela.stgResultados->item(2 * i, 4)->text(), TextoValorEstudo(t, ec->Media, 1));
    }
    // P1 is above 8 ºC for the readings of 10:03 and 10:04, one minute each: 120 s.
    EXPECT_EQ(janela.stgResultados->item(0, 7)->text(), QStringLiteral("0:02:00"));
    EXPECT_TRUE(janela.lblPontos->text().contains(QStringLiteral("P1")));
    EXPECT_TRUE(janela.lblVeredito->text().contains(TextoVeredito(Veredito::Reprovado)));
    EXPECT_EQ(r.VereditoFaixa, Veredito::Reprovado);
    EXPECT_EQ(r.VereditoDispersao, Veredito::Aprovado);

    // A position typed in the table reaches the study and its file; a reference leaves the spots.
    janela.stgRegistradores->item(0, 2)->setText(QStringLiteral("1,5"));
    // The level is typed as the text shown in the current language and has to come back as the
    // enum value, checked just below.
    janela.stgRegistradores->item(0, 4)->setText(Texto(T34::Alto));
    janela.stgRegistradores->item(0, 5)->setCheckState(Qt::Checked);
    // Typed as 1,5 with a decimal comma. Calcula is not called after these edits: changing a cell
    // must by itself update the study and its result.
    EXPECT_EQ(janela.EstudoAtual().Aquisicoes[0].Posicao.X, 1.5);
    EXPECT_EQ(janela.EstudoAtual().Aquisicoes[0].Posicao.Nivel, NivelPosicao::Alto);
    // The index counts all loggers, the reference included, so P3 is still 2. P2 never passes 4
    // ºC.
    EXPECT_EQ(janela.Resultado().Canais[0].Quente.Logger, 2); // P3's 7 ºC, now that P1 is a reference
    ASSERT_TRUE(janela.SalvaEstudo(Caminho(QStringLiteral("e.mre"))));
    // A second window, so that what it shows can only have come from the file.
    TFormEstudo outra;
    ASSERT_TRUE(outra.AbreEstudo(Caminho(QStringLiteral("e.mre"))));
    EXPECT_EQ(outra.edtFaixaSuperior->text(), QStringLiteral("8"));
    EXPECT_TRUE(outra.EstudoAtual().Aquisicoes[0].Referencia);
    // Marking P1 as a reference turned the verdict round: P2 and P3 stay within 2–8 ºC and their
    // spread peaks at 7 − 4 = 3. The reopened study must therefore have kept the reference mark as
    // well as the limits.
    EXPECT_EQ(outra.Resultado().VereditoGeral, janela.Resultado().VereditoGeral);
    ASSERT_TRUE(outra.GeraRelatorio(Caminho(QStringLiteral("e.pdf"))));
    EXPECT_GE(PaginasPdf(Caminho(QStringLiteral("e.pdf")).toStdString()), 2);

    // A study file that is not one: the message, and the window keeps its study.
    PastaTemporaria::Grava(Caminho(QStringLiteral("ruim.mre")).toStdString(), "nada\n");
    // From here messages are recorded and can be read from Mostradas. The list grows, so the
    // second failure is looked for at index 1.
    InterceptaMensagens::Liga();
    EXPECT_FALSE(outra.AbreEstudo(Caminho(QStringLiteral("ruim.mre"))));
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto,
              Texto(T34::NaoArquivoEstudo).arg(Caminho(QStringLiteral("ruim.mre"))));
    // An event it cannot read: the message saying how to write one, and no event added.
    EXPECT_FALSE(outra.AcrescentaEvento(QStringLiteral("amanhã cedo")));
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 2);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[1].texto,
              Texto(T34::EventoInvalidoEscrevaInstante).arg(QStringLiteral("amanhã cedo")));
    InterceptaMensagens::Desliga();
    // Neither failure may leave a trace: the three loggers opened earlier are still there and no
    // event was added.
    EXPECT_EQ(outra.EstudoAtual().Aquisicoes.size(), 3u);
    EXPECT_TRUE(outra.EstudoAtual().Eventos.empty());
}

// Twenty loggers on a 5 × 4 grid at three heights, a door event: the picture to look at.
TEST_F(JanelaEstudo, TwentyLoggersPicture)
{
    // Without a folder the test still builds the study and checks it, and returns before taking
    // pictures, so an ordinary run leaves no images behind.
    const QByteArray pasta = qgetenv("MIRELO_CAPTURAS");
    const QString idioma = QString::fromUtf8(qgetenv("MIRELO_CAPTURAS_IDIOMA"));
    // Language and regional format are set before the window is created, so that it is built with
    // them. Any language other than "en" means Portuguese.
    if (!pasta.isEmpty()) {
        AplicaIdioma(idioma == QStringLiteral("en") ? 1 : 0, QStringLiteral(MIRELO_BIN_DIR "/libParlane.so"));
        DefineRegional(ConfiguracaoRegional::De(QLocale(idioma == QStringLiteral("en") ? "en_US" : "pt_BR")));
    }
    std::vector<COLETA> coletas;
    for (int i = 0; i < 20; ++i) {
        // 720 readings a minute apart, from 10:00 to 21:59. Each logger has its own base, from 4.0
        // to 5.8, with a slow wave of 0.7 either way, so outside the door event all stay between
        // 3.3 and 6.5. Readings 301 to 319 (15:01 to 15:19) rise by 2.5 to 4.5, which takes some
        // loggers above 8 ºC. Values are rounded to the one decimal LoggerEstudo declares.
        std::vector<double> v(720);
        for (size_t k = 0; k < v.size(); ++k)
            v[k] = std::round((4.0 + (i % 5) * 0.3 + (i / 5) * 0.2 + 0.7 * std::sin(double(k) / 40 + i)
                               + (k > 300 && k < 320 ? 2.5 + (i % 3) : 0))
                              * 10)
                   / 10;
        coletas.push_back(LoggerEstudo(v, 81000 + i));
    }
    TFormEstudo janela;
    janela.AcrescentaArquivos(Grava(coletas));
    for (int i = 0; i < 20; ++i) {
        // Five columns 3 apart and four rows 2.5 apart. The division i / 5 is between integers, so
        // logger 7 stands at x = 6, y = 2.5.
        janela.stgRegistradores->item(i, 2)->setText(QString::number((i % 5) * 3));
        janela.stgRegistradores->item(i, 3)->setText(QString::number((i / 5) * 2.5));
        // The three level names are consecutive texts, taken in turn by i % 3.
        janela.stgRegistradores->item(i, 4)->setText(Texto(34, 29 + i % 3));
    }
    janela.edtFaixaInferior->setText(QStringLiteral("2"));
    janela.edtFaixaSuperior->setText(QStringLiteral("8"));
    janela.edtDispersao->setText(QStringLiteral("3"));
    // The other way to write a length, in minutes: 15:00 to 15:10, while the readings stay high
    // until 15:19. Adding the event also recalculates, as the result is read straight after
    // without calling Calcula.
    ASSERT_TRUE(janela.AcrescentaEvento(QStringLiteral("2024-03-01T15:00+10m:Porta da doca")));
    ASSERT_TRUE(janela.Resultado().Ok);
    ASSERT_EQ(janela.Resultado().Recuperacoes.size(), 1u);
    // The rise is over by 15:20, when every logger is back at 6.5 ºC or less, well inside 2–8.
    EXPECT_TRUE(janela.Resultado().Recuperacoes[0].Recuperou);
    EXPECT_EQ(janela.stgEventos->rowCount(), 1);
    EXPECT_EQ(janela.stgEventos->item(0, 3)->text(), QStringLiteral("Porta da doca"));
    EXPECT_EQ(janela.stgRegistradores->rowCount(), 20);
    // Twenty loggers × two channels.
    EXPECT_EQ(janela.stgResultados->rowCount(), 40);
    if (pasta.isEmpty())
        return;
    // Showing the window only queues its layout and painting; the pending events must run before
    // grab. The same holds after the tab is changed below.
    janela.resize(1366, 768);
    janela.show();
    ProcessaPendentes();
    const QString base = QDir(QString::fromUtf8(pasta)).filePath(QStringLiteral("estudo-") + idioma);
    janela.grab().save(base + QStringLiteral("-grafico.png"));
    janela.pgcVistas->setCurrentIndex(1);
    ProcessaPendentes();
    janela.grab().save(base + QStringLiteral("-resultados.png"));
    janela.GeraRelatorio(base + QStringLiteral("-relatorio.pdf"));
    // The regional format is shared by the whole process, so the default is put back for the tests
    // that run after this one.
    DefineRegional(ConfiguracaoRegional{});
}
