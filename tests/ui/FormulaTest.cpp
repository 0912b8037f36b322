// The formula dialog and formula charts (offscreen): the dialog's targets as its callers open
// it, a formula chart from a chart with values equal to the library's for the same readings,
// saved and reopened equal, the top-axis result, and the faults that only warn.

#include "tests/ui/Ambiente.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/PastaArquivos.h"
#include "app/data/TextoColeta.h"
#include "app/formula/AplicacaoFormula.h"
#include "formula/CampoTexto.h"
#include "app/data/base/ArquivoIni.h"
#include "tests/support/BibliotecaFormulon.h"
#include "app/data/ui/DialogoMotivo.h"

#include <QPlainTextEdit>
#include "app/formula/CalculoFormula.h"
#include "app/formula/FormulasPrograma.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/Regional.h"
#include "app/views/RegistroGraficos.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/formula/ui/UFormula.h"
#include "app/views/UGrafico.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <qcustomplot.h>

#include <QAction>
#include <QMdiArea>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <cstdlib>

namespace {

// Drives the formula dialog through the real main window and checks the charts, INI entries and
// messages that follow. Each test installs an answer in Respostas().Formula, then triggers the
// ItemFormula action; the answer runs inside that call, so results can be read as soon as it
// returns. A formula aimed at the current chart opens a second document, while one aimed at the
// next downloads changes the stored choice and leaves the documents alone. The INI path, regional
// settings and library path are shared by the whole process, so SetUp puts them in place before
// the window exists.
class Formulas : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        DefineRegional(ConfiguracaoRegional{}); // decimal comma
        ini_ = Caminho(QStringLiteral("MIRELO_II.INI")).toStdString();
        PastaTemporaria_Grava("[GERAL]\r\nIDIOMA=0\r\n");
        // setenv copies the string. It must come before the window is built, so that whatever the
        // window reads at start comes from the temporary file.
        setenv("MIRELO_II_INI", ini_.c_str(), 1);
        DefineCaminhoFormulon(std::string(MIRELO_BIN_DIR) + "/libFormulon.so");
        principal = std::make_unique<TFormPrinc>();
        principal->show();
    }
    void TearDown() override
    {
        // SetUp may have stopped before the window was made, and TearDown still runs then.
        if (principal)
            FechaDocumentos(principal->Documentos());
        // The documents are closed first, while their main window is alive; the library path is
        // reset after the window has gone.
        principal.reset();
        DefineCaminhoFormulon({});
        TesteJanelas::TearDown();
    }

    void PastaTemporaria_Grava(const char *texto)
    {
        // Binary mode keeps the CR LF line ends exactly as given, and opening for writing replaces
        // earlier contents.
        FILE *f = std::fopen(ini_.c_str(), "wb");
        std::fputs(texto, f);
        std::fclose(f);
    }

    // Answers the dialog: selects `indice`, types the coefficients, picks a target, presses OK.
    static void Escolhe(int indice, QRadioButton *(*alvo)(TFrmFormula &), const QString &a = {},
                        const QString &b = {}, int canal = 0)
    {
        // Captures by value, because the answer runs after Escolhe has returned and its parameters
        // are gone.
        Respostas().Formula = [=](TFrmFormula &d) {
            d.lsbFormula->setCurrentRow(indice);
            // click() also emits the clicked signal, which setChecked() does not. It comes before
            // the coefficients are typed because changing channel shows that channel's own
            // coefficients.
            if (canal == 2)
                d.rdbCanal2->click();
            // An empty argument leaves the coefficient the dialog proposes.
            if (!a.isEmpty())
                d.medParmA->setText(a);
            if (!b.isEmpty())
                d.medParmB->setText(b);
            // The target is passed as a function since the dialog, and so its button, does not
            // exist yet when the test calls Escolhe.
            alvo(d)->setChecked(true);
            d.btnOkClick();
            return true;
        };
    }
    static QRadioButton *GraficoAtual(TFrmFormula &d) { return d.rdbColetaAtual; }
    static QRadioButton *Proximas(TFrmFormula &d) { return d.rdbProximasColetas; }

    // Texts in the order shown, so a test can compare the whole list and catch an extra message as
    // well as a missing one.
    QStringList TextosMostrados() const
    {
        QStringList textos;
        for (const auto &m : InterceptaMensagens::Mostradas())
            textos << m.texto;
        return textos;
    }

    // Kept as a member so that tests can open the same INI and check what the window wrote.
    std::string ini_;
    std::unique_ptr<TFormPrinc> principal;
};

