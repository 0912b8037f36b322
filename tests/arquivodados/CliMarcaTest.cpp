// mirelo-cli mark and comment on both databases: each change read back from the saved file, its
// trail record with the old and new value, the archive's new version of the path; bad input and a
// reason the settings ask for refused with the file left as it was.
#include "app/auditoria/TrilhaAuditoria.h"
#include "tests/arquivodados/BancosTeste.h"
#include "tests/support/ExecutaCli.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>

namespace {

int argc_ = 1;
char nome_[] = "arquivodados_cli_marca_test";
char *argv_[] = {nome_, nullptr};
// Never destroyed: Qt SQL's own clean-up at exit must not run after the application is gone.
QCoreApplication *app_ = new QCoreApplication(argc_, argv_);

QJsonDocument Json(const teste::Saida &s)
{
    const size_t inicio = s.texto.find_first_of("[{");
    return QJsonDocument::fromJson(
        QByteArray::fromStdString(inicio == std::string::npos ? "" : s.texto.substr(inicio)));
}

QByteArray Bytes(const std::string &caminho)
{
    QFile f(QString::fromStdString(caminho));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class MarkCliTest : public testing::TestWithParam<TipoBanco> {
protected:
    void SetUp() override
    {
        banco_ = " --database '" + teste::NovoEndereco(GetParam(), pasta_).toStdString() + "'";
        ini_ = pasta_ / "MIRELO_II.INI";
        ExigeMotivo(false);
        arquivo_ = pasta_ / "coletas/a.mrl";
        teste::AmostraColeta amostra;
        amostra.serie = 5150;
        teste::GravaAmostra(arquivo_, amostra);
        ASSERT_EQ(Cli("archive import '" + (pasta_ / "coletas") + "'" + banco_).codigo, 0);
    }
    void ExigeMotivo(bool exige)
    {
        std::ofstream(ini_) << "[AUDITORIA]\r\nEXIGE_MOTIVO=" << (exige ? 1 : 0) << "\r\n";
    }
    teste::Saida Cli(const std::string &args) { return teste::Executa(args, "MIRELO_II_INI='" + ini_ + "'"); }
    QJsonArray Trilha()
    {
        const teste::Saida s = Cli("audit list --json" + banco_);
        EXPECT_EQ(s.codigo, 0) << s.texto;
        return Json(s).array();
    }
    QJsonObject Dump()
    {
        const teste::Saida s = Cli("dump '" + arquivo_ + "' --json");
        EXPECT_EQ(s.codigo, 0) << s.texto;
        return Json(s).object();
    }
    // The archive's latest version of the file's path: its number and SHA-256.
    std::pair<int, QString> UltimaVersao()
    {
        const teste::Saida s = Cli("archive search --serial 5150 --json" + banco_);
        EXPECT_EQ(s.codigo, 0) << s.texto;
        std::pair<int, QString> ultima{0, {}};
        for (const QJsonValue &v : Json(s).array()) {
            const QJsonObject e = v.toObject();
            if (e["file"].toString().toStdString() == arquivo_ && e["version"].toInt() > ultima.first)
                ultima = {e["version"].toInt(), e["sha256"].toString()};
        }
        return ultima;
    }

    PastaTemporaria pasta_;
    std::string banco_, ini_, arquivo_;
};

TEST_P(MarkCliTest, EachChangeIsSavedRecordedWithOldAndNewValueAndArchivedAsANewVersion)
{
    struct Caso {
        const char *nome;
        std::string args;
        int leitura, canal;  // where the dump shows it (from 1); 0 for the comment
        const char *gravado; // what the file keeps there
        const char *acao, *anterior, *novo;
    };
    const Caso casos[] = {
        {"a mark added", "mark '" + arquivo_ + "' --reading 3 --channel 1 --text 'Porta aberta'", 3, 1,
         "Porta aberta", "document.mark", "reading 3, channel 1: ", "reading 3, channel 1: Porta aberta"},
        {"the mark changed, quotes and accents kept",
         "mark '" + arquivo_ + "' --reading 3 --channel 1 --text '  Porta \"fechada\" às 10h  '", 3, 1,
         "Porta \"fechada\" às 10h", "document.mark", "reading 3, channel 1: Porta aberta",
         "reading 3, channel 1: Porta \"fechada\" às 10h"},
        {"a mark on the second channel's last reading",
         "mark '" + arquivo_ + "' --reading=60 --channel=2 --text=--fim", 60, 2, "--fim", "document.mark",
         "reading 60, channel 2: ", "reading 60, channel 2: --fim"},
        {"an empty text removes the mark", "mark '" + arquivo_ + "' --reading 3 --channel 1 --text ''", 3, 1,
         "", "document.mark", "reading 3, channel 1: Porta \"fechada\" às 10h", "reading 3, channel 1: "},
        {"the comment", "comment '" + arquivo_ + "' --text 'Lote 7, câmara fria'", 0, 0,
         "Lote 7, câmara fria", "document.comment", "Comentario", "Lote 7, câmara fria"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = Trilha().size();
        const int versao = UltimaVersao().first;
        const teste::Saida s = Cli(c.args + banco_);
        ASSERT_EQ(s.codigo, 0) << s.texto;

        const QJsonObject dump = Dump();
        const QString gravado = c.leitura == 0 ? dump["Comentario"].toString()
                                               : dump["Leituras"]
                                                     .toArray()[c.leitura - 1]
                                                     .toObject()[c.canal == 1 ? "TextoMarca1" : "TextoMarca2"]
                                                     .toString();
        EXPECT_EQ(gravado.toStdString(), c.gravado);

        // The change, then the save of its bytes; the archive keeps them as the path's next version.
        const QJsonArray trilha = Trilha();
        ASSERT_EQ(trilha.size(), antes + 2) << QJsonDocument(trilha).toJson().toStdString();
        const QJsonObject mudanca = trilha[antes].toObject(), gravacao = trilha[antes + 1].toObject();
        EXPECT_EQ(mudanca["action"].toString().toStdString(), c.acao);
        EXPECT_EQ(mudanca["oldValue"].toString().toStdString(), c.anterior);
        EXPECT_EQ(mudanca["newValue"].toString().toStdString(), c.novo);
        EXPECT_EQ(mudanca["serial"].toInt(), 5150);
        EXPECT_EQ(mudanca["file"].toString().toStdString(), arquivo_);
        EXPECT_EQ(gravacao["action"].toString(), QStringLiteral("save"));
        const QString sha = Sha256Hex(Bytes(arquivo_));
        EXPECT_EQ(gravacao["sha256"].toString(), sha);
        EXPECT_EQ(UltimaVersao(), std::make_pair(versao + 1, sha));
    }

    // The same text again changes nothing: no record, no new version, the file as it was.
    const QByteArray bytes = Bytes(arquivo_);
    const int registros = Trilha().size();
    const teste::Saida igual = Cli("comment '" + arquivo_ + "' --text 'Lote 7, câmara fria'" + banco_);
    EXPECT_EQ(igual.codigo, 0) << igual.texto;
    EXPECT_EQ(Bytes(arquivo_), bytes);
    EXPECT_EQ(Trilha().size(), registros);
}

TEST_P(MarkCliTest, BadInputIsRefusedAndLeavesTheFileAndTheTrailAlone)
{
    struct Caso {
        const char *nome;
        std::string args;
        int codigo;
        const char *mensagem; // part of what the tool says
    };
    const std::string f = " '" + arquivo_ + "'";
    const Caso casos[] = {
        {"reading 0", "mark" + f + " --reading 0 --channel 1 --text x", 2, "--reading"},
        {"a reading past the last", "mark" + f + " --reading 61 --channel 1 --text x", 2, "1 to 60"},
        {"a channel that cannot be", "mark" + f + " --reading 1 --channel 3 --text x", 2, "--channel"},
        {"no text", "mark" + f + " --reading 1 --channel 1", 2, "--text"},
        {"no reading", "mark" + f + " --channel 1 --text x", 2, "--reading"},
        {"a line break", "mark" + f + " --reading 1 --channel 1 --text \"$(printf 'a\\nb')\"", 2, "one line"},
        {"a control character", "comment" + f + " --text \"$(printf 'a\\tb')\"", 2, "one line"},
        {"a character Windows-1252 lacks", "mark" + f + " --reading 1 --channel 1 --text 'ok \xe2\x9c\x93'",
         2, "Windows-1252"},
        {"a text too long", "comment" + f + " --text " + std::string(32768, 'x'), 2, "32767"},
        {"an unknown option", "mark" + f + " --reading 1 --channel 1 --text x --colour 3", 2, "--colour"},
        {"two files", "comment" + f + f + " --text x", 2, "one acquisition file"},
        {"a file that is not there", "comment '" + (pasta_ / "nada.mrl") + "' --text x", 1, ""},
    };
    const QByteArray bytes = Bytes(arquivo_);
    const int registros = Trilha().size();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const teste::Saida s = Cli(c.args + banco_);
        EXPECT_EQ(s.codigo, c.codigo) << s.texto;
        EXPECT_NE(s.texto.find(c.mensagem), std::string::npos) << s.texto;
    }
    EXPECT_EQ(Bytes(arquivo_), bytes);
    EXPECT_EQ(Trilha().size(), registros);
}

TEST_P(MarkCliTest, AReasonTheSettingsAskForIsNeededAndGoesIntoBothRecords)
{
    ExigeMotivo(true);
    const QByteArray bytes = Bytes(arquivo_);
    const int registros = Trilha().size();
    const std::string marca = "mark '" + arquivo_ + "' --reading 5 --channel 1 --text 'Degelo'";
    const teste::Saida sem = Cli(marca + banco_);
    EXPECT_EQ(sem.codigo, 2) << sem.texto;
    EXPECT_EQ(Bytes(arquivo_), bytes);
    EXPECT_EQ(Trilha().size(), registros);

    const teste::Saida com = Cli(marca + " --reason 'Desvio 12'" + banco_);
    ASSERT_EQ(com.codigo, 0) << com.texto;
    const QJsonArray trilha = Trilha();
    ASSERT_EQ(trilha.size(), registros + 2);
    for (int i = registros; i < trilha.size(); ++i)
        EXPECT_EQ(trilha[i].toObject()["reason"].toString(), QStringLiteral("Desvio 12"))
            << trilha[i].toObject()["action"].toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Databases, MarkCliTest, testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL),
                         teste::NomeBanco);

} // namespace
