/*
 * Reads signatures back from the trail, tells whether a user's signing is locked, and makes new
 * signatures. The readers that return signatures share LeAssinaturas and differ only in their
 * condition. Assina is a chain of checks in a fixed order: archive writable, file hashed, signer
 * known, no lock, right to the meaning on a server, bytes archived, password, and then the trail
 * record. PodeAssinar runs the same chain with soConfere_ set and stops before the password.
 * Refusals that Assina records are what BloqueioAssinatura later counts, so the two must agree on
 * the action names and cause words.
 */
#include "app/auditoria/Assinaturas.h"

#include "app/auditoria/SenhaAssinatura.h"
#include "app/auditoria/TrilhaAuditoria.h"
#include "app/textos/Textos.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// LeAssinaturas reads these by position, from 0 for id to 9 for estacao, so a column moved or
// inserted here must be matched there.
constexpr const char *kColunasAssinatura = "id, usuario, nome_usuario, valor_novo, instante, deslocamento_s, "
                                           "sha256_coleta, caminho, motivo, estacao";

// A user's signing locks for this long after this many failures within it.
constexpr qint64 kJanelaMs = 15 * 60 * 1000;
constexpr int kFalhasParaBloquear = 3;

// The cause words of a refused attempt, after its meaning in valor_novo ("reviewed: no-right").
// A refusal while locked is recorded but does not lengthen the lock.
const char *const kCausaBloqueado = "locked";

// Fixed-width UTC text, so two of these compared as text are ordered by time. BloqueioAssinatura
// uses it for the earliest instant it reads, and Assina for the end of a lock.
QString FormaInstante(const QDateTime &t)
{
    return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// `condicao` goes into the SQL as it stands, so it must be fixed text with one ? for each value,
// and `valores` must follow the order of those marks. No signature found gives an empty vector; a
// closed archive or a failed query gives an empty optional.
std::optional<std::vector<Assinatura>> LeAssinaturas(BancoArquivo &banco, const QString &condicao,
                                                     const QVariantList &valores, QString *erro)
{
    if (!banco.Aberto()) {
        if (erro)
            *erro = banco.Erro();
        return std::nullopt;
    }
    QSqlQuery q(banco.Conexao());
    q.setForwardOnly(true);
    // The parentheses around the condition matter: AssinaturasDoArquivo passes alternatives joined
    // by OR, and without them the test on the action would bind to the first alternative only and
    // let other trail records through.
    q.prepare(QStringLiteral("SELECT %1 FROM trilha WHERE acao = ? AND (%2) ORDER BY id")
                  .arg(QLatin1String(kColunasAssinatura), condicao));
    q.addBindValue(QString::fromLatin1(AcaoAssinatura));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError().text();
        return std::nullopt;
    }
    std::vector<Assinatura> r;
    while (q.next()) {
        const auto significado = LeSignificado(q.value(3).toString());
        if (!significado)
            continue; // the server's trigger admits none; an older program's would not be one
        Assinatura a;
        a.Id = q.value(0).toLongLong();
        a.Login = q.value(1).toString();
        a.NomeImpresso = q.value(2).toString();
        // An account without a full name signs with its login as its printed name.
        if (a.NomeImpresso.trimmed().isEmpty())
            a.NomeImpresso = a.Login;
        a.Significado = *significado;
        a.Instante = q.value(4).toString();
        a.DeslocamentoSegundos = q.value(5).toInt();
        // Trimmed here because AssinaturaValida trims only the file's hash; padding left on this
        // one would make a good signature look invalid.
        a.Sha256 = q.value(6).toString().trimmed();
        a.Caminho = q.value(7).toString();
        a.Motivo = q.value(8).toString();
        a.Estacao = q.value(9).toString();
        r.push_back(std::move(a));
    }
    return r;
}

} // namespace

QString TextoSignificado(SignificadoAssinatura s)
{
    switch (s) {
    case SignificadoAssinatura::Autoria:
        return Texto(T41::Autoria);
    case SignificadoAssinatura::Revisao:
        return Texto(T41::Revisao);
    case SignificadoAssinatura::Aprovacao:
        return Texto(T41::Aprovacao);
    }
    return {};
}