TEST_F(Formulas, FromAChartNextDownloadsIsCheckedAndTheCurrentChartOnlyOffered)
{
    principal->Arquivos().NovoGrafico(QStringLiteral("Origem"), ColetaExemplo(20, true), false);
    // Without this flag the test would pass if the dialog never opened, since its expectations sit
    // inside the answer.
    bool visto = false;
    Respostas().Formula = [&](TFrmFormula &d) {
        visto = true;
        // Row 0 is the entry for no formula; the row number is also the index stored for the
        // formula.
        EXPECT_EQ(d.lsbFormula->count(), 12);
        EXPECT_EQ(d.lsbFormula->currentRow(), 0);
        d.lsbFormula->setCurrentRow(5);
        EXPECT_TRUE(d.rdbProximasColetas->isChecked());
        EXPECT_TRUE(d.rdbColetaAtual->isEnabled());
        EXPECT_FALSE(d.rdbColetaAtual->isChecked());
        EXPECT_FALSE(d.rdbMarlo->isEnabled());
        EXPECT_EQ(d.edtInicio->text(), "1");
        // The proposed interval covers the whole acquisition, counted from 1: 20 readings give 1
        // to 20.
        EXPECT_EQ(d.edtFim->text(), "20");
        EXPECT_EQ(d.medParmA->text(), "1,0"); // a with channel 1's decimals
        // Returning false cancels the dialog, so the count below must still be the source chart
        // alone.
        return false;
    };
    principal->Acao("ItemFormula")->trigger();
    EXPECT_TRUE(visto);
    EXPECT_EQ(principal->Documentos().Quantidade(), 1);
}

TEST_F(Formulas, LinearChartValuesEqualTheLibrarysAndSurviveSaveAndReopen)
{
    const COLETA origem = ColetaExemplo(30, true);
    principal->Arquivos().NovoGrafico(QStringLiteral("Origem"), origem, false);
    Escolhe(5, GraficoAtual, QStringLiteral("1,25"), QStringLiteral("0,5"));
    principal->Acao("ItemFormula")->trigger();
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    TFormGrafico *formula = principal->Documentos().Grafico(1);
    EXPECT_FALSE(formula->Salvo());
    EXPECT_EQ(formula->Coleta().DecimaisCanal1, 2);

    // The same readings through the library directly.
    BibliotecaFormulon biblioteca;
    std::vector<NodoFormula> nodos;
    for (const Nodo_leitura &l : *origem.Leituras)
        nodos.push_back({l.ValorCanal1, l.ValorCanal2, 0, 0, l.DataHora});
    // A copy, because the library takes the record by a writable pointer and the chart's own must
    // not change.
    RegistroFormula r = formula->ParametrosFormula();
    int32_t n = int32_t(nodos.size());
    // Works in place: the results replace the channel values in nodos, and n comes back as the
    // number of readings to compare.
    biblioteca.Calcula(&r, nodos.data(), &n);
    const ListaLeituras &feitas = formula->Documento()->Leituras();
    ASSERT_EQ(feitas.size(), size_t(n));
    // Each value at the chart's two decimals, as its file keeps it (25.625 is 25.63).
    for (size_t i = 0; i < feitas.size(); ++i) {
        EXPECT_EQ(feitas[i].ValorCanal1, TextoColeta::ValorGravado(nodos[i].ValorCanal1, 2));
        // The same value worked out by hand, so a fault shared by chart and library would still
        // show. A reading of 20.1 gives 1.25 * 20.1 + 0.5 = 25.625, held as 25.63.
        EXPECT_EQ(feitas[i].ValorCanal1,
                  TextoColeta::ValorGravado(1.25 * (*origem.Leituras)[i].ValorCanal1 + 0.5, 2));
    }

    const QString caminho = Caminho(QStringLiteral("linear.mrl"));
    ASSERT_TRUE(formula->GravaArquivo(caminho));
    COLETA lida;
    ASSERT_EQ(AbreArquivoColeta(caminho.toStdString(), lida), ArquivoLido);
    ASSERT_EQ(lida.Leituras->size(), feitas.size());
    for (size_t i = 0; i < feitas.size(); ++i) {
        // Exact equality is fair here: the chart already holds values rounded to the two decimals
        // the file stores, so saving loses nothing.
        EXPECT_EQ((*lida.Leituras)[i].ValorCanal1, feitas[i].ValorCanal1);
        EXPECT_EQ((*lida.Leituras)[i].DataHora, feitas[i].DataHora);
    }
    EXPECT_EQ(lida.DecimaisCanal1, 2);
}

