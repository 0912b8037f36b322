// Documents of the main window: open, save, close with and without changes, the registry and
// its limit, dropped files and the command line. Boxes and file dialogs are answered by the test.

#include "tests/ui/Ambiente.h"

#include "app/data/ArquivoColeta.h"
#include "app/config/ConversaoColeta.h"
#include "app/logger/Datalogger.h"
#include "app/views/DialogosArquivo.h"
#include "app/views/JanelaDocumento.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/PastaArquivos.h"
#include "app/views/RegistroGraficos.h"
#include "app/main/RegrasMenu.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"
#include "app/views/UGrafico.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/views/UInform.h"
#include "app/main/ControladorDescargas.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QScopeGuard>

#include <algorithm>

namespace {

// Each test gets a new main window, already shown, and reaches the documents through principal:
// Arquivos() opens, creates and saves them, Documentos() is the registry that holds them. The
// tests check both sides, the registry and the boxes shown.
class Documents : public TesteJanelas {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the window is built and torn down after it is gone, so
        // the window lives entirely inside the environment the base provides.
        TesteJanelas::SetUp();
        principal = std::make_unique<TFormPrinc>();
        principal->show();
    }
    void TearDown() override
    {
        // Whatever is still open closes without questions.
        if (principal)
            FechaDocumentos(principal->Documentos());
        // A test may already have destroyed the window. That is why the documents are closed only
        // when the pointer is set, while reset() on an empty pointer does nothing.
        principal.reset();
        TesteJanelas::TearDown();
    }

    // Writes an acquisition file and returns its path.
    QString Arquivo(const QString &nome, int leituras = 30, bool doisCanais = true)
    {
        // nome may include a subfolder, as in "estufa/camara.mrl", but that folder has to exist
        // before the call. The same marks are passed for both channels.
        const QString caminho = Caminho(nome);
        const MarcasCanal m = MarcasPadrao();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a function that returns a QString.
        EXPECT_TRUE(GravaArquivoColeta(caminho.toStdString(), ColetaExemplo(leituras, doisCanais), m, m));
        return caminho;
    }

    // Texts come in the order the boxes were shown, so comparing the whole list also proves that
    // no other box appeared. An empty list means the operation asked and warned nothing.
    QStringList TextosMostrados() const
    {
        QStringList textos;
        for (const auto &m : InterceptaMensagens::Mostradas())
            textos << m.texto;
        return textos;
    }

    // Owns the window. Null before SetUp and after a test resets it, so documents reached through
    // it must not be used after that.
    std::unique_ptr<TFormPrinc> principal;
};

TEST_F(Documents, OpeningAFileMakesASavedDocumentWithItsReadings)
{
    const QString caminho = Arquivo(QStringLiteral("camara.mrl"), 40);
    principal->Arquivos().AbrirGrafico(caminho);

    // Fatal, because the lines below dereference document 0.
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    TFormGrafico *g = principal->Documentos().Grafico(0);
    EXPECT_EQ(principal->Documentos().Ativo(), g);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("camara.mrl") + Texto(T7::Grafico));
    EXPECT_TRUE(g->Salvo());
    ASSERT_TRUE(g->Coleta().Leituras);
    // The example acquisition is built again with the arguments used for the file, so the
    // comparison covers the whole trip through writing and reading.
    const COLETA original = ColetaExemplo(40, true);
    ASSERT_EQ(g->Coleta().Leituras->size(), original.Leituras->size());
    for (size_t k = 0; k < original.Leituras->size(); ++k) {
        EXPECT_NEAR((*g->Coleta().Leituras)[k].ValorCanal1, (*original.Leituras)[k].ValorCanal1, 1e-9);
        // Times are counted in days, so 1e-8 allows a difference of about 0.9 ms, while values are
        // held to 1e-9.
        EXPECT_NEAR((*g->Coleta().Leituras)[k].DataHora, (*original.Leituras)[k].DataHora, 1e-8);
    }
    EXPECT_EQ(g->PontosSerie1(), 40);
    EXPECT_TRUE(principal->Acao("ItemSalvar")->isEnabled());
    EXPECT_TRUE(principal->Acao("ItemCopiar")->isEnabled());
    EXPECT_TRUE(TextosMostrados().isEmpty());
}