// These words are stored in the trail and compared in SQL, so they are never translated. Changing
// one would make LeSignificado reject the records already written with it, and their signatures
// would vanish from the lists.
QString PalavraSignificado(SignificadoAssinatura s)
{
    switch (s) {
    case SignificadoAssinatura::Autoria:
        return QStringLiteral("authored");
    case SignificadoAssinatura::Revisao:
        return QStringLiteral("reviewed");
    case SignificadoAssinatura::Aprovacao:
        return QStringLiteral("approved");
    }
    return {};
}

// The inverse of PalavraSignificado, by exact match: "reviewed" gives Revisao, while "Reviewed" or
// "reviewed: no-right" gives nothing.
std::optional<SignificadoAssinatura> LeSignificado(const QString &palavra)
{
    for (SignificadoAssinatura s : Significados())
        if (palavra == PalavraSignificado(s))
            return s;
    return std::nullopt;
}

std::vector<SignificadoAssinatura> Significados()
{
    return {SignificadoAssinatura::Autoria, SignificadoAssinatura::Revisao, SignificadoAssinatura::Aprovacao};
}

QString Assinatura::InstanteLocal() const
{
    RegistroAuditoria r;
    r.Instante = Instante;
    r.DeslocamentoSegundos = DeslocamentoSegundos;
    return r.InstanteLocal();
}

std::optional<std::vector<Assinatura>> AssinaturasDe(BancoArquivo &banco, const QString &sha256,
                                                     QString *erro)
{
    return LeAssinaturas(banco, QStringLiteral("sha256_coleta = ?"), {sha256.trimmed().toLower()}, erro);
}

// Three ways to belong to the file: signed under this path, signed with the bytes it has now, or
// signed with the bytes of any archived version of the path. The last one finds signatures
// recorded under another path that holds the same content. Older versions are included, so the
// caller must test each signature with AssinaturaValida.
std::optional<std::vector<Assinatura>> AssinaturasDoArquivo(BancoArquivo &banco, const QString &caminho,
                                                            const QString &sha256Atual, QString *erro)
{
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    return LeAssinaturas(
        banco,
        QStringLiteral("caminho = ? OR sha256_coleta = ?"
                       " OR sha256_coleta IN (SELECT sha256 FROM coletas WHERE caminho = ?)"),
        {absoluto, sha256Atual.trimmed().toLower(), absoluto}, erro);
}

std::optional<QHash<QString, std::vector<Assinatura>>> AssinaturasDosConteudos(BancoArquivo &banco,
                                                                               const QStringList &sha256s,
                                                                               QString *erro)
{
    // Keyed by the hash as the trail returns it. The values searched for are put in lower case
    // first, so a caller should look up its lower-case hash.
    QHash<QString, std::vector<Assinatura>> r;
    // In slices, under any database's limit of bound values.
    constexpr qsizetype kFatia = 500;
    // 1200 hashes are read in three queries, starting at 0, 500 and 1000, the last with 200
    // values. An empty list runs no query and returns an empty result, even when the archive is
    // closed.
    for (qsizetype inicio = 0; inicio < sha256s.size(); inicio += kFatia) {
        const QStringList fatia = sha256s.mid(inicio, kFatia);
        QVariantList valores;
        for (const QString &s : fatia)
            valores << s.trimmed().toLower();
        // One mark for each value of the slice: three hashes give "?, ?, ?".
        QStringList marcas(fatia.size(), QStringLiteral("?"));
        const auto lidas = LeAssinaturas(
            banco, QStringLiteral("sha256_coleta IN (%1)").arg(marcas.join(QLatin1String(", "))), valores,
            erro);
        // A slice that fails discards those already read, since a partial result would make signed
        // contents look unsigned.
        if (!lidas)
            return std::nullopt;
        for (const Assinatura &a : *lidas)
            r[a.Sha256].push_back(a);
    }
    return r;
}

