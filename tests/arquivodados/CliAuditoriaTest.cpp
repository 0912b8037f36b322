// mirelo-cli audit and archive roles on both databases: the records the tool writes by itself
// (import, save, export, report), listed and exported, the chain verified, then broken behind the
// program's back and named; on the server, what each group role may do with the trail.
#include "app/auditoria/TrilhaAuditoria.h"
#include "tests/arquivodados/BancosTeste.h"
#include "tests/report/Poppler.h"
#include "tests/support/ExecutaCli.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>

namespace {

// Runs mirelo-cli as users would and judges it by exit codes, JSON output and the files it leaves,
// with the audit trail as the thing under test. The fixture gives each parameterised test its own
// folder, archive address and settings file. Commands go through the tool, the trail is read back
// through the tool as well, and plain SQL on a connection of the test's own is used where the tool
// must be bypassed. Some commands are told the archive by --database and others find it through
// the settings file, so both have to name the same one unless a test sets them apart. The last
// test stands outside the fixture because group roles exist only on the server.
int argc_ = 1;
char nome_[] = "arquivodados_cli_auditoria_test";
// QCoreApplication keeps references to argc_ and argv_ for its whole life, so all three have
// static storage and stand above app_, since initialisation runs from top to bottom. The name is a
// writable array because argv takes char pointers that are not const.
char *argv_[] = {nome_, nullptr};
// Never destroyed: Qt SQL's own clean-up at exit must not run after the application is gone.
QCoreApplication *app_ = new QCoreApplication(argc_, argv_);

using teste::Executa;

// googletest builds a new fixture for each test and each kind of database, and the tests rely on
// it: they expect ids from 1 and exact record counts, which a shared trail would upset.
class AuditCliTest : public testing::TestWithParam<TipoBanco> {
protected:
    // The address comes first, as both the command option and the settings file are built from it.
    void SetUp() override
    {
        endereco_ = teste::NovoEndereco(GetParam(), pasta_);
        // Begins with a space because it is appended straight to the arguments; the single quotes
        // keep the shell from splitting or expanding the address.
        banco_ = " --database '" + endereco_.toStdString() + "'";
        // The settings file names the same archive, for the commands that take no --database.
        const std::string ini = pasta_ / "MIRELO_II.INI";
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the first command reads it.
        std::ofstream(ini) << "[ARQUIVO_DADOS]\r\nBANCO=" << endereco_.toStdString() << "\r\n";
        // Holds only the path of the settings file. A test that rewrites that file therefore
        // changes what the next command sees, with no change here.
        ambiente_ = "MIRELO_II_INI='" + ini + "'";
    }
    // Adds no --database: the caller appends banco_ where the command should be told the archive,
    // and leaves it out where the settings file should decide.
    teste::Saida Cli(const std::string &args) { return Executa(args, ambiente_); }
    QJsonArray Lista(const std::string &filtro = {})
    {
        const teste::Saida s = Cli("audit list --json " + filtro + banco_);
        // EXPECT and not ASSERT, which returns without a value and so cannot stand in a function
        // that returns one.
        EXPECT_EQ(s.codigo, 0) << s.texto;
        // Parsing starts at the first '[', so text printed before the array does no harm. Output
        // with no '[' at all makes substr throw, which fails the test.
        return QJsonDocument::fromJson(QByteArray::fromStdString(s.texto.substr(s.texto.find('[')))).array();
    }
    // Runs one statement on the archive without the tool. False means either that the archive did
    // not open or that the statement failed; `erro` receives the text of whichever it was.
    bool Direto(const QString &sql, const QString &usuario = {}, QString *erro = nullptr)
    {
        BancoArquivo banco;
        QString endereco = endereco_;
        if (!usuario.isEmpty())
            endereco.replace(QStringLiteral("postgresql://mirelo@"),
                             QStringLiteral("postgresql://%1@").arg(usuario));
        if (!banco.Abre(endereco)) {
            if (erro)
                *erro = banco.Erro();
            return false;
        }
        // Declared after `banco`, so the query is destroyed before the connection it uses.
        QSqlQuery q(banco.Conexao());
        const bool ok = q.exec(sql);
        if (erro)
            *erro = q.lastError().text();
        return ok;
    }