TEST_F(Documents, AFileBefore205ConvertsItsStoredCountsByTheLoggerRules)
{
    // Version 2.04, model 0, input 0: the extremes on lines 2 and 3 are raw counts and stay
    // (no input to take them from the readings), converted as the logger record says.
    QByteArray bytes = "0\n1000\n2000\n0\n0\n0\n1\n60\n"
                       "05/03/2004\n10:00:00\n05/03/2004\n09:00:00\n05/03/2004\n09:01:00\n"
                       "0\n0\n0\nAntiga\nT\n\nC\n\n"
                       "2\n21,5\n0\n05/03/2004 09:00:00\n22,5\n0\n05/03/2004 09:01:00\n"
                       "2\n8000\n7\n0\n100\n1\n0\n0\n0\n204\n10\n";
    // The literal is written with bare line feeds for legibility. The file is opened without the
    // Text flag, so the CR LF pairs must be put in here and reach the disk unchanged.
    bytes.replace("\n", "\r\n");
    QFile arquivo(Caminho(QStringLiteral("antiga.mrl")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
    // Closing flushes the buffered bytes. Opening the chart before this could read a file that is
    // still empty.
    arquivo.close();
    principal->Arquivos().AbrirGrafico(arquivo.fileName());
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);

    // The expected values come from the same conversion the program offers, fed with counts 1000
    // and 2000, model 0 and both factors 1, so no converted number is fixed in the test.
    COLETA regras;
    regras.Modelo = 0, regras.FatorEscala = 1, regras.FatorMedidor = 1;
    const double a = ConverteLeitura({1000, std::nullopt}, regras, principal->Sessao().Datalogger()).Canal1;
    const double b = ConverteLeitura({2000, std::nullopt}, regras, principal->Sessao().Datalogger()).Canal1;
    // A conversion may fall as the count rises, which would swap minimum and maximum. Ordering
    // both the expected and the read pair makes the check independent of that direction.
    const double menor = std::min(a, b), maior = std::max(a, b);
    ASSERT_NE(menor, 1000); // the pulse rule would leave the counts as they are
    const COLETA &lida = principal->Documentos().Grafico(0)->Coleta();
    EXPECT_DOUBLE_EQ(std::min(lida.MinimoCanal1, lida.MaximoCanal1), menor);
    EXPECT_DOUBLE_EQ(std::max(lida.MinimoCanal1, lida.MaximoCanal1), maior);
}

TEST_F(Documents, TheSameFileTwiceGivesTwoDocuments)
{
    const QString caminho = Arquivo(QStringLiteral("a.mrl"));
    principal->Arquivos().AbrirGrafico(caminho);
    principal->Arquivos().AbrirGrafico(caminho);
    // Opening does not look for a document already made from the same path: each call adds an
    // entry of its own.
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    EXPECT_NE(principal->Documentos().Grafico(0), principal->Documentos().Grafico(1));
    // The titles are equal, so a title cannot serve to identify a document; only the window or its
    // index can.
    EXPECT_EQ(principal->Documentos().Grafico(0)->windowTitle(),
              principal->Documentos().Grafico(1)->windowTitle());
    EXPECT_NE(principal->Documentos().Grafico(0)->Coleta().Leituras, nullptr);
}

TEST_F(Documents, UnreadableFilesShowTheMessageOfTheirCode)
{
    QFile lixo(Caminho(QStringLiteral("lixo.mrl")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto nao e um arquivo\r\n\x01\x02");
    lixo.close();
    principal->Arquivos().AbrirGrafico(lixo.fileName());
    principal->Arquivos().AbrirGrafico(Caminho(QStringLiteral("nao-existe.mrl")));
    EXPECT_EQ(principal->Documentos().Quantidade(), 0);
    // One message for each failed call, in call order: the file with unreadable content first, the
    // missing one second. Neither leaves an entry in the registry.
    EXPECT_EQ(TextosMostrados(),
              QStringList({Texto(T14::FormatoArquivoInvalidoVerifique), Texto(T14::EsseArquivoNaoExiste)}));
}

TEST_F(Documents, FullRegistryRefusesANewDocument)
{
    const QString caminho = Arquivo(QStringLiteral("a.mrl"));
    // Slots held by charts outside the workspace.
    std::vector<std::unique_ptr<TFormGrafico>> cheios;
    // Fills the registry directly, without opening files. The vector owns the charts and the
    // registry only refers to them; they are destroyed when the test body returns, before TearDown
    // closes what remains.
    while (!principal->Documentos().Cheio()) {
        cheios.emplace_back(principal->Documentos().CriaGrafico());
        // Fatal also to end the loop: if a registration were refused while the registry is not
        // full, Cheio() would never become true.
        ASSERT_TRUE(principal->Documentos().Registra(cheios.back().get()));
    }
    principal->Arquivos().AbrirGrafico(caminho);
    EXPECT_EQ(principal->Documentos().Quantidade(), LimiteGraficos);
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T14::MemoriaInsuficienteReinicialize)}));
    // The slot holders were never added to the workspace, so any subwindow found here would be a
    // leftover of the refused document.
    EXPECT_TRUE(principal->AreaDocumentos()->subWindowList().isEmpty());
}

