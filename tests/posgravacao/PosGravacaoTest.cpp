// What follows a save, the same in the program and in mirelo-cli: the chart window's save and
// each file the tool writes get the same archive entry, and an archive out of reach leaves the
// tool's file written, told once.
#include "tests/support/ExecutaCli.h"
#include "tests/ui/Ambiente.h"
#include "app/arquivodados/BancoArquivo.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/ui/Mensagem.h"
#include "app/main/UProtot.h"
#include "app/main/ControladorArquivos.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/views/UGrafico.h"
#include "app/armazenamento/Armazenamento.h"
#include "app/armazenamento/ModeloNome.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/output/dialogo/UExportacao.h"

#include <QAction>
#include <QPushButton>

#include <QDir>
#include <QFile>

namespace {

// Compares what the chart window and the command-line tool leave in the archive and the audit
// trail after writing a file. Each test gets its own settings file and SQLite archive in the
// test's folder, reached through environment variables, and a main window created after them.
// Files are saved through a chart, through ArmazenaAposDescarga or through teste::Executa, and the
// results are read back from the database with a separate connection. DefineBanco changes the
// archive address in the middle of a test, which is how an archive is put out of reach and brought
// back.
class PosGravacao : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        // Kept so that TearDown can put both variables back for the tests that follow in the same
        // process.
        iniAntes_ = qgetenv("MIRELO_II_INI");
        dadosAntes_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(Caminho("dados")));
        qputenv("MIRELO_II_INI", QFile::encodeName(Caminho("MIRELO_II.INI")));
        DefineBanco(Banco());
        // Created last, so that whatever the window reads on construction comes from the test's
        // settings and not from the user's.
        principal_ = std::make_unique<TFormPrinc>();
    }
    void TearDown() override
    {
        // The window goes first, while the variables still point to the test's folder, so that
        // anything it does on closing stays there.
        principal_.reset();
        qputenv("MIRELO_II_INI", iniAntes_);
        qputenv("XDG_DATA_HOME", dadosAntes_);
        TesteJanelas::TearDown();
    }
    QString Banco() const { return QStringLiteral("sqlite:") + Caminho("archive.sqlite"); }
    void DefineBanco(const QString &endereco)
    {
        // Opening for writing empties the file, so each call drops any other section saved since
        // the last one. A failed assertion here only leaves this function; the caller carries on.
        QFile f(Caminho("MIRELO_II.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[GERAL]\r\nIDIOMA=0\r\n[ARQUIVO_DADOS]\r\nBANCO=" + endereco.toUtf8() + "\r\n");
    }
    std::string Arg(const QString &nome) const { return "'" + Caminho(nome).toStdString() + "'"; }
    // The archive's entry of a path; fails the test when there is not exactly one.
    EntradaArquivo Entrada(const QString &nome)
    {
        BancoArquivo banco;
        // Opens the SQLite archive of the test, not the address now in the settings, so it also
        // works after DefineBanco has pointed elsewhere.
        EXPECT_TRUE(banco.Abre(Banco())) << banco.Erro().toStdString();
        const auto todas = banco.Procura(FiltroBusca{});
        EXPECT_TRUE(todas);
        std::vector<EntradaArquivo> achadas;
        // A failed search is taken as an empty list, so the test reports the failures and does not
        // read a result that is not there.
        for (const EntradaArquivo &e : todas.value_or(std::vector<EntradaArquivo>{}))
            if (e.Caminho == Caminho(nome))
                achadas.push_back(e);
        EXPECT_EQ(achadas.size(), 1u) << nome.toStdString();
        // The expectation above does not stop the test, so with no match the caller gets an empty
        // entry to go on with.
        return achadas.empty() ? EntradaArquivo{} : achadas.front();
    }

    QByteArray iniAntes_, dadosAntes_;
    std::unique_ptr<TFormPrinc> principal_;
};

