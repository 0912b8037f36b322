#pragma once
// What the archive tests share: an empty archive on SQLite or on the PostgreSQL test server,
// and small acquisition files written the program's way.

#include "app/data/ArquivoColeta.h"
#include "app/arquivodados/BancoArquivo.h"
#include "tests/support/ColetaSintetica.h"
#include "app/data/Cp1252Qt.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/ServidorPostgresTeste.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace teste {

// The fixture's server when it runs, else one of this process's own, stopped at exit.
inline std::string PastaPostgres()
{
    static const std::string pasta =
        SobeServidorPostgres(MIRELO_PG_SCRIPT, MIRELO_PG_DIR, "/.s.PGSQL.5432", "start", "/tmp/mirelo-pg-p");
    return pasta;
}

inline QString EnderecoPostgres(const QString &banco)
{
    const QString pasta = QString::fromStdString(PastaPostgres());
    return QStringLiteral("postgresql://mirelo@%1/%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(pasta)), banco);
}

// A database of its own on the test server for each test.
inline QString NovoBancoPostgres()
{
    static int contador = 0;
    const QString nome = QStringLiteral("t%1_%2").arg(::getpid()).arg(++contador);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("teste-criacao"));
        db.setHostName(QString::fromStdString(PastaPostgres()));
        db.setUserName(QStringLiteral("mirelo"));
        db.setDatabaseName(QStringLiteral("mirelo"));
        if (!db.open())
            ADD_FAILURE() << "test server: " << db.lastError().text().toStdString();
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE DATABASE ") + nome))
            ADD_FAILURE() << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("teste-criacao"));
    return EnderecoPostgres(nome);
}

inline QString NovoEndereco(TipoBanco tipo, const PastaTemporaria &pasta)
{
    if (tipo == TipoBanco::SQLite)
        return QStringLiteral("sqlite:") + QString::fromStdString(pasta / "archive.sqlite");
    return NovoBancoPostgres();
}

// An archive that starts out of reach and is brought back: on SQLite a folder stands where the
// file goes, on the server the address names a socket folder that holds no socket until it is
// linked to the test server's.
class ArquivoInterrompido {
public:
    ArquivoInterrompido(TipoBanco tipo, const PastaTemporaria &pasta) : tipo_(tipo)
    {
        if (tipo == TipoBanco::SQLite) {
            lugar_ = std::filesystem::path(pasta / "fora") / "archive.sqlite";
            std::filesystem::create_directories(lugar_);
            endereco_ = QStringLiteral("sqlite:") + QString::fromStdString(lugar_);
            return;
        }
        const QString real = NovoBancoPostgres();
        lugar_ = std::filesystem::path(pasta / "socket");
        std::filesystem::create_directories(lugar_);
        endereco_ = QStringLiteral("postgresql://mirelo@%1/%2")
                        .arg(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(lugar_))),
                             real.section(QLatin1Char('/'), -1));
    }
    const QString &Endereco() const { return endereco_; }
    void Volta()
    {
        if (tipo_ == TipoBanco::SQLite)
            std::filesystem::remove(lugar_);
        else
            std::filesystem::create_symlink(PastaPostgres() + "/.s.PGSQL.5432", lugar_ / ".s.PGSQL.5432");
    }

private:
    TipoBanco tipo_;
    std::filesystem::path lugar_;
    QString endereco_;
};

inline std::string NomeBanco(const testing::TestParamInfo<TipoBanco> &info)
{
    return info.param == TipoBanco::SQLite ? "SQLite" : "PostgreSQL";
}

struct AmostraColeta {
    int serie = 1001;
    std::string titulo = "Camara 1";
    double inicio = 45000; // day count (03/03/2023)
    int leituras = 60;     // one a minute
    std::function<std::pair<double, double>(int)> valores = [](int k) {
        return std::pair<double, double>{4.0 + (k % 5) * 0.1, 50.0 + k % 3};
    };
    bool alarmeSuperior1 = false;
    double limiteSuperior1 = 8;
};

// An acquisition file written as the program writes it: a two-channel temperature and
// humidity logger.
inline COLETA ColetaAmostra(const AmostraColeta &a)
{
    COLETA c = ColetaDoisCanais(a.leituras, a.inicio, a.valores);
    c.Modelo = 6;
    c.SensorCanal1 = 1;
    c.SensorCanal2 = 1;
    c.NumeroSerie = a.serie;
    c.Titulo = QStringParaCp1252(QString::fromStdString(a.titulo)).toStdString();
    c.TagCanal1 = "Temp";
    c.TagCanal2 = "UR";
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.UnidadeCanal2 = "%";
    c.DecimaisCanal1 = 1;
    c.DecimaisCanal2 = 0;
    c.Comentario = "Comentario";
    c.MomentoColeta = a.inicio + a.leituras / 1440.0;
    c.AlarmeSuperior1 = a.alarmeSuperior1;
    c.ValorAlarmeSuperior1 = a.limiteSuperior1;
    c.VersaoArquivo = VersaoArquivoAtual;
    return c;
}

inline void GravaAmostra(const std::string &caminho, const AmostraColeta &a)
{
    std::filesystem::create_directories(std::filesystem::path(caminho).parent_path());
    ASSERT_TRUE(GravaArquivoColeta(caminho, ColetaAmostra(a), MarcasPadrao(), MarcasPadrao())) << caminho;
}

} // namespace teste

// Test names say the database, not the enum's bytes.
inline void PrintTo(TipoBanco tipo, std::ostream *saida)
{
    *saida << (tipo == TipoBanco::SQLite ? "SQLite" : "PostgreSQL");
}