// A formula chart is a new document: a title of its own (the source's and the formula's) on
// its captions and its plot, unsaved, without a file; its save never proposes the source's file
// nor the file another formula chart was saved to.
TEST_F(Formulas, AFormulaChartIsANewDocumentThatNeverProposesAnotherDocumentsFile)
{
    COLETA c = ColetaExemplo(10, false);
    // One known value throughout, so the check of the stored file further down can tell readings
    // from computed volumes.
    for (Nodo_leitura &l : *c.Leituras)
        l.ValorCanal1 = 6;
    TFormGrafico *origem = principal->Arquivos().NovoGrafico(QStringLiteral("camara.mrl"), c, true);
    ASSERT_TRUE(origem);
    ASSERT_TRUE(origem->GravaArquivo(Caminho(QStringLiteral("camara.mrl"))));
    RegistraPastaUsada(Caminho(QStringLiteral("camara.mrl")));

    Escolhe(1, GraficoAtual);
    principal->Acao("ItemFormula")->trigger();
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    TFormGrafico *formula = principal->Documentos().Grafico(1);
    // The first half is the acquisition's title, not the document name camara.mrl; the second is
    // the volume formula's tag.
    const QString titulo = QStringLiteral("Camara fria - Vol");
    EXPECT_EQ(formula->NomeDocumento(), titulo);
    EXPECT_EQ(formula->windowTitle(), titulo + Texto(T7::Grafico));
    EXPECT_EQ(formula->Coleta().Titulo, titulo.toStdString());
    // The plot's title is the element in the top left cell of the layout; the cast gives null if
    // something else is there.
    auto *elementoTitulo = qobject_cast<QCPTextElement *>(formula->Chart()->plotLayout()->element(0, 0));
    ASSERT_TRUE(elementoTitulo);
    EXPECT_EQ(elementoTitulo->text(), titulo);
    EXPECT_FALSE(formula->Salvo());
    EXPECT_TRUE(formula->Documento()->Arquivo().isEmpty());
    EXPECT_EQ(origem->NomeDocumento(), QStringLiteral("camara.mrl"));

    // Closing asks, proposing the new document's own name; the save writes beside the source.
    QStringList propostos;
    // Records the proposed name and answers with a path built from it, so the file written carries
    // the proposal.
    Respostas().DialogoSalvar = [&](const QString &, const QString &nome) {
        propostos << nome;
        return Caminho(nome + QStringLiteral(".mrl"));
    };
    // The answer must be set before close(), which asks its question during the call.
    InterceptaMensagens::Responde(QMessageBox::Yes);
    formula->close();
    // Lets the pending events of the close run, so that the document is gone before the next
    // steps; formula is not used after this.
    ProcessaPendentes();
    ASSERT_EQ(propostos.size(), 1);
    EXPECT_EQ(propostos[0], titulo);
    COLETA fonte;
    // Reads the file from disk rather than the open chart, since it is the file a wrong proposal
    // would have overwritten.
    ASSERT_EQ(AbreArquivoColeta(Caminho(QStringLiteral("camara.mrl")).toStdString(), fonte), ArquivoLido);
    EXPECT_DOUBLE_EQ((*fonte.Leituras)[0].ValorCanal1, 6); // the stored acquisition is untouched

    // The same formula again, with its first chart open from its file: the next name.
    principal->Arquivos().AbrirGrafico(Caminho(titulo + QStringLiteral(".mrl")));
    // Opening the file made another chart current, and the formula applies to the current one. The
    // source is made active again both in the window area and in the document list.
    principal->AreaDocumentos()->setActiveSubWindow(origem);
    principal->Documentos().Ativa(origem);
    Escolhe(1, GraficoAtual);
    principal->Acao("ItemFormula")->trigger();
    // The source, the reopened first formula chart and the new one.
    ASSERT_EQ(principal->Documentos().Quantidade(), 3);
    TFormGrafico *segunda = principal->Documentos().Grafico(2);
    EXPECT_EQ(segunda->NomeDocumento(), titulo);
    Respostas().DialogoSalvar = [&](const QString &, const QString &nome) {
        propostos << nome;
        // An empty path stands for a cancelled dialog; the proposal has been recorded by then and
        // nothing is written.
        return QString();
    };
    segunda->SalvaComDialogo();
    ASSERT_EQ(propostos.size(), 2);
    // Both charts share a title, but the first one's file is open under it, so the number goes
    // into the proposed file name and not into the title.
    EXPECT_EQ(propostos[1], titulo + QStringLiteral(" (2)"));
}