// What an entry says of its file, apart from where and when it was added.
void EsperaMesmaEntrada(const EntradaArquivo &a, const EntradaArquivo &b)
{
    // Equal hashes mean the two files are the same byte for byte; the fields below then check what
    // was recorded about them.
    EXPECT_EQ(a.Sha256, b.Sha256);
    EXPECT_EQ(a.Tamanho, b.Tamanho);
    EXPECT_EQ(a.Modelo, b.Modelo);
    EXPECT_EQ(a.NumeroSerie, b.NumeroSerie);
    EXPECT_EQ(a.Titulo, b.Titulo);
    EXPECT_EQ(a.Comentario, b.Comentario);
    EXPECT_EQ(a.Primeira, b.Primeira);
    EXPECT_EQ(a.Ultima, b.Ultima);
    EXPECT_EQ(a.IntervaloSegundos, b.IntervaloSegundos);
    EXPECT_EQ(a.Leituras, b.Leituras);
    EXPECT_EQ(a.MomentoColeta, b.MomentoColeta);
    EXPECT_EQ(a.Excursoes, b.Excursoes);
    EXPECT_EQ(a.Estacao, b.Estacao);
    EXPECT_EQ(a.Usuario, b.Usuario);
    EXPECT_EQ(a.Versao, b.Versao);
    // Must stop here on a difference, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(a.Canais.size(), b.Canais.size());
    for (size_t i = 0; i < a.Canais.size(); ++i) {
        const CanalEntrada &x = a.Canais[i], &y = b.Canais[i];
        EXPECT_EQ(x.Tag, y.Tag) << "channel " << i;
        EXPECT_EQ(x.Unidade, y.Unidade) << "channel " << i;
        EXPECT_EQ(x.Leituras, y.Leituras) << "channel " << i;
        EXPECT_EQ(x.Minimo, y.Minimo) << "channel " << i;
        EXPECT_EQ(x.Maximo, y.Maximo) << "channel " << i;
        EXPECT_EQ(x.AlarmeSuperior, y.AlarmeSuperior) << "channel " << i;
        EXPECT_EQ(x.AlarmeInferior, y.AlarmeInferior) << "channel " << i;
        EXPECT_EQ(x.Excursoes, y.Excursoes) << "channel " << i;
    }
}

TEST_F(PosGravacao, TheChartsSaveAndTheToolsConvertGiveTheSameArchiveEntry)
{
    // Both start from the same file: the program opens it in a chart and saves it, the tool
    // converts it.
    COLETA c = ColetaExemplo(30, true);
    c.NumeroSerie = 8124;
    c.SensorCanal1 = c.SensorCanal2 = 1;
    ASSERT_TRUE(GravaArquivoColeta(QFile::encodeName(Caminho("in.mrl")).toStdString(), c, MarcasPadrao(),
                                   MarcasPadrao()));
    COLETA lida;
    // Read back from disk so that the chart starts from what the file holds, just as the tool
    // does, and not from the values in memory.
    ASSERT_EQ(AbreArquivoColeta(QFile::encodeName(Caminho("in.mrl")).toStdString(), lida), ArquivoLido);
    TFormGrafico *g = principal_->Arquivos().NovoGrafico(QStringLiteral("doc"), lida, false);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->GravaArquivo(Caminho("programa.mrl")));
    const teste::Saida s = teste::Executa("convert " + Arg("in.mrl") + " " + Arg("ferramenta.mrl"));
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // With the archive in reach the tool prints nothing at all.
    EXPECT_TRUE(s.texto.empty()) << s.texto;
    const EntradaArquivo programa = Entrada("programa.mrl"), ferramenta = Entrada("ferramenta.mrl");
    // Without these two checks, two empty entries would compare as equal and the test could pass
    // with nothing read.
    EXPECT_EQ(programa.Leituras, 30);
    EXPECT_EQ(programa.Canais.size(), 2u);
    EsperaMesmaEntrada(programa, ferramenta);
}

TEST_F(PosGravacao, EveryFileTheToolWritesGetsItsEntry)
{
    COLETA c = ColetaExemplo(12, false);
    c.NumeroSerie = 8125;
    ASSERT_TRUE(GravaArquivoColeta(QFile::encodeName(Caminho("in.mrl")).toStdString(), c, MarcasPadrao(),
                                   MarcasPadrao()));
    struct Caso {
        std::string argumentos;
        QString saida;
    };
    // One case for each command that writes a collection file; a new case needs only its arguments
    // and the file it should produce.
    const Caso casos[] = {
        {"convert " + Arg("in.mrl") + " " + Arg("convertido.mrl"), QStringLiteral("convertido.mrl")},
        {"formula apply " + Arg("in.mrl") + " --formula 1 --output " + Arg("formula.mrl"),
         QStringLiteral("formula.mrl")},
    };
    for (const Caso &k : casos) {
        const teste::Saida s = teste::Executa(k.argumentos);
        ASSERT_EQ(s.codigo, 0) << k.argumentos << "\n" << s.texto;
        const EntradaArquivo e = Entrada(k.saida);
        EXPECT_EQ(e.NumeroSerie, 8125) << k.argumentos;
        EXPECT_EQ(e.Leituras, 12) << k.argumentos;
    }
}

