// The subcommands of mirelo-cli. To add one: write its function in a file of its own and
// list it here.
#include "tools/cli/Cli.h"

// Each function is defined in a file of its own and declared here instead of in a header, so a
// definition must match this signature and stay outside an anonymous namespace, or the link fails.
// main passes in the parsed words and returns the int as the process's exit status: 0 done, 1
// failed, 2 bad command line, 3 port not opened.
int ComandoPortas(const Argumentos &args);
int ComandoInfo(const Argumentos &args);
// Reading the clock asks for no reason; with --set, main counts the call as a change and refuses
// it without one when the settings demand a reason.
int ComandoRelogio(const Argumentos &args);
// Counted as a change whatever its options, so the reason rule of clock --set applies to each
// call.
int ComandoParada(const Argumentos &args);
// Runs under a QGuiApplication, because an export after storing may draw. main picks that by the
// command's name, so renaming the entry below means changing main too.
int ComandoDescarga(const Argumentos &args);
int ComandoVigia(const Argumentos &args);
int ComandoDump(const Argumentos &args);
int ComandoConvert(const Argumentos &args);
// A --set alone only validates and needs no reason; main looks for --yes to decide that the logger
// will be written.
int ComandoConfig(const Argumentos &args);
int ComandoMonitor(const Argumentos &args);
int ComandoQuadros(const Argumentos &args);
int ComandoEstatistica(const Argumentos &args);
int ComandoJuncao(const Argumentos &args);
int ComandoExportacao(const Argumentos &args);
// main takes this for a change only when apply is the first word after the command; formula list
// runs without a reason.
int ComandoFormula(const Argumentos &args);
int ComandoRelatorio(const Argumentos &args);
// import and user count as changes wherever they stand among the words, while a plain search or
// verify runs without a reason.
int ComandoArquivoDados(const Argumentos &args);
int ComandoModelos(const Argumentos &args);
int ComandoEstudo(const Argumentos &args);
// export must be the word right after audit for main to start the GUI application its PDF pages
// need.
int ComandoAuditoria(const Argumentos &args);
// main removes --reason from the words before they are parsed, so the reason is handed over
// through DefineMotivoAuditoria and not through args.
int ComandoAssinatura(const Argumentos &args);
int ComandoAssinaturas(const Argumentos &args);
int ComandoMarcaTexto(const Argumentos &args);
int ComandoComentarioTexto(const Argumentos &args);