TEST(FormulaTitle, TheSourcesTitleAndTheFormulas)
{
    // Zeroed so that the optional texts start empty and each step below adds one.
    RegistroFormula r{};
    r.Canal = 1;
    CopiaTexto(r.NomeFormula, "y = ax + b");
    // The formula's part is the typed title if there is one, else the channel's tag, else the
    // formula's name.
    EXPECT_EQ(TituloGraficoFormula("Estufa", r), "Estufa - y = ax + b");
    CopiaTexto(r.Tag1, "Vol");
    // The space after the source's title is trimmed before the separator is added.
    EXPECT_EQ(TituloGraficoFormula("Estufa ", r), "Estufa - Vol");
    CopiaTexto(r.TituloGrafico, " Linear ");
    EXPECT_EQ(TituloGraficoFormula("Estufa", r), "Estufa - Linear");
    // Without a source title the separator goes too.
    EXPECT_EQ(TituloGraficoFormula("", r), "Linear");
    // A typed title equal to the source's would give the source's name again.
    CopiaTexto(r.TituloGrafico, "Estufa");
    EXPECT_EQ(TituloGraficoFormula("Estufa", r), "Estufa - Vol");
}

TEST(ProposedName, NeverAnotherDocumentsFile)
{
    const QString pasta = QStringLiteral("/tmp/pasta");
    const QStringList ocupados{QStringLiteral("/tmp/pasta/a.mrl"), QStringLiteral("/tmp/pasta/a (2).mrl"),
                               QStringLiteral("/tmp/outra/b.mrl")};
    // The plain name and number 2 are both taken in this folder, so the search goes on to 3.
    EXPECT_EQ(NomeLivre(pasta, QStringLiteral("a"), QStringLiteral("mrl"), ocupados),
              QStringLiteral("a (3)"));
    // A name given with its extension keeps it, and the number goes before the dot.
    EXPECT_EQ(NomeLivre(pasta, QStringLiteral("a.mrl"), QStringLiteral("mrl"), ocupados),
              QStringLiteral("a (3).mrl"));
    // The b.mrl in use lies in another folder, so it does not clash.
    EXPECT_EQ(NomeLivre(pasta, QStringLiteral("b"), QStringLiteral("mrl"), ocupados), QStringLiteral("b"));
    EXPECT_EQ(NomeLivre(pasta, QStringLiteral("a"), QStringLiteral("mrl"), {}), QStringLiteral("a"));
}