    PastaTemporaria pasta_;
    QString endereco_;
    // Ready-made pieces of the command line: banco_ goes after the arguments, ambiente_ is the
    // environment given to the command.
    std::string banco_, ambiente_;
};

// Import, convert, export and report must leave records 1 to 4 in that order. Record 3 is then
// altered by SQL, and verify has to point at it.
TEST_P(AuditCliTest, TheToolRecordsWhatItDoesAndVerifyNamesARecordChangedLater)
{
    const std::string coletas = pasta_ / "coletas";
    const std::string original = coletas + "/a.mrl";
    teste::AmostraColeta amostra;
    amostra.serie = 4711;
    teste::GravaAmostra(original, amostra);
    ASSERT_EQ(Cli("archive import '" + coletas + "'" + banco_).codigo, 0);
    const std::string copia = pasta_ / "b.mrl";
    // Given no --database, as are the export and the report below, so these records reach the
    // archive only through the settings file.
    ASSERT_EQ(Cli("convert '" + original + "' '" + copia + "'").codigo, 0);
    const std::string csv = pasta_ / "b.csv";
    ASSERT_EQ(Cli("export '" + copia + "' --output '" + csv + "'").codigo, 0);
    const std::string pdf = pasta_ / "b.pdf";
    const teste::Saida relatorio = Cli("report '" + copia + "' --output '" + pdf + "'");
    ASSERT_EQ(relatorio.codigo, 0) << relatorio.texto;

    const QJsonArray todos = Lista();
    ASSERT_EQ(todos.size(), 4) << QJsonDocument(todos).toJson().toStdString();
    struct Esperado {
        const char *acao;
        std::string arquivo;
        std::string novo; // part of the new value
    };
    // In the order the commands ran, compared by position. The import names the folder, the others
    // the converted copy. The empty text for the save is found in any string, so its new value is
    // not checked.
    const Esperado esperados[] = {
        {"import", coletas, "found 1, added 1"},
        {"save", copia, ""},
        {"export", copia, csv},
        {"report", copia, pdf},
    };
    QFile f(QString::fromStdString(copia));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One hash serves the last three records, as all concern b.mrl and its bytes are read here
    // after the report is done.
    const QString sha = Sha256Hex(f.readAll());
    for (int i = 0; i < todos.size(); ++i) {
        const QJsonObject r = todos[i].toObject();
        SCOPED_TRACE(esperados[i].acao);
        EXPECT_EQ(r["id"].toInt(), i + 1);
        EXPECT_EQ(r["action"].toString().toStdString(), esperados[i].acao);
        EXPECT_EQ(r["file"].toString().toStdString(), esperados[i].arquivo);
        EXPECT_NE(r["newValue"].toString().toStdString().find(esperados[i].novo), std::string::npos)
            << r["newValue"].toString().toStdString();
        EXPECT_FALSE(r["user"].toString().isEmpty());
        // The tool runs on the same machine as the test, so the name computed here must equal the
        // one it recorded.
        EXPECT_EQ(r["workstation"].toString(), EstacaoAtual());
        // The import covers a folder, so serial number and file hash are checked only from the
        // second record on.
        if (i > 0) {
            EXPECT_EQ(r["serial"].toInt(), 4711);
            EXPECT_EQ(r["sha256"].toString(), sha) << "what the export and report came from";
        }
    }
    // Save, export and report name the copy, which makes 3; the import names the folder and is
    // left out.
    EXPECT_EQ(Lista("--file '" + copia + "'").size(), 3);
    EXPECT_EQ(Lista("--serial 4711").size(), 3);
    // A filter that matches nothing must still end with status 0 and print an empty array, as
    // Lista checks the status.
    EXPECT_EQ(Lista("--from 2999-01-01").size(), 0);

    const std::string trilhaCsv = pasta_ / "trail.csv";
    ASSERT_EQ(Cli("audit export --output '" + trilhaCsv + "'" + banco_).codigo, 0);
    std::ifstream lido(trilhaCsv);
    std::string linha;
    int linhas = 0;
    while (std::getline(lido, linha))
        ++linhas;
    // 4 records and the header make 5. Raw lines are counted, so a line break inside a field would
    // also show up here.
    EXPECT_EQ(linhas, 5) << "a header and one line a record";

    teste::Saida verifica = Cli("audit verify" + banco_);
    EXPECT_EQ(verifica.codigo, 0) << verifica.texto;
    const bool sqlite = GetParam() == TipoBanco::SQLite;
    // The table's trigger has to be out of the way before the UPDATE below: SQLite drops it,
    // PostgreSQL disables it.
    ASSERT_TRUE(Direto(sqlite ? QStringLiteral("DROP TRIGGER trilha_sem_alteracao")
                              : QStringLiteral("ALTER TABLE trilha DISABLE TRIGGER trilha_imutavel")));
    // Changes the export's record but not its stored hash. Records 1 and 2 still agree with
    // theirs, so the first invalid one must be 3.
    ASSERT_TRUE(Direto(QStringLiteral("UPDATE trilha SET valor_novo = 'nada' WHERE id = 3")));
    verifica = Cli("audit verify --json" + banco_);
    EXPECT_EQ(verifica.codigo, 1) << verifica.texto;
    const QJsonObject v =
        QJsonDocument::fromJson(QByteArray::fromStdString(verifica.texto.substr(verifica.texto.find('{'))))
            .object();
    // The default of true makes a missing "intact" key fail the test instead of passing for a
    // broken chain.
    EXPECT_FALSE(v["intact"].toBool(true)) << verifica.texto;
    EXPECT_EQ(v["firstInvalid"].toInt(), 3) << verifica.texto;
    verifica = Cli("audit verify" + banco_);
    EXPECT_EQ(verifica.codigo, 1);
    // The blanks around the number keep a 3 inside another number, such as 13, from counting.
    EXPECT_NE(verifica.texto.find(" 3 "), std::string::npos) << verifica.texto;
}

// With [AUDITORIA] EXIGE_MOTIVO=1 a change is refused without a reason and its record carries
// the reason given; reading needs none.
TEST_P(AuditCliTest, AChangeWaitsForItsReasonWhenTheSettingsAskForOne)
{
    // Replaces the file SetUp wrote, at the path ambiente_ already names. The BANCO line is
    // repeated because the export below takes no --database and would otherwise have no archive
    // named.
    const std::string ini = pasta_ / "MIRELO_II.INI";
    std::ofstream(ini) << "[ARQUIVO_DADOS]\r\nBANCO=" << endereco_.toStdString()
                       << "\r\n[AUDITORIA]\r\nEXIGE_MOTIVO=1\r\n";
    const std::string arquivo = pasta_ / "a.mrl";
    teste::GravaAmostra(arquivo, {});
    const std::string csv = pasta_ / "a.csv";
    // Once with the option absent and once with only blanks as the reason; both must be refused
    // with status 2.
    for (const char *sem : {"", " --reason '  '"}) {
        const teste::Saida recusada = Cli("export '" + arquivo + "' --output '" + csv + "'" + sem);
        EXPECT_EQ(recusada.codigo, 2) << recusada.texto;
        EXPECT_NE(recusada.texto.find("--reason"), std::string::npos) << recusada.texto;
    }
    EXPECT_FALSE(std::filesystem::exists(csv)) << "nothing done without a reason";
    const teste::Saida feita =
        Cli("export '" + arquivo + "' --reason 'pedido da qualidade, lote 42' --output '" + csv + "'");
    ASSERT_EQ(feita.codigo, 0) << feita.texto;
    EXPECT_TRUE(std::filesystem::exists(csv));
    const QJsonArray registros = Lista();
    // Exactly one record: the two refused exports must have left none.
    ASSERT_EQ(registros.size(), 1);
    EXPECT_EQ(registros[0].toObject()["reason"].toString(), QStringLiteral("pedido da qualidade, lote 42"));
    EXPECT_EQ(Cli("audit verify" + banco_).codigo, 0) << "reading needs no reason";
}

// A record the tool could not write waits in the journal beside the settings file; audit flush
// writes it once the archive is back, and the listing says it came late and when it arrived.
TEST_P(AuditCliTest, AuditFlushWritesTheJournalAndTheListingMarksTheLateRecords)
{
    // Has an address of its own and begins out of reach until Volta. This test therefore uses
    // neither endereco_ nor banco_, and points the settings file at this address instead.
    teste::ArquivoInterrompido fora(GetParam(), pasta_);
    const std::string ini = pasta_ / "MIRELO_II.INI";
    std::ofstream(ini) << "[ARQUIVO_DADOS]\r\nBANCO=" << fora.Endereco().toStdString() << "\r\n";
    const std::string arquivo = pasta_ / "a.mrl", csv = pasta_ / "a.csv";
    teste::GravaAmostra(arquivo, {});
    const teste::Saida exporta = Cli("export '" + arquivo + "' --output '" + csv + "'");
    // Failing to record must not fail the export: status 0, with the journal's path in the output
    // so that the user learns of it.
    ASSERT_EQ(exporta.codigo, 0) << "the export stands: " << exporta.texto;
    const std::string diario = pasta_ / "MIRELO_II_TRILHA.jsonl";
    EXPECT_NE(exporta.texto.find(diario), std::string::npos) << exporta.texto;
    ASSERT_TRUE(std::filesystem::exists(diario));
    // The failed flush must also keep the waiting record, since the next one is expected to write
    // exactly 1.
    EXPECT_EQ(Cli("audit flush").codigo, 1) << "still out of reach";

    fora.Volta();
    const teste::Saida descarrega = Cli("audit flush --json");
    ASSERT_EQ(descarrega.codigo, 0) << descarrega.texto;
    const QJsonObject d = QJsonDocument::fromJson(
                              QByteArray::fromStdString(descarrega.texto.substr(descarrega.texto.find('{'))))
                              .object();
    EXPECT_EQ(d["written"].toInt(), 1) << descarrega.texto;
    EXPECT_EQ(d["waiting"].toInt(), 0);
    EXPECT_FALSE(std::filesystem::exists(diario));

    const std::string banco = " --database '" + fora.Endereco().toStdString() + "'";
    const teste::Saida lista = Cli("audit list --json" + banco);
    ASSERT_EQ(lista.codigo, 0) << lista.texto;
    const QJsonArray registros =
        QJsonDocument::fromJson(QByteArray::fromStdString(lista.texto.substr(lista.texto.find('[')))).array();
    ASSERT_EQ(registros.size(), 1);
    const QJsonObject r = registros[0].toObject();
    EXPECT_EQ(r["action"].toString(), QStringLiteral("export"));
    EXPECT_TRUE(r["late"].toBool());
    EXPECT_FALSE(r["journalId"].toString().isEmpty());
    // Compared as text, and strictly: a record written at the very instant it describes would not
    // pass.
    EXPECT_GT(r["writtenAt"].toString(), r["instant"].toString());
    EXPECT_NE(Cli("audit list" + banco).texto.find("late (from the journal"), std::string::npos);
    EXPECT_EQ(Cli("audit verify" + banco).codigo, 0);
}

// --database names the archive of every command that uses one, over the settings file's: what the
// command records lands there, and the archive of the settings is never even opened.
TEST_P(AuditCliTest, EachArchiveCommandTakesTheDatabaseOverTheSetting)
{
    // Lies in a folder that nothing here creates, so finding the file at the end would mean that
    // some command had opened the archive of the settings.
    const std::string doAjuste = pasta_ / "setting/archive.sqlite";
    const std::string ini = pasta_ / "MIRELO_II.INI";
    std::ofstream(ini) << "[ARQUIVO_DADOS]\r\nBANCO=sqlite:" << doAjuste << "\r\n";
    const std::string coletas = pasta_ / "coletas", arquivo = pasta_ / "coletas/a.mrl";
    teste::AmostraColeta amostra;
    amostra.serie = 5150;
    teste::GravaAmostra(arquivo, amostra);
    const std::string pdf = pasta_ / "a.pdf", copia = pasta_ / "copia.backup";
    struct Caso {
        std::string linha;
        const char *registro; // the action it records, if any
    };
    // The import comes first so that the later commands have an archive with something in it. A
    // nullptr also makes a demand: that command must leave no record, as the whole list of actions
    // is compared at the end.
    const Caso casos[] = {
        {"archive import '" + coletas + "'", "import"},
        {"report '" + arquivo + "' --output '" + pdf + "'", "report"},
        {"archive search --json", nullptr},
        {"archive verify", nullptr},
        {"archive backup --output '" + copia + "'", nullptr},
        {"audit verify", nullptr},
        {"audit flush", nullptr},
    };
    std::vector<std::string> esperados;
    for (const Caso &c : casos) {
        // Both spellings of the option, with a space and with '='. The two commands that record
        // run once and the other five twice, 12 runs in all, so the backup must also succeed onto
        // a file that already exists.
        for (const std::string &forma : {banco_, " --database=" + endereco_.toStdString()}) {
            if (forma != banco_ && c.registro)
                continue; // each record once
            const teste::Saida s = Cli(c.linha + forma);
            EXPECT_EQ(s.codigo, 0) << c.linha << forma << "\n" << s.texto;
        }
        if (c.registro)
            esperados.push_back(c.registro);
    }
    EXPECT_FALSE(std::filesystem::exists(doAjuste)) << "the setting's archive was opened";
    const QJsonArray registros = Lista();
    std::vector<std::string> vistos;
    for (const QJsonValue &v : registros)
        vistos.push_back(v.toObject()["action"].toString().toStdString());
    // Equality of the whole lists, so that an extra, missing or misplaced record fails: here
    // import, then report.
    EXPECT_EQ(vistos, esperados);
    // Status 2 is for a command line that is incomplete, while the line after expects 1 for an
    // address that is given but cannot be used.
    EXPECT_EQ(Cli("audit list --database").codigo, 2) << "a value is needed";
    EXPECT_EQ(Cli("report '" + arquivo + "' --output '" + pdf + "' --database 'mysql://x'").codigo, 1);
}

// audit list and export take the action filter; the PDF export (in the settings' language,
// Portuguese here), read back with pdftotext, holds
// the records filtered and no other, its column titles on every page, and each page's foot with
// the hash of the last record listed.
TEST_P(AuditCliTest, ListAndExportByActionAndThePdfReadsBack)
{
    BancoArquivo banco;
    ASSERT_TRUE(banco.Abre(endereco_)) << banco.Erro().toStdString();
    // The records are added in this process, straight into the archive the tool will read, which
    // avoids 90 runs of the program.
    TrilhaAuditoria trilha(banco);
    const char *const acoes[] = {"document.mark", "save", "document.comment"};
    for (int i = 0; i < 90; ++i) {
        const QString acao = QString::fromLatin1(acoes[i % 3]);
        // i % 3 chooses the action, 30 records each, and i % 2 the serial, 4000 or 4001. The
        // reason starts with the action's last part and ends in i: 0 gives "mark reason 0", 1
        // gives "save reason 1", as a name without a dot is taken whole.
        AcaoAuditoria a{acao,
                        4000 + i % 2,
                        QString(64, QLatin1Char('c')),
                        QStringLiteral("/d/lote.mrl"),
                        QStringLiteral("antes %1").arg(i),
                        QStringLiteral("depois %1").arg(i),
                        QStringLiteral("%1 reason %2").arg(acao.section(QLatin1Char('.'), -1)).arg(i)};
        ASSERT_TRUE(trilha.Registra(a)) << trilha.Erro().toStdString();
    }
    // The filter matches the start of the action: "document." takes both the marks and the
    // comments, 30 + 30 = 60.
    const QJsonArray documento = Lista("--action document.");
    ASSERT_EQ(documento.size(), 60);
    for (const QJsonValue &v : documento)
        EXPECT_TRUE(v.toObject()["action"].toString().startsWith(QStringLiteral("document.")));
    // The saves are i = 1, 4, 7 and so on to 88; the odd half of those 30 has serial 4001, hence
    // 15.
    EXPECT_EQ(Lista("--action save --serial 4001").size(), 15);
    EXPECT_EQ(Lista("--action nothing").size(), 0);

    const std::string pdf = pasta_ / "trail.pdf";
    const teste::Saida s = Cli("audit export --action document. --output '" + pdf + "'" + banco_);
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const QStringList folhas = teste::FolhasPdf(pdf);
    ASSERT_GE(folhas.size(), 2) << "60 records need more than a page";
    // The last record written, i = 89, is a comment, so it is also the last one the filter lists,
    // and its hash belongs on each page.
    const QString ultimo = documento.last().toObject()["hash"].toString();
    for (int i = 0; i < folhas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(folhas[i].contains(QStringLiteral("Anterior → novo"))) << folhas[i].toStdString();
        EXPECT_TRUE(folhas[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(folhas.size())));
        EXPECT_TRUE(folhas[i].contains(ultimo)) << folhas[i].toStdString();
    }
    const QString texto = folhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Filtro: Ação: document.")));
    EXPECT_TRUE(texto.contains(documento[0].toObject()["localInstant"].toString()));
    for (int i = 0; i < 90; ++i) {
        // Remainder 1 is a save, the one action the filter leaves out; those reasons must be
        // absent from the PDF.
        const bool listado = i % 3 != 1;
        const QString motivo = QStringLiteral("%1 reason %2 ")
                                   .arg(i % 3 == 0   ? "mark"
                                        : i % 3 == 1 ? "save"
                                                     : "comment")
                                   .arg(i);
        // The number must be followed by a blank or a line end. Without that, "mark reason 30"
        // would hide the absence of "mark reason 3".
        EXPECT_EQ(texto.contains(motivo.trimmed() + QLatin1Char(' '))
                      || texto.contains(motivo.trimmed() + QLatin1Char('\n')),
                  listado)
            << motivo.toStdString();
    }
    EXPECT_FALSE(texto.contains(QStringLiteral(" save "))) << "no record of another action";

    // An empty result is a page that says so; a folder for a file is a message, not a crash.
    const std::string vazio = pasta_ / "empty.pdf";
    ASSERT_EQ(Cli("audit export --action nothing --output '" + vazio + "'" + banco_).codigo, 0);
    // value(0) gives an empty string when there is no page, so the check fails instead of reading
    // past the end of the list.
    EXPECT_TRUE(
        teste::FolhasPdf(vazio).value(0).contains(QStringLiteral("Nenhum registro corresponde ao filtro.")));
    const teste::Saida falha = Cli("audit export --output '" + std::string(pasta_ / "") + "'" + banco_);
    EXPECT_EQ(falha.codigo, 1) << falha.texto;
}

// Runs the five tests above once on each database, ten in all, with NomeBanco supplying the suffix
// of each name.
INSTANTIATE_TEST_SUITE_P(Bancos, AuditCliTest, testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL),
                         teste::NomeBanco);

