// Where the archive lives: addresses as the settings file and --database give them, and an
// archive that cannot be reached.
#include "app/arquivodados/BancoArquivo.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(ArchiveAddressTest, ParsesEveryForm)
{
    qputenv("XDG_DATA_HOME", "/data/home");
    const struct {
        const char *texto;
        TipoBanco tipo;
        const char *arquivo, *usuario, *servidor, *banco;
        int porta;
    } casos[] = {
        {"sqlite:", TipoBanco::SQLite, "/data/home/mirelo-ii/archive.sqlite", "", "", "", 0},
        {"", TipoBanco::SQLite, "/data/home/mirelo-ii/archive.sqlite", "", "", "", 0},
        {"sqlite:/srv/a.sqlite", TipoBanco::SQLite, "/srv/a.sqlite", "", "", "", 0},
        {"postgresql://ana@db.lab:5433/coletas", TipoBanco::PostgreSQL, "", "ana", "db.lab", "coletas", 5433},
        {"postgresql://ana@db.lab/coletas", TipoBanco::PostgreSQL, "", "ana", "db.lab", "coletas", 0},
        {"postgres://db.lab/coletas", TipoBanco::PostgreSQL, "", "", "db.lab", "coletas", 0},
        {"postgresql://ana@%2Fvar%2Frun%2Fpostgresql:5432/coletas", TipoBanco::PostgreSQL, "", "ana",
         "/var/run/postgresql", "coletas", 5432},
        {"postgresql://ana@/coletas?host=/tmp/pg", TipoBanco::PostgreSQL, "", "ana", "/tmp/pg", "coletas", 0},
    };
    for (const auto &c : casos) {
        EnderecoBanco e;
        QString erro;
        ASSERT_TRUE(LeEnderecoBanco(QString::fromUtf8(c.texto), e, &erro))
            << c.texto << ": " << erro.toStdString();
        EXPECT_EQ(e.Tipo, c.tipo) << c.texto;
        EXPECT_EQ(e.ArquivoSQLite.toStdString(), c.arquivo) << c.texto;
        EXPECT_EQ(e.Usuario.toStdString(), c.usuario) << c.texto;
        EXPECT_EQ(e.Servidor.toStdString(), c.servidor) << c.texto;
        EXPECT_EQ(e.Banco.toStdString(), c.banco) << c.texto;
        EXPECT_EQ(e.Porta, c.porta) << c.texto;
    }
}

TEST(ArchiveAddressTest, RefusesBadAddressesAndPasswords)
{
    for (const char *texto :
         {"mysql://a@b/c", "postgresql://a@b", "postgresql://a@b/", "sqlite", "postgresql://a@b:99999/c"}) {
        EnderecoBanco e;
        QString erro;
        EXPECT_FALSE(LeEnderecoBanco(QString::fromUtf8(texto), e, &erro)) << texto;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(texto))) << erro.toStdString();
    }
    // A password in the address would sit in clear in the settings file: refused, and the
    // message does not repeat it, whatever else is wrong with the address.
    for (const char *texto : {
             "postgresql://ana:segredo@db/coletas",
             "postgresql://u:segredo@127.0.0.1",
             "postgresql://u@127.0.0.1:99999/db?password=segredo",
             "postgres://u@db/c?sslmode=require&PASSWORD=segredo",
             "postgresql://u:seg/redo@db/c",
             "mysql://u:segredo@db/c",
         }) {
        EnderecoBanco e;
        QString erro;
        EXPECT_FALSE(LeEnderecoBanco(QString::fromUtf8(texto), e, &erro)) << texto;
        EXPECT_FALSE(erro.contains(QStringLiteral("segredo"))) << erro.toStdString();
        EXPECT_FALSE(erro.contains(QStringLiteral("redo"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("pgpass"))) << texto;
        EXPECT_FALSE(e.Texto.contains(QStringLiteral("redo"))) << texto;
    }
}

TEST(ArchiveAddressTest, AnArchiveOutOfReachIsAMessage)
{
    const char *inalcancaveis[] = {
        "postgresql://nobody@%2Fnonexistent%2Fsocket/none",
        "sqlite:/proc/no-such-folder/archive.sqlite",
    };
    for (const char *texto : inalcancaveis) {
        BancoArquivo b;
        EXPECT_FALSE(b.Abre(QString::fromUtf8(texto))) << texto;
        EXPECT_FALSE(b.Aberto());
        EXPECT_FALSE(b.Erro().isEmpty()) << texto;
        EXPECT_FALSE(b.Procura({}).has_value());
        EXPECT_FALSE(b.Adiciona(EntradaArquivo{}));
    }
}

} // namespace
