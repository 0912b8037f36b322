#include "app/arquivodados/BancoArquivo.h"

#include "app/arquivodados/PrazoBanco.h"

#include "app/textos/Textos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QRegularExpression>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>

namespace {

// Qt keeps connections in a global table by name, and adding a name twice replaces the first. The
// counter gives each object its own name, and being atomic it does so even when objects are
// created in different threads.
std::atomic<int> proximaConexao{0};

// Each migration brings the schema from the version before it to its own number. Both
// databases take the same text unless a migration spells them apart; {ID} is the one word
// they spell differently.
struct Migracao {
    int versao;
    const char *const *comandos;
    size_t quantidade;
    const char *const *comandosPostgres = nullptr; // when PostgreSQL needs other statements
    size_t quantidadePostgres = 0;
};

// The columns of an entry, as the first schema made them.
#define MIRELO_COLUNAS_COLETA                                                                                \
    " id {ID},"                                                                                              \
    " caminho TEXT NOT NULL,"                                                                                \
    " sha256 CHAR(64) NOT NULL,"                                                                             \
    " tamanho BIGINT NOT NULL,"                                                                              \
    " modificado_ms BIGINT NOT NULL,"                                                                        \
    " modelo INTEGER NOT NULL,"                                                                              \
    " numero_serie INTEGER NOT NULL,"                                                                        \
    " titulo TEXT NOT NULL,"                                                                                 \
    " titulo_busca TEXT NOT NULL,"                                                                           \
    " comentario TEXT NOT NULL,"                                                                             \
    " primeira DOUBLE PRECISION NOT NULL,"                                                                   \
    " ultima DOUBLE PRECISION NOT NULL,"                                                                     \
    " intervalo_s DOUBLE PRECISION NOT NULL,"                                                                \
    " leituras INTEGER NOT NULL,"                                                                            \
    " momento_coleta DOUBLE PRECISION NOT NULL,"                                                             \
    " excursoes INTEGER NOT NULL,"                                                                           \
    " c1_tag TEXT, c1_unidade TEXT, c1_leituras INTEGER,"                                                    \
    " c1_minimo DOUBLE PRECISION, c1_maximo DOUBLE PRECISION, c1_media DOUBLE PRECISION,"                    \
    " c1_alarme_superior DOUBLE PRECISION, c1_alarme_inferior DOUBLE PRECISION,"                             \
    " c1_segundos_acima DOUBLE PRECISION, c1_segundos_abaixo DOUBLE PRECISION, c1_excursoes INTEGER,"        \
    " c2_tag TEXT, c2_unidade TEXT, c2_leituras INTEGER,"                                                    \
    " c2_minimo DOUBLE PRECISION, c2_maximo DOUBLE PRECISION, c2_media DOUBLE PRECISION,"                    \
    " c2_alarme_superior DOUBLE PRECISION, c2_alarme_inferior DOUBLE PRECISION,"                             \
    " c2_segundos_acima DOUBLE PRECISION, c2_segundos_abaixo DOUBLE PRECISION, c2_excursoes INTEGER,"        \
    " estacao TEXT NOT NULL,"                                                                                \
    " usuario TEXT NOT NULL,"                                                                                \
    " adicionado_em TEXT NOT NULL,"

constexpr const char *kVersao1[] = {
    "CREATE TABLE coletas (" MIRELO_COLUNAS_COLETA
    " CONSTRAINT coletas_sha256_caminho UNIQUE (sha256, caminho))",
    "CREATE INDEX coletas_serie ON coletas (numero_serie, primeira)",
    "CREATE INDEX coletas_primeira ON coletas (primeira)",
    "CREATE INDEX coletas_caminho ON coletas (caminho)",
};

// Version 2: the bytes of every file kept once by their hash, and a path's changed bytes kept
// as a new version beside the earlier ones. The unique key is led by the path, so entries added
// in path order touch neighbouring index pages. SQLite cannot drop a constraint: the table is
// made again and its rows (ids included) copied. A date range is found through the first
// reading, between the range's start less the longest acquisition (read from its own index)
// and the range's end.
#define MIRELO_VERSAO2_COMUM                                                                                 \
    "CREATE INDEX coletas_excursoes ON coletas (primeira) WHERE excursoes > 0",                              \
        "CREATE INDEX coletas_duracao ON coletas ((ultima - primeira))"

constexpr const char *kVersao2SQLite[] = {
    "ALTER TABLE coletas RENAME TO coletas_v1",
    "CREATE TABLE coletas (" MIRELO_COLUNAS_COLETA " versao INTEGER NOT NULL DEFAULT 1,"
    " CONSTRAINT coletas_caminho_sha256 UNIQUE (caminho, sha256))",
    "INSERT INTO coletas SELECT *, 1 FROM coletas_v1",
    "DROP TABLE coletas_v1",
    "CREATE INDEX coletas_serie ON coletas (numero_serie, primeira)",
    "CREATE INDEX coletas_primeira ON coletas (primeira)",
    MIRELO_VERSAO2_COMUM,
    "CREATE TABLE conteudos (sha256 CHAR(64) PRIMARY KEY, tamanho BIGINT NOT NULL, bytes BLOB NOT NULL)",
    // Parts of titles through trigrams, kept by the table's own triggers.
    "CREATE VIRTUAL TABLE coletas_titulo USING fts5(titulo_busca, content='coletas', content_rowid='id',"
    " tokenize='trigram')",
    "INSERT INTO coletas_titulo (rowid, titulo_busca) SELECT id, titulo_busca FROM coletas",
    "CREATE TRIGGER coletas_titulo_insere AFTER INSERT ON coletas BEGIN"
    " INSERT INTO coletas_titulo (rowid, titulo_busca) VALUES (new.id, new.titulo_busca); END",
    "CREATE TRIGGER coletas_titulo_remove AFTER DELETE ON coletas BEGIN"
    " INSERT INTO coletas_titulo (coletas_titulo, rowid, titulo_busca) VALUES ('delete', old.id, "
    "old.titulo_busca);"
    " END",
    "CREATE TRIGGER coletas_titulo_atualiza AFTER UPDATE OF titulo_busca ON coletas BEGIN"
    " INSERT INTO coletas_titulo (coletas_titulo, rowid, titulo_busca) VALUES ('delete', old.id, "
    "old.titulo_busca);"
    " INSERT INTO coletas_titulo (rowid, titulo_busca) VALUES (new.id, new.titulo_busca); END",
};

constexpr const char *kVersao2Postgres[] = {
    "ALTER TABLE coletas DROP CONSTRAINT coletas_sha256_caminho",
    "ALTER TABLE coletas ADD COLUMN versao INTEGER NOT NULL DEFAULT 1",
    "ALTER TABLE coletas ADD CONSTRAINT coletas_caminho_sha256 UNIQUE (caminho, sha256)",
    "DROP INDEX coletas_caminho",
    MIRELO_VERSAO2_COMUM,
    "CREATE TABLE conteudos (sha256 CHAR(64) PRIMARY KEY, tamanho BIGINT NOT NULL, bytes BYTEA NOT NULL)",
};

// Version 3: the audit trail, one row an action, each row chained to the one before it by the
// SHA-256 of both (see app/auditoria/TrilhaAuditoria.h for the content hashed). No row is ever
// changed or removed: triggers refuse it. On a server the database itself fills who, when and
// the chain, so a client cannot write another user, another instant or a chain of its own.
#define MIRELO_TABELA_TRILHA                                                                                 \
    "CREATE TABLE trilha ("                                                                                  \
    " id {ID},"                                                                                              \
    " instante TEXT NOT NULL,"                                                                               \
    " deslocamento_s INTEGER NOT NULL,"                                                                      \
    " usuario TEXT NOT NULL,"                                                                                \
    " nome_usuario TEXT NOT NULL,"                                                                           \
    " estacao TEXT NOT NULL,"                                                                                \
    " acao TEXT NOT NULL,"                                                                                   \
    " numero_serie INTEGER,"                                                                                 \
    " sha256_coleta TEXT NOT NULL,"                                                                          \
    " caminho TEXT NOT NULL,"                                                                                \
    " valor_anterior TEXT NOT NULL,"                                                                         \
    " valor_novo TEXT NOT NULL,"                                                                             \
    " motivo TEXT NOT NULL,"                                                                                 \
    " hash_anterior CHAR(64) NOT NULL,"                                                                      \
    " hash CHAR(64) NOT NULL)",                                                                              \
        "CREATE INDEX trilha_instante ON trilha (instante)",                                                 \
        "CREATE INDEX trilha_serie ON trilha (numero_serie)"

constexpr const char *kVersao3SQLite[] = {
    MIRELO_TABELA_TRILHA,
    "CREATE TRIGGER trilha_sem_alteracao BEFORE UPDATE ON trilha BEGIN"
    " SELECT RAISE(ABORT, 'audit trail records cannot be changed'); END",
    "CREATE TRIGGER trilha_sem_remocao BEFORE DELETE ON trilha BEGIN"
    " SELECT RAISE(ABORT, 'audit trail records cannot be removed'); END",
};

constexpr const char *kVersao3Postgres[] = {
    MIRELO_TABELA_TRILHA,
    // The printed names of the server's roles, kept by the site's administrator.
    "CREATE TABLE nomes_usuarios (usuario TEXT PRIMARY KEY, nome TEXT NOT NULL)",
    "CREATE FUNCTION trilha_campo(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$"
    " SELECT CASE WHEN t IS NULL THEN '-;'"
    " ELSE octet_length(convert_to(t, 'UTF8'))::text || ':' || t || ';' END $$",
    // One insert at a time takes the next id and the last hash, so the ids run in chain order
    // without gaps (the column's own sequence is not used).
    "CREATE FUNCTION trilha_encadeia() RETURNS trigger LANGUAGE plpgsql AS $$"
    " DECLARE conteudo TEXT; ultimo RECORD; BEGIN"
    " PERFORM pg_advisory_xact_lock(727210272);"
    " SELECT id, hash INTO ultimo FROM trilha ORDER BY id DESC LIMIT 1;"
    " NEW.id := COALESCE(ultimo.id, 0) + 1;"
    " NEW.instante := to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"');"
    " NEW.usuario := session_user;"
    " NEW.nome_usuario := COALESCE((SELECT nome FROM nomes_usuarios WHERE usuario = session_user), '');"
    " NEW.hash_anterior := COALESCE(ultimo.hash, repeat('0', 64));"
    " conteudo := trilha_campo(NEW.id::text) || trilha_campo(NEW.instante) || "
    "trilha_campo(NEW.deslocamento_s::text)"
    " || trilha_campo(NEW.usuario) || trilha_campo(NEW.nome_usuario) || trilha_campo(NEW.estacao)"
    " || trilha_campo(NEW.acao) || trilha_campo(NEW.numero_serie::text) || trilha_campo(NEW.sha256_coleta)"
    " || trilha_campo(NEW.caminho) || trilha_campo(NEW.valor_anterior) || trilha_campo(NEW.valor_novo)"
    " || trilha_campo(NEW.motivo);"
    " NEW.hash := encode(sha256(convert_to(NEW.hash_anterior || conteudo, 'UTF8')), 'hex');"
    " RETURN NEW; END $$",
    "CREATE TRIGGER trilha_encadeia BEFORE INSERT ON trilha FOR EACH ROW EXECUTE FUNCTION trilha_encadeia()",
    "CREATE FUNCTION trilha_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
    " RAISE EXCEPTION 'audit trail records cannot be changed or removed'; END $$",
    "CREATE TRIGGER trilha_imutavel BEFORE UPDATE OR DELETE ON trilha FOR EACH ROW EXECUTE FUNCTION "
    "trilha_recusa()",
    "CREATE TRIGGER trilha_sem_truncar BEFORE TRUNCATE ON trilha FOR EACH STATEMENT EXECUTE FUNCTION "
    "trilha_recusa()",
};

// Version 4: electronic signatures, which are trail records (action "signature", the meaning
// in valor_novo) bound to an acquisition's SHA-256. Indexes find a content's signatures and a
// user's recent attempts (the lock after failures). On a server a trigger lets a role sign only
// with the meaning its group roles give it (authored: mirelo_operador, reviewed: mirelo_revisor,
// approved: mirelo_aprovador), only bytes the archive holds, and only with a printed name.
#define MIRELO_VERSAO4_COMUM                                                                                 \
    "CREATE INDEX trilha_coleta ON trilha (sha256_coleta)",                                                  \
        "CREATE INDEX trilha_usuario_acao ON trilha (usuario, acao, instante)"

constexpr const char *kVersao4SQLite[] = {MIRELO_VERSAO4_COMUM};

constexpr const char *kVersao4Postgres[] = {
    MIRELO_VERSAO4_COMUM,
    "CREATE FUNCTION trilha_assinatura() RETURNS trigger LANGUAGE plpgsql AS $$"
    " DECLARE papel TEXT; BEGIN"
    " IF NEW.acao <> 'signature' THEN RETURN NEW; END IF;"
    " papel := CASE NEW.valor_novo WHEN 'authored' THEN 'mirelo_operador' WHEN 'reviewed' THEN "
    "'mirelo_revisor'"
    " WHEN 'approved' THEN 'mirelo_aprovador' END;"
    " IF papel IS NULL THEN RAISE EXCEPTION 'unknown signature meaning: %', NEW.valor_novo; END IF;"
    " IF NOT COALESCE((SELECT r.rolsuper OR EXISTS (SELECT 1 FROM pg_roles p WHERE p.rolname = papel"
    " AND pg_has_role(session_user, p.oid, 'MEMBER')) FROM pg_roles r WHERE r.rolname = session_user), false)"
    " THEN RAISE EXCEPTION USING ERRCODE = '42501',"
    " MESSAGE = format('%s may not sign as %s', session_user, NEW.valor_novo); END IF;"
    " IF NOT EXISTS (SELECT 1 FROM nomes_usuarios WHERE usuario = session_user AND btrim(nome) <> '') THEN"
    " RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = format('%s has no printed name', session_user);"
    " END IF;"
    " IF NOT EXISTS (SELECT 1 FROM coletas WHERE sha256 = NEW.sha256_coleta) THEN"
    " RAISE EXCEPTION 'the bytes signed are not in the archive'; END IF;"
    " RETURN NEW; END $$",
    // Before the chain's trigger (triggers of one event run in name order): a refused signature
    // takes no id.
    "CREATE TRIGGER trilha_assinatura BEFORE INSERT ON trilha FOR EACH ROW EXECUTE FUNCTION "
    "trilha_assinatura()",
};

const Migracao kMigracoes[] = {
    {1, kVersao1, std::size(kVersao1)},
    {2, kVersao2SQLite, std::size(kVersao2SQLite), kVersao2Postgres, std::size(kVersao2Postgres)},
    {3, kVersao3SQLite, std::size(kVersao3SQLite), kVersao3Postgres, std::size(kVersao3Postgres)},
    {4, kVersao4SQLite, std::size(kVersao4SQLite), kVersao4Postgres, std::size(kVersao4Postgres)},
};
static_assert(std::size(kMigracoes) == VersaoEsquemaArquivo, "one migration per schema version");

// The order here is a contract. Adiciona binds its values by position in this order, and LeLinha
// reads them back by position after id, so a column added, removed or moved must change in all
// three places. id is left out because the database assigns it.
constexpr const char *kColunas[] = {
    "caminho",
    "sha256",
    "tamanho",
    "modificado_ms",
    "modelo",
    "numero_serie",
    "titulo",
    "titulo_busca",
    "comentario",
    "primeira",
    "ultima",
    "intervalo_s",
    "leituras",
    "momento_coleta",
    "excursoes",
    "c1_tag",
    "c1_unidade",
    "c1_leituras",
    "c1_minimo",
    "c1_maximo",
    "c1_media",
    "c1_alarme_superior",
    "c1_alarme_inferior",
    "c1_segundos_acima",
    "c1_segundos_abaixo",
    "c1_excursoes",
    "c2_tag",
    "c2_unidade",
    "c2_leituras",
    "c2_minimo",
    "c2_maximo",
    "c2_media",
    "c2_alarme_superior",
    "c2_alarme_inferior",
    "c2_segundos_acima",
    "c2_segundos_abaixo",
    "c2_excursoes",
    "estacao",
    "usuario",
    "adicionado_em",
};

QString ListaColunas()
{
    QStringList l;
    for (const char *c : kColunas)
        l << QLatin1String(c);
    return l.join(QLatin1String(", "));
}

// Gives a NULL that still has the type double when there is no value, so an unset alarm limit is
// stored as NULL and not as 0.
QVariant Opcional(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

void LigaCanal(QSqlQuery &q, const EntradaArquivo &e, int canal)
{
    const CanalEntrada *c = nullptr;
    for (const CanalEntrada &x : e.Canais)
        if (x.Canal == canal)
            c = &x;
    const QVariant nulo{QMetaType(QMetaType::Double)}, textoNulo{QMetaType(QMetaType::QString)},
        inteiroNulo{QMetaType(QMetaType::Int)};
    if (!c) {
        q.addBindValue(textoNulo);
        q.addBindValue(textoNulo);
        q.addBindValue(inteiroNulo);
        for (int i = 0; i < 7; ++i)
            q.addBindValue(nulo);
        q.addBindValue(inteiroNulo);
        return;
    }
    const bool ha = c->Leituras > 0;
    q.addBindValue(c->Tag);
    q.addBindValue(c->Unidade);
    q.addBindValue(c->Leituras);
    q.addBindValue(ha ? QVariant(c->Minimo) : nulo);
    q.addBindValue(ha ? QVariant(c->Maximo) : nulo);
    q.addBindValue(ha ? QVariant(c->Media) : nulo);
    q.addBindValue(Opcional(c->AlarmeSuperior));
    q.addBindValue(Opcional(c->AlarmeInferior));
    q.addBindValue(c->SegundosAcima);
    q.addBindValue(c->SegundosAbaixo);
    q.addBindValue(c->Excursoes);
}

std::optional<double> LeOpcional(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// The entry from a row whose columns are id followed by kColunas.
EntradaArquivo LeLinha(const QSqlQuery &q)
{
    EntradaArquivo e;
    int i = 0;
    e.Id = q.value(i++).toLongLong();
    e.Caminho = q.value(i++).toString();
    e.Sha256 = q.value(i++).toString().trimmed();
    e.Tamanho = q.value(i++).toLongLong();
    e.ModificadoMs = q.value(i++).toLongLong();
    e.Modelo = q.value(i++).toInt();
    e.NumeroSerie = q.value(i++).toInt();
    e.Titulo = q.value(i++).toString();
    ++i; // titulo_busca
    e.Comentario = q.value(i++).toString();
    e.Primeira = q.value(i++).toDouble();
    e.Ultima = q.value(i++).toDouble();
    e.IntervaloSegundos = q.value(i++).toDouble();
    e.Leituras = q.value(i++).toInt();
    e.MomentoColeta = q.value(i++).toDouble();
    e.Excursoes = q.value(i++).toInt();
    for (int canal = 1; canal <= 2; ++canal) {
        CanalEntrada c;
        c.Canal = canal;
        c.Tag = q.value(i++).toString();
        c.Unidade = q.value(i++).toString();
        const QVariant leituras = q.value(i++);
        c.Leituras = leituras.toInt();
        c.Minimo = q.value(i++).toDouble();
        c.Maximo = q.value(i++).toDouble();
        c.Media = q.value(i++).toDouble();
        c.AlarmeSuperior = LeOpcional(q.value(i++));
        c.AlarmeInferior = LeOpcional(q.value(i++));
        c.SegundosAcima = q.value(i++).toDouble();
        c.SegundosAbaixo = q.value(i++).toDouble();
        c.Excursoes = q.value(i++).toInt();
        if (!leituras.isNull())
            e.Canais.push_back(std::move(c));
    }
    e.Estacao = q.value(i++).toString();
    e.Usuario = q.value(i++).toString();
    e.AdicionadoEm = q.value(i++).toString();
    e.Versao = q.value(i++).toInt();
    e.UltimaVersao = q.value(i++).toInt();
    e.Guardado = q.value(i++).toBool();
    return e;
}

// What a search reads: id, kColunas, then the version, the path's latest version and whether
// the bytes are kept (each through a primary or unique key).
QString SelecaoEntradas()
{
    return QStringLiteral("SELECT id, %1, versao,"
                          " (SELECT MAX(v.versao) FROM coletas v WHERE v.caminho = coletas.caminho),"
                          " EXISTS (SELECT 1 FROM conteudos c WHERE c.sha256 = coletas.sha256)"
                          " FROM coletas")
        .arg(ListaColunas());
}

bool ChaveSha256(const QString &texto)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return hex.match(texto).hasMatch();
}

} // namespace

BancoArquivo::BancoArquivo() : conexao_(QStringLiteral("mirelo-arquivo-%1").arg(proximaConexao++)) {}

BancoArquivo::~BancoArquivo()
{
    if (QSqlDatabase::contains(conexao_)) {
        // The handle is a temporary that is gone by the end of this statement. Qt warns and leaves
        // queries unusable if a connection is removed while a copy of it is still held.
        QSqlDatabase::database(conexao_, false).close();
        QSqlDatabase::removeDatabase(conexao_);
    }
}

QString BancoArquivo::Causa(const QSqlError &e) const
{
    QString texto = e.text();
    // A server that became a standby since the archive was opened.
    if (endereco_.Tipo != TipoBanco::SQLite && e.nativeErrorCode() == QLatin1String("25006"))
        return texto + QLatin1Char('\n') + Texto(T35::ArquivoColetasEstaNum).arg(endereco_.Texto);
    // A write the system refused (a full disk, a size limit): its own words name the cause.
    const int codigo = e.nativeErrorCode().toInt() & 0xff;
    if (endereco_.Tipo == TipoBanco::SQLite && (codigo == SQLITE_IOERR || codigo == SQLITE_FULL)) {
        const QVariant v = QSqlDatabase::database(conexao_, false).driver()->handle();
        if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
            if (const int sistema = sqlite3_system_errno(*static_cast<sqlite3 *const *>(v.data()));
                sistema != 0)
                texto += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(sistema)));
    }
    return texto;
}

