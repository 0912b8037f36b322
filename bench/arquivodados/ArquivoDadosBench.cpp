// The archive of acquisitions on SQLite and on PostgreSQL: importing folders of 10,000 and of
// 100,000 acquisition files (goal: the second at most 11 times the first), and searches over an
// archive of 100,000 entries, in the program and as whole `mirelo-cli archive search` commands
// (goal: 20 ms at most each). The PostgreSQL server is a throw-away cluster this program starts
// (the tests' script).
#include "app/data/ArquivoColeta.h"
#include "tests/support/ColetaSintetica.h"
#include "bench/support/ExecutaBancada.h"
#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/data/DataHora.h"
#include "tests/support/PastaTemporaria.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts the server on the first call and returns the same folder afterwards, so a run limited to
// SQLite does not start one. If the script fails the program aborts, as the PostgreSQL cases could
// not run.
const std::string &PastaPostgres()
{
    static const std::string pasta = [] {
        std::string p = "/tmp/mirelo-pg-b" + std::to_string(::getpid());
        if (std::system((std::string("bash ") + MIRELO_PG_SCRIPT + " start " + p).c_str()) != 0)
            std::abort();
        // atexit takes a plain function, so the lambda can capture nothing and builds the path
        // again from the process number; it must stay the same as the one in p.
        std::atexit([] {
            [[maybe_unused]] int r = std::system((std::string("bash ") + MIRELO_PG_SCRIPT
                                                  + " stop /tmp/mirelo-pg-b" + std::to_string(::getpid()))
                                                     .c_str());
        });
        return p;
    }();
    return pasta;
}

QString NovoBanco(bool postgres, const PastaTemporaria &pasta)
{
    // Counts over both kinds of database, so each call gives a name not used before in this run:
    // b1, b2 and so on.
    static int n = 0;
    const QString nome = QStringLiteral("b%1").arg(++n);
    if (!postgres)
        return QStringLiteral("sqlite:") + QString::fromStdString(pasta / (nome.toStdString() + ".sqlite"));
    {
        // The inner block ends the life of db before removeDatabase is called; Qt requires that no
        // QSqlDatabase object still refers to the connection by then.
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "criacao");
        // The host is a folder path: the PostgreSQL client library takes a host that starts with a
        // slash as the folder of a Unix socket.
        db.setHostName(QString::fromStdString(PastaPostgres()));
        db.setUserName("mirelo");
        db.setDatabaseName("mirelo");
        db.open();
        QSqlQuery(db).exec("CREATE DATABASE " + nome);
        db.close();
    }
    QSqlDatabase::removeDatabase("criacao");
    // The folder goes in the host part of the address, so its slashes are encoded as %2F; left as
    // they are, they would end the host.
    return QStringLiteral("postgresql://mirelo@%1/%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(PastaPostgres()))), nome);
}

// The record depends on i alone, so the imported files and the directly filled archives hold the
// same data on each run. Consecutive records lie a quarter of a day apart.
COLETA Amostra(int i)
{
    COLETA c = ColetaDoisCanais(96, 45000 + i * 0.25, [i](int k) {
        return std::pair<double, double>{2 + (k + i) % 7 * 0.5, 40 + k % 11};
    });
    c.Modelo = 6;
    c.SensorCanal1 = c.SensorCanal2 = 1;
    // Serial numbers repeat after 500 records, from 1000 to 1499, so 100,000 entries hold 200 of
    // each.
    c.NumeroSerie = 1000 + i % 500;
    c.Titulo = "Camara " + std::to_string(i % 997);
    c.DecimaisCanal1 = 1;
    c.AlarmeSuperior1 = 1;
    // The first generated value runs from 2 to 5 in each record, so the limit 4.5 is passed in
    // every tenth record and 50 in none.
    c.ValorAlarmeSuperior1 = i % 10 == 0 ? 4.5 : 50;
    c.VersaoArquivo = VersaoArquivoAtual;
    return c;
}