// The group roles: a program role adds to the trail and reads it but cannot change it; the
// auditor only reads it. Checked by the server, whatever the client is.
TEST(AuditRolesTest, EachRoleMayDoWhatItsGrantsSay)
{
    PastaTemporaria pasta;
    const QString endereco = teste::NovoBancoPostgres();
    const std::string banco = " --database '" + endereco.toStdString() + "'";
    // Must come before the CREATE ROLE below, which puts the new logins in groups this command
    // makes.
    const teste::Saida papeis = Executa("archive roles" + banco);
    ASSERT_EQ(papeis.codigo, 0) << papeis.texto;
    EXPECT_EQ(Executa("archive roles" + banco).codigo, 0) << "run again, nothing to add";
    // An SQLite archive has no roles, so the command must report failure there.
    EXPECT_NE(Executa("archive roles --database 'sqlite:" + std::string(pasta / "a.sqlite") + "'").codigo, 0);

    // Roles belong to the whole server and not to one database, so the process number keeps the
    // names of concurrent runs apart.
    const QString sufixo = QString::number(::getpid());
    const QString operador = QStringLiteral("op_") + sufixo, auditor = QStringLiteral("aud_") + sufixo;
    // Opens a new connection as `usuario` for each statement by changing the user in the address.
    // False can mean a refused login or a refused statement, which only `erro` tells apart.
    auto como = [&](const QString &usuario, const QString &sql, QString *erro = nullptr) {
        BancoArquivo b;
        QString e = endereco;
        e.replace(QStringLiteral("postgresql://mirelo@"), QStringLiteral("postgresql://%1@").arg(usuario));
        if (!b.Abre(e)) {
            if (erro)
                *erro = b.Erro();
            return false;
        }
        QSqlQuery q(b.Conexao());
        const bool ok = q.exec(sql);
        if (erro)
            *erro = q.lastError().text();
        return ok;
    };
    ASSERT_TRUE(
        como(QStringLiteral("mirelo"),
             QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE mirelo_revisor; CREATE ROLE %2 LOGIN IN ROLE "
                            "mirelo_auditor")
                 .arg(operador, auditor)));
    // Sends another person's name, an empty instant and empty hashes. The checks at the end expect
    // the operator's own name and an intact chain all the same, so what the client sends in these
    // columns must not be what is kept.
    const QString insere =
        QStringLiteral("INSERT INTO trilha (instante, deslocamento_s, usuario, nome_usuario, estacao, acao, "
                       "sha256_coleta, caminho,"
                       " valor_anterior, valor_novo, motivo, hash_anterior, hash)"
                       " VALUES ('', 0, 'outro', '', 'w', 'save', '', '', '', '', '', '', '')");
    QString erro;
    EXPECT_TRUE(como(operador, insere, &erro)) << erro.toStdString();
    EXPECT_FALSE(como(operador, QStringLiteral("UPDATE trilha SET motivo = 'x'"), &erro));
    EXPECT_FALSE(como(operador, QStringLiteral("DELETE FROM trilha"), &erro));
    EXPECT_FALSE(como(auditor, insere, &erro));
    // Makes sure that the insert was refused for lack of rights and not because the auditor could
    // not connect.
    EXPECT_NE(erro.indexOf(QStringLiteral("permission denied")), -1) << erro.toStdString();
    EXPECT_TRUE(como(auditor, QStringLiteral("SELECT * FROM trilha"), &erro)) << erro.toStdString();

    const teste::Saida lista = Executa("audit list --json" + banco);
    ASSERT_EQ(lista.codigo, 0) << lista.texto;
    const QJsonArray registros =
        QJsonDocument::fromJson(QByteArray::fromStdString(lista.texto.substr(lista.texto.find('[')))).array();
    // Only the operator's insert may have left a record; the auditor's must have added nothing.
    ASSERT_EQ(registros.size(), 1);
    EXPECT_EQ(registros[0].toObject()["user"].toString(), operador) << "the server's role, not what was sent";
    EXPECT_EQ(Executa("audit verify" + banco).codigo, 0);
    // DROP OWNED comes first because PostgreSQL will not drop a role that still holds privileges
    // in the database.
    como(QStringLiteral("mirelo"),
         QStringLiteral("DROP OWNED BY %1, %2; DROP ROLE %1; DROP ROLE %2").arg(operador, auditor));
}

} // namespace
