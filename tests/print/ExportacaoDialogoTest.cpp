// The export dialog (offscreen): its filter, proposed name and check boxes, the format each
// file name chooses, the warning of formats without the general information, the active
// document's grids, a cancelled save dialog and a failed write. Files are handed to a
// recording exporter, so the dialog's choices are checked apart from the writers.

#include "tests/ui/Ambiente.h"

#include "app/data/ui/Ajuda.h"
#include "app/data/ui/JanelaAjuda.h"
#include "app/views/DialogosArquivo.h"
#include "app/output/dialogo/EscolhasExportacao.h"
#include "tests/support/ImpressaoQt.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/Regional.h"
#include "app/views/RegistroGraficos.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/output/dialogo/UExportacao.h"
#include "app/views/UGrafico.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QUrl>

namespace {

// Runs the export dialog from the main window's menu command and checks what reaches the exporter.
// The fixture installs hooks in Respostas(): one answers the save dialog, one records each export,
// and Exporta adds a third that sets the check boxes and clicks OK while the dialog is open. A
// test sets resposta and resultado before the command runs, then reads exportados, propostos and
// the intercepted messages. The last two tests clear the exporter hook, so that the outcome of a
// real write is examined. The filter and name functions are checked first, without a window.
TEST(ExportFilter, PartsFilterInQtFormWithXlsxAfterXls)
{
    const QStringList filtros = FiltroExportacao(Texto(T13::FiltroExportacao)).split(QStringLiteral(";;"));
    ASSERT_EQ(filtros.size(), 10);
    EXPECT_EQ(filtros[0], QStringLiteral("Arquivo texto (*.txt)"));
    EXPECT_EQ(filtros[2], QStringLiteral("MS Excel (*.xls)"));
    EXPECT_EQ(filtros[3], QStringLiteral("MS Excel 2007 (*.xlsx)"));
    EXPECT_EQ(filtros[9], QStringLiteral("Arquivo CSV   (*.csv)"));
    EXPECT_EQ(ExtensaoDoFiltro(filtros[3]), QStringLiteral("xlsx"));
    EXPECT_EQ(ExtensaoDoFiltro(filtros[5]), QStringLiteral("rtf"));
    // An entry with no pattern in parentheses yields an empty extension; QString() compares equal
    // to any empty string.
    EXPECT_EQ(ExtensaoDoFiltro(QStringLiteral("Todos")), QString());
}

TEST(ExportFilter, ProposedNameWithoutExtensionAndForbiddenCharacters)
{
    EXPECT_EQ(NomeProposto(QStringLiteral("camara.mrl")), QStringLiteral("camara"));
    // Only the last extension goes, whatever its case, so the dot inside "lote.3" survives.
    EXPECT_EQ(NomeProposto(QStringLiteral("lote.3.MRL")), QStringLiteral("lote.3"));
    EXPECT_EQ(NomeProposto(QStringLiteral("Sem titulo")), QStringLiteral("Sem titulo"));
    // Each forbidden character becomes one underscore: the colon, the asterisk and the question
    // mark give "a_b_c_".
    EXPECT_EQ(NomeProposto(QStringLiteral("a:b*c?.mrl")), QStringLiteral("a_b_c_"));
}

// Keeps copies of what one exporter call received, so a test can examine them after the dialog and
// its grids are gone.
struct Exportado {
    QString caminho;
    FormatoExportacao formato;
    EscolhaExportacao escolha;
    size_t leituras;
    QString titulo; // the document's title in its information grid
};

class ExportDialog : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        DefineRegional(ConfiguracaoRegional{});
        principal = std::make_unique<TFormPrinc>();
        principal->show();
        // The hook returns the fixture's resultado, so a test that wants a failed write must
        // change that field before calling Exporta.
        Respostas().Exportador = [this](const QString &caminho, FormatoExportacao formato,
                                        const GradesExportacao &grades, const EscolhaExportacao &escolha) {
            QString titulo;
            // The title is found by its row label, not by position. If no label matches it stays
            // empty, and the title check in the parameterised test fails.
            for (const LinhaInformacao &linha : grades.Informacao)
                if (linha.Rotulo.startsWith(QString::fromUtf8("Título")))
                    titulo = linha.Valor;
            exportados.push_back({caminho, formato, escolha, grades.Tabela.Leituras(), titulo});
            return resultado;
        };
        // An empty resposta plays the user cancelling. The proposed name is recorded before that
        // choice, so propostos also counts cancelled dialogs.
        Respostas().DialogoSalvar = [this](const QString &titulo, const QString &proposto) {
            tituloSalvar = titulo;
            propostos << proposto;
            return resposta.isEmpty() ? QString() : Caminho(resposta);
        };
    }
    void TearDown() override
    {
        // Documents are closed while the main window still exists, and the window goes before the
        // base class tears down. The test for null covers a SetUp that stopped before creating it.
        if (principal)
            FechaDocumentos(principal->Documentos());
        principal.reset();
        TesteJanelas::TearDown();
    }

    // Two documents open, the second active.
    void DoisDocumentos()
    {
        // The two documents differ in reading count (5 against 7) and in title, so an export taken
        // from the wrong one shows in both values.
        COLETA a = ColetaExemplo(5, false);
        a.Titulo = "primeiro";
        COLETA b = ColetaExemplo(7, true);
        b.Titulo = "segundo";
        ASSERT_TRUE(principal->Arquivos().NovoGrafico(QStringLiteral("primeiro.mrl"), a, true));
        segundo = principal->Arquivos().NovoGrafico(QStringLiteral("segundo.mrl"), b, true);
        ASSERT_TRUE(segundo);
        principal->AreaDocumentos()->setActiveSubWindow(segundo);
        ASSERT_EQ(principal->Documentos().Ativo(), segundo);
    }

    // The export command through the menu; `marca` sets the check boxes, then OK.
    int Exporta(const QString &arquivo, bool informacoes, bool tabela)
    {
        resposta = arquivo;
        // -1 is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so a dialog that never
        // opened cannot pass for a cancelled or an accepted one.
        int resultadoDialogo = -1;
        // The hook refers to this call's arguments and locals, so it is valid only while trigger()
        // below is running. Each call installs its own.
        Respostas().Exportacao = [&](TfrmExportacao &dialogo) {
            dialogo.ckbInformacoesGerais->setChecked(informacoes);
            dialogo.ckbTabelaAquisicoes->setChecked(tabela);
            dialogo.btnOK->click();
            // click() runs the OK handler before it returns, so the save dialog and the export are
            // already over when the result is read.
            resultadoDialogo = dialogo.result();
        };
        // Brings the command's enabled state up to date with the open documents; trigger() does
        // nothing on a disabled action.
        principal->UpdateMenuItems();
        EXPECT_TRUE(principal->Acao("ItemExportar")->isEnabled());
        principal->Acao("ItemExportar")->trigger();
        return resultadoDialogo;
    }

    std::unique_ptr<TFormPrinc> principal;
    // Not owned here: it points at the second document's window inside the main window, and is
    // null until DoisDocumentos sets it.
    TFormGrafico *segundo = nullptr;
    std::vector<Exportado> exportados;
    // Success with no message unless a test replaces it.
    ResultadoExportacao resultado{true, {}};
    QString resposta;
    QString tituloSalvar;
    QStringList propostos;
};

