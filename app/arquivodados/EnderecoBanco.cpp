/*
 * Turns the text that names the archive into an EnderecoBanco and decides which text a run uses.
 * LeEnderecoBanco first turns away an address carrying a password, then tries the SQLite forms and
 * last the PostgreSQL ones, filling the fields as it reads them. EnderecoConfigurado picks the
 * text: the one set for this run, else the settings file's, else "sqlite:". The run's address is
 * shared between threads and is read and written under enderecoMutex.
 */
#include "app/arquivodados/EnderecoBanco.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/data/Cp1252Qt.h"
#include "app/textos/Textos.h"

#include <QDir>
#include <QUrl>
#include <QUrlQuery>

#include <mutex>

namespace {

// An address with a password: after "scheme://" a user part "user:secret@", or a query item
// "password=". Looked for before anything else is checked, so that no message about another
// fault of the address repeats the secret. The user part runs to the last "@" before the query,
// since a secret may itself hold a "/".
bool TemSenha(const QString &t)
{
    const qsizetype esquema = t.indexOf(QLatin1String("://"));
    if (esquema < 0)
        return false;
    QString resto = t.mid(esquema + 3), consulta;
    if (const qsizetype q = resto.indexOf('?'); q >= 0) {
        consulta = resto.mid(q + 1);
        resto.truncate(q);
    }
    // A colon counts only in front of the "@". "ana@srv:5432/db" has just "ana" there and passes,
    // while "ana:a/b@srv/db" has "ana:a/b" and is refused.
    if (const qsizetype arroba = resto.lastIndexOf('@'); arroba >= 0 && resto.left(arroba).contains(':'))
        return true;
    for (const QString &item : consulta.split('&')) {
        // The key is percent-decoded before the comparison, so "pass%77ord=x" is recognised as
        // well as "password=x".
        const QString chave = QUrl::fromPercentEncoding(item.section('=', 0, 0).toUtf8()).trimmed();
        if (chave.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool LeEnderecoBanco(const QString &texto, EnderecoBanco &e, QString *erro)
{
    // Clears what an earlier parse left in the caller's struct. After a failure some fields may
    // already be filled, so use them only when the result is true.
    e = {};
    const QString t = texto.trimmed();
    if (TemSenha(t)) {
        // Never echoed: the message names no part of the address.
        if (erro)
            *erro = Texto(T21::EnderecoArquivoColetasNao);
        return false;
    }
    e.Texto = t;
    // Repeats the address in the message, which is acceptable only because TemSenha has already
    // turned away the ones with a secret. Keep that check ahead of every use of this lambda.
    auto falha = [&](const QString &motivo) {
        if (erro)
            *erro = Texto(T21::EnderecoArquivoColetasInvalido).arg(t) + QLatin1Char('\n') + motivo;
        return false;
    };
    if (t.isEmpty() || t.compare(QLatin1String("sqlite:"), Qt::CaseInsensitive) == 0) {
        e.Tipo = TipoBanco::SQLite;
        e.ArquivoSQLite = ArquivoSQLitePadrao();
        // An empty setting also becomes "sqlite:", so messages have an address to show.
        e.Texto = QStringLiteral("sqlite:");
        return true;
    }
    if (t.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        QString arquivo = t.mid(7);
        if (arquivo.startsWith(QLatin1String("//")))
            arquivo = QUrl(t).toLocalFile();
        if (arquivo.isEmpty())
            return falha(Texto(T21::UseSqliteSqlitePasta));
        e.Tipo = TipoBanco::SQLite;
        // A relative path is resolved against the folder the program runs in:
        // "sqlite:dados/a.sqlite" started from /srv gives /srv/dados/a.sqlite.
        e.ArquivoSQLite = QDir::cleanPath(QDir::current().absoluteFilePath(arquivo));
        return true;
    }
    for (const QLatin1String esquema : {QLatin1String("postgresql://"), QLatin1String("postgres://")}) {
        if (!t.startsWith(esquema, Qt::CaseInsensitive))
            continue;
        // user@host[:port]/database[?host=...&port=...], each part percent-encoded; parsed by
        // hand because a socket folder (%2Fvar%2Frun%2Fpostgresql) is no host to a URL parser.
        QString resto = t.mid(esquema.size()), consulta;
        // The query goes first, because a socket folder in "?host=/run/pg" holds slashes that the
        // search for the database's "/" could otherwise hit.
        if (const qsizetype q = resto.indexOf('?'); q >= 0) {
            consulta = resto.mid(q + 1);
            resto.truncate(q);
        }
        const qsizetype barra = resto.indexOf('/');
        if (barra < 0)
            return falha(Texto(T21::UseSqliteSqlitePasta));
        QString autoridade = resto.left(barra);
        e.Banco = QUrl::fromPercentEncoding(resto.mid(barra + 1).toUtf8());
        if (const qsizetype arroba = autoridade.lastIndexOf('@'); arroba >= 0) {
            const QString usuario = autoridade.left(arroba);
            autoridade = autoridade.mid(arroba + 1);
            e.Usuario = QUrl::fromPercentEncoding(usuario.toUtf8());
        }
        const qsizetype doisPontos = autoridade.lastIndexOf(':');
        // A colon inside brackets belongs to an IPv6 address. In "[::1]" the last colon comes
        // before the "]" and there is no port; in "[::1]:5433" it comes after, and the port is
        // 5433. Without brackets the "]" is at -1, so any colon counts.
        if (doisPontos >= 0 && doisPontos > autoridade.lastIndexOf(']')) {
            bool ok = false;
            e.Porta = autoridade.mid(doisPontos + 1).toInt(&ok);
            if (!ok || e.Porta <= 0 || e.Porta > 65535)
                return falha(Texto(T21::UseSqliteSqlitePasta));
            autoridade.truncate(doisPontos);
        }
        // Decoded only after the cuts at "/", "@" and ":", so an escaped one inside the name, such
        // as the %2F of a socket folder, does not split it.
        e.Servidor = QUrl::fromPercentEncoding(autoridade.toUtf8());
        if (e.Servidor.startsWith('[') && e.Servidor.endsWith(']'))
            e.Servidor = e.Servidor.mid(1, e.Servidor.size() - 2);
        const QUrlQuery q(consulta);
        // The query's host and port replace those written before the database name.
        if (q.hasQueryItem(QStringLiteral("host")))
            e.Servidor = q.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        if (q.hasQueryItem(QStringLiteral("port"))) {
            bool ok = false;
            e.Porta = q.queryItemValue(QStringLiteral("port")).toInt(&ok);
            if (!ok || e.Porta <= 0 || e.Porta > 65535)
                return falha(Texto(T21::UseSqliteSqlitePasta));
        }
        // Tested after decoding, so a "/" written as %2F in the database name is refused too.
        if (e.Banco.isEmpty() || e.Banco.contains('/'))
            return falha(Texto(T21::UseSqliteSqlitePasta));
        e.Tipo = TipoBanco::PostgreSQL;
        return true;
    }
    return falha(Texto(T21::UseSqliteSqlitePasta));
}

QString ArquivoSQLitePadrao()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/mirelo-ii/archive.sqlite");
}

namespace {

std::mutex enderecoMutex;
// Gives out a reference to the shared string, so callers must hold enderecoMutex for as long as
// they use it.
QString &EnderecoDaExecucao()
{
    static QString endereco;
    return endereco;
}

} // namespace

void DefineEnderecoExecucao(const QString &endereco)
{
    const std::lock_guard trava(enderecoMutex);
    EnderecoDaExecucao() = endereco.trimmed();
}

QString EnderecoExecucao()
{
    const std::lock_guard trava(enderecoMutex);
    return EnderecoDaExecucao();
}

QString EnderecoOuConfigurado(const QString &endereco)
{
    return endereco.isEmpty() ? EnderecoConfigurado() : endereco;
}

QString EnderecoConfigurado()
{
    {
        // The block releases the lock before the settings file is read. EnderecoExecucao cannot be
        // called in here: it takes the same mutex, which is not recursive.
        const std::lock_guard trava(enderecoMutex);
        if (!EnderecoDaExecucao().isEmpty())
            return EnderecoDaExecucao();
    }
    const QString t =
        Cp1252ParaQString(QByteArray::fromStdString(cfg::LeTexto(ArquivoIniPrograma(), cfg::BancoArquivo)))
            .trimmed();
    return t.isEmpty() ? QStringLiteral("sqlite:") : t;
}

int TempoLimiteConfigurado()
{
    bool valido = false;
    const int segundos = cfg::LeInteiro(ArquivoIniPrograma(), cfg::BancoTempoLimite, 30, &valido);
    // A value outside the range is not moved to the nearest limit: 0 and 5000 both give 30.
    return valido && segundos >= 1 && segundos <= 3600 ? segundos : 30;
}
