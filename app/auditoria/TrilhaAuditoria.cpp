#include "app/auditoria/TrilhaAuditoria.h"

#include "app/arquivodados/EntradaArquivo.h"
#include "app/auditoria/DiarioAuditoria.h"
#include "app/auditoria/FilaAuditoria.h"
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

const char *const kColunas =
    "id, instante, deslocamento_s, usuario, nome_usuario, estacao, acao, numero_serie,"
    " sha256_coleta, caminho, valor_anterior, valor_novo, motivo, hash_anterior, hash,"
    " diario_id, gravado_em, usuario_diario";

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
    r.DiarioId = q.value(i++).toString();
    r.GravadoEm = q.value(i++).toString();
    r.UsuarioDiario = q.value(i++).toString();
    return r;
}

QString Causa(const QSqlError &e)
{
    const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return texto.trimmed();
}

} // namespace

QString HashInicialTrilha()
{
    return QString(64, QLatin1Char('0'));
}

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
    if (r.Atrasado()) {
        Campo(conteudo, r.DiarioId);
        Campo(conteudo, r.GravadoEm);
        Campo(conteudo, r.UsuarioDiario);
    }
    return QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
}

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
    // The reentrant form: the trail's writer thread asks too.
    passwd conta{}, *pw = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &conta, buffer, sizeof buffer, &pw) != 0 || !pw || !pw->pw_gecos)
        return {};
    return QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

bool TrilhaAuditoria::Registra(const AcaoAuditoria &a)
{
    RegistroAuditoria r;
    r.DeslocamentoSegundos = QDateTime::currentDateTime().offsetFromUtc();
    r.Estacao = EstacaoAtual();
    r.Dados = a;
    // The run's reason (mirelo-cli --reason) for a record without one of its own.
    if (r.Dados.Motivo.isEmpty())
        r.Dados.Motivo = MotivoAuditoria();
    return Grava(std::move(r), false, nullptr);
}

bool TrilhaAuditoria::RegistraAtrasado(const RegistroAuditoria &doDiario, bool *jaPresente)
{
    return Grava(doDiario, true, jaPresente);
}

namespace {

QString Agora()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString NaoNulo(const QString &t)
{
    // Empty rather than missing, so the content hashed has one form for each value.
    return t.isNull() ? QStringLiteral("") : t;
}

} // namespace

