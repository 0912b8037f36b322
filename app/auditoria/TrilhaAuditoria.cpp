/*
 * Writes, lists and verifies the audit trail, a table in which each record carries the hash of the
 * one before it. RegistraAuditoria fills in the run's reason, opens the archive and hands the
 * action to TrilhaAuditoria::Registra, which computes id and chain itself for SQLite and leaves
 * them to a trigger on a server. Verifica reads the records back through Lista and recomputes each
 * hash with HashRegistro, so writing and checking share one definition of the content. The run's
 * reason is process-wide state behind a mutex.
 */
#include "app/auditoria/TrilhaAuditoria.h"

#include "app/arquivodados/EntradaArquivo.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/textos/Textos.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>

#include <atomic>
#include <mutex>
#include <cstdio>

#include <pwd.h>
#include <unistd.h>

namespace {

// LeRegistro reads by position and Registra binds in this same order, so a column added or moved
// here must change in both. "id, " has to stay first, as Registra skips it by its four characters.
const char *const kColunas =
    "id, instante, deslocamento_s, usuario, nome_usuario, estacao, acao, numero_serie,"
    " sha256_coleta, caminho, valor_anterior, valor_novo, motivo, hash_anterior, hash";

// The length prefix counts UTF-8 bytes, not characters: "ação" becomes "6:ação;". It keeps field
// boundaries in the hash, so "ab" then "c" ("2:ab;1:c;") differs from "a" then "bc" ("1:a;2:bc;").
void Campo(QByteArray &conteudo, const QString &texto)
{
    const QByteArray b = texto.toUtf8();
    conteudo += QByteArray::number(b.size()) + ':' + b + ';';
}

RegistroAuditoria LeRegistro(const QSqlQuery &q)
{
    RegistroAuditoria r;
    int i = 0;
    r.Id = q.value(i++).toLongLong();
    r.Instante = q.value(i++).toString();
    r.DeslocamentoSegundos = q.value(i++).toInt();
    r.Usuario = q.value(i++).toString();
    r.NomeUsuario = q.value(i++).toString();
    r.Estacao = q.value(i++).toString();
    r.Dados.Acao = q.value(i++).toString();
    if (const QVariant s = q.value(i++); !s.isNull())
        r.Dados.NumeroSerie = s.toInt();
    r.Dados.Sha256Coleta = q.value(i++).toString();
    r.Dados.Caminho = q.value(i++).toString();
    r.Dados.Anterior = q.value(i++).toString();
    r.Dados.Novo = q.value(i++).toString();
    r.Dados.Motivo = q.value(i++).toString();
    r.HashAnterior = q.value(i++).toString().trimmed();
    r.Hash = q.value(i++).toString().trimmed();
    return r;
}

// Prefers the database's own message and falls back to Qt's text when the driver gives none.
QString Causa(const QSqlError &e)
{
    const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return texto.trimmed();
}

} // namespace

// Stands for the predecessor of the first record, at the length of a SHA-256 in hex.
QString HashInicialTrilha()
{
    return QString(64, QLatin1Char('0'));
}

// The fields' order and form are part of the stored data: any change here makes records already
// written fail Verifica. A missing serial number is "-;", which no number can produce, since 7
// gives "1:7;".
QString HashRegistro(const RegistroAuditoria &r)
{
    QByteArray conteudo = r.HashAnterior.toLatin1();
    Campo(conteudo, QString::number(r.Id));
    Campo(conteudo, r.Instante);
    Campo(conteudo, QString::number(r.DeslocamentoSegundos));
    Campo(conteudo, r.Usuario);
    Campo(conteudo, r.NomeUsuario);
    Campo(conteudo, r.Estacao);
    Campo(conteudo, r.Dados.Acao);
    if (r.Dados.NumeroSerie)
        Campo(conteudo, QString::number(*r.Dados.NumeroSerie));
    else
        conteudo += "-;";
    Campo(conteudo, r.Dados.Sha256Coleta);
    Campo(conteudo, r.Dados.Caminho);
    Campo(conteudo, r.Dados.Anterior);
    Campo(conteudo, r.Dados.Novo);
    Campo(conteudo, r.Dados.Motivo);
    return QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
}