TEST_F(Documents, DroppedFilesAndTheCommandLineArgument)
{
    const QString a = Arquivo(QStringLiteral("primeiro.mrl")), b = Arquivo(QStringLiteral("segundo.mrl"));
    // The text file stands between the two acquisitions to show that it is skipped without a
    // document and without stopping the list. The others keep the order in which they were
    // dropped.
    principal->Arquivos().AbreArquivosSoltos({a, Caminho(QStringLiteral("leia.txt")), b});
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    EXPECT_TRUE(principal->Documentos().Grafico(0)->windowTitle().startsWith(QStringLiteral("primeiro.mrl")));
    EXPECT_TRUE(principal->Documentos().Grafico(1)->windowTitle().startsWith(QStringLiteral("segundo.mrl")));

    // The list has the form of the program's arguments: the program name first, then the file. The
    // file is already open, so the count goes from 2 to 3.
    principal->FormShow({QStringLiteral("Mirelo_II"), a});
    EXPECT_EQ(principal->Documentos().Quantidade(), 3);
}

TEST_F(Documents, SaveWritesTheFileAndRenamesTheWindow)
{
    // The last argument is the saved state the document starts with; false makes a document that
    // still has to be written.
    principal->Arquivos().NovoGrafico(QStringLiteral("Câmara 2.1"), ColetaExemplo(25, true), false);
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    QString proposto;
    const QString destino = Caminho(QStringLiteral("gravado"));
    // Stands in for the user in the save dialog. It captures locals by reference, so it may run
    // only while this test body is active.
    Respostas().DialogoSalvar = [&](const QString &, const QString &nome) {
        proposto = nome;
        return destino;
    };
    principal->Arquivos().Salvar();
    // The proposal drops what follows the dot as if it were an extension: "Câmara 2.1" becomes
    // "Câmara 2".
    EXPECT_EQ(proposto, QStringLiteral("Câmara 2"));
    TFormGrafico *g = principal->Documentos().Grafico(0);
    EXPECT_TRUE(g->Salvo());
    EXPECT_EQ(g->windowTitle(), QStringLiteral("gravado.mrl") + Texto(T7::Grafico));
    COLETA lida;
    // The dialog returned "gravado" with no extension, and the file is looked for as
    // "gravado.mrl": saving has to add the extension by itself.
    ASSERT_EQ(LeArquivoColeta((destino + QStringLiteral(".mrl")).toStdString(), lida), ArquivoLido);
    EXPECT_EQ(lida.NumeroLeituras, 25);

    // A comment change makes it unsaved again; saving over the file asks first.
    principal->Documentos().Companheiras(g).Inform->mmComentario->setPlainText(QStringLiteral("outro"));
    EXPECT_FALSE(g->Salvo());
    // This time the answer is the full name of the file written above, so the path already exists
    // and the overwrite question appears.
    Respostas().DialogoSalvar = [&](const QString &, const QString &) {
        return destino + QStringLiteral(".mrl");
    };
    InterceptaMensagens::Responde(QMessageBox::No);
    principal->Arquivos().Salvar();
    // Refusing the overwrite must leave the document marked as changed; otherwise it could later
    // be closed without a question and the new comment would be lost.
    EXPECT_FALSE(g->Salvo());
    InterceptaMensagens::Responde(QMessageBox::Yes);
    principal->Arquivos().Salvar();
    EXPECT_TRUE(g->Salvo());
}

