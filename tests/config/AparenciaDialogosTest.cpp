// The configuration dialogs' layout offscreen, in the five languages, against the simulated
// logger: the information grid fits its texts, no caption is cut, date fields pop a calendar,
// and the temperature members show the limits' unit in brackets once the user changes it; the
// acquisition page's groups reach its foot with their buttons packed at the top, and the
// interval takes the computer's time separator.
#include "tests/ui/Ambiente.h"
#include "app/config/CamposEdicao.h"
#include "app/logger/Datalogger.h"
#include "app/config/EnvioConfiguracao.h"
#include "app/textos/Idioma.h"
#include "tools/simulator/Simulador.h"
#include "app/textos/Textos.h"
#include "app/config/dialogos/UConfiguracaoBase.h"
#include "app/data/Regional.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace sim = mirelo::sim;

namespace {

// Lays out the real configuration dialogs against a simulated logger and measures them. Conecta
// starts a simulator for one model and firmware version, opens the port through TDatalogger and
// reads the logger's record, from which a dialog is then created and filled. Sizes are taken only
// after the dialog is shown and pending events have run, since the layout is not settled before
// that. One test covers the listed models in the five languages; the other follows the unit label
// through a change and a new reading.
struct Caso {
    uint8_t modelo;
    uint16_t versao;
    Familia familia;
};

// GoogleTest finds this overload by argument type and prints the family's dialog name in failures,
// instead of the raw bytes of the struct.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << NomeClasseDialogo(c.familia);
}

// TesteJanelas already supplies the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class DialogLayout : public TesteJanelas, public testing::WithParamInterface<Caso> {
protected:
    void Conecta(const Caso &c)
    {
        sim::Configuracao cfg;
        cfg.modelo = c.modelo;
        cfg.versaoFirmware = c.versao;
        cfg.publicar = false;
        cfg.relogio = 700000000;
        // The simulator has to be running before its device path is used, and the library path has
        // to be set before the port is opened.
        s = std::make_unique<sim::Simulador>(cfg);
        ASSERT_TRUE(s->iniciar());
        dl.CaminhoBiblioteca = MIRELO_BIN_DIR "/libTelvane.so";
        ASSERT_TRUE(dl.AbreComunicacao(QString::fromStdString(s->caminhoDispositivo())));
        ASSERT_TRUE(LeConfiguracaoRegistrador(dl));
    }
    void TearDown() override
    {
        // The port is closed while the simulator can still answer. The pointer is null if the test
        // stopped before Conecta created it.
        dl.FechaComunicacao(true);
        if (s)
            s->parar();
        // The chosen language outlives the dialog, so Portuguese is restored for the tests that
        // follow.
        Textos::RestauraPortugues();
        TesteJanelas::TearDown();
    }
    std::unique_ptr<sim::Simulador> s;
    TDatalogger dl;
};

// Every caption shown on a page is at least as wide as its text needs.
void VerificaNadaCortado(QWidget *d, int idioma)
{
    for (QWidget *w : d->findChildren<QWidget *>()) {
        // Widgets on tab pages not in front are hidden and skipped here, so the caller must show
        // the dialog and bring each page forward in turn.
        if (!w->isVisibleTo(d) || !w->isVisible())
            continue;
        const auto *rotulo = qobject_cast<QLabel *>(w);
        const auto *botao = qobject_cast<QAbstractButton *>(w);
        // A wrapping label can take more lines instead of more width, so its size hint is no
        // measure of a cut text. Empty captions have nothing to cut.
        if ((rotulo && !rotulo->wordWrap() && !rotulo->text().isEmpty())
            || (botao && !botao->text().isEmpty()))
            EXPECT_GE(w->width(), w->sizeHint().width())
                << "language " << idioma << ": " << w->objectName().toStdString() << " \""
                << (rotulo ? rotulo->text() : botao->text()).toStdString() << "\"";
    }
}