bool BancoArquivo::Falhou(const QString &detalhe)
{
    // A statement cut by its deadline fails as a lost connection: say what happened instead.
    const QString motivo = prazo_ && prazo_->Expirou()
                               ? Texto(T31::ArquivoColetasNaoRespondeu)
                                     .arg(std::chrono::duration_cast<std::chrono::seconds>(limite_).count())
                               : detalhe;
    erro_ = Texto(T21::NaoFoiPossivelUsar).arg(endereco_.Texto, motivo);
    return false;
}

void BancoArquivo::LimitaEspera(std::chrono::milliseconds total)
{
    espera_ = total;
    inicioEspera_ = std::chrono::steady_clock::now();
    if (prazo_)
        prazo_->LimitaTotal(total);
}

bool BancoArquivo::Executa(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    if (q.exec(sql))
        return true;
    return Falhou(Causa(q.lastError()));
}

bool BancoArquivo::Abre(const QString &texto, int ateVersao)
{
    aberto_ = somenteLeitura_ = false;
    erro_.clear();
    aviso_.clear();
    if (!LeEnderecoBanco(texto, endereco_, &erro_))
        return false;
    const bool sqlite = endereco_.Tipo == TipoBanco::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        erro_ = Texto(T21::DriverBancoDadosNao)
                    .arg(driver,
                         sqlite ? QStringLiteral("libqt6sql6-sqlite") : QStringLiteral("libqt6sql6-psql"));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::contains(conexao_) ? QSqlDatabase::database(conexao_, false)
                                                       : QSqlDatabase::addDatabase(driver, conexao_);
    limite_ = std::chrono::seconds(TempoLimiteConfigurado());
    prazo_.reset();
    if (!sqlite) {
        int porta = endereco_.Porta;
        if (porta <= 0)
            porta = qEnvironmentVariableIntValue("PGPORT");
        prazo_ = std::make_unique<PrazoBanco>(porta);
        if (espera_)
            prazo_->LimitaTotal(*espera_
                                - std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - inicioEspera_));
    }
    // Connecting, the driver's own first statements and the schema check: one operation.
    TrechoPrazo trecho(prazo_.get(), limite_);
    if (sqlite) {
        const QFileInfo arquivo(endereco_.ArquivoSQLite);
        if (!QDir().mkpath(arquivo.absolutePath()))
            return Falhou(arquivo.absolutePath());
        db.setDatabaseName(endereco_.ArquivoSQLite);
        // Another process writing waits its turn rather than failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    } else {
        db.setDatabaseName(endereco_.Banco);
        if (!endereco_.Usuario.isEmpty())
            db.setUserName(endereco_.Usuario);
        if (!endereco_.Servidor.isEmpty())
            db.setHostName(endereco_.Servidor);
        if (endereco_.Porta > 0)
            db.setPort(endereco_.Porta);
        // No password is set: the client library reads ~/.pgpass or PGPASSWORD itself.
        // Keepalives find a server gone from the network while it is idle.
        db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=mirelo-ii;keepalives=1;"
                                            "keepalives_idle=30;keepalives_interval=10;keepalives_count=3"));
        prazo_->AntesDeConectar();
    }
    const bool abriu = db.open();
    if (prazo_)
        prazo_->Conectou();
    if (!abriu)
        return Falhou(Causa(db.lastError()));
    // A search over a large archive may read the whole table: keep it in memory once read.
    if (sqlite
        && !(ModoWal() && Executa(QStringLiteral("PRAGMA synchronous=NORMAL"))
             && Executa(QStringLiteral("PRAGMA cache_size=-65536"))
             && Executa(QStringLiteral("PRAGMA mmap_size=268435456"))))
        return false;
    // The server ends a statement that runs too long itself; the watcher above is for a server
    // that no longer answers at all.
    if (!sqlite
        && !(Executa(QStringLiteral("SET client_min_messages TO WARNING"))
             && Executa(QStringLiteral("SET statement_timeout = %1").arg(limite_.count()))))
        return false;
    if (!Migra(ateVersao))
        return false;
    // A hot standby answers every search and export; what writes needs the primary server.
    if (!sqlite && !somenteLeitura_) {
        QSqlQuery r(db);
        if (r.exec(QStringLiteral("SELECT pg_is_in_recovery()")) && r.next() && r.value(0).toBool()) {
            somenteLeitura_ = true;
            aviso_ = Texto(T35::ArquivoColetasEstaNum).arg(endereco_.Texto);
        }
    }
    aberto_ = true;
    return true;
}