// n files of 96 two-channel readings (a day at 15 minutes), written once.
const PastaTemporaria &PastaArquivos(int n)
{
    // Kept for the whole run, so the SQLite and PostgreSQL cases with the same n import the same
    // files and writing them is paid for once.
    static std::map<int, std::unique_ptr<PastaTemporaria>> pastas;
    std::unique_ptr<PastaTemporaria> &pasta = pastas[n];
    if (!pasta) {
        pasta = std::make_unique<PastaTemporaria>();
        for (int i = 0; i < n; ++i) {
            const std::string sub = "d" + std::to_string(i / 1000);
            // At most 1000 files go into each subfolder, which is created at the first file of
            // each thousand: file 2500 is d2/2500.mrl.
            if (i % 1000 == 0)
                std::filesystem::create_directories(*pasta / sub);
            // The stream is a temporary, closed at the end of the statement, so no open files pile
            // up over 100,000 passes.
            std::ofstream(*pasta / (sub + "/" + std::to_string(i) + ".mrl"), std::ios::binary)
                << TextoArquivoColeta(Amostra(i), MarcasPadrao(), MarcasPadrao());
        }
    }
    return *pasta;
}

void BM_Importa(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool postgres = state.range(1) == 1;
    const PastaTemporaria &arquivos = PastaArquivos(n);
    // Declared outside the loop so that it outlives each banco: the SQLite file's folder is still
    // there when the connection closes.
    PastaTemporaria bancos;
    for (auto _ : state) {
        // Creating and opening the database is left out of the measured time.
        state.PauseTiming();
        BancoArquivo banco;
        if (!banco.Abre(NovoBanco(postgres, bancos)))
            state.SkipWithError(banco.Erro().toStdString().c_str());
        state.ResumeTiming();
        const ResultadoImportacao r = ImportaPasta(banco, QString::fromStdString(arquivos.Caminho()));
        // The database is new in each pass, so all n files have to be added; a smaller count means
        // the timing does not cover the whole work.
        if (!r.Completa || r.Adicionados != n)
            state.SkipWithError("import incomplete");
    }
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
    // n is the work of one iteration; this flag multiplies it by the iterations and divides by the
    // time.
    state.counters["files/s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
}
// The first argument is the number of files, the second the database: 0 for SQLite, 1 for
// PostgreSQL. Real time is used because the PostgreSQL server works in another process, whose CPU
// time would not be counted here.
BENCHMARK(BM_Importa)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Addresses of the filled archives, indexed like bancos: 0 for SQLite, 1 for PostgreSQL. Cem sets
// them and Comando passes them to the command.
QString enderecos[2];

// One archive of 100,000 entries per database, filled once.
BancoArquivo &Cem(bool postgres)
{
    static PastaTemporaria pasta;
    static std::unique_ptr<BancoArquivo> bancos[2];
    std::unique_ptr<BancoArquivo> &b = bancos[postgres];
    // Both are empty only before the first archive is made, so the routine is registered once even
    // though two archives may follow.
    if (!bancos[0] && !bancos[1])
        // Connections closed while the application is still there, not by static destruction.
        qAddPostRoutine([] {
            bancos[0].reset();
            bancos[1].reset();
        });
    if (!b) {
        b = std::make_unique<BancoArquivo>();
        const QString endereco = NovoBanco(postgres, pasta);
        enderecos[postgres] = endereco;
        if (!b->Abre(endereco))
            std::abort();
        std::vector<EntradaArquivo> lote;
        for (int i = 0; i < 100000; ++i) {
            const COLETA c = Amostra(i);
            // No file is written for these entries: the path is only a text, and both it and the
            // number passed as bytes differ for each entry.
            EntradaArquivo e = MontaEntrada(QStringLiteral("/arquivo/%1/%2.mrl").arg(i / 1000).arg(i),
                                            QByteArray::number(i), c, 0);
            lote.push_back(std::move(e));
            if (lote.size() == 2000) {
                b->Adiciona(lote);
                lote.clear();
            }
        }
        // Adds what is left of an unfinished batch. With 100,000 entries in batches of 2000
        // nothing is left, but another total may need it.
        b->Adiciona(lote);
        // Fresh statistics for the planner, as a server's autovacuum would have by then.
        EnderecoBanco e;
        LeEnderecoBanco(endereco, e);
        {
            // A connection of its own, again closed and out of scope before removeDatabase.
            QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? "QPSQL" : "QSQLITE", "analise");
            db.setDatabaseName(postgres ? e.Banco : e.ArquivoSQLite);
            db.setHostName(e.Servidor);
            db.setUserName(e.Usuario);
            db.open();
            QSqlQuery(db).exec("ANALYZE");
            db.close();
        }
        QSqlDatabase::removeDatabase("analise");
    }
    return *b;
}