namespace {
// Each entry is the name typed, the usage line, the summary and the function. main compares whole
// names from the top and runs the first match, and the help prints the entries in this order.
// Adjacent literals are joined as they stand, so a piece needs its own blank at the end. The texts
// are read as Latin-1, so UTF-8 characters outside ASCII would come out wrong. A new command that
// changes something must also be named in main's Altera, and one that draws in main's choice of
// application; the table carries neither fact.
const Subcomando kSubcomandos[] = {
    {"ports", "ports [--json]",
     "list every serial port with its state (free, in use, not permitted) and why one does not open",
     ComandoPortas},
    {"models", "models [--json]",
     "every logger family with its models, channels, input types, capacities and intervals", ComandoModelos},
    {"info", "info --port DEVICE [--json]", "identification, configuration, clock and memory of the logger",
     ComandoInfo},
    {"clock", "clock --port DEVICE [--set] [--json]", "read the logger clock, or set it to the computer's",
     ComandoRelogio},
    {"stop", "stop --port DEVICE", "stop the logger's acquisitions", ComandoParada},
    {"config", "config --port DEVICE [--json] [--set NAME=VALUE... [--yes]]",
     "the configuration as its dialog shows it; --set validates changes, --yes writes them", ComandoConfig},
    {"download",
     "download --port DEVICE --output FILE.mrl | download --port A [--port B ...] | --all --store DIR "
     "[--name TEMPLATE] [--export LIST] [--json] [--database URL]",
     "download the logger's memory into an acquisition file; with --store, file each download under the name "
     "template (several ports at once, one line per logger)",
     ComandoDescarga},
    {"watch",
     "watch --store DIR [--name TEMPLATE] [--export LIST] [--alert-command PROGRAM [--alert-arg ARG]... "
     "[--alert-timeout SECONDS]] [--no-notify]",
     "wait for loggers to be plugged in and download and store each one once; SIGTERM stops between "
     "downloads. Each download stored, failed or holding alarm excursions is a desktop notification "
     "(when a session bus is there; --no-notify: none) and, with --alert-command, runs PROGRAM without a "
     "shell with the event as one JSON object on its standard input; each --alert-arg is one argument "
     "of PROGRAM, as given; a PROGRAM that fails is reported, one still running after --alert-timeout "
     "(default 30 s) is killed and reported, and the watching goes on",
     ComandoVigia},
    {"dump", "dump FILE [--json]", "every field and reading of an acquisition (.mrl) or junction (.mrj) file",
     ComandoDump},
    {"convert", "convert IN.mrl OUT.mrl | IN.mrj OUT.mrj",
     "read an acquisition file of any version and write it in the current layout; a junction file as it is",
     ComandoConvert},
    {"join", "join A.mrl B.mrl ... --output J.mrj",
     "join acquisitions on one time axis into a junction file (at most 8 channels and 2 units)",
     ComandoJuncao},
    {"monitor", "monitor --port DEVICE [--count N] [--next-formula yes|no] [--json]",
     "the live readings once a second in engineering units (the logger's formula applied; --next-formula "
     "answers whether the next downloads' formula is), until N readings or Ctrl+C",
     ComandoMonitor},
    {"frames", "frames --port DEVICE -- COMMAND PARAMETERS",
     "send one logger command by hand (e.g. -- bReadIntE2PROM 0,14,1) and print its frames", ComandoQuadros},
    {"stats", "stats FILE.mrl [--json] [--from T] [--to T] [--activation-energy KJ]",
     "statistics per channel: extremes, mean, deviation, alarm excursions, mean kinetic temperature",
     ComandoEstatistica},
    {"export", "export FILE.mrl --output OUT.ext [--information] [--no-table]",
     "the information and table as text, CSV, XLS, XLSX, PDF, RTF, HTML, DBF or XML (by the extension)",
     ComandoExportacao},
    {"report",
     "report FILE.mrl --output R.pdf [--from T] [--to T] [--table] [--paper a4|letter] [--database URL]",
     "the summary report as a PDF: chart, statistics, alarm excursions, the archive's electronic signatures "
     "or signature lines; --table adds the readings",
     ComandoRelatorio},
    {"mark", "mark FILE.mrl --reading N --channel 1|2 --text TEXT [--reason TEXT] [--database URL]",
     "add, change or remove (empty TEXT) the text mark of reading N on a channel, as the chart does, and "
     "save "
     "the file; the trail records the old and new mark and the archive the new version",
     ComandoMarcaTexto},
    {"comment", "comment FILE.mrl --text TEXT [--reason TEXT] [--database URL]",
     "set the acquisition's comment, as the information window does, and save the file; the trail records "
     "the old and new comment and the archive the new version",
     ComandoComentarioTexto},
    {"study",
     "study --files A.mrl B.mrl ... | --study S.mre [--positions P.csv] [--from T] [--to T] [--range LO:HI] "
     "[--range2 LO:HI] [--spread D] [--spread2 D] [--recovery DURATION] [--event T[+DURATION][:TEXT]]... "
     "[--marks WORD] [--reference NAME]... [--title TEXT] [--save S.mre] [--output R.pdf] [--csv T.csv] "
     "[--paper a4|letter] [--json]",
     "a mapping study of many loggers: each one's figures, hot and cold spots, spread, recovery after "
     "events, "
     "verdicts; the study report as a PDF, the per-logger table as CSV",
     ComandoEstudo},
    {"formula", "formula list [--json] | formula apply IN.mrl --formula N [...] --output OUT.mrl",
     "the formula catalogue; a formula applied to an acquisition file, saved as its formula chart",
     ComandoFormula},
    {"archive",
     "archive import DIR | archive search [--serial N] [--title TEXT] [--from T] [--to T] [--alarms] "
     "[--json] | "
     "archive verify | archive roles | archive user ROLE --name \"FULL NAME\"; each [--database URL]",
     "the archive of acquisitions: index a folder of .mrl files, search it, check every file against its "
     "hash; archive roles creates the server's group roles with their rights on the archive and the audit "
     "trail; archive user keeps a role's printed name, which its signatures carry; search --unapproved finds "
     "the entries whose bytes carry no approval",
     ComandoArquivoDados},
    {"audit",
     "audit list [--from T] [--to T] [--user U] [--serial N] [--file F] [--action A] [--json] | audit "
     "verify | audit export --output F.csv|F.pdf | audit flush; each [--database URL]",
     "the audit trail: who did what, when, on which workstation and why; verify names the first record that "
     "does not fit its chain (exit 1); flush writes the records that waited in the journal while the "
     "archive was out of reach",
     ComandoAuditoria},
    {"sign",
     "sign FILE.mrl --meaning authored|reviewed|approved [--reason TEXT] [--database URL] [--password-fd N] "
     "[--json]",
     "an electronic signature on an archived acquisition, bound to the SHA-256 of its bytes as archived; the "
     "password is asked every time (from the terminal without echo, or read from file descriptor N) and "
     "checked by PAM for the account, by the server for a PostgreSQL role; three failures within 15 minutes "
     "lock the user's signing for 15 minutes",
     ComandoAssinatura},
    {"signatures", "signatures FILE.mrl [--database URL] [--json]",
     "every signature of the file's path and bytes, each said valid or not for the file's bytes as they are",
     ComandoAssinaturas},
};
} // namespace

// Hands out the table with its length, as the bare pointer has no end mark; a loop must stop at
// quantidade. The value passed in is overwritten, so callers need no particular start value.
const Subcomando *Subcomandos(size_t &quantidade)
{
    // Taken from the array itself, so a new entry is counted without a change here. It works only
    // while kSubcomandos is an array and not a pointer.
    quantidade = std::size(kSubcomandos);
    // The table has static storage, so the pointer stays valid for the whole run, and the caller
    // has nothing to free.
    return kSubcomandos;
}