TEST_F(Documents, TitleWithASlashProposesAnUnderscore)
{
    principal->Arquivos().NovoGrafico(QStringLiteral("Linha A/B"), ColetaExemplo(5, false), false);
    QString proposto;
    Respostas().DialogoSalvar = [&](const QString &, const QString &nome) {
        proposto = nome;
        // An empty path is how the dialog reports a cancel, so nothing is written and the document
        // stays unsaved.
        return QString();
    };
    principal->Arquivos().Salvar();
    EXPECT_EQ(proposto, QStringLiteral("Linha A_B"));
    EXPECT_FALSE(principal->Documentos().Grafico(0)->Salvo());
}

TEST_F(Documents, FailedSaveWarnsAndStaysUnsaved)
{
    principal->Arquivos().NovoGrafico(QStringLiteral("doc"), ColetaExemplo(5, false), false);
    Respostas().DialogoSalvar = [&](const QString &, const QString &) {
        // The folder is never created, so the file cannot be opened for writing.
        return Caminho(QStringLiteral("pasta-que-nao-existe/doc.mrl"));
    };
    principal->Arquivos().Salvar();
    EXPECT_FALSE(principal->Documentos().Grafico(0)->Salvo());
    EXPECT_EQ(TextosMostrados(), QStringList({Texto(T14::ErroGravacaoArquivo)}));
    // A warning, as the junction window gives it.
    EXPECT_EQ(InterceptaMensagens::Mostradas().first().tipo, TipoMensagem::Aviso);
    EXPECT_EQ(InterceptaMensagens::Mostradas().first().titulo, QStringLiteral("Aviso"));
    // The path is taken over only after a successful write. Keeping the failed one would make the
    // document claim a file that does not exist.
    EXPECT_TRUE(principal->Documentos().Grafico(0)->Documento()->Arquivo().isEmpty());
}

// The save dialog starts where the document's file is, so Enter on the proposed name saves over
// it; a downloaded document starts in the last folder used.
TEST_F(Documents, TheDocumentKnowsItsFileForTheSaveDialog)
{
    // A settings file of this test's own: the last folder used is written there.
    const QByteArray iniAntigo = qgetenv("MIRELO_II_INI");
    qputenv("MIRELO_II_INI", Caminho(QStringLiteral("MIRELO_II.INI")).toLocal8Bit());
    // The variable belongs to the whole process, so it is put back on every exit from the test,
    // including the early return of a failed ASSERT.
    const auto restaura = qScopeGuard([&] { qputenv("MIRELO_II_INI", iniAntigo); });
    // Writing an acquisition does not get its folder from the helper, so the folder is made first.
    QDir(pasta.path()).mkdir(QStringLiteral("estufa"));
    const QString aberto = Arquivo(QStringLiteral("estufa/camara.mrl"));
    principal->Arquivos().AbrirGrafico(aberto);
    ASSERT_EQ(principal->Documentos().Quantidade(), 1);
    DocumentoColeta *documento = principal->Documentos().Grafico(0)->Documento();
    EXPECT_EQ(documento->Arquivo(), aberto);
    EXPECT_EQ(PastaInicialDialogo(documento->Arquivo()), Caminho(QStringLiteral("estufa")));

    const QString outro = Caminho(QStringLiteral("copia.mrl"));
    Respostas().DialogoSalvar = [&](const QString &, const QString &) { return outro; };
    principal->Arquivos().Salvar();
    EXPECT_EQ(documento->Arquivo(), outro);
    // Saving records the folder of the chosen path. The document came from "estufa" and was saved
    // one level up, so the two folders can be told apart.
    EXPECT_EQ(UltimaPastaUsada(), pasta.path());

    // A download has no file: its dialog opens where the user saved last.
    principal->Arquivos().NovoGrafico(QStringLiteral("coleta"), ColetaExemplo(5, false), false);
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    EXPECT_TRUE(principal->Documentos().Grafico(1)->Documento()->Arquivo().isEmpty());
    // With an empty path the starting folder falls back to the last one used, which the save above
    // has just set.
    EXPECT_EQ(PastaInicialDialogo(principal->Documentos().Grafico(1)->Documento()->Arquivo()), pasta.path());
}