TEST_F(Formulas, VolumeChartShowsItsResultAndRecomputesItAfterAZoom)
{
    COLETA c = ColetaExemplo(10, false);
    for (Nodo_leitura &l : *c.Leituras)
        l.ValorCanal1 = 6; // 6 m³/h every minute: 0.1 m³ a reading
    principal->Arquivos().NovoGrafico(QStringLiteral("Vazao"), c, false);
    Escolhe(1, GraficoAtual);
    principal->Acao("ItemFormula")->trigger();
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    TFormGrafico *formula = principal->Documentos().Grafico(1);
    // Ten readings a minute apart enclose nine intervals, 9 * 0.1 = 0.9; the first reading adds no
    // volume of its own.
    EXPECT_NEAR(formula->ResultadoFormula(), 0.9, 1e-9);
    EXPECT_TRUE(formula->LegendaEixoSuperior().startsWith(QStringLiteral("Vol:     0,90 m")))
        << formula->LegendaEixoSuperior().toStdString();
    // Zoomed to one reading: fewer than two readings give 0.
    EstadoZoom z = formula->Zoom();
    const double t = (*c.Leituras)[4].DataHora;
    // Times are in days, so this is ten seconds either side of the fifth reading; its neighbours,
    // a minute away, stay out.
    z.X = {t - 10.0 / 86400, t + 10.0 / 86400};
    formula->DefineZoom(z);
    formula->ApresentaCalculo();
    EXPECT_DOUBLE_EQ(formula->ResultadoFormula(), 0);
    EXPECT_TRUE(formula->LegendaEixoSuperior().startsWith(QStringLiteral("Vol:     0,00 m")));
    // Back to the whole acquisition: the whole volume again.
    formula->UndoZoom();
    // No call to ApresentaCalculo here: undoing the zoom has to recompute the result by itself.
    EXPECT_NEAR(formula->ResultadoFormula(), 0.9, 1e-9);
    // The formula belongs to the new chart; the source still has index 0, none.
    EXPECT_EQ(principal->Documentos().Grafico(0)->ParametrosFormula().IndiceFormula, 0);
}

TEST_F(Formulas, APlainChartShowsNoResultWhateverTheDialogWasLeftWith)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("Vazao"), ColetaExemplo(10, false), false);
    ASSERT_NE(g, nullptr);
    // A volume chosen for the next downloads stays the dialog's choice, not this chart's formula.
    Escolhe(1, Proximas);
    principal->Acao("ItemFormula")->trigger();
    EXPECT_EQ(principal->Documentos().Quantidade(), 1);
    // Zoom changes are what recompute a formula chart's result, so they are where a formula left
    // in the dialog could wrongly appear on this one.
    g->ZoomIn();
    g->UndoZoom();
    EXPECT_FALSE(g->Chart()->xAxis2->visible());
    EXPECT_EQ(g->LegendaEixoSuperior(), QString());
}

TEST_F(Formulas, PasteurisationUnitsGiveTheSourceTableAFormulaColumn)
{
    principal->Arquivos().NovoGrafico(QStringLiteral("Origem"), ColetaExemplo(5, false), false);
    Escolhe(10, GraficoAtual);
    principal->Acao("ItemFormula")->trigger();
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    const COLETA &origem = principal->Documentos().Grafico(0)->Coleta();
    EXPECT_EQ(origem.NumeroCanaisFormula, 1);
    // The total kept with the source must be the very figure the formula's own chart shows.
    EXPECT_DOUBLE_EQ(origem.ResultadoFormula1, principal->Documentos().Grafico(1)->ResultadoFormula());
    EXPECT_GT((*origem.Leituras)[0].ValorFormula1, 0);
}

// With a reason required, the source takes the formula column only once a reason is given; the
// formula's own chart opens either way.
TEST_F(Formulas, PasteurisationUnitsWriteTheSourceOnlyWithAReason)
{
    // Written after the window was built, so it takes effect only if the setting is read when the
    // reason is needed.
    ArquivoIni(ini_).EscreveInteiro("AUDITORIA", "EXIGE_MOTIVO", 1);
    principal->Arquivos().NovoGrafico(QStringLiteral("Origem"), ColetaExemplo(5, false), false);
    // A reference to the source's own data, so the later checks see the column appear without
    // fetching it again.
    const COLETA &origem = principal->Documentos().Grafico(0)->Coleta();
    int perguntas = 0;
    Respostas().Motivo = [&](TfrmMotivo &) {
        ++perguntas;
        // Declines to give a reason, which must stop the write to the source but not the new
        // chart.
        return false;
    };
    Escolhe(10, GraficoAtual);
    principal->Acao("ItemFormula")->trigger();
    EXPECT_EQ(perguntas, 1);
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    EXPECT_EQ(origem.NumeroCanaisFormula, 0) << "the source as it was";

    // The formula chart opened by the first run is now current, and the second run has to start
    // from the source.
    principal->Documentos().Ativa(principal->Documentos().Grafico(0));
    Respostas().Motivo = [&](TfrmMotivo &d) {
        ++perguntas;
        d.edtMotivo->setPlainText(QStringLiteral("lote 12"));
        return true;
    };
    Escolhe(10, GraficoAtual);
    principal->Acao("ItemFormula")->trigger();
    // One question for each run: a refusal is not remembered, and an earlier question does not
    // spare the next.
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(origem.NumeroCanaisFormula, 1);
}

