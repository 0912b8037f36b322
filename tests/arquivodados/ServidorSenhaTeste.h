#pragma once
// The PostgreSQL test server that asks for passwords: on 127.0.0.1 with scram-sha-256 (what a
// signature's check needs: the server itself must judge the password), its socket trusted for
// the tests' own set-up as the superuser "mirelo". Throw-away login roles with passwords; the
// archive connections of those roles take theirs from a password file of this process, the
// way a user's ~/.pgpass gives them.

#include "app/arquivodados/BancoArquivo.h"
#include "app/arquivodados/PapeisArquivo.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/ServidorPostgresTeste.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace teste {

// The fixture's server when it runs, else one of this process's own, stopped at exit.
inline std::string PastaPostgresSenha()
{
    static const std::string pasta =
        SobeServidorPostgres(MIRELO_PG_SCRIPT, MIRELO_PG_SENHA_DIR, "/port", "password", "/tmp/mirelo-pgs-p");
    return pasta;
}

inline int PortaPostgresSenha()
{
    std::ifstream f(PastaPostgresSenha() + "/port");
    int porta = 0;
    f >> porta;
    return porta;
}

// An archive address on that server: over TCP (the password asked) or its trusted socket.
inline QString EnderecoSenha(const QString &papel, const QString &banco, bool soquete = false)
{
    const QString servidor =
        soquete ? QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(PastaPostgresSenha())))
                : QStringLiteral("127.0.0.1");
    // Joined, not through arg(): the encoded folder holds "%2F".
    return QStringLiteral("postgresql://") + papel + QLatin1Char('@') + servidor + QLatin1Char(':')
           + QString::number(PortaPostgresSenha()) + QLatin1Char('/') + banco;
}

// The password file every archive connection of this process reads.
inline std::string ArquivoSenhas()
{
    static const std::string caminho = [] {
        static PastaTemporaria pasta;
        const std::string c = pasta / "pgpass";
        std::ofstream(c).flush();
        std::filesystem::permissions(c, std::filesystem::perms::owner_read
                                            | std::filesystem::perms::owner_write);
        ::setenv("PGPASSFILE", c.c_str(), 1);
        return c;
    }();
    return caminho;
}

// One statement as the server's superuser, through the socket.
inline bool ComoSuperusuario(const QString &banco, const QString &sql, QString *erro = nullptr)
{
    BancoArquivo b;
    if (!b.Abre(EnderecoSenha(QStringLiteral("mirelo"), banco, true))) {
        if (erro)
            *erro = b.Erro();
        return false;
    }
    QSqlQuery q(b.Conexao());
    const bool ok = q.exec(sql);
    if (erro)
        *erro = q.lastError().text();
    return ok;
}

// A database of its own for each test, at the current schema, with the group roles granted.
inline QString NovoBancoSenha()
{
    static int contador = 0;
    const QString nome = QStringLiteral("s%1_%2").arg(::getpid()).arg(++contador);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("teste-senha"));
        db.setHostName(QString::fromStdString(PastaPostgresSenha()));
        db.setPort(PortaPostgresSenha());
        db.setUserName(QStringLiteral("mirelo"));
        db.setDatabaseName(QStringLiteral("mirelo"));
        if (!db.open())
            ADD_FAILURE() << "test server: " << db.lastError().text().toStdString();
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE DATABASE ") + nome))
            ADD_FAILURE() << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("teste-senha"));
    BancoArquivo b;
    if (!b.Abre(EnderecoSenha(QStringLiteral("mirelo"), nome, true)))
        ADD_FAILURE() << b.Erro().toStdString();
    QString erro;
    if (!CriaPapeisArquivo(b, &erro))
        ADD_FAILURE() << erro.toStdString();
    return nome;
}

struct PapelTeste {
    QString nome, senha;
};

// A login role with a password, a member of `grupo` (none when empty); its password in the
// process's password file for its archive connections.
inline PapelTeste NovoPapel(const QString &grupo)
{
    static int contador = 0;
    PapelTeste p{QStringLiteral("sig_%1_%2").arg(::getpid()).arg(++contador),
                 QStringLiteral("S3nha de teste %1!").arg(contador)};
    QString erro;
    const QString sql =
        QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'%3")
            .arg(p.nome, p.senha, grupo.isEmpty() ? QString() : QStringLiteral(" IN ROLE ") + grupo);
    if (!ComoSuperusuario(QStringLiteral("mirelo"), sql, &erro))
        ADD_FAILURE() << erro.toStdString();
    std::ofstream(ArquivoSenhas(), std::ios::app)
        << "127.0.0.1:" << PortaPostgresSenha() << ":*:" << p.nome.toStdString() << ':'
        << p.senha.toStdString() << '\n';
    return p;
}

} // namespace teste