TEST_F(ExportDialog, ChecksBoxesEnableOkAndHelpContext)
{
    DoisDocumentos();
    // The dialog is built directly and never executed; its buttons still respond to click().
    TfrmExportacao dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Exportar "));
    EXPECT_GE(dialogo.width(), 296);
    EXPECT_GE(dialogo.height(), 135);
    EXPECT_EQ(ContextoAjuda(dialogo.btnOK), 900);
    EXPECT_FALSE(dialogo.ckbInformacoesGerais->isChecked());
    EXPECT_TRUE(dialogo.ckbTabelaAquisicoes->isChecked());
    EXPECT_TRUE(dialogo.btnOK->isEnabled());
    // The table box was the only one checked, so this leaves nothing to export and OK must go off.
    dialogo.ckbTabelaAquisicoes->click();
    EXPECT_FALSE(dialogo.btnOK->isEnabled());
    dialogo.btnOK->click();
    EXPECT_TRUE(propostos.isEmpty()) << "a disabled OK exports nothing";
    dialogo.ckbInformacoesGerais->click();
    EXPECT_TRUE(dialogo.btnOK->isEnabled());
    // With the information box checked alone, this click clears both boxes again; the next one
    // checks the table, and OK must come back on.
    dialogo.ckbInformacoesGerais->click();
    dialogo.ckbTabelaAquisicoes->click();
    EXPECT_TRUE(dialogo.btnOK->isEnabled());
}

