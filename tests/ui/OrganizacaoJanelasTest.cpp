// The arrangement of the documents in the workspace: new windows and the cascade inside the
// workspace at a readable size, and after a maximised window closes, the others stay where the
// arrangement put them instead of the next one taking the whole workspace over the rest.

#include "tests/ui/Ambiente.h"

#include "app/data/ui/Mensagem.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/RegistroGraficos.h"
#include "app/views/UGrafico.h"
#include "app/main/OrganizacaoJanelas.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace {

struct CasoCascata {
    const char *nome;
    QSize area;
    // Serves twice: as the number of windows to place, and as the position of the new window that
    // comes after them.
    int janelas;
};

void PrintTo(const CasoCascata &c, std::ostream *os)
{
    *os << c.nome;
}

class Cascade : public testing::TestWithParam<CasoCascata> {};

TEST_P(Cascade, KeepsEveryWindowInsideReadableWithItsCaptionInSight)
{
    const CasoCascata &c = GetParam();
    const QRect area(QPoint(0, 0), c.area);
    // The same step goes to the cascade and to the new window's place, and the caption check below
    // measures against it.
    const int passo = 25;
    const std::vector<QRect> lugares = LugaresCascata(area, c.janelas, passo);
    // A fatal check, because the loop and its neighbour comparisons only mean something with the
    // full number of places.
    ASSERT_EQ(int(lugares.size()), c.janelas);
    // The least size that counts as readable for this workspace. It is asked of the code under
    // test, so the checks follow it if that size changes.
    const QSize util = TamanhoUtil(c.area);
    for (size_t k = 0; k < lugares.size(); ++k) {
        EXPECT_TRUE(area.contains(lugares[k])) << k;
        EXPECT_GE(lugares[k].width(), util.width()) << k;
        EXPECT_GE(lugares[k].height(), util.height()) << k;
        // Each caption a step below the last, or the cascade starting again at the top.
        if (k > 0 && lugares[k].top() != area.top()) {
            // With a step of 25, a window at (50, 50) must be followed by one at (75, 75). A
            // window whose top is the area's top is exempt, since there the cascade has started
            // again.
            EXPECT_EQ(lugares[k].topLeft(), lugares[k - 1].topLeft() + QPoint(passo, passo)) << k;
        }
    }
    // Side by side, in columns or rows: inside, none on another, every one readable when the
    // area has room for them at all.
    for (const bool vertical : {true, false}) {
        const std::vector<QRect> lado = LugaresLadoALado(area, c.janelas, vertical);
        ASSERT_EQ(int(lado.size()), c.janelas);
        for (size_t k = 0; k < lado.size(); ++k) {
            EXPECT_TRUE(area.contains(lado[k])) << k;
            // Only earlier windows are compared, so each pair is tested once: five windows make
            // ten pairs.
            for (size_t m = 0; m < k; ++m)
                EXPECT_FALSE(lado[k].intersects(lado[m])) << k << " " << m;
            // Integer division counts whole cells of 320 by 200. An area of 1366 by 630 gives 4 *
            // 3 = 12, so one and three windows get the size check and twenty do not. An area of
            // 700 by 380 gives 2 * 1 = 2, so five windows skip it too.
            if (c.janelas <= (c.area.width() / 320) * (c.area.height() / 200)) {
                // The minimum keeps the check reachable in an area narrower than 320.
                EXPECT_GE(lado[k].width(), std::min(320, c.area.width())) << k;
                EXPECT_GE(lado[k].height(), std::min(200, c.area.height())) << k;
            }
        }
    }
    // A new window after them: inside, at a readable size, its own size when it fits.
    for (const QSize tamanho : {QSize(820, 419), QSize(120, 60), QSize(3000, 2000)}) {
        // The three sizes stand for one that is ordinary, one too small to read and one larger
        // than any workspace in the table.
        const QRect nova = LugarNovaJanela(area, tamanho, c.janelas, passo);
        EXPECT_TRUE(area.contains(nova)) << tamanho.width();
        EXPECT_GE(nova.width(), util.width());
        EXPECT_GE(nova.height(), util.height());
        // The width must be kept only if it fits and is already readable. 820 fits in 1366 but not
        // in 700, and 3000 fits in neither, so those cases are held only to the bounds above.
        // Height is not compared with the requested one.
        if (tamanho.width() <= c.area.width() && tamanho.width() >= util.width()) {
            EXPECT_EQ(nova.width(), tamanho.width());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Workspaces, Cascade,
                         testing::Values(CasoCascata{"ThreeOn1366", {1366, 630}, 3},
                                         CasoCascata{"TwentyOn1366", {1366, 630}, 20},
                                         CasoCascata{"OneOn1366", {1366, 630}, 1},
                                         CasoCascata{"FiveOnASmallWorkspace", {700, 380}, 5}),
                         [](const testing::TestParamInfo<CasoCascata> &i) {
                             return std::string(i.param.nome);
                         });

struct CasoOrganizacao {
    const char *nome;
    // Passed to Acao() as the key of the menu action to trigger, so it must match that action's
    // name.
    const char *item;  // the "Janela" command that arranged them
    bool fechaGrafico; // the maximised window closed is a chart (else a window that closes
                       // the workspace's own way, without hiding first)
};

void PrintTo(const CasoOrganizacao &c, std::ostream *os)
{
    *os << c.nome;
}

// Shared by the TEST_P and the TEST_F tests below. GetParam() is valid only in the TEST_P one, so
// SetUp and TearDown must not call it.
class ClosingAMaximisedWindow : public TesteJanelas, public testing::WithParamInterface<CasoOrganizacao> {
protected:
    void SetUp() override
    {
        // The base fixture is set up before any window exists, and TearDown undoes the steps in
        // reverse.
        TesteJanelas::SetUp();
        principal = std::make_unique<TFormPrinc>();
        principal->resize(1366, 740);
        principal->show();
        principal->activateWindow();
        for (const char *nome : {"A", "B", "C"})
            principal->Arquivos().NovoGrafico(QString::fromLatin1(nome), ColetaExemplo(20, false), false);
        // The fourth window is a bare QLabel in a subwindow, with none of the chart's own closing
        // code. It is deleted on close, which is why the fixture holds it through a QPointer.
        simples = principal->AreaDocumentos()->addSubWindow(new QLabel(QStringLiteral("simples")));
        simples->setAttribute(Qt::WA_DeleteOnClose);
        simples->setWindowTitle(QStringLiteral("simples"));
        simples->show();
        ProcessaPendentes();
    }
    void TearDown() override
    {
        // Documents are closed while the main window that owns their registry is still alive; only
        // then is the window destroyed, and the base fixture last.
        FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
    }
    // Every window shown, with its place.
    QHash<QMdiSubWindow *, QRect> Lugares() const
    {
        // Keyed by window pointer, so places taken before and after a close can be matched window
        // by window. Hidden windows are left out.
        QHash<QMdiSubWindow *, QRect> lugares;
        for (QMdiSubWindow *janela : principal->AreaDocumentos()->subWindowList())
            if (janela->isVisible())
                lugares.insert(janela, janela->geometry());
        return lugares;
    }

    std::unique_ptr<TFormPrinc> principal;
    // Becomes null by itself once the subwindow is deleted, so later comparisons with it never use
    // a dangling pointer.
    QPointer<QMdiSubWindow> simples;
};

TEST_P(ClosingAMaximisedWindow, LeavesTheOthersWhereTheyWereArranged)
{
    principal->Acao(GetParam().item)->trigger();
    ProcessaPendentes();
    // Must be taken before maximising, because the geometry of a maximised window is the whole
    // workspace and not its arranged place.
    const QHash<QMdiSubWindow *, QRect> antes = Lugares();
    // Three charts and the plain window.
    ASSERT_EQ(antes.size(), 4);

    QMdiSubWindow *maximizada = GetParam().fechaGrafico
                                    ? static_cast<QMdiSubWindow *>(principal->Documentos().Grafico(1))
                                    : simples.data();
    // Activated first, so that it is the active window when it closes. QMdiArea by default passes
    // the maximised state on to the next window it activates, and the checks below fail if that
    // happens.
    principal->AreaDocumentos()->setActiveSubWindow(maximizada);
    maximizada->showMaximized();
    ProcessaPendentes();
    // A chart not marked as saved can ask about its changes on close, as the refused-close test
    // shows, and the result of close() would then depend on the answer.
    if (GetParam().fechaGrafico)
        principal->Documentos().Grafico(1)->ArquivoSalvo(true);
    ASSERT_TRUE(maximizada->close());
    ProcessaPendentes();

    const QHash<QMdiSubWindow *, QRect> depois = Lugares();
    ASSERT_EQ(depois.size(), 3);
    QSet<QRect> distintos;
    // The loop runs over the windows that remain, so the pointer of the closed one, still a key in
    // antes, is never dereferenced.
    for (auto it = depois.begin(); it != depois.end(); ++it) {
        const std::string titulo = it.key()->windowTitle().toStdString();
        EXPECT_FALSE(it.key()->isMaximized()) << titulo;
        // value() returns an empty rectangle for an unknown key, so membership is settled before
        // the places are compared.
        ASSERT_TRUE(antes.contains(it.key())) << titulo;
        EXPECT_EQ(it.value(), antes.value(it.key())) << titulo;
        distintos.insert(it.value());
    }
    EXPECT_EQ(distintos.size(), depois.size()); // none stacked on another
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, ClosingAMaximisedWindow,
    testing::Values(CasoOrganizacao{"CascadeChart", "ItemCascata", true},
                    CasoOrganizacao{"SideBySideChart", "ItemVerticalmente", true},
                    CasoOrganizacao{"RowsChart", "ItemHorizontalmente", true},
                    CasoOrganizacao{"CascadePlainWindow", "ItemCascata", false},
                    CasoOrganizacao{"SideBySidePlainWindow", "ItemVerticalmente", false}),
    [](const testing::TestParamInfo<CasoOrganizacao> &i) { return std::string(i.param.nome); });

// Documents opened one after another, then cascaded, tiled, one maximised and closed: every
// window stays inside the workspace at a readable size, and none comes back wider than the
// place the arrangement gave it.
TEST_F(ClosingAMaximisedWindow, WindowsStayInsideTheWorkspaceAtAReadableSize)
{
    QMdiArea *area = principal->AreaDocumentos();
    // With the three charts and the plain window from SetUp this makes ten windows.
    for (int k = 0; k < 6; ++k)
        principal->Arquivos().NovoGrafico(QStringLiteral("D%1").arg(k), ColetaExemplo(20, false), false);
    ProcessaPendentes();
    // Checks each visible document at one stage and returns how many different top-left corners it
    // saw. The plain window is skipped, as are minimised ones.
    auto confere = [&](const char *quando) {
        SCOPED_TRACE(quando);
        // The viewport is the part in which subwindows are laid out; the area's own rectangle
        // could also take in its frame and scroll bars.
        const QRect espaco = area->viewport()->rect();
        const QSize util = TamanhoUtil(espaco.size());
        QSet<QPoint> cantos;
        for (QMdiSubWindow *janela : area->subWindowList()) {
            if (!janela->isVisible() || janela->isMinimized() || janela == simples)
                continue;
            const std::string titulo = janela->windowTitle().toStdString();
            EXPECT_TRUE(espaco.contains(janela->geometry())) << titulo;
            // Tiling ten windows can make them narrower than the readable size, so the floor falls
            // to a quarter of the workspace when that is less: 300 for a width of 1200.
            EXPECT_GE(janela->width(), std::min(util.width(), espaco.width() / 4)) << titulo;
            EXPECT_GE(janela->height(), std::min(util.height(), espaco.height() / 4)) << titulo;
            cantos.insert(janela->geometry().topLeft());
        }
        return cantos.size();
    };
    confere("opened");
    principal->Acao("ItemCascata")->trigger();
    ProcessaPendentes();
    // Two corners are enough to show that the windows are not all stacked on one spot. The exact
    // steps are checked in the Cascade tests.
    EXPECT_GE(confere("cascaded"), 2u);
    for (QMdiSubWindow *janela : area->subWindowList())
        if (janela->isVisible() && janela != simples) {
            // Stricter than the shared check: after a cascade the full readable width is required,
            // with no quarter-width allowance.
            EXPECT_GE(janela->width(), TamanhoUtil(area->viewport()->size()).width());
        }

    principal->Acao("ItemVerticalmente")->trigger();
    ProcessaPendentes();
    // The tiled places, recorded before anything is maximised, serve as the upper limit for the
    // widths checked at the end.
    QHash<QMdiSubWindow *, QRect> lado;
    for (QMdiSubWindow *janela : area->subWindowList())
        if (janela->isVisible())
            lado.insert(janela, janela->geometry());
    TFormGrafico *maximizado = principal->Documentos().Grafico(0);
    area->setActiveSubWindow(maximizado);
    maximizado->showMaximized();
    ProcessaPendentes();
    // A document opened over the maximised one, then both closed.
    TFormGrafico *nova =
        principal->Arquivos().NovoGrafico(QStringLiteral("nova"), ColetaExemplo(20, false), false);
    ProcessaPendentes();
    // The newer document closes first, so a maximised state could be handed on twice, once at each
    // close.
    nova->ArquivoSalvo(true);
    ASSERT_TRUE(nova->close());
    ProcessaPendentes();
    maximizado->ArquivoSalvo(true);
    ASSERT_TRUE(maximizado->close());
    ProcessaPendentes();
    for (auto it = lado.begin(); it != lado.end(); ++it) {
        // The pointer comparison has to come first: maximizado has been closed and may already be
        // deleted, so it must not be dereferenced.
        if (it.key() == maximizado || !it.key()->isVisible())
            continue;
        EXPECT_FALSE(it.key()->isMaximized()) << it.key()->windowTitle().toStdString();
        // Only growth counts as a failure here; a window may come back narrower, down to the floor
        // that confere applies next.
        EXPECT_LE(it.key()->width(), it.value().width()) << it.key()->windowTitle().toStdString();
    }
    confere("after the maximised window closed");
}

TEST_F(ClosingAMaximisedWindow, ARefusedCloseKeepsTheDocumentMaximised)
{
    principal->Acao("ItemVerticalmente")->trigger();
    TFormGrafico *maximizado = principal->Documentos().Grafico(2);
    principal->AreaDocumentos()->setActiveSubWindow(maximizado);
    maximizado->showMaximized();
    ProcessaPendentes();
    // Set before close(), because the question is asked and answered inside that call. The chart
    // is not marked as saved here, so the question does come up.
    InterceptaMensagens::Responde(QMessageBox::Cancel); // "save the changes?"
    EXPECT_FALSE(maximizado->close());
    ProcessaPendentes();
    // A refused close has to leave both the maximised state and the activation as they were;
    // restoring the arrangement too early would break one of them.
    EXPECT_TRUE(maximizado->isMaximized());
    EXPECT_EQ(principal->AreaDocumentos()->activeSubWindow(), maximizado);
}

} // namespace