// A stored hash that is empty validates nothing; without that test it would match a file whose
// hash is also empty. Letter case does not count.
bool AssinaturaValida(const Assinatura &a, const QString &sha256DoArquivo)
{
    return !a.Sha256.isEmpty() && a.Sha256.compare(sha256DoArquivo.trimmed(), Qt::CaseInsensitive) == 0;
}

QString TextoAssinaturaNaoValida()
{
    return Texto(T41::NaoValidaEsteArquivo);
}

QString TextoSemAprovacao()
{
    return Texto(T41::SemAprovacao);
}

// Approval belongs to the content and not to a path: once bytes are approved, every entry holding
// the same bytes counts as approved. The reason for a failure is returned as in LeAssinaturas.
std::optional<QSet<QString>> Sha256Aprovados(BancoArquivo &banco, QString *erro)
{
    if (!banco.Aberto()) {
        if (erro)
            *erro = banco.Erro();
        return std::nullopt;
    }
    QSqlQuery q(banco.Conexao());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT DISTINCT sha256_coleta FROM trilha WHERE acao = ? AND valor_novo = ?"));
    q.addBindValue(QString::fromLatin1(AcaoAssinatura));
    q.addBindValue(PalavraSignificado(SignificadoAssinatura::Aprovacao));
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError().text();
        return std::nullopt;
    }
    QSet<QString> r;
    while (q.next())
        r.insert(q.value(0).toString().trimmed());
    return r;
}

// Works on a copy of the filter, so the other criteria still apply and the caller's own filter
// keeps its flag.
std::optional<std::vector<EntradaArquivo>> ColetasSemAprovacao(BancoArquivo &banco, const FiltroBusca &filtro,
                                                               QString *erro)
{
    FiltroBusca f = filtro;
    f.SemAprovacao = true;
    auto r = banco.Procura(f);
    if (!r && erro)
        *erro = banco.Erro();
    return r;
}

// The buffer should be the only holder of its bytes: data() detaches a shared QByteArray first,
// and the wipe would then reach only the new copy. An empty buffer is left alone, so a second call
// does no harm.
void ApagaSegredo(QByteArray &segredo)
{
    if (!segredo.isEmpty())
        ::explicit_bzero(segredo.data(), size_t(segredo.size()));
    segredo.clear();
}