// Closing an unsaved document: the answers and what stays open.
struct CasoFechamento {
    // Also becomes the last part of the test's name, so it must be unique among the cases and hold
    // only letters and digits.
    const char *nome;
    QMessageBox::StandardButton resposta;
    // Used only if the dialog is opened, which happens after a Yes.
    int dialogo; // 0 cancelled, 1 good path, 2 path that cannot be written
    // Expected result of close(); it also decides whether the registry and the workspace end up
    // empty.
    bool fecha;
    // Whether a file is expected at the good path, whatever path the dialog returned.
    bool gravaArquivo;
};

// GoogleTest finds this overload by the argument's type and prints the case by name in failure
// messages, instead of its raw bytes.
void PrintTo(const CasoFechamento &c, std::ostream *os)
{
    *os << c.nome;
}

// Documents already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ClosingUnsaved : public Documents, public testing::WithParamInterface<CasoFechamento> {};

TEST_P(ClosingUnsaved, AsksBeforeClosing)
{
    const CasoFechamento caso = GetParam();
    principal->Arquivos().NovoGrafico(QStringLiteral("Estufa"), ColetaExemplo(10, true), false);
    const QString bom = Caminho(QStringLiteral("Estufa.mrl"));
    Respostas().DialogoSalvar = [&](const QString &, const QString &nome) {
        EXPECT_EQ(nome, QStringLiteral("Estufa"));
        return caso.dialogo == 0   ? QString()
               : caso.dialogo == 1 ? bom
                                   : Caminho(QStringLiteral("nao/existe.mrl"));
    };
    InterceptaMensagens::Responde(caso.resposta);
    // close() returns false when the window refuses the close event, which is how a cancelled or
    // failed save shows here.
    const bool fechou = principal->Documentos().Grafico(0)->close();
    ProcessaPendentes();

    EXPECT_EQ(fechou, caso.fecha);
    EXPECT_EQ(principal->Documentos().Quantidade(), caso.fecha ? 0 : 1);
    // Cancel and No carry a good dialog path, so a dialog opened by mistake would create this file
    // and fail the check.
    EXPECT_EQ(QFileInfo::exists(bom), caso.gravaArquivo);
    ASSERT_FALSE(InterceptaMensagens::Mostradas().isEmpty());
    // Only the first box is compared, because a failed save adds its own warning after the
    // question. The stored text ends with an opening quote, which the name and the rest of the
    // string close.
    EXPECT_EQ(InterceptaMensagens::Mostradas().first().texto,
              Texto(T14::DesejaSalvarGrafico) + QStringLiteral("Estufa\" ?"));
    // A document kept open is its chart and its three companions (table, information, statistics).
    EXPECT_EQ(principal->AreaDocumentos()->subWindowList().size(), caso.fecha ? 0 : 4);
}

// Only No and a Yes that really writes let the window go. For YesSaveFails the path lies in a
// missing folder: close() gives false, one document remains and no file exists at the good path.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingUnsaved,
    testing::Values(CasoFechamento{"Cancel", QMessageBox::Cancel, 1, false, false},
                    CasoFechamento{"No", QMessageBox::No, 1, true, false},
                    CasoFechamento{"YesSaving", QMessageBox::Yes, 1, true, true},
                    CasoFechamento{"YesDialogCancelled", QMessageBox::Yes, 0, false, false},
                    CasoFechamento{"YesSaveFails", QMessageBox::Yes, 2, false, false}),
    [](const testing::TestParamInfo<CasoFechamento> &info) { return std::string(info.param.nome); });