TEST_F(PosGravacao, AnArchiveOutOfReachLeavesTheToolsFileWrittenAndSaysWhy)
{
    COLETA c = ColetaExemplo(5, false);
    ASSERT_TRUE(GravaArquivoColeta(QFile::encodeName(Caminho("in.mrl")).toStdString(), c, MarcasPadrao(),
                                   MarcasPadrao()));
    // The host decodes to the folder /nonexistent/socket, which PostgreSQL's client takes as the
    // place of a local socket. The connection therefore fails at once, with no network or name
    // lookup.
    DefineBanco(QStringLiteral("postgresql://nobody@%2Fnonexistent%2Fsocket/none"));
    const teste::Saida s = teste::Executa("convert " + Arg("in.mrl") + " " + Arg("out.mrl"));
    EXPECT_EQ(s.codigo, 0) << s.texto;
    // The message must include the address it failed on, so that the user can tell which archive
    // it means.
    EXPECT_NE(s.texto.find("nobody@"), std::string::npos) << s.texto;
    COLETA lida;
    // Exit status 0 is not enough: the file is opened again to show that it is complete, with its
    // 5 readings.
    EXPECT_EQ(AbreArquivoColeta(QFile::encodeName(Caminho("out.mrl")).toStdString(), lida), ArquivoLido);
    EXPECT_EQ(lida.NumeroLeituras, 5);
}

// The store's post-step and the chart's save share one once-per-run notice: a store that met
// the archive out of reach has told it, a save after it says nothing, and the next save that
// reaches the archive brings the missed file in.
TEST_F(PosGravacao, AnArchiveOutOfReachIsToldOncePerRunWhicheverWriterMeetsItFirst)
{
    COLETA c = ColetaExemplo(5, false);
    c.NumeroSerie = 8126;
    QStringList ditos;
    // Every notice lands in this list, whichever writer raises it, so its size is the number of
    // times the user was told.
    InstalaPosGravacao([&ditos](const QString &erro) { ditos << erro; });
    DefineBanco(QStringLiteral("postgresql://nobody@%2Fnonexistent%2Fsocket/none"));
    const ResultadoArmazenamento r = ArmazenaAposDescarga(c, Caminho("loja"), QStringLiteral("{serial}"), {});
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    ASSERT_EQ(ditos.size(), 1);
    EXPECT_TRUE(ditos[0].contains(QStringLiteral("nobody@"))) << ditos[0].toStdString();
    TFormGrafico *g = principal_->Arquivos().NovoGrafico(QStringLiteral("doc"), c, false);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->GravaArquivo(Caminho("doc.mrl")));
    // Still the one from the store: the chart's save met the same failure and added none, and no
    // message box was shown either.
    EXPECT_EQ(ditos.size(), 1);
    EXPECT_TRUE(InterceptaMensagens::Mostradas().isEmpty());

    DefineBanco(Banco());
    // This save has two effects: it records doc2.mrl and brings in the files that were saved while
    // the archive was out of reach.
    EXPECT_TRUE(g->GravaArquivo(Caminho("doc2.mrl")));
    // Called only for the check inside Entrada that the path has exactly one entry; the results
    // are not used.
    Entrada("doc.mrl");
    Entrada("doc2.mrl");
    // Entrada builds its path from a name inside the test's folder, so the full path of the stored
    // file is made relative first.
    Entrada(QDir(pasta.path()).relativeFilePath(r.arquivo));
}