TEST_F(ExportDialog, HelpButtonOpensTheExportPage)
{
    DefineIdiomaAjuda(0);
    TfrmExportacao dialogo;
    dialogo.btnAjuda->click();
    // If no help window opened, the first intercepted message is printed as the likely reason.
    ASSERT_NE(JanelaAjuda::Aberta(), nullptr)
        << (InterceptaMensagens::Mostradas().isEmpty()
                ? std::string()
                : InterceptaMensagens::Mostradas()[0].texto.toStdString());
    // The address is copied first because the window that supplies it is deleted on the next line.
    const QUrl pagina = JanelaAjuda::Aberta()->Pagina();
    delete JanelaAjuda::Aberta();
    EXPECT_EQ(pagina.fileName(), QStringLiteral("export.html"));
    EXPECT_TRUE(pagina.path().contains(QStringLiteral("/pt/")));
}

struct CasoExportacao {
    const char *nome;
    const char *arquivo;
    bool informacoes, tabela;
    FormatoExportacao formato;
    const char *aviso; // the warning box's text, empty for none
};

// GoogleTest finds this by the argument's type, so a failing case is shown by name instead of as
// raw bytes. It must stay in the same namespace as the struct.
void PrintTo(const CasoExportacao &c, std::ostream *os)
{
    *os << c.nome;
}

class ExportChoices : public ExportDialog, public testing::WithParamInterface<CasoExportacao> {};

TEST_P(ExportChoices, FormatByExtensionWarningAndTheActiveDocumentsGrids)
{
    const CasoExportacao &caso = GetParam();
    DoisDocumentos();
    EXPECT_EQ(Exporta(QString::fromLatin1(caso.arquivo), caso.informacoes, caso.tabela), QDialog::Accepted);
    EXPECT_EQ(tituloSalvar, QStringLiteral("Exportar Arquivo Mirelo II"));
    EXPECT_EQ(propostos, QStringList{QStringLiteral("segundo")});
    ASSERT_EQ(exportados.size(), 1u);
    const Exportado &e = exportados[0];
    // The path must arrive just as chosen: "a" gains no extension and "a.XLS" keeps its capitals.
    EXPECT_EQ(e.caminho, Caminho(QString::fromLatin1(caso.arquivo)));
    EXPECT_EQ(int(e.formato), int(caso.formato));
    // The choice is passed on unchanged even when the format cannot hold the information: "a.dbf"
    // with both boxes checked warns once, yet is exported with Informacoes still true.
    EXPECT_EQ(e.escolha.Informacoes, caso.informacoes);
    EXPECT_EQ(e.escolha.Tabela, caso.tabela);
    // The second document's grids: seven readings, its own title.
    EXPECT_EQ(e.leituras, 7u);
    EXPECT_EQ(e.titulo, QStringLiteral("segundo"));
    const QString aviso = QString::fromUtf8(caso.aviso);
    if (aviso.isEmpty()) {
        EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    } else {
        // The size check is fatal because the lines below index the first message.
        ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
        EXPECT_EQ(InterceptaMensagens::Mostradas()[0].tipo, TipoMensagem::Aviso);
        EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto, aviso);
    }
}