void Procura(benchmark::State &state, const FiltroBusca &f)
{
    const bool postgres = state.range(0) == 1;
    // Called before the timed loop, because the first call fills the whole archive.
    BancoArquivo &b = Cem(postgres);
    size_t achadas = 0;
    for (auto _ : state) {
        const auto r = b.Procura(f);
        if (!r)
            state.SkipWithError(b.Erro().toStdString().c_str());
        else
            achadas = r->size();
    }
    state.SetLabel((postgres ? "PostgreSQL, " : "SQLite, ") + std::to_string(achadas) + " found");
}

void BM_ProcuraSerie(benchmark::State &state)
{
    FiltroBusca f;
    // Found where i % 500 is 234, which is 200 of the 100,000 entries.
    f.NumeroSerie = 1234;
    Procura(state, f);
}
void BM_ProcuraTitulo(benchmark::State &state)
{
    FiltroBusca f;
    f.Titulo = "camara 99";
    Procura(state, f);
}
void BM_ProcuraMesComExcursoes(benchmark::State &state)
{
    FiltroBusca f;
    // Comes to 50000, the day number Amostra gives record 20000. At four records a day the thirty
    // days cover about 120 records, of which one in ten has the low alarm limit.
    f.De = 45000 + 20000 * 0.25;
    f.Ate = f.De.value() + 30;
    f.ComExcursoes = true;
    Procura(state, f);
}
void BM_ProcuraTudoLimite1000(benchmark::State &state)
{
    FiltroBusca f;
    f.Limite = 1000;
    Procura(state, f);
}
BENCHMARK(BM_ProcuraSerie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcuraTitulo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcuraMesComExcursoes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcuraTudoLimite1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same searches as a user's whole command: start, open, check the schema, search, print.
void Comando(benchmark::State &state, const std::vector<std::string> &filtro)
{
    const bool postgres = state.range(0) == 1;
    // Called for its effects: it fills the archive and sets the address read below, and it does so
    // outside the timed loop.
    Cem(postgres);
    std::vector<std::string> args = {MIRELO_CLI, "archive", "search"};
    args.insert(args.end(), filtro.begin(), filtro.end());
    args.push_back("--database");
    args.push_back(enderecos[postgres].toStdString());
    // These pointers lead into the strings of args, so args must not change from here on. The list
    // ends with a null pointer, as posix_spawn requires.
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // Descriptors 1 and 2 are redirected in the child only, so the command's output does not mix
    // with the benchmark's report.
    posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int estado = 0;
        // The timed span runs from starting the process to its end. A failed start, an end by
        // signal or an exit code other than 0 stops the benchmark, so that a failing command is
        // not timed as a fast one. posix_spawn does not search PATH, so argv[0] is used as a path.
        if (posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ) != 0
            || ::waitpid(pid, &estado, 0) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
            state.SkipWithError("mirelo-cli archive search failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&acoes);
    state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
}

std::string Dia(double dias)
{
    // Keeps the date only; a fraction of a day is dropped.
    return DiasParaDataHora(dias).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

void BM_ComandoSerie(benchmark::State &state)
{
    Comando(state, {"--serial", "1234"});
}
void BM_ComandoTitulo(benchmark::State &state)
{
    Comando(state, {"--title", "camara 99"});
}
void BM_ComandoMesComExcursoes(benchmark::State &state)
{
    // The same day numbers as in BM_ProcuraMesComExcursoes, 50000 to 50030, so that the command
    // and the search in the program can be compared.
    const double de = 45000 + 20000 * 0.25;
    Comando(state, {"--from", Dia(de), "--to", Dia(de + 30), "--alarms"});
}
void BM_ComandoTudoLimite1000(benchmark::State &state)
{
    Comando(state, {"--limit", "1000"});
}
// The work happens in the child process, so this process's CPU time would show almost nothing;
// real time covers the whole command.
BENCHMARK(BM_ComandoSerie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComandoTitulo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComandoMesComExcursoes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComandoTudoLimite1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt runs the routine registered in Cem when the QCoreApplication is destroyed, so the
    // archives depend on an application object of this type.
    return ExecutaBancada<QCoreApplication>(argc, argv);
}
