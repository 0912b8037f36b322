// mirelo-cli archive on both databases: import, search as JSON, verify, and two processes
// adding to one archive at the same time.
#include "tests/arquivodados/BancosTeste.h"
#include "tests/support/ExecutaCli.h"
#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/textos/Textos.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>
#include <map>

namespace {

// Runs mirelo-cli's archive commands and judges them by exit code and output text. The fixture
// gets one database address per test and keeps it as a ready --database argument, so the
// successive commands of a test share state only through that database and the sample files on
// disk. The tests write samples, import the folder, then search or verify and compare what comes
// back. Exit code 0 means done, 1 an operation that failed or found a changed file, and 2 a
// command line that could not be understood.
int argc_ = 1;
char nome_[] = "arquivodados_cli_test";
// QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both have
// static storage; the array ends in null as main's argv does.
char *argv_[] = {nome_, nullptr};
// Never destroyed: Qt SQL's own clean-up at exit must not run after the application is gone.
QCoreApplication *app_ = new QCoreApplication(argc_, argv_);

using teste::AmostraColeta;
using teste::Executa;
using teste::GravaAmostra;

// GetParam() selects the database kind, so the same assertions must hold on both engines; an
// expectation true of only one of them does not belong here.
class ArchiveCliTest : public testing::TestWithParam<TipoBanco> {
protected:
    void SetUp() override
    {
        // The leading space lets this be appended straight to a command, and the quotes keep the
        // address a single argument.
        banco_ = " --database '" + teste::NovoEndereco(GetParam(), pasta_).toStdString() + "'";
    }
    std::string Pasta() const { return pasta_ / "coletas"; }
    std::string Arquivo(const std::string &nome) const { return Pasta() + "/" + nome; }