bool BancoArquivo::ModoWal()
{
    // Readers beside a writer. A connection opened while another process was turning a new file
    // to WAL may be refused the change at once ("locked") rather than wait: it tries again.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (;;) {
        QSqlQuery q(QSqlDatabase::database(conexao_, false));
        if (q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
            return true;
        const int codigo = q.lastError().nativeErrorCode().toInt() & 0xff;
        if ((codigo != SQLITE_BUSY && codigo != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= fim)
            return Falhou(Causa(q.lastError()));
        QThread::msleep(20);
    }
}

std::optional<int> BancoArquivo::LeVersao()
{
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    if (!q.exec(QStringLiteral("SELECT MAX(versao) FROM esquema_arquivo")) || !q.next())
        return std::nullopt;
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

bool BancoArquivo::Migra(int ateVersao)
{
    const bool sqlite = endereco_.Tipo == TipoBanco::SQLite;
    semBytes_.clear();
    // An archive of this schema or a newer one is only read: no write lock, and it opens on a
    // read-only server too.
    if (const auto v = LeVersao(); v && *v >= ateVersao) {
        versao_ = *v;
        if (versao_ > VersaoEsquemaArquivo) {
            // Written by a newer program: read what we can, never change or downgrade it.
            somenteLeitura_ = true;
            aviso_ = Texto(T21::ArquivoColetasVersaoMais)
                         .arg(endereco_.Texto)
                         .arg(versao_)
                         .arg(VersaoEsquemaArquivo);
        }
        return true;
    }
    // One workstation at a time brings the schema up; the others wait and find it done.
    if (!Executa(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
        return false;
    auto desfaz = [this] {
        QSqlQuery(QSqlDatabase::database(conexao_, false)).exec(QStringLiteral("ROLLBACK"));
        semBytes_.clear();
        return false;
    };
    if (!sqlite && !Executa(QStringLiteral("SELECT pg_advisory_xact_lock(727210271)")))
        return desfaz();
    if (!Executa(QStringLiteral("CREATE TABLE IF NOT EXISTS esquema_arquivo (versao INTEGER NOT NULL)")))
        return desfaz();
    const auto lida = LeVersao();
    if (!lida) {
        Falhou(QSqlDatabase::database(conexao_, false).lastError().text());
        return desfaz();
    }
    versao_ = *lida;
    if (versao_ > VersaoEsquemaArquivo) {
        desfaz();
        somenteLeitura_ = true;
        aviso_ =
            Texto(T21::ArquivoColetasVersaoMais).arg(endereco_.Texto).arg(versao_).arg(VersaoEsquemaArquivo);
        return true;
    }
    const QString id = sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                              : QStringLiteral("BIGSERIAL PRIMARY KEY");
    for (const Migracao &m : kMigracoes) {
        if (m.versao <= versao_ || m.versao > ateVersao)
            continue;
        const bool proprios = !sqlite && m.comandosPostgres;
        const char *const *comandos = proprios ? m.comandosPostgres : m.comandos;
        const size_t quantidade = proprios ? m.quantidadePostgres : m.quantidade;
        for (size_t i = 0; i < quantidade; ++i)
            if (!Executa(QString::fromLatin1(comandos[i]).replace(QLatin1String("{ID}"), id)))
                return desfaz();
        if (m.versao == 2 && !(IndiceTrigramas() && GuardaBytesExistentes()))
            return desfaz();
        QSqlQuery v(QSqlDatabase::database(conexao_, false));
        v.prepare(QStringLiteral("INSERT INTO esquema_arquivo (versao) VALUES (?)"));
        v.addBindValue(m.versao);
        if (!v.exec())
            return Falhou(Causa(v.lastError())), desfaz();
        versao_ = m.versao;
    }
    return Executa(QStringLiteral("COMMIT")) || desfaz();
}

bool BancoArquivo::IndiceTrigramas()
{
    if (endereco_.Tipo == TipoBanco::SQLite)
        return true;
    // A server without the extension (or a user who may not add it) searches titles without
    // the index: slower, the same answers.
    if (!Executa(QStringLiteral("SAVEPOINT trigramas")))
        return false;
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    if (q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"))
        && q.exec(
            QStringLiteral("CREATE INDEX coletas_titulo ON coletas USING gin (titulo_busca gin_trgm_ops)")))
        return Executa(QStringLiteral("RELEASE SAVEPOINT trigramas"));
    return Executa(QStringLiteral("ROLLBACK TO SAVEPOINT trigramas"));
}

bool BancoArquivo::GuardaBytesExistentes()
{
    // The entries of an archive that kept only paths: the bytes of each file still as it was
    // archived are taken in; the others stay, listed, without their bytes.
    QSqlDatabase db = QSqlDatabase::database(conexao_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT caminho, sha256 FROM coletas ORDER BY id")))
        return Falhou(Causa(q.lastError()));
    std::vector<std::pair<QString, QString>> entradas;
    while (q.next())
        entradas.emplace_back(q.value(0).toString(), q.value(1).toString().trimmed());
    q.finish();
    QSqlQuery guarda(db);
    guarda.prepare(QStringLiteral(
        "INSERT INTO conteudos (sha256, tamanho, bytes) VALUES (?, ?, ?) ON CONFLICT (sha256) DO NOTHING"));
    for (const auto &[caminho, sha] : entradas) {
        QFile f(caminho);
        QByteArray bytes;
        if (f.size() <= TamanhoMaximoColeta && f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        if (bytes.isEmpty() || Sha256Hex(bytes) != sha) {
            semBytes_ << caminho;
            continue;
        }
        guarda.addBindValue(sha);
        guarda.addBindValue(qint64(bytes.size()));
        guarda.addBindValue(bytes);
        if (!guarda.exec())
            return Falhou(Causa(guarda.lastError()));
    }
    return true;
}

bool BancoArquivo::Adiciona(const std::vector<EntradaArquivo> &entradas)
{
    if (!aberto_)
        return false;
    const TrechoPrazo trecho(prazo_.get(), limite_);
    if (somenteLeitura_) {
        erro_ = aviso_;
        return false;
    }
    const bool sqlite = endereco_.Tipo == TipoBanco::SQLite;
    QSqlDatabase db = QSqlDatabase::database(conexao_, false);
    if (!Executa(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
        return false;
    QSqlQuery guarda(db), insere(db);
    // The bytes once by their hash; an entry of the same path and bytes is brought up to date,
    // other bytes under that path are its next version.
    guarda.prepare(QStringLiteral(
        "INSERT INTO conteudos (sha256, tamanho, bytes) VALUES (?, ?, ?) ON CONFLICT (sha256) DO NOTHING"));
    QStringList marcas, atualiza;
    for (const char *c : kColunas) {
        marcas << QStringLiteral("?");
        if (qstrcmp(c, "caminho") != 0 && qstrcmp(c, "sha256") != 0)
            atualiza << QStringLiteral("%1 = excluded.%1").arg(QLatin1String(c));
    }
    insere.prepare(
        QStringLiteral("INSERT INTO coletas (%1, versao) VALUES (%2,"
                       " (SELECT COALESCE(MAX(versao), 0) + 1 FROM coletas WHERE caminho = ?))"
                       " ON CONFLICT (caminho, sha256) DO UPDATE SET %3")
            .arg(ListaColunas(), marcas.join(QLatin1String(", ")), atualiza.join(QLatin1String(", "))));
    for (const EntradaArquivo &e : entradas) {
        if (!e.Bytes.isEmpty()) {
            guarda.addBindValue(e.Sha256);
            guarda.addBindValue(qint64(e.Bytes.size()));
            guarda.addBindValue(e.Bytes);
            if (!guarda.exec())
                break;
        }
        insere.addBindValue(e.Caminho);
        insere.addBindValue(e.Sha256);
        insere.addBindValue(e.Tamanho);
        insere.addBindValue(e.ModificadoMs);
        insere.addBindValue(e.Modelo);
        insere.addBindValue(e.NumeroSerie);
        insere.addBindValue(e.Titulo);
        insere.addBindValue(e.Titulo.toCaseFolded());
        insere.addBindValue(e.Comentario);
        insere.addBindValue(e.Primeira);
        insere.addBindValue(e.Ultima);
        insere.addBindValue(e.IntervaloSegundos);
        insere.addBindValue(e.Leituras);
        insere.addBindValue(e.MomentoColeta);
        insere.addBindValue(e.Excursoes);
        LigaCanal(insere, e, 1);
        LigaCanal(insere, e, 2);
        insere.addBindValue(e.Estacao);
        insere.addBindValue(e.Usuario);
        insere.addBindValue(e.AdicionadoEm);
        insere.addBindValue(e.Caminho);
        if (!insere.exec())
            break;
    }
    const QSqlError erro = guarda.lastError().isValid() ? guarda.lastError() : insere.lastError();
    if (erro.isValid()) {
        Falhou(Causa(erro));
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (Executa(QStringLiteral("COMMIT")))
        return true;
    // A commit that fails (a full disk) leaves nothing of the batch behind.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return false;
}

std::optional<std::vector<EntradaArquivo>> BancoArquivo::Procura(const FiltroBusca &f)
{
    if (!aberto_)
        return std::nullopt;
    const TrechoPrazo trecho(prazo_.get(), limite_);
    QString sql = SelecaoEntradas() + QStringLiteral(" WHERE 1 = 1");
    QVariantList valores;
    if (f.NumeroSerie) {
        sql += QStringLiteral(" AND numero_serie = ?");
        valores << *f.NumeroSerie;
    }
    const bool sqlite = endereco_.Tipo == TipoBanco::SQLite;
    if (const QString parte = f.Titulo.trimmed().toCaseFolded(); !parte.isEmpty()) {
        // Through the trigram index when the part has three characters or more; the plain
        // substring test decides, so both databases give the same answers.
        if (sqlite && parte.toUcs4().size() >= 3) {
            sql +=
                QStringLiteral(" AND id IN (SELECT rowid FROM coletas_titulo WHERE coletas_titulo MATCH ?)");
            valores << QLatin1Char('"') + QString(parte).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                           + QLatin1Char('"');
        } else if (!sqlite) {
            QString padrao = parte;
            padrao.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char('%'), QStringLiteral("\\%"))
                .replace(QLatin1Char('_'), QStringLiteral("\\_"));
            sql += QStringLiteral(" AND titulo_busca LIKE ? ESCAPE '\\'");
            valores << QLatin1Char('%') + padrao + QLatin1Char('%');
        }
        sql += sqlite ? QStringLiteral(" AND instr(titulo_busca, ?) > 0")
                      : QStringLiteral(" AND strpos(titulo_busca, ?) > 0");
        valores << parte;
    }
    if (f.De || f.Ate)
        sql += QStringLiteral(" AND leituras > 0");
    if (f.De) {
        // The margin keeps an entry ending exactly at the start whatever the rounding.
        sql += QStringLiteral(
            " AND ultima >= ? AND primeira >= ? - (SELECT MAX(ultima - primeira) FROM coletas) - 0.000001");
        valores << *f.De << *f.De;
    }
    if (f.Ate) {
        sql += QStringLiteral(" AND primeira <= ?");
        valores << *f.Ate;
    }
    if (f.ComExcursoes)
        sql += QStringLiteral(" AND excursoes > 0");
    if (f.SemAprovacao)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM trilha t WHERE t.sha256_coleta = coletas.sha256"
                              " AND t.acao = 'signature' AND t.valor_novo = 'approved')");
    sql += QStringLiteral(" ORDER BY primeira DESC, id DESC");
    if (f.Limite > 0)
        sql += QStringLiteral(" LIMIT %1").arg(f.Limite);
    if (f.Deslocamento > 0)
        sql += (f.Limite > 0 ? QString()
                : sqlite     ? QStringLiteral(" LIMIT -1")
                             : QStringLiteral(" LIMIT ALL"))
               + QStringLiteral(" OFFSET %1").arg(f.Deslocamento);
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        Falhou(Causa(q.lastError()));
        return std::nullopt;
    }
    std::vector<EntradaArquivo> r;
    while (q.next())
        r.push_back(LeLinha(q));
    return r;
}

std::optional<QHash<QString, ArquivoConhecido>> BancoArquivo::Conhecidos()
{
    if (!aberto_)
        return std::nullopt;
    const TrechoPrazo trecho(prazo_.get(), limite_);
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    q.setForwardOnly(true);
    // In version order: the latest version of each path is the one kept.
    if (!q.exec(
            QStringLiteral("SELECT caminho, sha256, tamanho, modificado_ms FROM coletas ORDER BY versao"))) {
        Falhou(Causa(q.lastError()));
        return std::nullopt;
    }
    QHash<QString, ArquivoConhecido> r;
    while (q.next())
        r.insert(q.value(0).toString(),
                 {q.value(1).toString().trimmed(), q.value(2).toLongLong(), q.value(3).toLongLong()});
    return r;
}

std::optional<qint64> BancoArquivo::Quantidade()
{
    if (!aberto_)
        return std::nullopt;
    const TrechoPrazo trecho(prazo_.get(), limite_);
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM coletas")) || !q.next()) {
        Falhou(Causa(q.lastError()));
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

std::optional<EntradaArquivo> BancoArquivo::Entrada(const QString &chave)
{
    if (!aberto_)
        return std::nullopt;
    const TrechoPrazo trecho(prazo_.get(), limite_);
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    q.setForwardOnly(true);
    const QString texto = chave.trimmed();
    bool numero = false;
    const qint64 id = texto.toLongLong(&numero);
    if (ChaveSha256(texto)) {
        // The same bytes may stand under several paths: any of them holds them.
        q.prepare(SelecaoEntradas() + QStringLiteral(" WHERE sha256 = ? ORDER BY id LIMIT 1"));
        q.addBindValue(texto.toLower());
    } else if (numero) {
        q.prepare(SelecaoEntradas() + QStringLiteral(" WHERE id = ?"));
        q.addBindValue(id);
    } else {
        erro_ = Texto(T35::NenhumaEntradaArquivoColetas).arg(texto);
        return std::nullopt;
    }
    if (!q.exec()) {
        Falhou(Causa(q.lastError()));
        return std::nullopt;
    }
    if (!q.next()) {
        erro_ = Texto(T35::NenhumaEntradaArquivoColetas).arg(texto);
        return std::nullopt;
    }
    return LeLinha(q);
}

std::optional<std::vector<EntradaArquivo>> BancoArquivo::Versoes(const QString &caminho)
{
    if (!aberto_)
        return std::nullopt;
    const TrechoPrazo trecho(prazo_.get(), limite_);
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    q.setForwardOnly(true);
    q.prepare(SelecaoEntradas() + QStringLiteral(" WHERE caminho = ? ORDER BY versao"));
    q.addBindValue(caminho);
    if (!q.exec()) {
        Falhou(Causa(q.lastError()));
        return std::nullopt;
    }
    std::vector<EntradaArquivo> r;
    while (q.next())
        r.push_back(LeLinha(q));
    return r;
}

std::optional<QByteArray> BancoArquivo::Conteudo(const EntradaArquivo &e, SituacaoCopia *copia)
{
    if (copia)
        *copia = SituacaoCopia::Guardada;
    if (!aberto_)
        return std::nullopt;
    const TrechoPrazo trecho(prazo_.get(), limite_);
    QSqlQuery q(QSqlDatabase::database(conexao_, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT bytes FROM conteudos WHERE sha256 = ?"));
    q.addBindValue(e.Sha256);
    if (!q.exec()) {
        Falhou(Causa(q.lastError()));
        return std::nullopt;
    }
    if (!q.next()) {
        erro_ = Texto(T35::ArquivoColetasNaoGuarda).arg(e.Caminho);
        if (copia)
            *copia = SituacaoCopia::SemCopia;
        return std::nullopt;
    }
    QByteArray bytes = q.value(0).toByteArray();
    // What the archive hands out is what was hashed, or nothing.
    if (Sha256Hex(bytes) != e.Sha256) {
        erro_ = Texto(T35::CopiaGuardadaArquivoColetas).arg(e.Caminho);
        if (copia)
            *copia = SituacaoCopia::Danificada;
        return std::nullopt;
    }
    return bytes;
}

QSqlDatabase BancoArquivo::Conexao() const
{
    return QSqlDatabase::database(conexao_, false);
}
