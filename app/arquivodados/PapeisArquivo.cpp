#include "app/arquivodados/PapeisArquivo.h"

#include "app/textos/Textos.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Fixed statements only: no outside text reaches them. What each role may sign is not a grant:
// the trail's trigger checks membership of mirelo_operador (authored), mirelo_revisor (reviewed)
// and mirelo_aprovador (approved) for each signature inserted; nomes_usuarios, the printed names
// signatures carry, is read by the roles and written by the archive's owner only.
constexpr const char *kComandos[] = {
    "DO $$ DECLARE p TEXT; BEGIN"
    " FOREACH p IN ARRAY ARRAY['mirelo_operador', 'mirelo_revisor', 'mirelo_aprovador', 'mirelo_auditor'] "
    "LOOP"
    " IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p) THEN"
    // Another archive of the same server may be creating them at the same moment.
    " BEGIN EXECUTE format('CREATE ROLE %I NOLOGIN', p);"
    " EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END;"
    " END IF; END LOOP; END $$",
    "GRANT mirelo_operador TO mirelo_revisor, mirelo_aprovador",
    "GRANT SELECT ON esquema_arquivo TO mirelo_operador, mirelo_auditor",
    "GRANT SELECT, INSERT, UPDATE ON coletas, conteudos TO mirelo_operador",
    "GRANT USAGE ON SEQUENCE coletas_id_seq TO mirelo_operador",
    // The trail: added to and read, never changed (its trigger refuses that to anyone).
    "GRANT SELECT, INSERT ON trilha TO mirelo_operador",
    "GRANT USAGE ON SEQUENCE trilha_id_seq TO mirelo_operador",
    "GRANT SELECT ON trilha, nomes_usuarios TO mirelo_operador, mirelo_auditor",
    "REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON nomes_usuarios FROM PUBLIC",
    "REVOKE UPDATE, DELETE, TRUNCATE ON trilha FROM mirelo_operador, mirelo_auditor",
};

} // namespace

bool CriaPapeisArquivo(BancoArquivo &banco, QString *erro)
{
    auto falha = [&](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    if (!banco.Aberto())
        return falha(banco.Erro());
    if (banco.Tipo() != TipoBanco::PostgreSQL)
        return falha(
            QStringLiteral("roles exist on a PostgreSQL archive only: %1").arg(banco.Endereco().Texto));
    if (banco.SomenteLeitura())
        return falha(banco.Aviso());
    QSqlDatabase db = banco.Conexao();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN")))
        return falha(q.lastError().text());
    for (const char *c : kComandos)
        if (!q.exec(QString::fromLatin1(c))) {
            const QString motivo = q.lastError().databaseText().trimmed();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return falha(motivo);
        }
    if (!q.exec(QStringLiteral("COMMIT")))
        return falha(q.lastError().text());
    return true;
}