// Extensions match in any case, and an unknown or absent one means plain text. The warning needs
// both a DBF or XML file and the information box, hence the quiet DBF case with the table only.
// The lambda makes each case's name part of the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportChoices,
    testing::Values(
        CasoExportacao{"Txt", "a.txt", false, true, FormatoExportacao::Texto, ""},
        CasoExportacao{"DatIsPlainText", "a.dat", true, true, FormatoExportacao::Texto, ""},
        CasoExportacao{"NoExtensionIsPlainText", "a", false, true, FormatoExportacao::Texto, ""},
        CasoExportacao{"CapitalXlsIsSpreadsheet", "a.XLS", true, true, FormatoExportacao::Xls, ""},
        CasoExportacao{"Xlsx", "a.Xlsx", true, true, FormatoExportacao::Xlsx, ""},
        CasoExportacao{"InformationOnlyCsv", "a.csv", true, false, FormatoExportacao::Csv, ""},
        CasoExportacao{"Pdf", "a.PDF", true, true, FormatoExportacao::Pdf, ""},
        CasoExportacao{"Rtf", "a.rtf", false, true, FormatoExportacao::Rtf, ""},
        CasoExportacao{"Htm", "a.Htm", true, true, FormatoExportacao::Html, ""},
        CasoExportacao{"DbfWithInformationWarns", "a.dbf", true, true, FormatoExportacao::Dbf,
                       "O formato DBF não permite a exportação das informações gerais da coleta."},
        CasoExportacao{"CapitalXmlWithInformationWarns", "a.XML", true, true, FormatoExportacao::Xml,
                       "O formato XML não permite a exportação das informações gerais da coleta."},
        CasoExportacao{"DbfTableOnlyQuiet", "a.dbf", false, true, FormatoExportacao::Dbf, ""}),
    [](const testing::TestParamInfo<CasoExportacao> &info) { return std::string(info.param.nome); });

TEST_F(ExportDialog, CancelledSaveDialogWritesNothingAndCloses)
{
    DoisDocumentos();
    EXPECT_EQ(Exporta(QString(), false, true), QDialog::Rejected);
    // The save dialog was really asked once, so the rejection comes from its empty answer.
    EXPECT_EQ(propostos.size(), 1);
    EXPECT_TRUE(exportados.empty());
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
}

TEST_F(ExportDialog, FailedWriteIsReportedAndTheDialogCloses)
{
    DoisDocumentos();
    resultado = {false, QString::fromUtf8("Erro na gravação do arquivo\nPermission denied")};
    // The dialog ends as accepted even though the write failed; the failure shows only in the
    // message box.
    EXPECT_EQ(Exporta(QStringLiteral("a.txt"), false, true), QDialog::Accepted);
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(InterceptaMensagens::Mostradas()[0].texto, resultado.Mensagem);
}

TEST_F(ExportDialog, RealWriterReplacesNoFileOnFailure)
{
    // Through the real entry point: whatever the writer says, a failure is a message box.
    Respostas().Exportador = nullptr;
    DoisDocumentos();
    // The path lies in a subfolder this test does not create, which is what makes the write fail.
    Exporta(QStringLiteral("sem-pasta/a.txt"), false, true);
    ASSERT_EQ(InterceptaMensagens::Mostradas().size(), 1);
    EXPECT_TRUE(InterceptaMensagens::Mostradas()[0].texto.startsWith(
        QString::fromUtf8("Erro na gravação do arquivo")));
}

TEST_F(ExportDialog, RealCsvOfTheSecondDocumentInformationOnly)
{
    Respostas().Exportador = nullptr;
    DoisDocumentos();
    EXPECT_EQ(Exporta(QStringLiteral("info.CSV"), true, false), QDialog::Accepted);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    // The file is opened by the same capitalised name given to the export, so a changed extension
    // would fail here.
    QFile arquivo(Caminho(QStringLiteral("info.CSV")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
    // Skips the three bytes of the mark, so that the text begins at the first quoted cell.
    const QString texto = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("\"Informa\u00E7\u00F5es Gerais\";\"\"\r\n")))
        << texto.toStdString();
    // The second document's title must be there and the first's absent, which shows that the real
    // path also exports the active document.
    EXPECT_TRUE(texto.contains(QStringLiteral("\"segundo\""))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("primeiro")));
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Nº Aquisição")));
    EXPECT_FALSE(texto.contains(QStringLiteral("00001"))) << "no table columns";
}

} // namespace
