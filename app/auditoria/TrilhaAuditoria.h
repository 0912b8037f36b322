#pragma once
// The audit trail: one record for each action the program takes on loggers, acquisitions and
// documents, in the archive's database (table `trilha`, schema versions 3 and 4).
//
// Each record holds the SHA-256 of the record before it and of its own content together, so a
// record changed, removed or inserted afterwards breaks the chain from there on. The content
// hashed is every field in column order, each written as "<bytes>:<UTF-8 text>;" (a missing
// serial as "-;"), after the previous record's hash; the first record follows 64 zeros. A late
// record (one that waited in the journal, DiarioAuditoria.h) adds its journal id, the instant it
// reached the archive and the journal's account, in that order, after the others. On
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
    // A late record: the journal line it came from, when it reached the archive (UTC, as
    // Instante) and the account the journal named. Empty for a record written at once.
    QString DiarioId, GravadoEm, UsuarioDiario;
    bool Atrasado() const { return !DiarioId.isEmpty(); }
    // The instant as the workstation that wrote it showed it ("02/01/2027 19:35:00 −03:00").
    QString InstanteLocal() const;
};

struct FiltroAuditoria {
    QString De, Ate; // UTC instants in the records' form (a prefix such as a date works)
    QString Usuario;
    std::optional<int> NumeroSerie;
    QString Arquivo; // a path (made absolute) or an acquisition's SHA-256
    // An action's name or the start of one: "document." finds every document command.
    QString Acao;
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
    // A record kept in the journal, written now with its own instant, offset, workstation and
    // account, and marked late. True also when its journal id is in the trail already (then
    // `jaPresente` says so): a journal line is written once whatever happened in between.
    bool RegistraAtrasado(const RegistroAuditoria &doDiario, bool *jaPresente = nullptr);
    std::optional<std::vector<RegistroAuditoria>> Lista(const FiltroAuditoria &filtro = {});
    std::optional<VerificacaoTrilha> Verifica();
    const QString &Erro() const { return erro_; }
    // The database's own code for the last failure (a server's SQLSTATE), or empty.
    const QString &CodigoErro() const { return codigo_; }

private:
    bool Grava(RegistroAuditoria r, bool atrasado, bool *jaPresente);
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
// opened for it, after the records of that archive still waiting in the journal. When the archive
// cannot take it, the record goes to the journal (`noDiario` true) and waits there; false only
// when neither took it, with the reason in `erro`. The action itself stands.
bool RegistraAuditoria(const AcaoAuditoria &acao, QString *erro = nullptr, const QString &endereco = {},
                       bool *noDiario = nullptr);

// An action on an acquisition file: its absolute path and the SHA-256 of its bytes as they are
// now (empty when it cannot be read).
AcaoAuditoria AcaoSobreArquivo(const QString &acao, const QString &caminho, std::optional<int> numeroSerie,
                               const QString &novo = {});

// An export ("export") or a report ("report") written from an acquisition: the file it came from
// (its path and SHA-256; neither for a document never saved) and, as the new value, the file
// written with its format ("/d/a.csv (CSV)").
AcaoAuditoria AcaoExportacao(const QString &acao, const QString &origem, std::optional<int> numeroSerie,
                             const QString &saida, const QString &formato);

// The logger's acquisitions stopped ("acquisitions.stop"), by the program or the tool.
AcaoAuditoria AcaoParada(std::optional<int> numeroSerie);

// What the program records by itself. With a background writer running (IniciaAuditoriaEmFundo,
// FilaAuditoria.h) the record is queued and the call returns at once; else it is written now
// (RegistraAuditoria). A record that only reached the journal, or neither, is said on standard
// error once a run (the action itself stands). False when it was written nowhere.
bool AnotaAuditoria(const AcaoAuditoria &acao);
// A record that reached only the journal, or nowhere: said on standard error, once a run.
void DizFalhaAuditoria(const QString &erro);

// [AUDITORIA] EXIGE_MOTIVO=1: no change is made without a reason.
bool MotivoExigido();
// The reason this run gives (mirelo-cli --reason): every record written without one of its own
// carries it.
void DefineMotivoAuditoria(const QString &motivo);
QString MotivoAuditoria();
