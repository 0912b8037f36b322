// The reason the settings ask for, from the windows (offscreen): the dialog's OK waits for a
// reason, and a save, an export, a text mark, its undo, the comment and a store are made only once
// one is given, each record then carrying it; cancelled, nothing changes and nothing is recorded.
#include "tests/ui/Ambiente.h"
#include "app/armazenamento/Armazenamento.h"
#include "app/auditoria/AuditoriaDocumentos.h"
#include "app/auditoria/MotivoAlteracao.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/data/DocumentoColeta.h"
#include "app/data/ui/DialogoMotivo.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/main/ControladorArmazenamento.h"
#include "app/main/ControladorArquivos.h"
#include "app/main/UProtot.h"
#include "app/output/dialogo/UExportacao.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/data/Cp1252Qt.h"
#include "app/views/RegistroGraficos.h"
#include "app/views/UEntradaTexto.h"
#include "app/views/UGrafico.h"
#include "app/views/UInform.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

// Runs the main window with settings that demand a reason and checks that a change is held back
// until one is given. The fixture writes its own INI, sets up a store folder and builds the main
// window. Respostas() holds the functions that answer dialogs in the user's place, and the tests
// swap them to refuse or to give a reason. Registros() then reads the archive to see what was
// recorded. The INI is in place before the main window is built and stays in use until it is
// destroyed.
class ReasonWindowsTest : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        iniAntes_ = qgetenv("MIRELO_II_INI");
        qputenv("MIRELO_II_INI", QFile::encodeName(Caminho("MIRELO_II.INI")));
        QFile f(Caminho("MIRELO_II.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ARQUIVO_DADOS]\r\nBANCO=sqlite:" + Caminho("archive.sqlite").toUtf8()
                + "\r\n[AUDITORIA]\r\nEXIGE_MOTIVO=1\r\n");
        // Closed here so that the text is on disk before the storage settings are saved and the
        // window is built.
        f.close();
        ConfiguracaoArmazenamento c;
        c.ativo = true;
        c.pasta = Caminho("loja");
        c.modeloNome = QStringLiteral("{serial}_{first:yyyyMMdd-HHmmss}");
        // An empty return is success; on failure the text returned shows in the test's output.
        ASSERT_EQ(GravaConfiguracaoArmazenamento(c), QString());
        // As the program's start-up does, once a process: a store gets its archive entry and its
        // record.
        static const bool instalada = (InstalaPosGravacao([](const QString &) {}), true);
        (void)instalada;
        principal_ = std::make_unique<TFormPrinc>();
    }
    void TearDown() override
    {
        // principal_ is null when an ASSERT stopped SetUp early, because TearDown runs all the
        // same.
        if (principal_)
            FechaDocumentos(principal_->Documentos());
        // The window goes before the variable is put back, so whatever it does while closing still
        // meets the test's INI.
        principal_.reset();
        qputenv("MIRELO_II_INI", iniAntes_);
        TesteJanelas::TearDown();
    }
    // Concludes the audit of the open documents before reading, because the comment cases neither
    // save nor close the document before they look for its record. The trail is read over a
    // separate connection, and a listing that fails comes back as an empty list.
    std::vector<RegistroAuditoria> Registros(const QString &acao)
    {
        ConcluiAuditoriaDocumentos(principal_->Documentos().Abertos());
        BancoArquivo banco;
        EXPECT_TRUE(banco.Abre(QStringLiteral("sqlite:") + Caminho("archive.sqlite")));
        TrilhaAuditoria trilha(banco);
        FiltroAuditoria f;
        f.Acao = acao;
        return trilha.Lista(f).value_or(std::vector<RegistroAuditoria>{});
    }

    QByteArray iniAntes_;
    std::unique_ptr<TFormPrinc> principal_;
};

TEST_F(ReasonWindowsTest, TheDialogsOkWaitsForAReason)
{
    TfrmMotivo d(QStringLiteral("Salvar a.mrl"));
    EXPECT_TRUE(d.lblAlteracao->text().contains(QStringLiteral("Salvar a.mrl")));
    EXPECT_FALSE(d.OkHabilitado());
    d.edtMotivo->setPlainText(QStringLiteral("  \n "));
    EXPECT_FALSE(d.OkHabilitado()) << "blanks are no reason";
    // click() does nothing on a disabled button, so the dialog must not end up accepted.
    d.botoes->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(d.isVisible() || d.result() == QDialog::Accepted);
    d.edtMotivo->setPlainText(QStringLiteral(" lote 42 "));
    EXPECT_TRUE(d.OkHabilitado());
    // The reason comes back without the blanks around it.
    EXPECT_EQ(d.Motivo(), QStringLiteral("lote 42"));

    // A test's answer counts only where the dialog would let OK be pressed; no answer set while
    // the boxes are intercepted is a cancel, never a wait.
    Respostas().Motivo = [](TfrmMotivo &) { return true; };
    // The answer presses OK but leaves the box empty, so it counts as a cancel.
    EXPECT_EQ(PedeMotivo(QStringLiteral("x")), std::nullopt);
    Respostas().Motivo = [](TfrmMotivo &m) {
        m.edtMotivo->setPlainText(QStringLiteral("pedido"));
        return true;
    };
    EXPECT_EQ(PedeMotivo(QStringLiteral("x")), QStringLiteral("pedido"));
    Respostas().Motivo = {};
    EXPECT_EQ(PedeMotivo(QStringLiteral("x")), std::nullopt);
}