    PastaTemporaria pasta_;
    std::string banco_;
};

// The JSON document at the end of the output (progress lines come before it).
QJsonDocument Json(const std::string &saida)
{
    // Parsing runs from the first bracket to the end of the text, so a bracket in a progress line,
    // or text after the JSON, makes it fail. Failure gives a null document, whose array() is
    // empty, and the size checks then report it.
    const size_t inicio = saida.find_first_of("[{");
    return QJsonDocument::fromJson(
        QByteArray::fromStdString(inicio == std::string::npos ? "" : saida.substr(inicio)));
}

TEST_P(ArchiveCliTest, ImportThenSearchBySerialThenVerify)
{
    AmostraColeta a;
    a.serie = 31337;
    a.titulo = "Freezer 3";
    // The high limit of 4.3 lies just under the sample's maximum of 4.4, so some readings pass it
    // while the rest stay below.
    a.alarmeSuperior1 = true;
    a.limiteSuperior1 = 4.3;
    GravaAmostra(Arquivo("2023/freezer.mrl"), a);
    AmostraColeta b;
    b.serie = 42;
    GravaAmostra(Arquivo("2023/other.mrl"), b);
    // A damaged file is counted as found but not added, hence "found 3, added 2", and it does not
    // turn the import into a failure.
    PastaTemporaria::Grava(Arquivo("2023/broken.mrl"), "3\r\n1\r\n");

    const teste::Saida importa = Executa("archive import '" + Pasta() + "'" + banco_);
    ASSERT_EQ(importa.codigo, 0) << importa.texto;
    EXPECT_NE(importa.texto.find("damaged, skipped: " + Arquivo("2023/broken.mrl")), std::string::npos)
        << importa.texto;
    EXPECT_NE(importa.texto.find("found 3, added 2"), std::string::npos) << importa.texto;

    const teste::Saida procura = Executa("archive search --serial 31337 --json" + banco_);
    ASSERT_EQ(procura.codigo, 0) << procura.texto;
    const QJsonArray lista = Json(procura.texto).array();
    // Stops here on a wrong size, because the next line indexes the first element.
    ASSERT_EQ(lista.size(), 1) << procura.texto;
    const QJsonObject e = lista[0].toObject();
    EXPECT_EQ(e["file"].toString().toStdString(), Arquivo("2023/freezer.mrl"));
    EXPECT_EQ(e["serial"].toInt(), 31337);
    EXPECT_EQ(e["title"].toString(), QStringLiteral("Freezer 3"));
    EXPECT_EQ(e["first"].toString(), QStringLiteral("2023-03-15T00:00:00"));
    EXPECT_EQ(e["last"].toString(), QStringLiteral("2023-03-15T00:59:00"));
    // Sixty readings one minute apart run from 00:00 to 00:59. Twelve of them count as excursions,
    // which gives 12 * 60 = 720 seconds above the high alarm.
    EXPECT_EQ(e["readings"].toInt(), 60);
    EXPECT_EQ(e["excursions"].toInt(), 12);
    const QJsonObject canal1 = e["channels"].toArray()[0].toObject();
    EXPECT_DOUBLE_EQ(canal1["min"].toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(canal1["max"].toDouble(), 4.4);
    EXPECT_DOUBLE_EQ(canal1["secondsAboveHighAlarm"].toDouble(), 12 * 60);
    EXPECT_EQ(e["channels"].toArray()[1].toObject()["max"].toDouble(), 52);

    // The second sample sets no alarm, so only the freezer file can match.
    const teste::Saida alarmes = Executa("archive search --alarms --json" + banco_);
    EXPECT_EQ(Json(alarmes.texto).array().size(), 1) << alarmes.texto;
    // The period starts the day after the freezer's last reading, and no acquisition may be
    // listed.
    const teste::Saida periodo = Executa("archive search --from 2023-03-16 --to 2023-03-20" + banco_);
    EXPECT_NE(periodo.texto.find("0 acquisitions"), std::string::npos) << periodo.texto;

    // Verifying the untouched files first shows that the later exit code 1 comes from the change
    // made below.
    EXPECT_EQ(Executa("archive verify" + banco_).codigo, 0);
    std::string bytes = PastaTemporaria::Le(Arquivo("2023/other.mrl"));
    // Flipping one bit in the middle keeps the file's length, so comparing sizes alone would not
    // notice the change.
    bytes[bytes.size() / 2] ^= 1;
    PastaTemporaria::Grava(Arquivo("2023/other.mrl"), bytes);
    const teste::Saida verifica = Executa("archive verify" + banco_);
    EXPECT_EQ(verifica.codigo, 1) << verifica.texto;
    EXPECT_NE(verifica.texto.find("changed: " + Arquivo("2023/other.mrl")), std::string::npos)
        << verifica.texto;
    // The untouched file must not be named, so a report that lists everything would fail.
    EXPECT_EQ(verifica.texto.find("freezer.mrl"), std::string::npos) << verifica.texto;
}

TEST_P(ArchiveCliTest, AFileSavedAgainThenDeletedExportsEachVersionsExactBytes)
{
    AmostraColeta a;
    a.serie = 777;
    GravaAmostra(Arquivo("cold.mrl"), a);
    const std::string primeira = PastaTemporaria::Le(Arquivo("cold.mrl"));
    ASSERT_EQ(Executa("archive import '" + Pasta() + "'" + banco_).codigo, 0);
    a.titulo = "Saved again";
    GravaAmostra(Arquivo("cold.mrl"), a);
    const std::string segunda = PastaTemporaria::Le(Arquivo("cold.mrl"));
    const teste::Saida importa = Executa("archive import '" + Pasta() + "'" + banco_);
    EXPECT_NE(importa.texto.find("added as a new version: " + Arquivo("cold.mrl")), std::string::npos)
        << importa.texto;
    std::filesystem::remove(Arquivo("cold.mrl"));

    const QJsonArray lista = Json(Executa("archive search --serial 777 --json" + banco_).texto).array();
    ASSERT_EQ(lista.size(), 2);
    std::map<int, QJsonObject> porVersao;
    for (const QJsonValue &v : lista) {
        const QJsonObject o = v.toObject();
        EXPECT_EQ(o["file"].toString().toStdString(), Arquivo("cold.mrl"));
        EXPECT_EQ(o["latestVersion"].toInt(), 2);
        EXPECT_TRUE(o["bytesKept"].toBool());
        porVersao[o["version"].toInt()] = o;
    }
    ASSERT_EQ(porVersao.size(), 2u);
    EXPECT_EQ(porVersao[1]["title"].toString(), QStringLiteral("Camara 1"));
    EXPECT_EQ(porVersao[2]["title"].toString(), QStringLiteral("Saved again"));

    const teste::Saida verifica = Executa("archive verify" + banco_);
    EXPECT_EQ(verifica.codigo, 1);
    EXPECT_NE(
        verifica.texto.find("missing: " + Arquivo("cold.mrl") + ": the original bytes are kept as version 2"),
        std::string::npos)
        << verifica.texto;
    EXPECT_EQ(verifica.texto.find("version 1"), std::string::npos) << "an earlier version is no fault";

    // By hash and by id: exactly the bytes of that version, and nothing else in the folder.
    const std::string saida = pasta_ / "out";
    std::filesystem::create_directories(saida);
    const struct {
        std::string chave, esperado;
    } casos[] = {
        {porVersao[1]["sha256"].toString().toStdString(), primeira},
        {std::to_string(porVersao[2]["id"].toInteger()), segunda},
    };
    for (const auto &c : casos) {
        const teste::Saida exporta =
            Executa("archive export " + c.chave + " --output '" + saida + "/x.mrl'" + banco_);
        ASSERT_EQ(exporta.codigo, 0) << exporta.texto;
        EXPECT_EQ(PastaTemporaria::Le(saida + "/x.mrl"), c.esperado) << c.chave;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saida), {}), 1);
    }
    const teste::Saida desconhecida =
        Executa("archive export 424242 --output '" + saida + "/y.mrl'" + banco_);
    EXPECT_EQ(desconhecida.codigo, 1);
    EXPECT_NE(desconhecida.texto.find("424242"), std::string::npos) << desconhecida.texto;
    const teste::Saida semPasta = Executa("archive export 1 --output '" + saida + "/none/z.mrl'" + banco_);
    EXPECT_EQ(semPasta.codigo, 1) << semPasta.texto;
    EXPECT_EQ(Executa("archive export 1" + banco_).codigo, 2) << "--output is needed";
    EXPECT_FALSE(std::filesystem::exists(saida + "/y.mrl"));
}

