#include "app/arquivodados/CopiaSeguranca.h"

#include "app/textos/Textos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void Define(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
}

sqlite3 *Handle(const BancoArquivo &banco)
{
    const QVariant v = banco.Conexao().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

// The library's words for what went wrong, with the system's when a write failed ("No space
// left on device", "File too large").
QString MotivoSQLite(sqlite3 *db, int codigo)
{
    QString motivo = QString::fromUtf8(sqlite3_errstr(codigo));
    if (db)
        if (const int e = sqlite3_system_errno(db); e != 0)
            motivo += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(e)));
    return motivo;
}

// Every page of `origem` into `destino`, in steps so that writers of the source are not held
// up; the library starts again by itself when another connection changes the source meanwhile.
int CopiaPaginas(sqlite3 *destino, sqlite3 *origem)
{
    sqlite3_backup *b = sqlite3_backup_init(destino, "main", origem, "main");
    if (!b)
        return sqlite3_errcode(destino);
    int rc;
    do {
        rc = sqlite3_backup_step(b, 1024);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int fim = sqlite3_backup_finish(b);
    return rc == SQLITE_DONE ? fim : rc;
}

bool Sincroniza(const QString &caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The finished temporary on disk, then renamed into place.
bool ColocaNoLugar(const QString &temporario, const QString &destino, QString &motivo)
{
    if (!Sincroniza(temporario)
        || ::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) != 0) {
        motivo = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporario);
        return false;
    }
    Sincroniza(QFileInfo(destino).absolutePath());
    return true;
}

QString Temporario(const QString &destino)
{
    return QFileInfo(destino).absoluteFilePath()
           + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
}

QStringList ArgumentosPostgres(const EnderecoBanco &e)
{
    QStringList a;
    if (!e.Servidor.isEmpty())
        a << QStringLiteral("--host=") + e.Servidor;
    if (e.Porta > 0)
        a << QStringLiteral("--port=%1").arg(e.Porta);
    if (!e.Usuario.isEmpty())
        a << QStringLiteral("--username=") + e.Usuario;
    // Never a prompt for a password: the client reads ~/.pgpass or PGPASSWORD, or fails.
    a << QStringLiteral("--no-password") << QStringLiteral("--dbname=") + e.Banco;
    return a;
}

// Runs a PostgreSQL client program to its end; its own message when it fails.
bool ExecutaCliente(const QString &programa, const QStringList &argumentos, QString &motivo)
{
    const QString caminho = QStandardPaths::findExecutable(programa);
    if (caminho.isEmpty()) {
        motivo = Texto(T35::ProgramaNaoFoiEncontrado).arg(programa, QStringLiteral("postgresql-client"));
        return false;
    }
    QProcess p;
    p.setProgram(caminho);
    p.setArguments(argumentos);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted() || !p.waitForFinished(-1)) {
        motivo = p.errorString();
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        motivo = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (motivo.isEmpty())
            motivo = QStringLiteral("%1: exit %2").arg(programa).arg(p.exitCode());
        return false;
    }
    return true;
}

bool Cabecalho(const QString &caminho, const char *assinatura)
{
    QFile f(caminho);
    const qsizetype n = qsizetype(std::strlen(assinatura));
    return f.open(QIODevice::ReadOnly) && f.read(n) == QByteArray(assinatura, n);
}

} // namespace