TEST_F(ReasonWindowsTest, EachChangeFromTheWindowsWaitsForItsReason)
{
    COLETA c = ColetaExemplo(20, true);
    // The serial is looked for again in the records and at the front of the name the store gives,
    // which begins with {serial} in the pattern.
    c.NumeroSerie = 5151;
    TFormGrafico *g = principal_->Arquivos().NovoGrafico(QStringLiteral("camara"), c, false);
    ASSERT_TRUE(g);
    TFormInform *inform = principal_->Documentos().Companheiras(g).Inform;
    ASSERT_TRUE(inform);
    // Answers the box that asks for a mark's text, so that the reason is the question left to
    // count.
    Respostas().EntradaTexto = [](TfrmEntradaTexto &d) {
        d.edtTexto->setText(QStringLiteral("porta aberta"));
        return true;
    };
    // faz makes the change, feita tells from the document or the disk whether it was made, and
    // acao is the name its record carries. The order matters: the undo takes back the mark that
    // the case before it left on reading 2.
    const struct {
        const char *acao;
        std::function<void()> faz;
        std::function<bool()> feita;
    } casos[] = {
        {"save", [&] { g->GravaArquivo(Caminho("a.mrl")); }, [&] { return QFile::exists(Caminho("a.mrl")); }},
        {"export",
         [&] {
             // The file name and the export dialog are answered here; refusing the reason must
             // still leave a.csv unwritten.
             Respostas().DialogoSalvar = [&](const QString &, const QString &) { return Caminho("a.csv"); };
             Respostas().Exportacao = [](TfrmExportacao &d) { d.btnOKClick(); };
             ExecutaExportacao(g->Documento(), principal_.get());
         },
         [&] { return QFile::exists(Caminho("a.csv")); }},
        {"document.mark", [&] { g->EditaMarcaLeitura(1, 2); },
         [&] { return !g->Documento()->Leituras()[2].TextoMarca(1).empty(); }},
        // Taken back from the Edit menu: a change of its own.
        {"document.mark.undo", [&] { principal_->Acao("ItemDesfazer")->trigger(); },
         [&] { return g->Documento()->Leituras()[2].TextoMarca(1).empty(); }},
        {"document.comment", [&] { inform->mmComentario->setPlainText(QStringLiteral("Lote 9")); },
         [&] { return g->Documento()->Comentario() == "Lote 9"; }},
        {"store", [&] { principal_->Armazenamento().ArmazenaDescarga(g); },
         [&] { return g->Salvo() && g->NomeDocumento().startsWith(QStringLiteral("5151_")); }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.acao);
        const QString acao = QString::fromLatin1(caso.acao);
        // Counts over both rounds of a case: 1 after the refusal, 2 after the answer. A higher
        // number would mean that one change asked twice.
        int perguntas = 0;
        Respostas().Motivo = [&](TfrmMotivo &) {
            ++perguntas;
            return false;
        };
        caso.faz();
        EXPECT_EQ(perguntas, 1);
        EXPECT_FALSE(caso.feita()) << "cancelled: not made";
        // No record may exist yet, so the single one found below belongs to the second try.
        EXPECT_TRUE(Registros(acao).empty());

        Respostas().Motivo = [&](TfrmMotivo &d) {
            ++perguntas;
            // The action's name is part of the reason, so a record carrying another case's reason
            // would be noticed.
            d.edtMotivo->setPlainText(QStringLiteral("pedido da qualidade: ") + acao);
            return true;
        };
        caso.faz();
        EXPECT_EQ(perguntas, 2);
        EXPECT_TRUE(caso.feita());
        const auto registros = Registros(acao);
        ASSERT_EQ(registros.size(), 1u);
        EXPECT_EQ(registros[0].Dados.Motivo, QStringLiteral("pedido da qualidade: ") + acao);
        EXPECT_EQ(registros[0].Dados.NumeroSerie, 5151);
    }
    EXPECT_EQ(inform->mmComentario->toPlainText(), QStringLiteral("Lote 9"));
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty())
        << InterceptaMensagens::Mostradas().value(0).texto.toStdString();
}

// A comment refused goes back to the document's text in the box; typed on, one question for the
// whole spell of editing.
TEST_F(ReasonWindowsTest, TheCommentAsksOnceForASpellOfTyping)
{
    TFormGrafico *g =
        principal_->Arquivos().NovoGrafico(QStringLiteral("camara"), ColetaExemplo(10, false), false);
    ASSERT_TRUE(g);
    QPlainTextEdit *caixa = principal_->Documentos().Companheiras(g).Inform->mmComentario;
    const std::string antes = g->Documento()->Comentario();
    int perguntas = 0;
    Respostas().Motivo = [&](TfrmMotivo &) {
        ++perguntas;
        return false;
    };
    caixa->setPlainText(QStringLiteral("X"));
    EXPECT_EQ(g->Documento()->Comentario(), antes);
    // The document holds the comment as Windows-1252 bytes, so the box's text is converted before
    // the two are compared.
    EXPECT_EQ(QStringParaCp1252(caixa->toPlainText()).toStdString(), antes)
        << "the box shows the document again";
    Respostas().Motivo = [&](TfrmMotivo &d) {
        ++perguntas;
        d.edtMotivo->setPlainText(QStringLiteral("lote trocado"));
        return true;
    };
    // Each setPlainText is an edit of its own, like four strokes on the keyboard. The first asks
    // for the reason and the other three go on under it.
    for (const char *texto : {"L", "Lo", "Lot", "Lote 5"})
        caixa->setPlainText(QString::fromLatin1(texto));
    // One question for the refused "X" and one for the four edits after it.
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(g->Documento()->Comentario(), "Lote 5");
    const auto registros = Registros(QStringLiteral("document.comment"));
    // Four edits make one record, and the refused text left none.
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].Dados.Motivo, QStringLiteral("lote trocado"));
}

} // namespace
