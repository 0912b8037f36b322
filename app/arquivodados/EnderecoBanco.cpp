#include "EnderecoBanco.h"

#include "ArquivoIni.h"
#include "Cp1252Qt.h"
#include "Textos.h"

#include <QDir>
#include <QUrl>
#include <QUrlQuery>

bool LeEnderecoBanco(const QString &texto, EnderecoBanco &e, QString *erro)
{
    e = {};
    const QString t = texto.trimmed();
    e.Texto = t;
    auto falha = [&](const QString &motivo) {
        if (erro)
            *erro = Texto(21, 1).arg(t) + QLatin1Char('\n') + motivo;
        return false;
    };
    if (t.isEmpty() || t.compare(QLatin1String("sqlite:"), Qt::CaseInsensitive) == 0) {
        e.Tipo = TipoBanco::SQLite;
        e.ArquivoSQLite = ArquivoSQLitePadrao();
        e.Texto = QStringLiteral("sqlite:");
        return true;
    }
    if (t.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        QString arquivo = t.mid(7);
        if (arquivo.startsWith(QLatin1String("//")))
            arquivo = QUrl(t).toLocalFile();
        if (arquivo.isEmpty())
            return falha(Texto(21, 2));
        e.Tipo = TipoBanco::SQLite;
        e.ArquivoSQLite = QDir::cleanPath(QDir::current().absoluteFilePath(arquivo));
        return true;
    }
    if (t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive)) {
        const QUrl url(t, QUrl::StrictMode);
        if (!url.isValid())
            return falha(Texto(21, 2));
        if (!url.password().isEmpty()) {
            e.Texto = QString();
            if (erro)
                *erro = Texto(21, 3);
            return false;
        }
        e.Tipo = TipoBanco::PostgreSQL;
        e.Usuario = url.userName();
        e.Servidor = url.host(QUrl::FullyDecoded);
        // QUrl does not keep a percent-encoded socket folder as host; take it from the text.
        if (e.Servidor.isEmpty()) {
            const qsizetype arroba = t.indexOf('@'), inicio = arroba >= 0 ? arroba + 1 : t.indexOf("//") + 2;
            const qsizetype fim = t.indexOf('/', inicio);
            e.Servidor = QUrl::fromPercentEncoding(t.mid(inicio, fim < 0 ? -1 : fim - inicio).toUtf8());
            if (const qsizetype doisPontos = e.Servidor.lastIndexOf(':');
                doisPontos > 0 && !e.Servidor.startsWith('[')) {
                bool ok = false;
                const int p = e.Servidor.mid(doisPontos + 1).toInt(&ok);
                if (ok) {
                    e.Porta = p;
                    e.Servidor.truncate(doisPontos);
                }
            }
        } else {
            e.Porta = url.port(0);
        }
        const QUrlQuery consulta(url);
        if (consulta.hasQueryItem(QStringLiteral("host")))
            e.Servidor = consulta.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        if (consulta.hasQueryItem(QStringLiteral("port")))
            e.Porta = consulta.queryItemValue(QStringLiteral("port")).toInt();
        e.Banco = url.path(QUrl::FullyDecoded).mid(1);
        if (e.Banco.isEmpty() || e.Banco.contains('/') || e.Porta < 0 || e.Porta > 65535)
            return falha(Texto(21, 2));
        return true;
    }
    return falha(Texto(21, 2));
}

QString ArquivoSQLitePadrao()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/mirelo-ii/archive.sqlite");
}

QString EnderecoConfigurado()
{
    const QString t = Cp1252ParaQString(QByteArray::fromStdString(
                                            ArquivoIniPrograma().LeTexto("ARQUIVO_DADOS", "BANCO", "")))
                          .trimmed();
    return t.isEmpty() ? QStringLiteral("sqlite:") : t;
}