bool FazCopiaSeguranca(BancoArquivo &banco, const QString &destino, QString *erro)
{
    const QString temporario = Temporario(destino);
    QFile::remove(temporario);
    QString motivo;
    bool ok = false;
    if (banco.Tipo() == TipoBanco::SQLite) {
        sqlite3 *origem = Handle(banco), *copia = nullptr;
        int rc = origem ? sqlite3_open_v2(QFile::encodeName(temporario).constData(), &copia,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                        : SQLITE_MISUSE;
        if (rc == SQLITE_OK)
            rc = CopiaPaginas(copia, origem);
        if (rc != SQLITE_OK)
            motivo = MotivoSQLite(copia, rc);
        if (copia && sqlite3_close(copia) != SQLITE_OK && rc == SQLITE_OK)
            motivo = MotivoSQLite(nullptr, rc = SQLITE_IOERR);
        ok = rc == SQLITE_OK;
    } else {
        const EnderecoBanco &e = banco.Endereco();
        QStringList a = ArgumentosPostgres(e);
        a << QStringLiteral("--format=custom") << QStringLiteral("--no-owner")
          << QStringLiteral("--file=") + temporario;
        // The audit trail with its chain as it stands: a restore loads the rows before it makes
        // the table's triggers again, so the database does not chain them a second time and the
        // restored trail verifies. The trigger functions are the schema's, made when the archive
        // restored into was opened.
        for (const char *tabela : {"esquema_arquivo", "coletas", "coletas_id_seq", "conteudos", "trilha",
                                   "trilha_id_seq", "nomes_usuarios"})
            a << QStringLiteral("--table=public.") + QLatin1String(tabela);
        ok = ExecutaCliente(QStringLiteral("pg_dump"), a, motivo);
    }
    if (ok)
        ok = ColocaNoLugar(temporario, destino, motivo);
    else
        QFile::remove(temporario);
    if (!ok)
        Define(erro, Texto(T35::NaoFoiPossivelFazer).arg(destino, motivo));
    return ok;
}

bool RestauraCopiaSeguranca(BancoArquivo &banco, const QString &origem, QString *erro)
{
    const QString endereco = banco.Endereco().Texto;
    const auto quantidade = banco.Quantidade();
    if (!quantidade) {
        Define(erro, banco.Erro());
        return false;
    }
    if (*quantidade > 0) {
        Define(erro, Texto(T35::ArquivoColetasNaoEsta).arg(endereco).arg(*quantidade));
        return false;
    }
    // The restore replaces the trail as well: never over records of its own.
    QSqlQuery trilha(banco.Conexao());
    if (!trilha.exec(QStringLiteral("SELECT count(*) FROM trilha")) || !trilha.next()) {
        Define(erro, Texto(T35::NaoFoiPossivelRestaurar).arg(origem, endereco, trilha.lastError().text()));
        return false;
    }
    if (const qint64 registros = trilha.value(0).toLongLong(); registros > 0) {
        Define(erro, Texto(T44::TrilhaAuditoriaArquivoColetas).arg(endereco).arg(registros));
        return false;
    }
    trilha.finish();
    const bool sqlite = banco.Tipo() == TipoBanco::SQLite;
    if (!Cabecalho(origem, sqlite ? "SQLite format 3" : "PGDMP")) {
        Define(erro, Texto(T35::NaoCopiaSegurancaArquivo)
                         .arg(origem, sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL")));
        return false;
    }
    QString motivo;
    bool ok = false;
    if (sqlite) {
        // Into the archive's own connection: one transaction there, all or nothing.
        sqlite3 *destino = Handle(banco), *copia = nullptr;
        int rc = destino ? sqlite3_open_v2(QFile::encodeName(origem).constData(), &copia,
                                           SQLITE_OPEN_READONLY, nullptr)
                         : SQLITE_MISUSE;
        if (rc == SQLITE_OK)
            rc = CopiaPaginas(destino, copia);
        if (rc != SQLITE_OK)
            motivo = MotivoSQLite(destino, rc);
        if (copia)
            sqlite3_close(copia);
        ok = rc == SQLITE_OK;
    } else {
        // The empty tables the archive was opened with give way to the backup's, in one
        // transaction.
        QStringList a = ArgumentosPostgres(banco.Endereco());
        a << QStringLiteral("--single-transaction") << QStringLiteral("--clean")
          << QStringLiteral("--if-exists") << QStringLiteral("--no-owner")
          << QStringLiteral("--exit-on-error") << origem;
        ok = ExecutaCliente(QStringLiteral("pg_restore"), a, motivo);
    }
    if (!ok)
        Define(erro, Texto(T35::NaoFoiPossivelRestaurar).arg(origem, endereco, motivo));
    return ok;
}
