#pragma once
// Where the archive lives. The settings file's [ARQUIVO_DADOS] BANCO= holds one of:
//
//   sqlite:                       the embedded file $XDG_DATA_HOME/mirelo-ii/archive.sqlite
//   sqlite:/path/archive.sqlite   an embedded file elsewhere
//   postgresql://user@host[:port]/database   a shared server; host may be a socket folder,
//                                 written %2Fpath or given as ?host=/path
//
// A password never comes from here: the server's client library takes it from ~/.pgpass or
// PGPASSWORD, and an address carrying one is refused so it is not kept in clear.

#include <QString>

enum class TipoBanco { SQLite, PostgreSQL };

struct EnderecoBanco {
    TipoBanco Tipo = TipoBanco::SQLite;
    QString ArquivoSQLite; // SQLite: the file
    QString Usuario, Servidor, Banco;
    int Porta = 0; // 0 = the client library's default
    QString Texto; // the address as given (without any secret), for messages
};

// Parses an address; false with the reason (a program message) in `erro`.
bool LeEnderecoBanco(const QString &texto, EnderecoBanco &endereco, QString *erro = nullptr);

// The embedded archive's default file.
QString ArquivoSQLitePadrao();

// The address this run was given (mirelo-cli --database URL), else the one in the settings file,
// else "sqlite:".
QString EnderecoConfigurado();
// `endereco` when given, else EnderecoConfigurado().
QString EnderecoOuConfigurado(const QString &endereco);
// The address every archive use of this run takes over the settings file's (empty: the setting).
void DefineEnderecoExecucao(const QString &endereco);
QString EnderecoExecucao();

// Seconds a statement on a database server may take ([ARQUIVO_DADOS] TEMPO_LIMITE=, 30 when
// missing or not a whole number from 1 to 3600).
int TempoLimiteConfigurado();
