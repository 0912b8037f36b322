#pragma once
// The audit trail: one record for each action the program takes on loggers, acquisitions and
// documents, in the archive's database (table `trilha`, schema version 3).
//
// Each record holds the SHA-256 of the record before it and of its own content together, so a
// record changed, removed or inserted afterwards breaks the chain from there on. The content
// hashed is every field in column order, each written as "<bytes>:<UTF-8 text>;" (a missing
// serial as "-;"), after the previous record's hash; the first record follows 64 zeros. On
// PostgreSQL the server fills who (session_user), when (now()) and the chain itself; on SQLite
// the program does, inside the write transaction.

#include "app/arquivodados/BancoArquivo.h"

#include <QString>

#include <optional>
#include <vector>

// What is recorded. Action names are fixed identifiers (e.g. "download", "document.mark"), the
// same in every language, so a filter or a script can rely on them.
struct AcaoAuditoria {
    QString Acao;
    std::optional<int> NumeroSerie;
    QString Sha256Coleta; // of the acquisition's bytes, hex
    QString Caminho;      // the acquisition's file
    QString Anterior, Novo;
    QString Motivo;
};

struct RegistroAuditoria {
    qint64 Id = 0;
    QString Instante; // UTC, yyyy-MM-ddTHH:mm:ss.zzzZ
    int DeslocamentoSegundos = 0;
    QString Usuario, NomeUsuario, Estacao;
    AcaoAuditoria Dados;
    QString HashAnterior, Hash;
    // The instant as the workstation that wrote it showed it ("02/01/2027 19:35:00 −03:00").
    QString InstanteLocal() const;
};

struct FiltroAuditoria {
    QString De, Ate; // UTC instants in the records' form (a prefix such as a date works)
    QString Usuario;
    std::optional<int> NumeroSerie;
    QString Arquivo; // a path (made absolute) or an acquisition's SHA-256
};

struct VerificacaoTrilha {
    bool Integra = true;
    qint64 Registros = 0;
    qint64 PrimeiroInvalido = 0; // id of the first record that does not fit
    QString Motivo;
};

class TrilhaAuditoria {
public:
    explicit TrilhaAuditoria(BancoArquivo &banco) : banco_(banco) {}
    bool Registra(const AcaoAuditoria &acao);
    std::optional<std::vector<RegistroAuditoria>> Lista(const FiltroAuditoria &filtro = {});
    std::optional<VerificacaoTrilha> Verifica();
    const QString &Erro() const { return erro_; }
    // The database's own code for the last failure (a server's SQLSTATE), or empty.
    const QString &CodigoErro() const { return codigo_; }

private:
    BancoArquivo &banco_;
    QString erro_, codigo_;
};

// The hash a record must carry, from its fields and the previous record's hash.
QString HashRegistro(const RegistroAuditoria &r);
// The genesis of the chain.
QString HashInicialTrilha();

// The operating-system account's full name (its first GECOS field), or empty.
QString NomeCompletoUsuario();

// One record in the configured archive ([ARQUIVO_DADOS] BANCO, or `endereco` when given),
// opened for it. False with the reason in `erro`; the action itself stands.
bool RegistraAuditoria(const AcaoAuditoria &acao, QString *erro = nullptr, const QString &endereco = {});

// An action on an acquisition file: its absolute path and the SHA-256 of its bytes as they are
// now (empty when it cannot be read).
AcaoAuditoria AcaoSobreArquivo(const QString &acao, const QString &caminho, std::optional<int> numeroSerie,
                               const QString &novo = {});

// What the program records by itself: the record written, or its failure said on standard error
// once a run (the action itself stands). False when not written.
bool AnotaAuditoria(const AcaoAuditoria &acao);

// [AUDITORIA] EXIGE_MOTIVO=1: no change is made without a reason.
bool MotivoExigido();
// The reason this run gives (mirelo-cli --reason): every record written without one of its own
// carries it.
void DefineMotivoAuditoria(const QString &motivo);
QString MotivoAuditoria();