TEST_F(Formulas, NoneForNextDownloadsWritesIndexZero)
{
    ArquivoIni ini(ini_);
    // Both the file and the running choice start at 5, so the zeros below prove that each was
    // overwritten.
    ini.EscreveInteiro("FORMULA", "INDICE", 5);
    principal->Descargas().Formulas().DefineIndiceColetas(5);
    Escolhe(0, Proximas);
    principal->Acao("ItemFormula")->trigger();
    EXPECT_EQ(principal->Descargas().Formulas().IndiceColetas(), 0);
    // The default of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(ini.LeInteiro("FORMULA", "INDICE", -1), 0);
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T6::NenhumaFormulaProximasColetas)}));
}

TEST_F(Formulas, ALinearFormulaForNextDownloadsIsSavedInItsSection)
{
    Escolhe(5, Proximas, QStringLiteral("1,25"), QStringLiteral("0,5"));
    principal->Acao("ItemFormula")->trigger();
    ArquivoIni ini(ini_);
    EXPECT_EQ(principal->Descargas().Formulas().IndiceColetas(), 5);
    EXPECT_EQ(ini.LeInteiro("FORMULA", "INDICE", -1), 5);
    EXPECT_EQ(ini.LeTexto("FORMULA 5", "PARM_A1", ""), "1,25");
    // Typed as 0,5 and stored with two decimals, using the decimal comma of the regional settings.
    EXPECT_EQ(ini.LeTexto("FORMULA 5", "PARM_B1", ""), "0,50");
    EXPECT_EQ(principal->Descargas().Formulas().FormulaColetas().IndiceFormula, 5);
    // Destination 2 is the next downloads; the logger is 3, as the last test sets it.
    EXPECT_EQ(principal->Descargas().Formulas().FormulaColetas().Destino, 2);
}

TEST_F(Formulas, AnInvalidCoefficientKeepsTheDialogOpen)
{
    principal->Arquivos().NovoGrafico(QStringLiteral("Origem"), ColetaExemplo(5, false), false);
    // Starts true so that the test fails if the answer never runs.
    bool aceito = true;
    Respostas().Formula = [&](TFrmFormula &d) {
        d.lsbFormula->setCurrentRow(5);
        // A lone minus sign can be typed as the start of a number but is not one, so it is OK that
        // has to refuse it.
        d.medParmA->setText(QStringLiteral("-"));
        d.rdbColetaAtual->setChecked(true);
        d.btnOkClick();
        // Read before the answer returns: a refused OK leaves the dialog's result short of
        // Accepted.
        aceito = d.result() == QDialog::Accepted;
        return false;
    };
    principal->Acao("ItemFormula")->trigger();
    EXPECT_FALSE(aceito);
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T14::ValorInvalido)}));
    EXPECT_EQ(principal->Documentos().Quantidade(), 1);
}