TEST_F(Documents, SavedDocumentClosesWithoutAskingAndTheRegistryCompacts)
{
    const QString caminho = Arquivo(QStringLiteral("x.mrl"));
    for (int i = 0; i < 3; ++i)
        principal->Arquivos().AbrirGrafico(caminho);
    TFormGrafico *ultimo = principal->Documentos().Grafico(2);
    // Closes the middle of three, the case in which a gap would appear: index 2 must move down to
    // 1, the chart's own IndiceVetor must follow it, and asking for index 2 must then give null.
    principal->Documentos().Grafico(1)->close();
    ProcessaPendentes();
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());
    ASSERT_EQ(principal->Documentos().Quantidade(), 2);
    EXPECT_EQ(principal->Documentos().Grafico(1), ultimo);
    EXPECT_EQ(ultimo->IndiceVetor(), 1);
    EXPECT_EQ(principal->Documentos().Grafico(2), nullptr);
}

TEST_F(Documents, ClosingTheProgramWithAnUnsavedDocumentCanBeCancelled)
{
    principal->Arquivos().NovoGrafico(QStringLiteral("doc"), ColetaExemplo(5, false), false);
    InterceptaMensagens::Responde(QMessageBox::Cancel);
    // One Cancel stops the whole program from closing, and the document stays registered.
    EXPECT_FALSE(principal->close());
    EXPECT_EQ(principal->Documentos().Quantidade(), 1);
    InterceptaMensagens::Responde(QMessageBox::No);
    // close() does not destroy the window here, since the fixture still owns it, so the registry
    // can be read afterwards.
    EXPECT_TRUE(principal->close());
    ProcessaPendentes();
    EXPECT_EQ(principal->Documentos().Quantidade(), 0);
}

TEST_F(Documents, DestroyingTheMainWindowWithDocumentsOpen)
{
    const QString caminho = Arquivo(QStringLiteral("a.mrl"));
    for (int i = 0; i < 3; ++i)
        principal->Arquivos().AbrirGrafico(caminho);
    // One closed and not yet freed: it has left the registry and must not leave it twice.
    principal->Documentos().Grafico(1)->close();
    // Reached through the window and gone with it: the pointer is for the handler below, while the
    // registry still exists, and must not be used after the reset.
    RegistroDocumentos *registro = &principal->Documentos();
    // Starts at -1, a count the registry cannot give, so a signal that never comes is not mistaken
    // for an empty registry.
    int restantes = -1;
    bool semAtivo = false;
    // Each change overwrites both locals, so after the window is destroyed they hold the state at
    // the last signal, the only thing left to check.
    QObject::connect(registro, &RegistroDocumentos::Alterado, [&] {
        restantes = registro->Quantidade();
        semAtivo = registro->Ativo() == nullptr;
    });
    principal.reset();
    ProcessaPendentes();
    // The others went with their frame without closing: none may stay in the registry.
    EXPECT_EQ(restantes, 0);
    EXPECT_TRUE(semAtivo);
}

TEST_F(Documents, EnablingRules)
{
    EXPECT_FALSE(principal->Acao("ItemSalvar")->isEnabled());
    EXPECT_FALSE(principal->Acao("ItemZoom")->isEnabled());
    EXPECT_FALSE(principal->Acao("ItemCascata")->isEnabled());
    EXPECT_FALSE(principal->Acao("ItemColetarDados")->isEnabled());
    EXPECT_TRUE(principal->Acao("ItemAbrir")->isEnabled());
    principal->Arquivos().NovoGrafico(QStringLiteral("doc"), ColetaExemplo(5, false), false);
    EXPECT_TRUE(principal->Acao("ItemSalvar")->isEnabled());
    EXPECT_TRUE(principal->Acao("ItemZoomMais")->isEnabled());
    EXPECT_TRUE(principal->Acao("ItemZoom")->isEnabled());
    EXPECT_TRUE(principal->Acao("ItemCascata")->isEnabled());
    EXPECT_TRUE(principal->Acao("ItemGrafico")->isEnabled());
    // The formula library lies beside the program.
    EXPECT_TRUE(principal->Acao("ItemFormula")->isEnabled());
}

