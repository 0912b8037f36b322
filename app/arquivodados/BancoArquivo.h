#pragma once
// The archive of acquisitions on SQLite or PostgreSQL: one schema for both, brought up to date
// by numbered migrations when it is opened. Text from files reaches SQL only as bound values.
//
// One object is one connection and belongs to the thread that opened it.

#include "app/arquivodados/EnderecoBanco.h"
#include "app/arquivodados/EntradaArquivo.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class PrazoBanco;

// Schema version this program writes; an archive with a higher one is opened read-only.
constexpr int VersaoEsquemaArquivo = 1;

struct FiltroBusca {
    std::optional<int> NumeroSerie;
    QString Titulo;           // part of the title, any case
    std::optional<double> De; // day counts: entries with readings overlapping [De, Ate]
    std::optional<double> Ate;
    bool ComExcursoes = false; // only entries with readings beyond an alarm
    int Limite = 0;            // at most this many, newest first; 0 = all
};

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
    bool Abre(const QString &endereco);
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

    // Adds entries or updates those with the same hash and path, in one transaction; an older
    // entry of the same path with other bytes is replaced (the file was saved again).
    bool Adiciona(const std::vector<EntradaArquivo> &entradas);
    bool Adiciona(const EntradaArquivo &e) { return Adiciona(std::vector<EntradaArquivo>{e}); }

    std::optional<std::vector<EntradaArquivo>> Procura(const FiltroBusca &filtro);
    std::optional<QHash<QString, ArquivoConhecido>> Conhecidos();
    std::optional<qint64> Quantidade();

private:
    bool Migra();
    bool Executa(const QString &sql);
    bool ModoWal(); // PRAGMA journal_mode=WAL, again while another process holds the lock
    bool Falhou(const QString &detalhe);

    QString conexao_;
    EnderecoBanco endereco_;
    bool aberto_ = false;
    bool somenteLeitura_ = false;
    int versao_ = 0;
    QString erro_, aviso_;
    std::chrono::milliseconds limite_{30000};
    std::optional<std::chrono::milliseconds> espera_;
    std::chrono::steady_clock::time_point inicioEspera_{};
    std::unique_ptr<PrazoBanco> prazo_;
};