// Shows the instant in the zone of the workstation that recorded it, not the reader's. With an
// offset of -10800 s, 12:00 UTC prints as 09:00:00 −03:00 (180 minutes, so 3 and 0). Text that
// doesn't parse as a date is returned unchanged.
QString RegistroAuditoria::InstanteLocal() const
{
    QDateTime t = QDateTime::fromString(Instante, Qt::ISODateWithMs);
    if (!t.isValid())
        return Instante;
    t = t.toOffsetFromUtc(DeslocamentoSegundos);
    const int minutos = std::abs(DeslocamentoSegundos) / 60;
    // A true minus sign, as the zone is printed.
    const QString sinal = DeslocamentoSegundos < 0 ? QStringLiteral("\u2212") : QStringLiteral("+");
    return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss "))
           + QStringLiteral("%1%2:%3")
                 .arg(sinal)
                 .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QString NomeCompletoUsuario()
{
    const passwd *pw = ::getpwuid(::geteuid());
    if (!pw || !pw->pw_gecos)
        return {};
    // The account's comment field may hold more items after commas; the full name is what precedes
    // the first one.
    return QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

// Appends one record. On SQLite it runs as one transaction, and every failure after BEGIN rolls
// back so that the write lock isn't kept; on a server it is a single INSERT.
bool TrilhaAuditoria::Registra(const AcaoAuditoria &a)
{
    erro_.clear();
    codigo_.clear();
    if (!banco_.Aberto()) {
        erro_ = banco_.Erro();
        return false;
    }
    if (banco_.SomenteLeitura()) {
        erro_ = banco_.Aviso();
        return false;
    }
    const bool sqlite = banco_.Tipo() == TipoBanco::SQLite;
    QSqlDatabase db = banco_.Conexao();
    RegistroAuditoria r;
    r.DeslocamentoSegundos = QDateTime::currentDateTime().offsetFromUtc();
    r.Estacao = EstacaoAtual();
    r.Dados = a;
    QSqlQuery q(db);
    if (sqlite) {
        // The last record and the next id read and the new record written under one write lock.
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            erro_ = Causa(q.lastError());
            return false;
        }
        auto desfaz = [&](const QSqlError &e) {
            erro_ = Causa(e);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        };
        if (!q.exec(QStringLiteral("SELECT id, hash FROM trilha ORDER BY id DESC LIMIT 1")))
            return desfaz(q.lastError());
        r.Id = 1;
        r.HashAnterior = HashInicialTrilha();
        // With 41 as the last id the new record is 42 and carries 41's hash; an empty table starts
        // at 1 with the initial hash.
        if (q.next()) {
            r.Id = q.value(0).toLongLong() + 1;
            r.HashAnterior = q.value(1).toString().trimmed();
        }
        q.finish();
        // Taken once the lock is held, so waiting for another writer can't give a later id an
        // instant from before the wait. The fixed-width UTC form is what lets Lista compare
        // instants as text.
        r.Instante = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
        r.Usuario = UsuarioAtual();
        r.NomeUsuario = NomeCompletoUsuario();
        // Computed last, because it covers the id, the previous hash and every field set above.
        r.Hash = HashRegistro(r);
    }
    // On a server the trigger replaces id, instant, user, name and chain with its own.
    q.prepare(QStringLiteral("INSERT INTO trilha (%1) VALUES (%2?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(sqlite ? QString::fromLatin1(kColunas) : QString::fromLatin1(kColunas + 4),
                       sqlite ? QStringLiteral("?, ") : QString()));
    if (sqlite)
        q.addBindValue(r.Id);
    // On a server these texts are still unset here, and Qt would bind a null QString as SQL NULL.
    q.addBindValue(r.Instante.isNull() ? QString(QLatin1String("")) : r.Instante);
    q.addBindValue(r.DeslocamentoSegundos);
    q.addBindValue(r.Usuario.isNull() ? QStringLiteral("") : r.Usuario);
    q.addBindValue(r.NomeUsuario.isNull() ? QStringLiteral("") : r.NomeUsuario);
    q.addBindValue(r.Estacao);
    q.addBindValue(a.Acao);
    q.addBindValue(a.NumeroSerie ? QVariant(*a.NumeroSerie) : QVariant(QMetaType(QMetaType::Int)));
    // Empty rather than missing, so the content hashed has one form for each value.
    for (const QString *t : {&a.Sha256Coleta, &a.Caminho, &a.Anterior, &a.Novo, &a.Motivo})
        q.addBindValue(t->isNull() ? QStringLiteral("") : *t);
    q.addBindValue(sqlite ? r.HashAnterior : HashInicialTrilha());
    q.addBindValue(sqlite ? r.Hash : HashInicialTrilha());
    if (!q.exec()) {
        erro_ = Causa(q.lastError());
        // The native code is kept only for a failed INSERT; after other failures it stays empty.
        codigo_ = q.lastError().nativeErrorCode();
        if (sqlite)
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (sqlite && !q.exec(QStringLiteral("COMMIT"))) {
        erro_ = Causa(q.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

// Returns nullopt on failure, with the cause in erro_, and an empty list when nothing matches.
std::optional<std::vector<RegistroAuditoria>> TrilhaAuditoria::Lista(const FiltroAuditoria &f)
{
    erro_.clear();
    if (!banco_.Aberto()) {
        erro_ = banco_.Erro();
        return std::nullopt;
    }
    // The constant condition lets each filter simply append its AND; valores must grow in the same
    // order as the question marks.
    QString sql = QStringLiteral("SELECT %1 FROM trilha WHERE 1 = 1").arg(QLatin1String(kColunas));
    QVariantList valores;
    if (!f.De.isEmpty()) {
        sql += QStringLiteral(" AND instante >= ?");
        valores << f.De;
    }
    if (!f.Ate.isEmpty()) {
        // A date alone covers its whole day.
        sql += QStringLiteral(" AND instante <= ?");
        // Instants compare as text: "2024-03-01T99" sorts after "2024-03-01T23:59:59.999Z" and
        // before the next day.
        valores << (f.Ate.size() == 10 ? f.Ate + QStringLiteral("T99") : f.Ate);
    }
    if (!f.Usuario.isEmpty()) {
        sql += QStringLiteral(" AND usuario = ?");
        valores << f.Usuario;
    }
    if (f.NumeroSerie) {
        sql += QStringLiteral(" AND numero_serie = ?");
        valores << *f.NumeroSerie;
    }
    if (!f.Arquivo.isEmpty()) {
        sql += QStringLiteral(" AND (caminho = ? OR sha256_coleta = ?)");
        // The filter may be a path or a hash, so both are tried; the path is made absolute, as
        // AcaoSobreArquivo stores it.
        valores << QFileInfo(f.Arquivo).absoluteFilePath() << f.Arquivo.toLower();
    }
    // Verifica relies on this order to follow the chain.
    sql += QStringLiteral(" ORDER BY id");
    QSqlQuery q(banco_.Conexao());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        erro_ = Causa(q.lastError());
        return std::nullopt;
    }
    std::vector<RegistroAuditoria> r;
    while (q.next())
        r.push_back(LeRegistro(q));
    return r;
}

std::optional<VerificacaoTrilha> TrilhaAuditoria::Verifica()
{
    // Read without a filter, since a record left out would look like a broken link.
    const auto registros = Lista();
    if (!registros)
        return std::nullopt;
    VerificacaoTrilha v;
    QString anterior = HashInicialTrilha();
    for (const RegistroAuditoria &r : *registros) {
        ++v.Registros;
        // After the first invalid record the rest are only counted, so Registros is still the
        // total.
        if (!v.Integra)
            continue;
        // A broken link means the neighbours don't fit: with record 7 removed, 8 is reported, as
        // it carries 7's hash where 6's is expected. The second test catches a record whose own
        // fields no longer give its hash.
        if (r.HashAnterior != anterior) {
            v.Integra = false;
            v.PrimeiroInvalido = r.Id;
            v.Motivo = Texto(T40::CadeiaTrilhaAuditoriaEsta).arg(r.Id);
        } else if (HashRegistro(r) != r.Hash) {
            v.Integra = false;
            v.PrimeiroInvalido = r.Id;
            v.Motivo = Texto(T40::RegistroTrilhaAuditoriaFoi).arg(r.Id);
        }
        anterior = r.Hash;
    }
    return v;
}

namespace {

std::mutex motivoMutex;
QString &MotivoDaExecucao()
{
    static QString motivo;
    return motivo;
}

} // namespace

bool MotivoExigido()
{
    return cfg::LeInteiro(ArquivoIniPrograma(), cfg::AuditoriaExigeMotivo, 0) == 1;
}

void DefineMotivoAuditoria(const QString &motivo)
{
    const std::lock_guard trava(motivoMutex);
    MotivoDaExecucao() = motivo.trimmed();
}

QString MotivoAuditoria()
{
    const std::lock_guard trava(motivoMutex);
    return MotivoDaExecucao();
}

bool RegistraAuditoria(const AcaoAuditoria &dada, QString *erro, const QString &endereco)
{
    AcaoAuditoria acao = dada;
    // A reason given with the action wins over the run's.
    if (acao.Motivo.isEmpty())
        acao.Motivo = MotivoAuditoria();
    BancoArquivo banco;
    // The action is done already: the trail waits for the archive 5 s at most, as its entry does.
    banco.LimitaEspera(std::chrono::seconds(5));
    bool ok = banco.Abre(endereco.isEmpty() ? EnderecoConfigurado() : endereco);
    // Holds the opening error for now; once the archive is open, the trail's own error replaces
    // it.
    QString motivo = banco.Erro();
    if (ok) {
        TrilhaAuditoria trilha(banco);
        ok = trilha.Registra(acao);
        motivo = trilha.Erro();
    }
    if (!ok && erro)
        *erro = Texto(T40::NaoFoiPossivelGravar).arg(motivo);
    return ok;
}

AcaoAuditoria AcaoSobreArquivo(const QString &acao, const QString &caminho, std::optional<int> numeroSerie,
                               const QString &novo)
{
    AcaoAuditoria a;
    a.Acao = acao;
    a.NumeroSerie = numeroSerie;
    a.Caminho = QFileInfo(caminho).absoluteFilePath();
    a.Novo = novo;
    QFile f(caminho);
    // A file that is missing, unreadable or above the size limit leaves the hash empty, and the
    // action still carries its path. The size is tested first so that a huge file isn't read into
    // memory.
    if (f.size() <= TamanhoMaximoColeta && f.open(QIODevice::ReadOnly))
        a.Sha256Coleta = Sha256Hex(f.readAll());
    return a;
}

bool AnotaAuditoria(const AcaoAuditoria &acao)
{
    QString erro;
    if (RegistraAuditoria(acao, &erro))
        return true;
    // Told once a run, as an archive out of reach is.
    static std::atomic<bool> dito{false};
    // exchange returns the earlier value, so just one caller prints even when several threads fail
    // together; the others still get false.
    if (!dito.exchange(true))
        std::fprintf(stderr, "%s\n", erro.toLocal8Bit().constData());
    return false;
}
