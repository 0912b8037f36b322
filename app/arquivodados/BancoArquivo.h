#pragma once
// The archive of acquisitions on SQLite or PostgreSQL: one schema for both, brought up to date
// by numbered migrations when it is opened. Text from files reaches SQL only as bound values.
//
// One object is one connection and belongs to the thread that opened it.

#include "app/arquivodados/EnderecoBanco.h"
#include "app/arquivodados/EntradaArquivo.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class PrazoBanco;
class QSqlDatabase;
class QSqlError;

// Schema version this program writes; an archive with a higher one is opened read-only.
constexpr int VersaoEsquemaArquivo = 4;

struct FiltroBusca {
    std::optional<int> NumeroSerie;
    QString Titulo;           // part of the title, any case
    std::optional<double> De; // day counts: entries with readings overlapping [De, Ate]
    std::optional<double> Ate;
    bool ComExcursoes = false; // only entries with readings beyond an alarm
    bool SemAprovacao = false; // only entries whose bytes carry no approval signature
    int Limite = 0;            // at most this many, newest first; 0 = all
    int Deslocamento = 0;      // after skipping this many (pages of a long list)
};

// The archive's own copy of an entry's bytes.
enum class SituacaoCopia { Guardada, SemCopia, Danificada };

// What the archive knows of a path (import skips files it already holds).
struct ArquivoConhecido {
    QString Sha256;
    qint64 Tamanho = 0;
    qint64 ModificadoMs = 0;
};

class BancoArquivo {
public:
    BancoArquivo();
    ~BancoArquivo();
    BancoArquivo(const BancoArquivo &) = delete;
    BancoArquivo &operator=(const BancoArquivo &) = delete;

    // Connects, creates or updates the schema. False with Erro() when the archive cannot be
    // used at all; true and SomenteLeitura() when its schema is newer than this program's.
    // `ateVersao` stops the schema at an older version (tests of the migrations).
    bool Abre(const QString &endereco, int ateVersao = VersaoEsquemaArquivo);
    // A server's operations (connecting, each search, each batch added) wait at most the
    // settings file's [ARQUIVO_DADOS] TEMPO_LIMITE seconds (30 by default), then fail with a
    // message. LimitaEspera caps the wait of everything from now on (before or after Abre).
    void LimitaEspera(std::chrono::milliseconds total);
    bool Aberto() const { return aberto_; }
    bool SomenteLeitura() const { return somenteLeitura_; }
    int VersaoEsquema() const { return versao_; }
    TipoBanco Tipo() const { return endereco_.Tipo; }
    const QString &Erro() const { return erro_; }
    // Explains read-only mode (empty when writable).
    const QString &Aviso() const { return aviso_; }

    // Adds entries and the bytes they carry (kept once by their hash) in one transaction, or
    // updates the entry with the same path and hash. Other bytes under a path already archived
    // are its next version: the earlier entries and bytes stay as they were.
    bool Adiciona(const std::vector<EntradaArquivo> &entradas);
    bool Adiciona(const EntradaArquivo &e) { return Adiciona(std::vector<EntradaArquivo>{e}); }

    std::optional<std::vector<EntradaArquivo>> Procura(const FiltroBusca &filtro);
    std::optional<QHash<QString, ArquivoConhecido>> Conhecidos();
    std::optional<qint64> Quantidade();

    // The entry of an id, or one holding the bytes of a SHA-256 (hex); the message of
    // Texto(T35::NenhumaEntradaArquivoColetas) when there is none.
    std::optional<EntradaArquivo> Entrada(const QString &chave);
    // Every version of a path, the first one first.
    std::optional<std::vector<EntradaArquivo>> Versoes(const QString &caminho);
    // The archived bytes of an entry, checked against its hash; empty with Erro() when the
    // archive holds none or they no longer match (`copia` says which; it stays Guardada when
    // the archive itself failed).
    std::optional<QByteArray> Conteudo(const EntradaArquivo &e, SituacaoCopia *copia = nullptr);
    // Paths of the entries the migration to kept bytes found gone or changed: kept, without bytes.
    const QStringList &SemBytesNaMigracao() const { return semBytes_; }

    // The connection and the address, for the backup of the whole archive.
    QSqlDatabase Conexao() const;
    const EnderecoBanco &Endereco() const { return endereco_; }

private:
    bool Migra(int ateVersao);
    std::optional<int> LeVersao();
    bool ModoWal();
    bool GuardaBytesExistentes();
    bool IndiceTrigramas();
    bool Executa(const QString &sql);
    bool Falhou(const QString &detalhe);
    QString Causa(const QSqlError &e) const;

    QString conexao_;
    EnderecoBanco endereco_;
    bool aberto_ = false;
    bool somenteLeitura_ = false;
    int versao_ = 0;
    QString erro_, aviso_;
    QStringList semBytes_;
    std::chrono::milliseconds limite_{30000};
    std::optional<std::chrono::milliseconds> espera_;
    std::chrono::steady_clock::time_point inicioEspera_{};
    std::unique_ptr<PrazoBanco> prazo_;
};