TEST_P(DialogLayout, NothingCutInAnyLanguage)
{
    Conecta(GetParam());
    for (int idioma = 0; idioma <= 4; ++idioma) {
        SCOPED_TRACE(idioma);
        // The language is applied before the dialog is created, so that its captions and sizes
        // come from the translated texts.
        AplicaIdioma(idioma, QString::fromLatin1(MIRELO_BIN_DIR "/libParlane.so"));
        auto d = CriaDialogoConfiguracao(GetParam().familia, dl, nullptr);
        ASSERT_TRUE(d->RecebeConfiguracoes());
        d->tDataHorarioTimer(); // the logger's and the computer's date and time
        d->show();
        ProcessaPendentes();

        const QTableWidget *grade = d->stgInformacoesGerais;
        const QFontMetrics fm(grade->font());
        for (int l = 0; l < 4; ++l)
            for (int c = 0; c < 4; ++c) {
                const QString texto = grade->item(l, c)->text();
                // Asks for 6 pixels beyond the text itself: a text 80 pixels wide needs a column
                // of at least 86.
                EXPECT_LE(fm.horizontalAdvance(texto) + 6, grade->columnWidth(c))
                    << "cell " << l << "," << c << " \"" << texto.toStdString() << "\"";
            }
        // The columns together may pass the visible width by one pixel at most; beyond that the
        // grid would need sideways scrolling.
        EXPECT_LE(grade->horizontalHeader()->length(), grade->viewport()->width() + 1);

        for (int pagina = 0; pagina < d->pgcConfiguracao->count(); ++pagina) {
            d->pgcConfiguracao->setCurrentIndex(pagina);
            // Lets the newly shown page get its final layout before its widgets are measured.
            ProcessaPendentes();
            VerificaNadaCortado(d.get(), idioma);
        }
        for (QDateEdit *data : {d->dtpDataInicial, d->dtpDataFinal}) {
            EXPECT_TRUE(data->calendarPopup()) << data->objectName().toStdString();
            EXPECT_TRUE(data->displayFormat().contains(QLatin1String("yyyy")));
        }
        d->close();
    }
}

