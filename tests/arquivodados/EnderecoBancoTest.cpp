// Where the archive lives: addresses as the settings file and --database give them, and an
// archive that cannot be reached.
#include "app/arquivodados/BancoArquivo.h"

#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/base/ArquivoIni.h"
#include "tests/support/ColetaSintetica.h"
#include "tests/support/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QUrl>

#include <atomic>
#include <arpa/inet.h>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Checks how archive addresses are parsed and what happens when the archive they name cannot be
// opened. LeEnderecoBanco splits a text into an EnderecoBanco or returns false with an error
// message, and BancoArquivo takes the text itself and stays closed on failure. XDG_DATA_HOME is
// fixed before parsing, because the default SQLite path is built from it.
TEST(ArchiveAddressTest, ParsesEveryForm)
{
    qputenv("XDG_DATA_HOME", "/data/home");
    // Fields that do not apply to a row's database kind stay empty, and port 0 means the address
    // gave none. A server may also be a socket folder, written either percent-encoded, where
    // %2Fvar%2Frun%2Fpostgresql becomes /var/run/postgresql, or as the host parameter after an
    // empty server.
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
    // One names a socket folder that does not exist; the other lies under /proc, where a folder
    // cannot be created either.
    const char *inalcancaveis[] = {
        "postgresql://nobody@%2Fnonexistent%2Fsocket/none",
        "sqlite:/proc/no-such-folder/archive.sqlite",
    };
    for (const char *texto : inalcancaveis) {
        BancoArquivo b;
        EXPECT_FALSE(b.Abre(QString::fromUtf8(texto))) << texto;
        EXPECT_FALSE(b.Aberto());
        EXPECT_FALSE(b.Erro().isEmpty()) << texto;
        // Calls on an archive that failed to open must return quietly. An empty optional means the
        // search failed, which differs from a search that found nothing.
        EXPECT_FALSE(b.Procura({}).has_value());
        EXPECT_FALSE(b.Adiciona(EntradaArquivo{}));
    }
}

// A database server that takes the connection and then no longer answers: its socket folder
// holds ".s.PGSQL.5432"; it answers the start-up (trust, ready) when `saudacao`, and after that
// reads whatever comes and answers nothing.
class ServidorMudo {
public:
    ServidorMudo(const std::string &pasta, bool saudacao) : saudacao_(saudacao)
    {
        escuta_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const std::string caminho = pasta + "/.s.PGSQL.5432";
        std::strncpy(a.sun_path, caminho.c_str(), sizeof a.sun_path - 1);
        EXPECT_EQ(::bind(escuta_, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(escuta_, 4), 0);
        fio_ = std::thread([this] { Serve(); });
    }
    ~ServidorMudo()
    {
        fim_ = true;
        fio_.join();
        ::close(escuta_);
    }

private:
    void Serve()
    {
        std::vector<int> clientes;
        while (!fim_) {
            pollfd p{escuta_, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                const int c = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) {
                    clientes.push_back(c);
                    if (saudacao_)
                        Saudacao(c);
                }
            }
            for (int c : clientes) { // read and drop
                char lixo[4096];
                while (::recv(c, lixo, sizeof lixo, MSG_DONTWAIT) > 0) {
                }
            }
        }
        for (int c : clientes)
            ::close(c);
    }
    static void Saudacao(int c)
    {
        char inicio[4096];
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0 || ::recv(c, inicio, sizeof inicio, 0) <= 0)
            return;
        std::string r;
        auto mensagem = [&r](char tipo, const std::string &corpo) {
            const uint32_t n = htonl(uint32_t(corpo.size() + 4));
            r += tipo;
            r.append(reinterpret_cast<const char *>(&n), 4);
            r += corpo;
        };
        mensagem('R', std::string("\0\0\0\0", 4)); // trusted
        const std::pair<const char *, const char *> parametros[] = {
            {"server_version", "15.0"}, {"server_encoding", "UTF8"}, {"client_encoding", "UTF8"},
            {"DateStyle", "ISO, MDY"},  {"integer_datetimes", "on"}, {"standard_conforming_strings", "on"}};
        for (const auto &[nome, valor] : parametros)
            mensagem('S', std::string(nome) + '\0' + valor + '\0');
        mensagem('K', std::string("\0\0\0\1\0\0\0\2", 8));
        mensagem('Z', "I");
        [[maybe_unused]] const ssize_t n = ::send(c, r.data(), r.size(), MSG_NOSIGNAL);
    }

    int escuta_ = -1;
    bool saudacao_;
    std::atomic<bool> fim_{false};
    std::thread fio_;
};

// The archive on a server that stops answering: opening it, and the step of a store that
// indexes the new file, fail with a message within their time instead of waiting for ever.
TEST(ArchiveAddressTest, AServerThatStopsAnsweringIsAMessageInTime)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "no PostgreSQL driver";
    const PastaTemporaria pasta;
    const QByteArray iniAntes = qgetenv("MIRELO_II_INI");
    const std::string ini = pasta / "MIRELO_II.INI";
    qputenv("MIRELO_II_INI", QByteArray::fromStdString(ini));
    const QByteArray dadosAntes = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(pasta / "dados"));
    const std::string endereco =
        "postgresql://mirelo@"
        + QUrl::toPercentEncoding(QString::fromStdString(pasta.Caminho())).toStdString() + "/mirelo";
    ArquivoIni(ini).EscreveTexto("ARQUIVO_DADOS", "TEMPO_LIMITE", "2");
    ArquivoIni(ini).EscreveTexto("ARQUIVO_DADOS", "BANCO", endereco);
    const COLETA coleta = ColetaDoisCanais(10, 45352.0, [](int) { return std::pair{20.0, 50.0}; });
    const std::string arquivo = pasta / "a.mrl";
    ASSERT_TRUE(GravaArquivoColeta(arquivo, coleta, MarcasPadrao(), MarcasPadrao()));

    const struct {
        const char *nome;
        bool saudacao, armazenamento;
        qint64 maximoMs;
    } casos[] = {
        {"open, silent from the start", false, false, 4000},
        {"open, silent after the start-up", true, false, 4000},
        {"a store's indexing, silent after the start-up", true, true, 7000},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const ServidorMudo servidor(pasta.Caminho(), c.saudacao);
        QElapsedTimer t;
        t.start();
        QString erro;
        if (c.armazenamento) {
            ArquivoIni(ini).EscreveTexto("ARQUIVO_DADOS", "TEMPO_LIMITE", "30");
            EXPECT_FALSE(IndexaArquivo(QString::fromStdString(arquivo), coleta, &erro));
        } else {
            BancoArquivo b;
            EXPECT_FALSE(b.Abre(QString::fromStdString(endereco)));
            erro = b.Erro();
        }
        EXPECT_LT(t.elapsed(), c.maximoMs);
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_FALSE(erro.contains(QStringLiteral("pgpass"))) << erro.toStdString();
        ::unlink((pasta / ".s.PGSQL.5432").c_str());
    }
    qputenv("MIRELO_II_INI", iniAntes);
    qputenv("XDG_DATA_HOME", dadosAntes);
}

} // namespace
