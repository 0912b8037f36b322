#pragma once
// mirelo-cli: small shared pieces of the subcommands. Each subcommand lives in its own file
// and is listed once in Subcomandos.cpp.

#include <QString>
#include <QStringList>

#include <cstdint>

class QJsonObject;
class TDatalogger;
struct Assinatura;

// Exit codes.
constexpr int SaidaOk = 0;
constexpr int SaidaFalha = 1;
constexpr int SaidaUso = 2;
// The port could not be opened (not permitted, in use, gone, not a serial port): said at once,
// before any exchange, apart from 1 (the logger did not answer, or the operation failed).
constexpr int SaidaPorta = 3;

// The options every subcommand may take, parsed once.
struct Argumentos {
    QString porta;           // --port DEVICE
    bool json = false;       // --json
    bool definir = false;    // --set
    QStringList posicionais; // anything else that is not an option
    QStringList extras;      // "--name value" options this file does not know, as given
    QStringList brutos;      // the subcommand's arguments as given, for its own parsing
    QString erro;            // why the line could not be parsed
};

Argumentos LeArgumentos(const QStringList &args);

// The commands that name the archive they work with: download, report, sign, audit, archive, and
// mark and comment (their records and the saved file's new version).
bool TomaEnderecoBanco(const QString &comando);
// --database URL (or --database=URL) taken out of `args`: the archive (and so the identity) of
// every use of it this run, over the settings file's. SaidaOk, or the exit code with the reason
// in `erro`: SaidaUso when the value is missing, SaidaFalha when it is not an archive address.
int TiraEnderecoBanco(QStringList &args, QString &erro);

struct Subcomando {
    const char *nome;
    const char *uso;    // e.g. "info --port DEVICE [--json]"
    const char *resumo; // one line for --help
    int (*executa)(const Argumentos &args);
};

// Every subcommand, in the order --help lists them.
const Subcomando *Subcomandos(size_t &quantidade);

// Output helpers: UTF-8 lines on stdout / stderr.
void Escreve(const QString &linha);
// "1 reading", "2 readings": the summary lines are English.
QString Conta(long long n, const char *singular, const char *plural);
// A signature as the commands print it with --json (`signatures`, `archive search`).
QJsonObject AssinaturaJson(const Assinatura &a);
int Falha(const QString &mensagem, int codigo = SaidaFalha);

// Opens the port and reads the identification (retried once after a reconnection, as the
// program's windows do). Prints the program's message on failure and returns the exit
// code: SaidaPorta when the port does not open, SaidaFalha when the logger did not answer;
// SaidaOk when the logger answered.
int ConectaRegistrador(TDatalogger &dl, const Argumentos &args);

// Local date-time of a logger clock value (seconds since 2000-01-01 00:00:00), ISO 8601
// without a zone, and the computer's local time as such a value.
QString DataHoraIso(uint32_t segundos);
uint32_t SegundosLocaisAgora();