bool DefineNomeImpresso(BancoArquivo &banco, const QString &papel, const QString &nome, QString *erro)
{
    auto falha = [&](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    if (!banco.Aberto())
        return falha(banco.Erro());
    if (banco.Tipo() != TipoBanco::PostgreSQL)
        return falha(QStringLiteral("printed names are kept on a PostgreSQL archive only; on %1 a signature "
                                    "carries the account's full name")
                         .arg(banco.Endereco().Texto));
    if (banco.SomenteLeitura())
        return falha(banco.Aviso());
    if (papel.trimmed().isEmpty() || nome.trimmed().isEmpty())
        return falha(QStringLiteral("a role and a printed name are needed"));
    QSqlDatabase db = banco.Conexao();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT nome FROM nomes_usuarios WHERE usuario = ?"));
    q.addBindValue(papel);
    if (!q.exec())
        return falha(q.lastError().databaseText().trimmed());
    // Read before the write below replaces it, because the trail record carries both names. A role
    // named for the first time has no earlier name, and this stays null.
    const QString anterior = q.next() ? q.value(0).toString() : QString();
    q.finish();
    // One statement covers both the first name and a change of name. ON CONFLICT needs `usuario`
    // to be unique in the table.
    q.prepare(QStringLiteral("INSERT INTO nomes_usuarios (usuario, nome) VALUES (?, ?)"
                             " ON CONFLICT (usuario) DO UPDATE SET nome = excluded.nome"));
    q.addBindValue(papel);
    q.addBindValue(nome.trimmed());
    if (!q.exec())
        return falha(q.lastError().databaseText().trimmed());
    // Who named whom, and what the name was before.
    AcaoAuditoria a;
    a.Acao = QStringLiteral("user.name");
    a.Caminho = papel;
    a.Anterior = anterior;
    a.Novo = nome.trimmed();
    a.Motivo = MotivoAuditoria();
    TrilhaAuditoria trilha(banco);
    if (!trilha.Registra(a))
        return falha(Texto(T40::NaoFoiPossivelGravar).arg(trilha.Erro()));
    return true;
}

// On a server this is the role that logged in, which SET ROLE does not change. An empty result
// means the question failed, and Assina then reports the archive as unreachable.
QString Assinador::Signatario()
{
    if (banco_.Aberto() && banco_.Tipo() == TipoBanco::PostgreSQL) {
        QSqlQuery q(banco_.Conexao());
        if (q.exec(QStringLiteral("SELECT session_user")) && q.next())
            return q.value(0).toString();
        return {};
    }
    return UsuarioAtual();
}

namespace {

// What one attempt knows as it goes.
struct Tentativa {
    QString login, caminho, sha256;
    std::optional<int> numeroSerie;
    bool servidor = false;
};

// The instant now by the clock the trail's records carry: the server's on PostgreSQL.
std::optional<QDateTime> Agora(BancoArquivo &banco)
{
    if (banco.Tipo() != TipoBanco::PostgreSQL)
        return QDateTime::currentDateTimeUtc();
    // clock_timestamp() is the time of the call itself, whereas now() would stand still inside a
    // transaction. The quoted T and Z make it text that Qt reads as a UTC instant with
    // milliseconds.
    QSqlQuery q(banco.Conexao());
    if (!q.exec(QStringLiteral("SELECT to_char(clock_timestamp() AT TIME ZONE 'UTC',"
                               " 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"))
        || !q.next())
        return std::nullopt;
    return QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs);
}

} // namespace

// The return value only tells whether the trail could be read. A lock is told by `fim` being
// valid, so a caller must look at both, and `fim` must not be null.
bool BloqueioAssinatura(BancoArquivo &banco, const QString &login, QDateTime *fim, QString *erro)
{
    *fim = QDateTime();
    auto falha = [&](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    if (!banco.Aberto())
        return falha(banco.Erro());
    const auto agora = Agora(banco);
    if (!agora)
        return falha(banco.Conexao().lastError().text());
    QSqlQuery q(banco.Conexao());
    q.setForwardOnly(true);
    // Ordered by id because the loop below depends on the sequence: a signature cancels the
    // failures before it and none after it.
    q.prepare(
        QStringLiteral("SELECT instante, acao, valor_novo FROM trilha WHERE usuario = ? AND acao IN (?, ?)"
                       " AND instante >= ? ORDER BY id"));
    q.addBindValue(login);
    q.addBindValue(QString::fromLatin1(AcaoAssinatura));
    q.addBindValue(QString::fromLatin1(AcaoAssinaturaFalhou));
    // A lock that holds now began with a failure at most two windows ago.
    q.addBindValue(FormaInstante(agora->addMSecs(-2 * kJanelaMs)));
    if (!q.exec())
        return falha(q.lastError().text());
    std::vector<QDateTime> falhas;
    while (q.next()) {
        if (q.value(1).toString() == QLatin1String(AcaoAssinatura)) {
            falhas.clear();
            continue;
        }
        if (q.value(2).toString().endsWith(QLatin1String(kCausaBloqueado)))
            continue;
        falhas.push_back(QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs));
    }
    // Slides over each run of three failures. With failures at 10:00, 10:05 and 10:12 and the
    // clock at 10:20, the run spans 12 minutes and its last is 8 minutes old, so the lock ends at
    // 10:27. Had the first been at 09:55, the span would be 17 minutes and there would be no lock.
    // A later run overwrites an earlier one, so the latest end is kept.
    for (size_t i = kFalhasParaBloquear - 1; i < falhas.size(); ++i) {
        const QDateTime &primeira = falhas[i - (kFalhasParaBloquear - 1)], &ultima = falhas[i];
        if (primeira.msecsTo(ultima) <= kJanelaMs && ultima.msecsTo(*agora) < kJanelaMs)
            *fim = ultima.addMSecs(kJanelaMs);
    }
    return true;
}