TEST_F(Formulas, MissingLibraryWarnsAndTurnsTheCommandOff)
{
    principal->Arquivos().NovoGrafico(QStringLiteral("Origem"), ColetaExemplo(5, false), false);
    // Drops messages from opening the chart, so the list compared below holds the command's own.
    InterceptaMensagens::Limpa();
    DefineCaminhoFormulon("/nonexistent/libFormulon.so");
    bool visto = false;
    // Assigns and returns true in one go; reaching it at all is the failure, since the warning
    // must come before any dialog.
    Respostas().Formula = [&](TFrmFormula &) { return visto = true; };
    principal->Descargas().Formula();
    EXPECT_FALSE(visto);
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T6::NaoFoiPossivelLocalizar)}));
    EXPECT_FALSE(principal->Acao("ItemFormula")->isEnabled());
    EXPECT_EQ(principal->Documentos().Quantidade(), 1);
}

TEST_F(Formulas, AFullRegistryRefusesTheFormulaChart)
{
    principal->Arquivos().NovoGrafico(QStringLiteral("Origem"), ColetaExemplo(5, false), false);
    InterceptaMensagens::Limpa();
    // Slots held by charts outside the workspace.
    std::vector<std::unique_ptr<TFormGrafico>> cheios;
    Respostas().Formula = [&](TFrmFormula &d) {
        d.lsbFormula->setCurrentRow(5);
        d.rdbColetaAtual->setChecked(true);
        d.btnOkClick();
        // Filled after OK, so the dialog opens normally and the lack of room is met when the
        // formula's chart is about to be made.
        while (!principal->Documentos().Cheio()) {
            cheios.emplace_back(principal->Documentos().CriaGrafico());
            principal->Documentos().Registra(cheios.back().get());
        }
        return true;
    };
    principal->Acao("ItemFormula")->trigger();
    // Destroys the extra charts while the main window they were registered with still exists.
    cheios.clear();
    EXPECT_TRUE(TextosMostrados().contains(Texto(T14::MemoriaInsuficienteReinicialize)));
}

TEST_F(Formulas, ChoosingChannel2TellsTheUserAndShowsItsCoefficients)
{
    principal->Arquivos().NovoGrafico(QStringLiteral("Origem"), ColetaExemplo(20, true), false);
    InterceptaMensagens::Limpa();
    Respostas().Formula = [&](TFrmFormula &d) {
        d.lsbFormula->setCurrentRow(5);
        EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty()); // none while the entry is shown
        // A real click, because the message and the change of coefficients answer the user's
        // action.
        d.rdbCanal2->click();
        EXPECT_TRUE(d.rdbCanal2->isChecked());
        EXPECT_FALSE(d.rdbCanal1->isChecked());
        EXPECT_FALSE(d.edtTag1->isEnabled());
        EXPECT_TRUE(d.edtTag2->isEnabled());
        EXPECT_EQ(d.medParmA->text(), "1,00"); // channel 2's decimals
        return false;
    };
    principal->Acao("ItemFormula")->trigger();
    QString texto = Texto(T6::FormulaSeraAplicadaFormula);
    // Each pass replaces the first "%s" left, two characters long, so the values must stand in the
    // order of the message: formula, chosen channel, other channel.
    for (const QString &v : {QStringLiteral("y = ax + b"), Texto(T3::Canal2), Texto(T3::Canal1)})
        texto.replace(texto.indexOf(QStringLiteral("%s")), 2, v);
    EXPECT_EQ(TextosMostrados(), QStringList({texto}));
}

TEST_F(Formulas, FromTheLoggerOnlyTheLoggerTarget)
{
    // Built directly, without the main window's command, because the context of a logger is given
    // by hand below.
    TFrmFormula d;
    RegistroFormula contexto{};
    contexto.Destino = 3;
    contexto.Canal = 1;
    // One channel available, which is why channel 2 must be disabled.
    contexto.CanaisDisponiveis = 1;
    contexto.IndiceFormula = 5;
    contexto.QuantidadeLeituras = 1;
    // Sets the dialog up from the context; destination 3 checks the logger and locks the two
    // targets that need a chart or a download.
    d.AjustaParametros(contexto);
    EXPECT_TRUE(d.rdbMarlo->isChecked());
    EXPECT_TRUE(d.rdbMarlo->isEnabled());
    EXPECT_FALSE(d.rdbColetaAtual->isEnabled());
    EXPECT_FALSE(d.rdbProximasColetas->isEnabled());
    EXPECT_FALSE(d.rdbCanal2->isEnabled());
}

} // namespace