TEST_F(Documents, EveryItemOfTheRulesIsAnActionOfTheWindow)
{
    // Ties the table of rules to the window: an item added to or renamed in the rules without a
    // matching action fails here, with its name in the message.
    for (const std::string &nome : ItensRegrasMenu())
        EXPECT_NE(principal->Acao(nome.c_str()), nullptr) << nome;
}

TEST_F(Documents, WindowKindsAreToldApartByType)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("doc"), ColetaExemplo(5, false), false);
    ASSERT_NE(g, nullptr);
    // A plain widget in a subwindow, with no document behind it.
    QMdiSubWindow *outra = principal->AreaDocumentos()->addSubWindow(new QWidget);
    outra->setObjectName(QStringLiteral("TFormDados")); // a name is not a kind
    EXPECT_EQ(TipoDaJanela(g), TipoJanela::Grafico);
    EXPECT_EQ(TipoDaJanela(outra), TipoJanela::Outra);
    // Null is a valid argument, meaning that no window is active.
    EXPECT_EQ(TipoDaJanela(nullptr), TipoJanela::Nenhuma);
    EXPECT_TRUE(JanelaEhGrafico(g));
    EXPECT_FALSE(JanelaEhGrafico(outra));
    EXPECT_FALSE(JanelaEhTabela(outra));
    // A window that is not a chart still counts as a child for the window menu and Copy.
    principal->AreaDocumentos()->setActiveSubWindow(outra);
    principal->UpdateMenuItems();
    EXPECT_TRUE(principal->Acao("ItemCopiar")->isEnabled());
    // Joining needs a chart, so it stays disabled although a chart is open behind the active
    // window.
    EXPECT_FALSE(principal->Acao("ItemJuncao")->isEnabled());
    delete outra;
}

TEST_F(Documents, TheChartWindowFollowsItsDocument)
{
    TFormGrafico *g =
        principal->Arquivos().NovoGrafico(QStringLiteral("Estufa"), ColetaExemplo(5, true), true);
    ASSERT_NE(g, nullptr);
    DocumentoColeta *d = g->Documento();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Nome(), QStringLiteral("Estufa"));
    EXPECT_EQ(g->NomeDocumento(), QStringLiteral("Estufa"));
    // Compares addresses: the window shows the document's own acquisition and not a copy, so a
    // change made through one is seen through the other.
    EXPECT_EQ(&g->Coleta(), &d->Coleta());

    // A companion renaming the document or changing its comment reaches the chart window.
    d->DefineNome(QStringLiteral("Estufa.mrl"));
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Estufa.mrl") + Texto(T7::Grafico));
    // A new name alone does not count as a change to be saved; a new comment does.
    EXPECT_TRUE(g->Salvo());
    d->DefineComentario("novo");
    EXPECT_FALSE(g->Salvo());
}

TEST_F(Documents, FormulaWarningIsNotRepeated)
{
    int testes = 0, avisos = 0;
    // Replaces the search for the formula library with one that always fails. avisar says whether
    // this call may show the warning.
    principal->Descargas().DefineTesteFormula([&](bool avisar) {
        ++testes;
        if (avisar) {
            ++avisos;
            // The warning box moves the activation, which runs the rules again.
            Mensagem(TipoMensagem::Aviso, Texto(T6::NaoFoiPossivelLocalizar));
            principal->UpdateMenuItems();
        }
        return false;
    });
    for (int i = 0; i < 5; ++i)
        principal->UpdateMenuItems();
    // UpdateMenuItems runs six times, five from the loop and one from inside the first warning.
    // Five tests mean that the nested run did not call the test again, which would otherwise warn
    // in a circle.
    EXPECT_EQ(testes, 5);
    EXPECT_EQ(avisos, 1);
    EXPECT_FALSE(principal->Acao("ItemFormula")->isEnabled());
}

} // namespace