// The acquisition page is shorter than the channel page in most members: its three groups still
// reach its foot (no blank strip under them), and a group's buttons stay packed at its top
// whichever of them the member hides (the pulse members hide four start buttons).
TEST_P(DialogLayout, AcquisitionGroupsFillThePageWithTheirButtonsPacked)
{
    Conecta(GetParam());
    auto d = CriaDialogoConfiguracao(GetParam().familia, dl, nullptr);
    ASSERT_TRUE(d->RecebeConfiguracoes());
    d->show();
    d->pgcConfiguracao->setCurrentIndex(0);
    ProcessaPendentes();
    QWidget *pagina = d->pgcConfiguracao->widget(0);
    const int pe = pagina->height() - pagina->layout()->contentsMargins().bottom();
    for (const char *nome : {"grbAquisicoes", "grbInicioAquisicoes", "grbFimAquisicoes"}) {
        const auto *grupo = pagina->findChild<QGroupBox *>(QLatin1String(nome));
        ASSERT_NE(grupo, nullptr) << nome;
        EXPECT_GE(grupo->geometry().bottom() + 3, pe) << nome;

        std::vector<const QRadioButton *> botoes;
        for (const QRadioButton *r : grupo->findChildren<QRadioButton *>())
            if (r->isVisibleTo(d.get()))
                botoes.push_back(r);
        std::sort(botoes.begin(), botoes.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        const auto *grade = qobject_cast<const QGridLayout *>(grupo->layout());
        ASSERT_NE(grade, nullptr);
        // A row is at most as tall as a date field; rows meet one spacing apart.
        const int passo = d->dtpDataInicial->sizeHint().height() + grade->verticalSpacing() + 2;
        for (size_t i = 1; i < botoes.size(); ++i)
            EXPECT_LE(botoes[i]->y() - botoes[i - 1]->y(), passo)
                << nome << ": " << botoes[i - 1]->objectName().toStdString() << " to "
                << botoes[i]->objectName().toStdString();
        if (!botoes.empty())
            EXPECT_LE(botoes.front()->y(), grade->contentsRect().top() + passo) << nome;
    }
}

// The test names come from the family, so two cases of one family would clash; a further case
// needs a family not yet listed.
INSTANTIATE_TEST_SUITE_P(Models, DialogLayout,
                         testing::Values(Caso{5, 112, Familia::MarloAA}, Caso{6, 112, Familia::MarloRHT},
                                         Caso{16, 112, Familia::MarloRHT_LCD}, Caso{3, 112, Familia::TeskoRH},
                                         Caso{0, 103, Familia::Tesko}, Caso{7, 103, Familia::Brisel},
                                         Caso{1, 102, Familia::Pulso}, Caso{4, 112, Familia::Pulso2Canais}),
                         [](const testing::TestParamInfo<Caso> &i) {
                             return std::string(NomeClasseDialogo(i.param.familia));
                         });

// The unit as read shows plain; after the user changes it, in brackets.
class UnitBrackets : public DialogLayout {};

// GoogleTest does not allow TEST_F and TEST_P in one suite, hence the derived fixture. No
// parameter exists here, so the cases are passed to Conecta directly and GetParam() must not be
// called.
TEST_F(UnitBrackets, TemperatureLimitsUnitTakesBracketsAfterAChange)
{
    for (const Caso &c : {Caso{6, 112, Familia::MarloRHT}, Caso{0, 103, Familia::Tesko}}) {
        SCOPED_TRACE(NomeClasseDialogo(c.familia));
        Conecta(c);
        auto d = CriaDialogoConfiguracao(c.familia, dl, nullptr);
        ASSERT_TRUE(d->RecebeConfiguracoes());
        auto *unidade = d->findChild<QComboBox *>(QStringLiteral("cbbUnidade1"));
        auto *rotulo = d->findChild<QLabel *>(QStringLiteral("lblUnidadeLimiar1"));
        ASSERT_TRUE(unidade && rotulo);
        EXPECT_EQ(rotulo->text(), unidade->currentText());
        // Switches between the first two entries: index 0 gives 1, and 1 gives 0.
        const int outra = 1 - unidade->currentIndex();
        unidade->setCurrentIndex(outra);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it to stand for the user's action.
        emit unidade->activated(outra);
        EXPECT_EQ(rotulo->text(), QLatin1Char('[') + unidade->itemText(outra) + QLatin1Char(']'));
        // Reading the record again shows it plain once more.
        ASSERT_TRUE(d->RecebeConfiguracoes());
        EXPECT_EQ(rotulo->text(), unidade->currentText());
        // Closes this round's connection before the loop starts another simulator on the same
        // TDatalogger.
        dl.FechaComunicacao(true);
        s->parar();
    }
}

// A computer whose time format writes "14.30.00" gets the interval in that form; the edit is
// read back as the same hours, minutes and seconds.
class IntervalSeparator : public DialogLayout {};

TEST_F(IntervalSeparator, FollowsTheComputersTimeSeparator)
{
    const ConfiguracaoRegional antes = Regional();
    ConfiguracaoRegional pontos = antes;
    pontos.formatoHora = QStringLiteral("HH.mm.ss");
    DefineRegional(pontos);
    Conecta(Caso{6, 112, Familia::MarloRHT});
    auto d = CriaDialogoConfiguracao(Familia::MarloRHT, dl, nullptr);
    ASSERT_TRUE(d->RecebeConfiguracoes());
    QLineEdit *intervalo = d->medIntervalo;
    EXPECT_TRUE(intervalo->inputMask().startsWith(QStringLiteral("99\\.99\\.99")))
        << intervalo->inputMask().toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d$")).match(intervalo->text()).hasMatch())
        << intervalo->text().toStdString();
    const QString antesEstimado = d->lblTempoEstimado->text();
    intervalo->setText(QStringLiteral("00.02.00"));
    emit intervalo->textEdited(intervalo->text());
    EXPECT_EQ(intervalo->text(), QStringLiteral("00.02.00"));
    EXPECT_NE(d->lblTempoEstimado->text(), Texto(T9::Indefinido)); // "Não definido": the edit did not read
    EXPECT_NE(d->lblTempoEstimado->text(), antesEstimado);
    DefineRegional(antes);
}

} // namespace