bool TrilhaAuditoria::Grava(RegistroAuditoria r, bool atrasado, bool *jaPresente)
{
    erro_.clear();
    codigo_.clear();
    if (jaPresente)
        *jaPresente = false;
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
    QSqlQuery q(db);
    if (!atrasado) {
        r.DiarioId.clear();
        r.GravadoEm.clear();
        r.UsuarioDiario.clear();
    } else if (r.DiarioId.isEmpty()) {
        erro_ = QStringLiteral("a late record needs its journal id");
        return false;
    }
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
        if (atrasado) {
            q.prepare(QStringLiteral("SELECT 1 FROM trilha WHERE diario_id = ?"));
            q.addBindValue(r.DiarioId);
            if (!q.exec())
                return desfaz(q.lastError());
            if (q.next()) {
                q.finish();
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                if (jaPresente)
                    *jaPresente = true;
                return true;
            }
            q.finish();
        }
        if (!q.exec(QStringLiteral("SELECT id, hash FROM trilha ORDER BY id DESC LIMIT 1")))
            return desfaz(q.lastError());
        r.Id = 1;
        r.HashAnterior = HashInicialTrilha();
        if (q.next()) {
            r.Id = q.value(0).toLongLong() + 1;
            r.HashAnterior = q.value(1).toString().trimmed();
        }
        q.finish();
        if (atrasado) {
            // The journal's own account and instant: on a workstation's own file the program is
            // the one that writes every field anyway.
            r.GravadoEm = Agora();
            r.UsuarioDiario = NaoNulo(r.Usuario);
        } else {
            r.Instante = Agora();
            r.Usuario = UsuarioAtual();
            r.NomeUsuario = NomeCompletoUsuario();
        }
        r.Hash = HashRegistro(r);
    } else if (atrasado) {
        r.UsuarioDiario = NaoNulo(r.Usuario);
    }
    // On a server the trigger replaces id, user, name and chain with its own, and the instant
    // too unless the record is a late one.
    const QString colunas = QString::fromLatin1(kColunas).section(QLatin1Char(','), sqlite ? 0 : 1);
    q.prepare(
        QStringLiteral("INSERT INTO trilha (%1) VALUES (%2?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(colunas, sqlite ? QStringLiteral("?, ") : QString()));
    if (sqlite)
        q.addBindValue(r.Id);
    q.addBindValue(NaoNulo(r.Instante));
    q.addBindValue(r.DeslocamentoSegundos);
    q.addBindValue(NaoNulo(r.Usuario));
    q.addBindValue(NaoNulo(r.NomeUsuario));
    q.addBindValue(NaoNulo(r.Estacao));
    const AcaoAuditoria &a = r.Dados;
    q.addBindValue(a.Acao);
    q.addBindValue(a.NumeroSerie ? QVariant(*a.NumeroSerie) : QVariant(QMetaType(QMetaType::Int)));
    for (const QString *t : {&a.Sha256Coleta, &a.Caminho, &a.Anterior, &a.Novo, &a.Motivo})
        q.addBindValue(NaoNulo(*t));
    q.addBindValue(sqlite ? r.HashAnterior : HashInicialTrilha());
    q.addBindValue(sqlite ? r.Hash : HashInicialTrilha());
    const QVariant nenhum(QMetaType(QMetaType::QString));
    q.addBindValue(atrasado ? QVariant(r.DiarioId) : nenhum);
    q.addBindValue(atrasado && sqlite ? QVariant(r.GravadoEm) : nenhum);
    q.addBindValue(atrasado ? QVariant(r.UsuarioDiario) : nenhum);
    if (!q.exec()) {
        erro_ = Causa(q.lastError());
        codigo_ = q.lastError().nativeErrorCode();
        if (sqlite)
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    // The server's trigger skips a journal id it holds already: no row inserted.
    if (!sqlite && atrasado && q.numRowsAffected() == 0 && jaPresente)
        *jaPresente = true;
    if (sqlite && !q.exec(QStringLiteral("COMMIT"))) {
        erro_ = Causa(q.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

std::optional<std::vector<RegistroAuditoria>> TrilhaAuditoria::Lista(const FiltroAuditoria &f)
{
    erro_.clear();
    if (!banco_.Aberto()) {
        erro_ = banco_.Erro();
        return std::nullopt;
    }
    QString sql = QStringLiteral("SELECT %1 FROM trilha WHERE 1 = 1").arg(QLatin1String(kColunas));
    QVariantList valores;
    if (!f.De.isEmpty()) {
        sql += QStringLiteral(" AND instante >= ?");
        valores << f.De;
    }
    if (!f.Ate.isEmpty()) {
        // A date alone covers its whole day.
        sql += QStringLiteral(" AND instante <= ?");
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
        valores << QFileInfo(f.Arquivo).absoluteFilePath() << f.Arquivo.toLower();
    }
    if (!f.Acao.isEmpty()) {
        // A prefix, compared as is: LIKE would read the name's own '_' and '%' as patterns.
        sql += QStringLiteral(" AND substr(acao, 1, ?) = ?");
        valores << int(f.Acao.size()) << f.Acao;
    }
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
    const auto registros = Lista();
    if (!registros)
        return std::nullopt;
    VerificacaoTrilha v;
    QString anterior = HashInicialTrilha();
    for (const RegistroAuditoria &r : *registros) {
        ++v.Registros;
        if (!v.Integra)
            continue;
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

bool RegistraAuditoria(const AcaoAuditoria &acao, QString *erro, const QString &endereco, bool *noDiario)
{
    return RegistraPreparado(RegistroAgora(acao), endereco, erro, noDiario);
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
    if (f.size() <= TamanhoMaximoColeta && f.open(QIODevice::ReadOnly))
        a.Sha256Coleta = Sha256Hex(f.readAll());
    return a;
}

AcaoAuditoria AcaoExportacao(const QString &acao, const QString &origem, std::optional<int> numeroSerie,
                             const QString &saida, const QString &formato)
{
    const QString novo = QStringLiteral("%1 (%2)").arg(QFileInfo(saida).absoluteFilePath(), formato);
    if (origem.isEmpty())
        return AcaoAuditoria{acao, numeroSerie, {}, {}, {}, novo, {}};
    return AcaoSobreArquivo(acao, origem, numeroSerie, novo);
}

AcaoAuditoria AcaoParada(std::optional<int> numeroSerie)
{
    return AcaoAuditoria{QStringLiteral("acquisitions.stop"), numeroSerie, {}, {}, {},
                         QStringLiteral("stopped"),           {}};
}

void DizFalhaAuditoria(const QString &erro)
{
    // Told once a run, as an archive out of reach is.
    static std::atomic<bool> dito{false};
    if (!dito.exchange(true))
        std::fprintf(stderr, "%s\n", erro.toLocal8Bit().constData());
}

bool AnotaAuditoria(const AcaoAuditoria &acao)
{
    const RegistroAuditoria r = RegistroAgora(acao);
    if (EnfileiraAuditoria(r))
        return true;
    QString erro;
    bool noDiario = false;
    const bool ok = RegistraPreparado(r, {}, &erro, &noDiario);
    if (!ok || noDiario)
        DizFalhaAuditoria(erro);
    return ok;
}