TEST_P(ArchiveCliTest, BackupThenRestoreIntoAnEmptyArchiveHoldsEveryEntryAndEveryByte)
{
    for (int i = 0; i < 4; ++i) {
        AmostraColeta a;
        a.serie = 60 + i;
        a.leituras = 30 + i;
        GravaAmostra(Arquivo(std::to_string(i) + ".mrl"), a);
    }
    ASSERT_EQ(Executa("archive import '" + Pasta() + "'" + banco_).codigo, 0);
    AmostraColeta b;
    b.titulo = "Second version";
    GravaAmostra(Arquivo("0.mrl"), b);
    ASSERT_EQ(Executa("archive import '" + Pasta() + "'" + banco_).codigo, 0);

    const std::string copia = pasta_ / "backups/archive.backup";
    std::filesystem::create_directories(pasta_ / "backups");
    const teste::Saida backup = Executa("archive backup --output '" + copia + "'" + banco_);
    ASSERT_EQ(backup.codigo, 0) << backup.texto;
    EXPECT_NE(backup.texto.find("backed up 5 entries"), std::string::npos) << backup.texto;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta_ / "backups"), {}), 1)
        << "no temporary left";

    const std::string vazio =
        " --database '"
        + (GetParam() == TipoBanco::SQLite ? "sqlite:" + std::string(pasta_ / "restored.sqlite")
                                           : teste::NovoBancoPostgres().toStdString())
        + "'";
    const teste::Saida restaura = Executa("archive restore '" + copia + "'" + vazio);
    ASSERT_EQ(restaura.codigo, 0) << restaura.texto;
    EXPECT_NE(restaura.texto.find("restored 5 entries"), std::string::npos) << restaura.texto;

    // The audit trail came along, every record as it was (instants, users, chain), and the restore
    // is its next record; the chain verifies.
    const auto trilha = [](const std::string &banco) {
        const teste::Saida s = Executa("audit list --json" + banco);
        EXPECT_EQ(s.codigo, 0) << s.texto;
        return QJsonDocument::fromJson(QByteArray::fromStdString(s.texto.substr(s.texto.find('[')))).array();
    };
    const QJsonArray trilhaAntes = trilha(banco_), trilhaDepois = trilha(vazio);
    ASSERT_EQ(trilhaAntes.size(), 2) << "the two imports";
    ASSERT_EQ(trilhaDepois.size(), trilhaAntes.size() + 1);
    for (qsizetype i = 0; i < trilhaAntes.size(); ++i)
        EXPECT_EQ(trilhaDepois[i], trilhaAntes[i]) << i;
    EXPECT_EQ(trilhaDepois.last().toObject()["action"].toString(), QStringLiteral("archive.restore"));
    const teste::Saida verificaTrilha = Executa("audit verify" + vazio);
    EXPECT_EQ(verificaTrilha.codigo, 0) << verificaTrilha.texto;

    // Entry by entry (ids, versions and all), byte by byte, and verify passes.
    const std::string antes = Executa("archive search --json" + banco_).texto;
    const std::string depois = Executa("archive search --json" + vazio).texto;
    const QJsonArray lista = Json(antes).array();
    ASSERT_EQ(lista.size(), 5);
    EXPECT_EQ(Json(depois).array(), lista) << depois;
    for (const QJsonValue &v : lista) {
        const std::string sha = v.toObject()["sha256"].toString().toStdString();
        const std::string a = pasta_ / "a.mrl", d = pasta_ / "d.mrl";
        ASSERT_EQ(Executa("archive export " + sha + " --output '" + a + "'" + banco_).codigo, 0);
        ASSERT_EQ(Executa("archive export " + sha + " --output '" + d + "'" + vazio).codigo, 0);
        EXPECT_EQ(PastaTemporaria::Le(d), PastaTemporaria::Le(a)) << sha;
    }
    const teste::Saida verifica = Executa("archive verify" + vazio);
    EXPECT_EQ(verifica.codigo, 0) << verifica.texto;

    // Only into an empty archive, only from a backup of the same kind of database.
    const teste::Saida cheio = Executa("archive restore '" + copia + "'" + vazio);
    EXPECT_EQ(cheio.codigo, 1);
    EXPECT_NE(cheio.texto.find("(5 "), std::string::npos) << cheio.texto;
    PastaTemporaria::Grava(pasta_ / "not-a-backup", "PGDMX and more");
    const std::string outro =
        " --database '"
        + (GetParam() == TipoBanco::SQLite ? "sqlite:" + std::string(pasta_ / "other.sqlite")
                                           : teste::NovoBancoPostgres().toStdString())
        + "'";
    const teste::Saida errado =
        Executa("archive restore '" + std::string(pasta_ / "not-a-backup") + "'" + outro);
    EXPECT_EQ(errado.codigo, 1);
    EXPECT_NE(errado.texto.find("not-a-backup"), std::string::npos) << errado.texto;
    EXPECT_NE(Executa("archive search" + outro).texto.find("0 acquisitions"), std::string::npos);
    // An archive without entries whose trail holds a record: the restore would replace it.
    std::filesystem::create_directories(pasta_ / "nada");
    ASSERT_EQ(Executa("archive import '" + std::string(pasta_ / "nada") + "'" + outro).codigo, 0);
    const teste::Saida comTrilha = Executa("archive restore '" + copia + "'" + outro);
    EXPECT_EQ(comTrilha.codigo, 1);
    EXPECT_NE(comTrilha.texto.find("(1 "), std::string::npos) << comTrilha.texto;

    // A backup that cannot be written leaves nothing under its name.
    const std::string semPasta = pasta_ / "none/archive.backup";
    EXPECT_EQ(Executa("archive backup --output '" + semPasta + "'" + banco_).codigo, 1);
    EXPECT_FALSE(std::filesystem::exists(pasta_ / "none"));
}

