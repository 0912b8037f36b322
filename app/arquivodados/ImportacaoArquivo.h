#pragma once
// Filling and checking the archive: a folder tree of acquisition files indexed, every entry's
// file checked against its hash, and the one call that indexes a file just written.

#include "app/arquivodados/BancoArquivo.h"

#include <functional>

struct ArquivoRecusado {
    QString Caminho;
    QString Motivo;
};

struct ResultadoImportacao {
    int Encontrados = 0; // .mrl files under the folder
    int Adicionados = 0;
    int JaArquivados = 0;                     // same path and bytes already in the archive (an earlier run)
    std::vector<ArquivoRecusado> Danificados; // not acquisition files: listed and skipped
    std::vector<ArquivoRecusado>
        NovasVersoes;      // path in the archive with other bytes: added as its next version
    bool Completa = false; // false when the archive failed on the way (what was added stays)
};

// Progress: files handled so far, files found, the file being handled.
using ProgressoImportacao = std::function<void(int feitos, int total, const QString &caminho)>;

// Indexes every .mrl file under `pasta`. Runs again after an interruption skip what is in.
ResultadoImportacao ImportaPasta(BancoArquivo &banco, const QString &pasta,
                                 const ProgressoImportacao &progresso = {});

enum class SituacaoArquivo { Intacto, Ausente, Alterado };

struct ProblemaVerificacao {
    EntradaArquivo Entrada;
    SituacaoArquivo Situacao = SituacaoArquivo::Intacto; // of the file (the path's latest version only)
    SituacaoCopia Copia = SituacaoCopia::Guardada;
};

// Every entry matching the filter whose file is missing or changed (for the latest version
// of its path: earlier versions are kept bytes by nature) or whose kept bytes are missing or
// damaged. The entry of a missing or changed file names the version that holds its bytes.
// Empty optional when the archive could not be read (banco.Erro()).
std::optional<std::vector<ProblemaVerificacao>> VerificaArquivos(BancoArquivo &banco,
                                                                 const FiltroBusca &filtro = {},
                                                                 const ProgressoImportacao &progresso = {});

// The situation of one entry's file now.
SituacaoArquivo SituacaoDoArquivo(const EntradaArquivo &e);

// Indexes a file just written from `coleta` (a save, an automatic store) in the archive the
// settings file names. Never throws; waits at most the server's connection time-out. False
// with the program's message in `erro` when the archive could not take it (the file itself is
// already safe): the path is then noted and indexed at the next call that reaches the archive.
bool IndexaArquivo(const QString &caminho, const COLETA &coleta, QString *erro = nullptr);

// The archived bytes of an entry written to a file of their own, for a program that opens
// files: beside the embedded archive's default file, under the hash and the file's own name.
// Empty with `erro` when they could not be had or written.
QString CopiaGuardada(BancoArquivo &banco, const EntradaArquivo &e, QString *erro = nullptr);

// Where those paths wait: beside the embedded archive's default file.
QString ArquivoPendentes();