// What the program's windows record by themselves, each with what it came from and the values
// before and after: an export from the export dialog (of the saved file), the exports after a
// store, and the storage settings changed (only what changed; nothing when nothing did).
TEST_F(PosGravacao, TheProgramRecordsItsExportsAndTheStorageSettingsChanged)
{
    InstalaPosGravacao([](const QString &) {});
    COLETA c = ColetaExemplo(6, false);
    c.NumeroSerie = 8127;
    TFormGrafico *g = principal_->Arquivos().NovoGrafico(QStringLiteral("doc"), c, false);
    ASSERT_TRUE(g);
    // The chart has to be saved before the export, because the export's record is expected to
    // carry this file's path and hash.
    ASSERT_TRUE(g->GravaArquivo(Caminho("doc.mrl")));
    // Both answers are set before the action is triggered, since the dialogs run inside that call
    // and would otherwise find nobody to answer them.
    Respostas().DialogoSalvar = [this](const QString &, const QString &) { return Caminho("doc.csv"); };
    Respostas().Exportacao = [](TfrmExportacao &dialogo) { dialogo.btnOK->click(); };
    // A disabled QAction ignores trigger(), so the menu is brought up to date with the new chart
    // first.
    principal_->UpdateMenuItems();
    principal_->Acao("ItemExportar")->trigger();
    Respostas().Exportacao = nullptr;
    Respostas().DialogoSalvar = nullptr;
    ASSERT_TRUE(QFile::exists(Caminho("doc.csv")));

    const ResultadoArmazenamento r = ArmazenaAposDescarga(
        c, Caminho("loja"), QStringLiteral("{serial}"), {QStringLiteral("csv"), QStringLiteral("relatorio")});
    ASSERT_TRUE(r.ok && r.falhasExportacao.isEmpty()) << r.erro.toStdString();

    ConfiguracaoArmazenamento cfg = LeConfiguracaoArmazenamento();
    cfg.ativo = true;
    cfg.pasta = QStringLiteral("/dados/a");
    ASSERT_TRUE(GravaConfiguracaoArmazenamento(cfg).isEmpty());
    cfg.pasta = QStringLiteral("/dados/b");
    cfg.modeloNome = QStringLiteral("{serial}_{title}");
    ASSERT_TRUE(GravaConfiguracaoArmazenamento(cfg).isEmpty());
    // The record this must not add would show up below as one more than the expected count.
    ASSERT_TRUE(GravaConfiguracaoArmazenamento(cfg).isEmpty()) << "the same again: no record";

    BancoArquivo banco;
    ASSERT_TRUE(banco.Abre(Banco()));
    TrilhaAuditoria trilha(banco);
    const auto registros = trilha.Lista();
    ASSERT_TRUE(registros);
    QFile doc(Caminho("doc.mrl"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    // Hashed from the files on disk, so the records are held to what was really written and not to
    // what the program reports.
    const QString shaDoc = Sha256Hex(doc.readAll());
    QFile guardado(r.arquivo);
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    const QString shaGuardado = Sha256Hex(guardado.readAll());
    // Drops the four characters of ".mrl"; the exports add ".csv" and "_relatorio.pdf" to what is
    // left.
    const QString radical = r.arquivo.chopped(4);
    struct Esperado {
        QString acao, caminho, sha, anterior, novo;
    };
    // In the order the actions were done. A settings record lists only the keys that changed: the
    // first has ATIVO and PASTA, while the second leaves out ATIVO, which stayed at 1.
    const Esperado esperados[] = {
        {QStringLiteral("save"), Caminho("doc.mrl"), shaDoc, {}, {}},
        {QStringLiteral("export"),
         Caminho("doc.mrl"),
         shaDoc,
         {},
         Caminho("doc.csv") + QStringLiteral(" (CSV)")},
        {QStringLiteral("store"), r.arquivo, shaGuardado, {}, {}},
        {QStringLiteral("export"), r.arquivo, shaGuardado, {}, radical + QStringLiteral(".csv (CSV)")},
        {QStringLiteral("report"),
         r.arquivo,
         shaGuardado,
         {},
         radical + QStringLiteral("_relatorio.pdf (PDF)")},
        {QStringLiteral("settings.storage"),
         {},
         {},
         QStringLiteral("ATIVO: 0\nPASTA: "),
         QStringLiteral("ATIVO: 1\nPASTA: /dados/a")},
        {QStringLiteral("settings.storage"),
         {},
         {},
         QStringLiteral("PASTA: /dados/a\nMODELO_NOME: ") + ModeloNomePadrao,
         QStringLiteral("PASTA: /dados/b\nMODELO_NOME: {serial}_{title}")},
    };
    // Checked before the loop, which indexes the records by the expected list's size.
    ASSERT_EQ(registros->size(), std::size(esperados));
    for (size_t i = 0; i < std::size(esperados); ++i) {
        const AcaoAuditoria &a = (*registros)[i].Dados;
        const Esperado &e = esperados[i];
        SCOPED_TRACE(e.acao.toStdString());
        EXPECT_EQ(a.Acao, e.acao);
        EXPECT_EQ(a.Caminho, e.caminho);
        EXPECT_EQ(a.Sha256Coleta, e.sha);
        EXPECT_EQ(a.Anterior, e.anterior);
        EXPECT_EQ(a.Novo, e.novo);
        // Settings records have no file, so no serial number is expected of them.
        if (!e.caminho.isEmpty())
            EXPECT_EQ(a.NumeroSerie, 8127);
    }
}

} // namespace