TEST(ArchiveCliDiskTest, AFullDiskDuringABackupOrAnImportLeavesNoFileAndTheArchiveUnchanged)
{
    // The file size limit stands for a disk that fills: writes past it fail ("File too large").
    PastaTemporaria pasta;
    const std::string banco = " --database 'sqlite:" + std::string(pasta / "archive.sqlite") + "'";
    AmostraColeta pequena;
    GravaAmostra(pasta / "small/1.mrl", pequena);
    ASSERT_EQ(Executa("archive import '" + std::string(pasta / "small") + "'" + banco).codigo, 0);
    for (int i = 0; i < 12; ++i) {
        AmostraColeta a;
        a.serie = 900 + i;
        a.leituras = 4000;
        GravaAmostra(pasta / ("large/" + std::to_string(i) + ".mrl"), a);
    }
    const std::string limite = "bash -c \"trap '' XFSZ; ulimit -f 768; exec \\\"\\$0\\\" \\\"\\$@\\\"\"";
    auto limitado = [&](const std::string &argumentos) { return Executa(argumentos, limite); };
    const std::string grande = std::strerror(EFBIG); // in this locale, as the tool says it
    const teste::Saida importa = limitado("archive import '" + std::string(pasta / "large") + "'" + banco);
    EXPECT_EQ(importa.codigo, 1) << importa.texto;
    EXPECT_NE(importa.texto.find(grande), std::string::npos) << importa.texto;
    EXPECT_NE(Executa("archive search" + banco).texto.find("1 acquisitions"), std::string::npos)
        << "the batch rolled back";

    ASSERT_EQ(Executa("archive import '" + std::string(pasta / "large") + "'" + banco).codigo, 0);
    const std::string copia = pasta / "backup/archive.backup";
    std::filesystem::create_directories(pasta / "backup");
    const teste::Saida backup = limitado("archive backup --output '" + copia + "'" + banco);
    EXPECT_EQ(backup.codigo, 1) << backup.texto;
    EXPECT_NE(backup.texto.find(grande), std::string::npos) << backup.texto;
    EXPECT_TRUE(std::filesystem::is_empty(pasta / "backup")) << "nothing under its name, no temporary";
    EXPECT_EQ(Executa("archive verify" + banco).codigo, 0);
}