// Runs Assina itself with an empty password, so both answer by the same rules. Assinada here means
// only that the checks before the password passed. The call also clears the message and Feita() of
// an earlier signature.
bool Assinador::PodeAssinar(const QString &caminho, SignificadoAssinatura significado,
                            ResultadoAssinatura *motivo)
{
    PedidoAssinatura pedido{caminho, significado, {}, {}};
    soConfere_ = true;
    const ResultadoAssinatura r = Assina(pedido);
    soConfere_ = false;
    if (motivo)
        *motivo = r;
    return r == ResultadoAssinatura::Assinada;
}

ResultadoAssinatura Assinador::Assina(PedidoAssinatura &pedido)
{
    mensagem_.clear();
    feita_ = {};
    // Wiped on every way out.
    struct Limpa {
        // Holds a reference to the request's own buffer, so its destructor wipes the caller's
        // password at each return below, including the early ones.
        QByteArray &s;
        ~Limpa() { ApagaSegredo(s); }
    } limpa{pedido.Senha};

    const QString nomeArquivo = QFileInfo(pedido.Caminho).fileName();
    auto termina = [this](ResultadoAssinatura r, const QString &mensagem) {
        mensagem_ = mensagem;
        return r;
    };
    if (!banco_.Aberto())
        return termina(ResultadoAssinatura::ArquivoInacessivel,
                       Texto(T41::AssinaturaPrecisaArquivoColetas).arg(banco_.Erro()));
    if (banco_.SomenteLeitura())
        return termina(ResultadoAssinatura::ArquivoInacessivel,
                       Texto(T41::AssinaturaPrecisaArquivoColetas).arg(banco_.Aviso()));

    Tentativa t;
    t.servidor = banco_.Tipo() == TipoBanco::PostgreSQL;
    t.caminho = QFileInfo(pedido.Caminho).absoluteFilePath();
    {
        // The size is tested before the file is read into memory. The hash is taken once, and the
        // later checks and the record all use it, so a change to the file meanwhile does not alter
        // what is signed.
        QFile f(pedido.Caminho);
        if (f.size() > TamanhoMaximoColeta || !f.open(QIODevice::ReadOnly))
            return termina(ResultadoAssinatura::Falha,
                           Texto(T41::NaoFoiPossivelAssinar).arg(nomeArquivo, f.errorString()));
        t.sha256 = Sha256Hex(f.readAll());
    }
    auto inacessivel = [&](const QString &detalhe) {
        return termina(ResultadoAssinatura::ArquivoInacessivel,
                       Texto(T41::AssinaturaPrecisaArquivoColetas).arg(detalhe));
    };
    t.login = Signatario();
    if (t.login.isEmpty())
        return inacessivel(QSqlDatabase(banco_.Conexao()).lastError().text());

    const QString palavra = PalavraSignificado(pedido.Significado);
    // Takes `t` by reference and reads it when called. A refusal recorded before the archive
    // lookup therefore carries no serial number, while a later one carries the number and path
    // found there.
    auto registro = [&](const QString &acao, const QString &novo) {
        AcaoAuditoria a;
        a.Acao = acao;
        a.NumeroSerie = t.numeroSerie;
        a.Sha256Coleta = t.sha256;
        a.Caminho = t.caminho;
        a.Novo = novo;
        a.Motivo = pedido.Motivo.trimmed();
        return a;
    };
    // A refusal is itself a record; when even that cannot be written, the message says so.
    auto recusa = [&](ResultadoAssinatura r, const char *causa, const QString &mensagem) {
        // A check made by PodeAssinar returns the same result and message but writes nothing, so
        // merely asking never counts towards a lock.
        if (soConfere_)
            return termina(r, mensagem);
        TrilhaAuditoria trilha(banco_);
        QString texto = mensagem;
        if (!trilha.Registra(registro(QString::fromLatin1(AcaoAssinaturaFalhou),
                                      palavra + QStringLiteral(": ") + QLatin1String(causa))))
            texto += QLatin1Char('\n') + Texto(T41::TentativaRecusadaNaoPode).arg(trilha.Erro());
        return termina(r, texto);
    };

    QString erro;
    QDateTime fim;
    if (!BloqueioAssinatura(banco_, t.login, &fim, &erro))
        return inacessivel(erro);
    // Comes before the right and the password, so a locked user's password is not tested at all,
    // not even a correct one. The attempt is recorded as "locked", which BloqueioAssinatura skips.
    if (fim.isValid()) {
        RegistroAuditoria quando;
        quando.Instante = FormaInstante(fim);
        // The end of the lock is in UTC and is shown with this workstation's present offset: 22:35
        // UTC at -10800 seconds reads 19:35.
        quando.DeslocamentoSegundos = QDateTime::currentDateTime().offsetFromUtc();
        return recusa(ResultadoAssinatura::Bloqueado, kCausaBloqueado,
                      Texto(T41::AssinaturaEstaBloqueadaAte).arg(t.login, quando.InstanteLocal()));
    }

    if (t.servidor) {
        // The program asks first, for a clear message; the server's trigger decides again.
        QSqlQuery q(banco_.Conexao());
        // Returns two answers in one row: whether the role has a printed name that is not blank,
        // and whether it may sign with this meaning, as a superuser or a member of the matching
        // role. Looking the role up in pg_roles makes a role that does not exist count as no
        // right, where pg_has_role given an unknown name would raise an error.
        q.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM nomes_usuarios WHERE usuario = session_user"
                                 " AND btrim(nome) <> ''),"
                                 " COALESCE((SELECT r.rolsuper OR EXISTS (SELECT 1 FROM pg_roles p"
                                 " WHERE p.rolname = ? AND pg_has_role(session_user, p.oid, 'MEMBER'))"
                                 " FROM pg_roles r WHERE r.rolname = session_user), false)"));
        // Indexed by the enum's value, so the order must stay that of SignificadoAssinatura:
        // Revisao is 1 and gives "mirelo_revisor".
        static const char *const papeis[] = {"mirelo_operador", "mirelo_revisor", "mirelo_aprovador"};
        q.addBindValue(QString::fromLatin1(papeis[int(pedido.Significado)]));
        if (!q.exec() || !q.next())
            return inacessivel(q.lastError().text());
        if (!q.value(0).toBool())
            return recusa(ResultadoAssinatura::UsuarioDesconhecido, "unknown-user",
                          Texto(T41::PapelNaoTemNome).arg(t.login));
        if (!q.value(1).toBool())
            return recusa(
                ResultadoAssinatura::SemDireito, "no-right",
                Texto(T41::NaoTemDireitoAssinar).arg(t.login, TextoSignificado(pedido.Significado)));
    }

    // The bytes signed are the archive's: the path's latest version, or the same bytes archived
    // under another path (a copy opened from the archive). Asked after the right, so a role that
    // may not read the entries (the auditor) is told it may not sign.
    const auto versoes = banco_.Versoes(t.caminho);
    if (!versoes)
        return inacessivel(banco_.Erro());
    if (!versoes->empty()) {
        // Only the latest version can be signed under its path: with versions A and then B
        // archived, a file still holding A is refused. This refusal goes through `termina`, so it
        // leaves no trail record and does not count towards a lock.
        if (versoes->back().Sha256 != t.sha256)
            return termina(ResultadoAssinatura::BytesDiferentes,
                           Texto(T41::ConteudoDifereGuardadoArquivo).arg(nomeArquivo));
        t.numeroSerie = versoes->back().NumeroSerie;
    } else {
        QSqlQuery q(banco_.Conexao());
        q.prepare(
            QStringLiteral("SELECT caminho, numero_serie FROM coletas WHERE sha256 = ? ORDER BY id LIMIT 1"));
        q.addBindValue(t.sha256);
        if (!q.exec())
            return inacessivel(q.lastError().text());
        if (!q.next())
            return termina(ResultadoAssinatura::ForaDoArquivo,
                           Texto(T41::NaoEstaArquivoColetas).arg(nomeArquivo));
        // From here on the record names the archive's path and not that of the copy opened, so the
        // signature is listed with the archived entry. When several entries hold the same bytes,
        // the one with the lowest id is taken.
        t.caminho = q.value(0).toString();
        t.numeroSerie = q.value(1).toInt();
    }

    if (soConfere_)
        return ResultadoAssinatura::Assinada; // nothing but the password stands in the way

    QString detalhe;
    const VerificacaoSenha v = t.servidor
                                   ? VerificaSenhaServidor(banco_.Endereco(), t.login, pedido.Senha, &detalhe)
                                   : VerificaSenhaSistema(t.login, pedido.Senha, &detalhe);
    // Wiped as soon as the check returns, before any refusal or the signature is written to the
    // trail; the guard at the top then finds an empty buffer.
    ApagaSegredo(pedido.Senha);
    switch (v) {
    case VerificacaoSenha::Aceita:
        break;
    case VerificacaoSenha::Errada:
        return recusa(ResultadoAssinatura::SenhaErrada, "wrong-password",
                      Texto(T41::SenhaIncorretaAssinaturaNao).arg(t.login));
    case VerificacaoSenha::Desconhecido:
        return recusa(ResultadoAssinatura::UsuarioDesconhecido, "unknown-user",
                      Texto(T41::UsuarioNaoConhecidoSistema).arg(t.login));
    case VerificacaoSenha::SemAcesso:
        return recusa(ResultadoAssinatura::SemDireito, "no-access",
                      Texto(T41::ContaNaoTemAcesso).arg(t.login, detalhe));
    // The password was neither accepted nor refused here, and the same holds for Falha below. Both
    // end without a trail record, so a fault in the checking cannot lock a user out.
    case VerificacaoSenha::NaoVerificada:
        return termina(ResultadoAssinatura::Falha,
                       Texto(T41::NaoFoiPossivelAssinar)
                           .arg(nomeArquivo, Texto(T41::ServidorNaoVerificouSenha).arg(t.login)));
    case VerificacaoSenha::Falha:
        return termina(ResultadoAssinatura::Falha,
                       Texto(T41::NaoFoiPossivelAssinar)
                           .arg(nomeArquivo, Texto(T41::SenhaNaoPodeVerificada).arg(detalhe)));
    }

    TrilhaAuditoria trilha(banco_);
    // This insert is the signature itself; nothing before it has changed the archive. A right
    // withdrawn after the earlier query is caught here by the server, and that refusal is recorded
    // like the others.
    if (!trilha.Registra(registro(QString::fromLatin1(AcaoAssinatura), palavra))) {
        // The server's own check of the right (insufficient_privilege) refused it.
        if (trilha.CodigoErro() == QLatin1String("42501"))
            return recusa(
                ResultadoAssinatura::SemDireito, "no-right",
                Texto(T41::NaoTemDireitoAssinar).arg(t.login, TextoSignificado(pedido.Significado)));
        return inacessivel(trilha.Erro());
    }
    // Read back because the instant and the printed name come from the stored record. The same
    // user may have signed these bytes with this meaning before, so the last one, with the highest
    // id, is taken. If this read fails the signature still stands: the result is Assinada, but
    // Feita() stays empty.
    const auto feitas =
        LeAssinaturas(banco_, QStringLiteral("usuario = ? AND sha256_coleta = ? AND valor_novo = ?"),
                      {t.login, t.sha256, palavra}, &erro);
    if (feitas && !feitas->empty())
        feita_ = feitas->back();
    mensagem_ = Texto(T41::AssinadoComo)
                    .arg(nomeArquivo, feita_.NomeImpresso, t.login, TextoSignificado(pedido.Significado),
                         feita_.InstanteLocal());
    return ResultadoAssinatura::Assinada;
}