TEST(ArchiveReplicaTest, AStandbyAnswersSearchesAndExportsAndSendsWritesToThePrimary)
{
    // A primary of its own and its hot standby (pg_basebackup -R), each on its own socket.
    const std::string id = std::to_string(::getpid());
    const std::string principal = "/tmp/mirelo-pg-r" + id, replica = "/tmp/mirelo-pg-s" + id;
    const std::string script = std::string("bash ") + MIRELO_PG_SCRIPT;
    ASSERT_EQ(std::system((script + " start " + principal).c_str()), 0);
    struct Para {
        std::string comando;
        ~Para() { [[maybe_unused]] int r = std::system(comando.c_str()); }
    } para{script + " stop " + replica + "; " + script + " stop " + principal};
    ASSERT_EQ(std::system((script + " standby " + principal + " " + replica).c_str()), 0);
    auto endereco = [](const std::string &pasta) {
        return QStringLiteral("postgresql://mirelo@%1/mirelo")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(pasta))))
            .toStdString();
    };
    const std::string primario = " --database '" + endereco(principal) + "'",
                      standby = " --database '" + endereco(replica) + "'";

    PastaTemporaria pasta;
    AmostraColeta a;
    a.serie = 2468;
    GravaAmostra(pasta / "in/x.mrl", a);
    const std::string bytes = PastaTemporaria::Le(pasta / "in/x.mrl");
    const teste::Saida importa = Executa("archive import '" + std::string(pasta / "in") + "'" + primario);
    ASSERT_EQ(importa.codigo, 0) << importa.texto;

    // What the primary wrote reaches the standby within moments.
    QJsonArray lista;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limite) {
        lista = Json(Executa("archive search --serial 2468 --json" + standby).texto).array();
        if (!lista.isEmpty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(lista.size(), 1);
    const std::string sha = lista[0].toObject()["sha256"].toString().toStdString();
    const std::string saida = pasta / "out.mrl";
    const teste::Saida exporta = Executa("archive export " + sha + " --output '" + saida + "'" + standby);
    ASSERT_EQ(exporta.codigo, 0) << exporta.texto;
    EXPECT_EQ(PastaTemporaria::Le(saida), bytes);
    EXPECT_EQ(Executa("archive verify" + standby).codigo, 0);

    // Writes are refused with the reason, and name the primary as the way.
    BancoArquivo banco;
    ASSERT_TRUE(banco.Abre(QString::fromStdString(endereco(replica)))) << banco.Erro().toStdString();
    EXPECT_TRUE(banco.SomenteLeitura());
    EXPECT_EQ(banco.Aviso(),
              Texto(T35::ArquivoColetasEstaNum).arg(QString::fromStdString(endereco(replica))));
    EXPECT_FALSE(banco.Adiciona(*LeEntradaDoArquivo(QString::fromStdString(pasta / "in/x.mrl"))));
    EXPECT_EQ(banco.Erro(), banco.Aviso());
    GravaAmostra(pasta / "in/y.mrl", a);
    const teste::Saida recusa = Executa("archive import '" + std::string(pasta / "in") + "'" + standby);
    EXPECT_EQ(recusa.codigo, 1);
    EXPECT_NE(
        recusa.texto.find(
            Texto(T35::ArquivoColetasEstaNum).arg(QString::fromStdString(endereco(replica))).toStdString()),
        std::string::npos)
        << recusa.texto;
}

TEST_P(ArchiveCliTest, TwoProcessesAddingAtOnceLoseNothingAndMakeNoDuplicate)
{
    // 40 files only the first process sees, 40 both see.
    for (int i = 0; i < 80; ++i) {
        AmostraColeta a;
        a.serie = 5000 + i;
        a.leituras = 20;
        GravaAmostra(Arquivo((i < 40 ? "own/" : "shared/") + std::to_string(i) + ".mrl"), a);
    }
    // launch::async forces separate threads; the default policy could defer both calls until get()
    // and run the imports one after the other, with no contention to test.
    auto primeiro =
        std::async(std::launch::async, [&] { return Executa("archive import '" + Pasta() + "'" + banco_); });
    auto segundo = std::async(std::launch::async,
                              [&] { return Executa("archive import '" + Pasta() + "/shared'" + banco_); });
    const teste::Saida a = primeiro.get(), b = segundo.get();
    EXPECT_EQ(a.codigo, 0) << a.texto;
    EXPECT_EQ(b.codigo, 0) << b.texto;

    const teste::Saida todas = Executa("archive search --json" + banco_);
    const QJsonArray lista = Json(todas.texto).array();
    EXPECT_EQ(lista.size(), 80) << todas.texto.substr(0, 2000);
    // The count alone could hide one lost file offset by one duplicate. Serials 5000 to 5079 are
    // distinct, so 80 rows and 80 different serials together rule out both.
    std::set<int> series;
    for (const QJsonValue &v : lista)
        series.insert(v.toObject()["serial"].toInt());
    EXPECT_EQ(series.size(), 80u);
}

TEST(ArchiveCliErrorsTest, BadCommandLinesAndAnArchiveOutOfReach)
{
    EXPECT_EQ(Executa("archive").codigo, 2);
    EXPECT_EQ(Executa("archive frobnicate --database sqlite:/tmp/x.sqlite").codigo, 2);
    EXPECT_EQ(Executa("archive search --from yesterday --database sqlite:/tmp/x.sqlite").codigo, 2);
    EXPECT_EQ(Executa("archive search --serial --database sqlite:/tmp/x.sqlite").codigo, 2);
    const teste::Saida fora = Executa("archive search --database 'postgresql://nobody@%2Fnonexistent/none'");
    EXPECT_EQ(fora.codigo, 1);
    EXPECT_NE(fora.texto.find("postgresql://nobody@"), std::string::npos) << fora.texto;
    // A password is never printed, whatever else is wrong with the address.
    for (const char *endereco : {"postgresql://ana:segredo@db/x", "postgresql://u:segredo@127.0.0.1",
                                 "postgresql://u@127.0.0.1:99999/db?password=segredo"}) {
        const teste::Saida senha = Executa(std::string("archive search --database '") + endereco + "'");
        EXPECT_EQ(senha.codigo, 1) << endereco;
        EXPECT_EQ(senha.texto.find("segredo"), std::string::npos) << senha.texto;
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, ArchiveCliTest, testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL),
                         teste::NomeBanco);

} // namespace
