// The archive library on both databases: import with a damaged file, the search filters,
// verification, the kept bytes and versions, the migration of an archive of paths only, a
// schema from a newer program.
#include "tests/arquivodados/BancosTeste.h"
#include "app/arquivodados/ImportacaoArquivo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <set>

namespace {

// Exercises the archive library once on SQLite and once on PostgreSQL, with the same expectations
// for both. Each test gets a new database, writes sample acquisitions below its own coletas
// folder, and takes them in through a folder import, through Adiciona or through the save path
// that reads the settings file. Results are then read back through searches, versions, kept bytes
// and verification. Where a state cannot be reached through the library, such as a damaged copy or
// a newer schema, a separate SQL connection creates it behind the library's back.
int argc_ = 1;
// Qt refers to these for the whole life of the application, so they sit at namespace scope and not
// inside a function.
char nome_[] = "arquivodados_test";
char *argv_[] = {nome_, nullptr};
// Never destroyed: Qt SQL's own clean-up at exit must not run after the application is gone.
QCoreApplication *app_ = new QCoreApplication(argc_, argv_);

using teste::AmostraColeta;
using teste::GravaAmostra;

// The parameter is the database type. SetUp leaves banco_ open and writable on an empty archive,
// which is the starting point that the counts in the tests assume.
class ArchiveTest : public testing::TestWithParam<TipoBanco> {
protected:
    void SetUp() override
    {
        endereco_ = teste::NovoEndereco(GetParam(), pasta_);
        ASSERT_TRUE(banco_.Abre(endereco_)) << banco_.Erro().toStdString();
        ASSERT_FALSE(banco_.SomenteLeitura());
    }
    // Samples live in a subfolder, so an import of Pasta() does not walk over the settings file,
    // data folder or databases that tests put directly under pasta_.
    std::string Arquivo(const std::string &nome) const { return pasta_ / ("coletas/" + nome); }
    QString Pasta() const { return QString::fromStdString(pasta_ / "coletas"); }

    // Reduces a search to its titles, so order and repeated titles are not seen by the caller. A
    // failed query records a test failure before the empty set comes back, so a case that expects
    // no results cannot pass because of an error.
    std::set<std::string> Titulos(const FiltroBusca &f)
    {
        std::set<std::string> r;
        const auto achadas = banco_.Procura(f);
        EXPECT_TRUE(achadas.has_value()) << banco_.Erro().toStdString();
        if (achadas)
            for (const EntradaArquivo &e : *achadas)
                r.insert(e.Titulo.toStdString());
        return r;
    }

    // Statements run through a connection of the test's own.
    void ExecutaSql(const QStringList &comandos)
    {
        {
            // The inner block destroys the query and the database handle before removeDatabase,
            // because Qt requires that no handle to a connection is left when it is removed.
            EnderecoBanco e;
            ASSERT_TRUE(LeEnderecoBanco(endereco_, e));
            QSqlDatabase db =
                QSqlDatabase::addDatabase(e.Tipo == TipoBanco::SQLite ? "QSQLITE" : "QPSQL", "teste-sql");
            // For SQLite the database name is the file's path, and for PostgreSQL it is the
            // database on the server. The caller's choice of type comes from the parsed address,
            // not from GetParam.
            db.setDatabaseName(e.Tipo == TipoBanco::SQLite ? e.ArquivoSQLite : e.Banco);
            db.setHostName(e.Servidor);
            db.setUserName(e.Usuario);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // Each statement is checked by itself and a failure does not stop the ones after it.
            for (const QString &c : comandos)
                EXPECT_TRUE(q.exec(c)) << c.toStdString() << ": " << q.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase("teste-sql");
    }

    // Members are destroyed in reverse order, so banco_ closes its database before pasta_ goes,
    // where an SQLite file may still be in use.
    PastaTemporaria pasta_;
    QString endereco_;
    BancoArquivo banco_;
};

// Covers a first import over good, damaged, oversized and unrelated files, then a repeated one
// that must add only the new file.
TEST_P(ArchiveTest, ImportIndexesEveryFileSkipsTheDamagedOneAndResumes)
{
    AmostraColeta a;
    a.serie = 501;
    a.titulo = "Sala A";
    // Makes the extremes predictable. Channel 1 is 2.0 + k * 0.1 with a single dip to -3.5 at k =
    // 7, so over 60 readings the maximum is 2.0 + 5.9 = 7.9 at k = 59. Channel 2 cycles through 40
    // to 43.
    a.valores = [](int k) { return std::pair<double, double>{k == 7 ? -3.5 : 2.0 + k * 0.1, 40.0 + k % 4}; };
    GravaAmostra(Arquivo("a.mrl"), a);
    AmostraColeta b;
    b.serie = 501;
    b.titulo = "Sala B";
    // Ten days after the start of Sala A, which places this acquisition first in a newest-first
    // search.
    b.inicio = 45010;
    GravaAmostra(Arquivo("sub/b.mrl"), b);
    AmostraColeta c;
    c.serie = 777;
    GravaAmostra(Arquivo("sub/deeper/c.mrl"), c);
    PastaTemporaria::Grava(Arquivo("sub/damaged.mrl"), "not an acquisition\r\nat all\r\n");
    PastaTemporaria::Grava(Arquivo("notes.txt"), "ignored");
    // Larger than any acquisition the archive takes (sparse: no disk used).
    PastaTemporaria::Grava(Arquivo("sub/huge.mrl"), "");
    // One byte over the limit, so this tests the exact boundary and not just a very large file.
    std::filesystem::resize_file(Arquivo("sub/huge.mrl"), TamanhoMaximoColeta + 1);

    std::vector<int> progresso;
    const ResultadoImportacao r = ImportaPasta(
        banco_, Pasta(), [&](int feitos, int total, const QString &) { progresso.push_back(feitos); });
    EXPECT_TRUE(r.Completa) << banco_.Erro().toStdString();
    // The five are a, b, c, damaged and huge. The text file is not counted at all, and 3 added
    // plus 2 damaged account for every file found.
    EXPECT_EQ(r.Encontrados, 5);
    EXPECT_EQ(r.Adicionados, 3);
    ASSERT_EQ(r.Danificados.size(), 2u);
    // The damaged files are checked by position, so their order in the result, damaged before
    // huge, is part of what is tested.
    EXPECT_EQ(r.Danificados[0].Caminho.toStdString(), Arquivo("sub/damaged.mrl"));
    EXPECT_FALSE(r.Danificados[0].Motivo.isEmpty());
    EXPECT_EQ(r.Danificados[1].Caminho.toStdString(), Arquivo("sub/huge.mrl"));
    EXPECT_TRUE(r.Danificados[1].Motivo.contains("64")) << r.Danificados[1].Motivo.toStdString();
    ASSERT_FALSE(progresso.empty());
    // Progress counts files dealt with, including the rejected ones, so it has to end at the
    // number found and not at the number added.
    EXPECT_EQ(progresso.back(), 5);

    FiltroBusca porSerie;
    porSerie.NumeroSerie = 501;
    const auto achadas = banco_.Procura(porSerie);
    ASSERT_TRUE(achadas);
    ASSERT_EQ(achadas->size(), 2u);
    const EntradaArquivo &salaA = (*achadas)[1]; // newest first
    EXPECT_EQ(salaA.Titulo, QStringLiteral("Sala A"));
    EXPECT_EQ(salaA.Caminho.toStdString(), Arquivo("a.mrl"));
    // The hash covers the file's bytes exactly as they are on disk, and not the values read from
    // them.
    EXPECT_EQ(salaA.Sha256, Sha256Hex(QByteArray::fromStdString(PastaTemporaria::Le(Arquivo("a.mrl")))));
    EXPECT_EQ(salaA.Modelo, 6);
    EXPECT_EQ(salaA.Leituras, 60);
    EXPECT_NEAR(salaA.Primeira, 45000, 1e-6);
    // Times are in days. Sixty readings one minute apart span 59 intervals, and a day has 1440
    // minutes, so the last reading lies 59 / 1440, about 0.041, after the first.
    EXPECT_NEAR(salaA.Ultima, 45000 + 59 / 1440.0, 1e-6);
    EXPECT_EQ(salaA.IntervaloSegundos, 60);
    ASSERT_EQ(salaA.Canais.size(), 2u);
    EXPECT_DOUBLE_EQ(salaA.Canais[0].Minimo, -3.5);
    EXPECT_DOUBLE_EQ(salaA.Canais[0].Maximo, 7.9);
    EXPECT_EQ(salaA.Canais[0].Unidade, QStringLiteral("ºC"));
    EXPECT_DOUBLE_EQ(salaA.Canais[1].Minimo, 40);
    EXPECT_DOUBLE_EQ(salaA.Canais[1].Maximo, 43);
    // Station and user depend on the machine running the test, so it only checks that they are
    // filled in.
    EXPECT_FALSE(salaA.Estacao.isEmpty());
    EXPECT_FALSE(salaA.Usuario.isEmpty());

    // A second run (after an interruption, or the next day) adds only what is new.
    AmostraColeta d;
    d.serie = 900;
    GravaAmostra(Arquivo("sub/d.mrl"), d);
    const ResultadoImportacao again = ImportaPasta(banco_, Pasta());
    EXPECT_TRUE(again.Completa);
    // Of six files now present, one is new, three are recognised and two are damaged. Damaged
    // files are not remembered as done, so each run reports them again.
    EXPECT_EQ(again.Adicionados, 1);
    EXPECT_EQ(again.JaArquivados, 3);
    EXPECT_EQ(again.Danificados.size(), 2u);
    EXPECT_EQ(banco_.Quantidade().value_or(-1), 4);
}

TEST_P(ArchiveTest, SearchFilters)
{
    // Four acquisitions; the search filters are checked as a table against their titles.
    struct Amostra {
        const char *arquivo;
        int serie;
        const char *titulo;
        double inicio;
        bool excursao;
    } amostras[] = {
        {"1.mrl", 10, "Câmara Fria 1", 45000, false},
        {"2.mrl", 10, "Camara fria 2 100%_cheia", 45030, true},
        {"3.mrl", 20, "Estufa'); DROP TABLE coletas; --", 45060, false},
        {"4.mrl", 30, "Transporte", 45090, true},
    };
    for (const Amostra &x : amostras) {
        AmostraColeta a;
        a.serie = x.serie;
        a.titulo = x.titulo;
        a.inicio = x.inicio;
        // The alarm is switched on in all four samples and only its limit differs. The excursion
        // filter must therefore look at readings beyond a limit, not at whether an alarm is set.
        a.alarmeSuperior1 = true;
        a.limiteSuperior1 = x.excursao ? 4.3 : 100;
        GravaAmostra(Arquivo(x.arquivo), a);
    }
    ASSERT_TRUE(ImportaPasta(banco_, Pasta()).Completa) << banco_.Erro().toStdString();

    // These repeat the titles of the table above and have to be kept equal to them.
    const std::string c1 = "Câmara Fria 1", c2 = "Camara fria 2 100%_cheia",
                      e3 = "Estufa'); DROP TABLE coletas; --", t4 = "Transporte";
    // Starts each case from a default filter, so the fields a case does not name place no
    // restriction on the result.
    auto filtro = [](std::function<void(FiltroBusca &)> f) {
        FiltroBusca x;
        f(x);
        return x;
    };
    // Each sample covers its start day plus about 0.041, so 45030.02 falls inside the second one
    // and keeps it, while the first ended near 45000.041. Both ends of a range are inclusive. The
    // 1e-7 steps, about 9 milliseconds, check that moving a bound just past a reading drops the
    // acquisition.
    const struct {
        const char *caso;
        FiltroBusca filtro;
        std::set<std::string> titulos;
    } casos[] = {
        {"everything", {}, {c1, c2, e3, t4}},
        {"serial", filtro([](FiltroBusca &f) { f.NumeroSerie = 10; }), {c1, c2}},
        {"unknown serial", filtro([](FiltroBusca &f) { f.NumeroSerie = 11; }), {}},
        {"title any case", filtro([](FiltroBusca &f) { f.Titulo = "FRIA"; }), {c1, c2}},
        {"title accented, any case", filtro([](FiltroBusca &f) { f.Titulo = "câmara fria"; }), {c1}},
        {"percent and underscore taken literally", filtro([](FiltroBusca &f) { f.Titulo = "0%_c"; }), {c2}},
        {"underscore is not a wildcard", filtro([](FiltroBusca &f) { f.Titulo = "1_0"; }), {}},
        {"quote in the title is text", filtro([](FiltroBusca &f) { f.Titulo = "'); DROP"; }), {e3}},
        {"double quote in the part is text", filtro([](FiltroBusca &f) { f.Titulo = "\"fria"; }), {}},
        {"capitals with an accent", filtro([](FiltroBusca &f) { f.Titulo = "CÂMARA"; }), {c1}},
        {"part shorter than the index's", filtro([](FiltroBusca &f) { f.Titulo = "fR"; }), {c1, c2}},
        {"one character", filtro([](FiltroBusca &f) { f.Titulo = "%"; }), {c2}},
        {"title's end", filtro([](FiltroBusca &f) { f.Titulo = "porte"; }), {t4}},
        {"from: ending after it", filtro([](FiltroBusca &f) { f.De = 45030.02; }), {c2, e3, t4}},
        {"to: starting before it", filtro([](FiltroBusca &f) { f.Ate = 45030; }), {c1, c2}},
        {"from the last reading exactly",
         filtro([](FiltroBusca &f) { f.De = 45030 + 59 / 1440.0; }),
         {c2, e3, t4}},
        {"from just after the last reading",
         filtro([](FiltroBusca &f) { f.De = 45030 + 59 / 1440.0 + 1e-7; }),
         {e3, t4}},
        {"to the first reading exactly", filtro([](FiltroBusca &f) { f.De = 45031, f.Ate = 45060; }), {e3}},
        {"to just before the first reading",
         filtro([](FiltroBusca &f) { f.De = 45031, f.Ate = 45060 - 1e-7; }),
         {}},
        {"range inside one acquisition",
         filtro([](FiltroBusca &f) { f.De = 45060.01, f.Ate = 45060.02; }),
         {e3}},
        {"range between acquisitions", filtro([](FiltroBusca &f) { f.De = 45070, f.Ate = 45080; }), {}},
        {"alarm excursions", filtro([](FiltroBusca &f) { f.ComExcursoes = true; }), {c2, t4}},
        {"everything together",
         filtro([](FiltroBusca &f) {
             // The first sample has the right serial and title but ended before day 45020, and the
             // other two fail on serial and title. Only the second meets all four conditions.
             f.NumeroSerie = 10, f.Titulo = "fria", f.De = 45020, f.ComExcursoes = true;
         }),
         {c2}},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Titulos(caso.filtro), caso.titulos) << caso.caso;

    FiltroBusca limite;
    // Newest first the samples run 4, 3, 2, 1. A limit of 2 gives 4 and 3, an offset of 2 gives 2
    // and 1, and a limit of 0 means no limit, so offset 3 leaves only sample 1.
    limite.Limite = 2;
    EXPECT_EQ(Titulos(limite), (std::set<std::string>{e3, t4})) << "newest first";
    limite.Deslocamento = 2;
    EXPECT_EQ(Titulos(limite), (std::set<std::string>{c1, c2})) << "the next page";
    limite.Limite = 0;
    limite.Deslocamento = 3;
    EXPECT_EQ(Titulos(limite), (std::set<std::string>{c1})) << "the rest from an offset";
    EXPECT_EQ(banco_.Quantidade().value_or(-1), 4) << "the table survived the title";
}

TEST_P(ArchiveTest, VerifyReportsAChangedByteAndAMissingFile)
{
    for (int i = 0; i < 3; ++i) {
        AmostraColeta a;
        a.serie = 40 + i;
        GravaAmostra(Arquivo(std::to_string(i) + ".mrl"), a);
    }
    ASSERT_TRUE(ImportaPasta(banco_, Pasta()).Completa);
    // A clean result first shows that the problems found later come from the changes made below
    // and not from the import.
    auto problemas = VerificaArquivos(banco_);
    ASSERT_TRUE(problemas);
    EXPECT_TRUE(problemas->empty());

    // One byte of a reading changed, same size; another file removed.
    std::string bytes = PastaTemporaria::Le(Arquivo("0.mrl"));
    // Readings are written with a decimal comma. Turning the last "4,1" into "5,1" keeps the
    // length, so a comparison of sizes would miss it and only the hash can tell.
    const size_t pos = bytes.rfind("4,1");
    ASSERT_NE(pos, std::string::npos);
    bytes[pos] = '5';
    PastaTemporaria::Grava(Arquivo("0.mrl"), bytes);
    std::filesystem::remove(Arquivo("2.mrl"));

    problemas = VerificaArquivos(banco_);
    ASSERT_TRUE(problemas);
    ASSERT_EQ(problemas->size(), 2u);
    // Keyed by path because the order of the problems does not matter here. at() throws if an
    // expected file was not reported.
    std::map<std::string, ProblemaVerificacao> porArquivo;
    for (const ProblemaVerificacao &p : *problemas)
        porArquivo.emplace(p.Entrada.Caminho.toStdString(), p);
    EXPECT_EQ(porArquivo.at(Arquivo("0.mrl")).Situacao, SituacaoArquivo::Alterado);
    EXPECT_EQ(porArquivo.at(Arquivo("2.mrl")).Situacao, SituacaoArquivo::Ausente);
    for (const auto &[arquivo, p] : porArquivo) {
        // Situacao describes the file on disk and Copia the bytes in the database, so a changed or
        // missing file can still have an intact copy.
        EXPECT_EQ(p.Copia, SituacaoCopia::Guardada) << arquivo << ": the original bytes are kept";
        EXPECT_EQ(p.Entrada.Versao, 1) << arquivo;
    }

    // Import takes the changed bytes in as the next version; the first stays as it was.
    const ResultadoImportacao r = ImportaPasta(banco_, Pasta());
    ASSERT_EQ(r.NovasVersoes.size(), 1u);
    EXPECT_EQ(r.NovasVersoes[0].Caminho.toStdString(), Arquivo("0.mrl"));
    // The changed file now matches its version 2 and its version 1 has been superseded, so only
    // the removed file remains a problem.
    problemas = VerificaArquivos(banco_);
    ASSERT_EQ(problemas->size(), 1u) << "the earlier version is not a changed file";
    EXPECT_EQ((*problemas)[0].Entrada.Caminho.toStdString(), Arquivo("2.mrl"));

    // A kept copy whose bytes no longer match its hash is found and never handed out.
    ExecutaSql(
        {"UPDATE conteudos SET bytes = " + QString(GetParam() == TipoBanco::SQLite ? "X'00'" : "'\\x00'")
         + " WHERE sha256 = '" + porArquivo.at(Arquivo("2.mrl")).Entrada.Sha256 + "'"});
    // The stored hash was left alone while the bytes became a single zero byte, written in each
    // database's own literal form. The entry from the earlier verification is still in porArquivo
    // and supplied the hash.
    problemas = VerificaArquivos(banco_);
    ASSERT_EQ(problemas->size(), 1u);
    EXPECT_EQ((*problemas)[0].Copia, SituacaoCopia::Danificada);
    SituacaoCopia copia{};
    // Conteudo returns nothing for a damaged copy and gives the reason through its second
    // argument, with a message in Erro().
    EXPECT_FALSE(banco_.Conteudo((*problemas)[0].Entrada, &copia));
    EXPECT_EQ(copia, SituacaoCopia::Danificada);
    EXPECT_FALSE(banco_.Erro().isEmpty());
}

TEST_P(ArchiveTest, ADeletedFileIsKeptByItsBytes)
{
    AmostraColeta a;
    a.serie = 321;
    GravaAmostra(Arquivo("gone.mrl"), a);
    const QByteArray original = QByteArray::fromStdString(PastaTemporaria::Le(Arquivo("gone.mrl")));
    ASSERT_TRUE(ImportaPasta(banco_, Pasta()).Completa);
    std::filesystem::remove(Arquivo("gone.mrl"));

    const QString sha = Sha256Hex(original);
    // A key can be a hash, in which case letter case does not matter, or the entry's id in decimal
    // digits, as used below.
    const auto porHash = banco_.Entrada(sha.toUpper());
    ASSERT_TRUE(porHash) << banco_.Erro().toStdString();
    EXPECT_TRUE(porHash->Guardado);
    const auto porId = banco_.Entrada(QString::number(porHash->Id));
    ASSERT_TRUE(porId);
    EXPECT_EQ(porId->Caminho.toStdString(), Arquivo("gone.mrl"));
    const auto bytes = banco_.Conteudo(*porId);
    ASSERT_TRUE(bytes) << banco_.Erro().toStdString();
    EXPECT_EQ(*bytes, original);

    // The copy a program opens: the same bytes, under the file's own name.
    const QByteArray dadosAntes = qgetenv("XDG_DATA_HOME");
    // Points the data folder into the test's own, so the extracted copy does not land among the
    // user's files.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(pasta_ / "dados"));
    QString erro;
    const QString copia = CopiaGuardada(banco_, *porId, &erro);
    // Put back before the assertion, since a failing ASSERT leaves the test at once and later
    // tests would inherit the changed folder.
    qputenv("XDG_DATA_HOME", dadosAntes);
    ASSERT_FALSE(copia.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(copia.endsWith("/gone.mrl"));
    EXPECT_EQ(QByteArray::fromStdString(PastaTemporaria::Le(copia.toStdString())), original);

    // An id that no entry has, a text that is neither id nor hash, and digits with a leading zero.
    // The last one tried is the one Erro() must name afterwards.
    for (const char *chave : {"999999", "not-a-key", "0123"})
        EXPECT_FALSE(banco_.Entrada(chave)) << chave;
    EXPECT_TRUE(banco_.Erro().contains("0123"));
}

TEST_P(ArchiveTest, SavingAgainMakesANewVersionAndKeepsTheEarlier)
{
    AmostraColeta a;
    a.serie = 55;
    GravaAmostra(Arquivo("doc.mrl"), a);
    // The entry carries the bytes as they were when read, so primeira still holds the first
    // version after the file is overwritten below.
    const auto primeira = LeEntradaDoArquivo(QString::fromStdString(Arquivo("doc.mrl")));
    ASSERT_TRUE(primeira);
    ASSERT_TRUE(banco_.Adiciona(*primeira)) << banco_.Erro().toStdString();
    ASSERT_TRUE(banco_.Adiciona(*primeira)) << "the same bytes again: no duplicate";
    EXPECT_EQ(banco_.Quantidade().value_or(-1), 1);

    a.titulo = "Renamed";
    GravaAmostra(Arquivo("doc.mrl"), a);
    const auto segunda = LeEntradaDoArquivo(QString::fromStdString(Arquivo("doc.mrl")));
    ASSERT_TRUE(segunda);
    // If both saves gave the same bytes, the second would be taken as a repeat and the version
    // checks would prove nothing.
    ASSERT_NE(segunda->Sha256, primeira->Sha256);
    ASSERT_TRUE(banco_.Adiciona(*segunda));
    ASSERT_TRUE(banco_.Adiciona(*segunda)) << "the second version again: still two";
    const auto versoes = banco_.Versoes(primeira->Caminho);
    ASSERT_TRUE(versoes);
    ASSERT_EQ(versoes->size(), 2u);
    // Index 0 is version 1 and index 1 is version 2, so the loop also checks that Versoes lists
    // the oldest first. The pointers refer to the contents of the two optionals above, which
    // outlive the loop.
    const EntradaArquivo *porVersao[] = {&*primeira, &*segunda};
    for (size_t i = 0; i < 2; ++i) {
        const EntradaArquivo &v = (*versoes)[i];
        EXPECT_EQ(v.Versao, int(i) + 1);
        // Every version carries the number of the newest one, so version 1 can be recognised as
        // superseded from its own entry.
        EXPECT_EQ(v.UltimaVersao, 2);
        EXPECT_EQ(v.Titulo, porVersao[i]->Titulo);
        EXPECT_EQ(banco_.Conteudo(v).value_or(QByteArray()), porVersao[i]->Bytes) << "version " << i + 1;
    }
    EXPECT_EQ(banco_.Procura({})->size(), 2u) << "a search shows every version";
    FiltroBusca titulo;
    titulo.Titulo = "renamed";
    ASSERT_EQ(banco_.Procura(titulo)->size(), 1u) << "the title index follows each version";
    EXPECT_EQ(banco_.Procura(titulo)->front().Versao, 2);
    // The sample's default title, which only version 1 still has.
    titulo.Titulo = "camara";
    ASSERT_EQ(banco_.Procura(titulo)->size(), 1u);
    EXPECT_EQ(banco_.Procura(titulo)->front().Versao, 1);
    // Version 1 no longer equals the file on disk, but only the newest version is held against it.
    EXPECT_TRUE(VerificaArquivos(banco_)->empty());
}

TEST_P(ArchiveTest, AnArchiveOfPathsOnlyIsMigratedInPlace)
{
    // An archive of the schema that kept paths and hashes only, with three entries: a file
    // still as archived, one deleted since, one changed since.
    endereco_ = GetParam() == TipoBanco::SQLite
                    ? QStringLiteral("sqlite:") + QString::fromStdString(pasta_ / "old.sqlite")
                    : teste::NovoBancoPostgres();
    {
        // Asking for schema 1 creates the old layout. The block closes this connection before rows
        // are inserted and before the migrating one opens. banco_ stays on the database from SetUp
        // and plays no part here.
        BancoArquivo antigo;
        ASSERT_TRUE(antigo.Abre(endereco_, 1)) << antigo.Erro().toStdString();
        EXPECT_EQ(antigo.VersaoEsquema(), 1);
    }
    QStringList inserts;
    std::map<std::string, QByteArray> bytes;
    // All three files are first archived in the state the rows describe. Deleting one and
    // rewriting another comes after the inserts, so their hashes refer to bytes that are gone.
    for (const char *nome : {"kept.mrl", "deleted.mrl", "changed.mrl"}) {
        AmostraColeta a;
        a.titulo = nome;
        GravaAmostra(Arquivo(nome), a);
        const auto e = LeEntradaDoArquivo(QString::fromStdString(Arquivo(nome)));
        ASSERT_TRUE(e);
        // Remembered so that the migrated copy can be compared with the original bytes later.
        bytes[nome] = e->Bytes;
        inserts << QStringLiteral(
                       "INSERT INTO coletas (caminho, sha256, tamanho, modificado_ms, modelo, "
                       "numero_serie, titulo, titulo_busca, comentario, primeira, ultima, intervalo_s, "
                       "leituras, momento_coleta, excursoes, estacao, usuario, adicionado_em) VALUES "
                       "('%1', '%2', %3, 0, 6, 1001, '%4', '%4', '', %5, %6, 60, 60, 0, 0, 'h', 'u', "
                       "'2027-01-01T00:00:00Z')")
                       .arg(e->Caminho, e->Sha256)
                       .arg(e->Tamanho)
                       .arg(e->Titulo)
                       .arg(e->Primeira, 0, 'f', 9)
                       .arg(e->Ultima, 0, 'f', 9);
    }
    // The rows go in by plain SQL because the current library would store the bytes as well. In
    // the template %4 occurs twice, and one arg() call fills both places.
    ExecutaSql(inserts);
    std::filesystem::remove(Arquivo("deleted.mrl"));
    AmostraColeta outra;
    outra.titulo = "saved again";
    GravaAmostra(Arquivo("changed.mrl"), outra);

    BancoArquivo migrado;
    // Opening without a schema number migrates to the current one. During it the bytes are fetched
    // from the recorded paths, but only where the file still has the recorded hash.
    ASSERT_TRUE(migrado.Abre(endereco_)) << migrado.Erro().toStdString();
    EXPECT_EQ(migrado.VersaoEsquema(), VersaoEsquemaArquivo);
    QStringList semBytes = migrado.SemBytesNaMigracao();
    // Sorted so that the comparison does not depend on the order in which the migration met the
    // entries.
    semBytes.sort();
    EXPECT_EQ(semBytes, (QStringList{QString::fromStdString(Arquivo("changed.mrl")),
                                     QString::fromStdString(Arquivo("deleted.mrl"))}));
    const auto todas = migrado.Procura({});
    ASSERT_TRUE(todas) << migrado.Erro().toStdString();
    ASSERT_EQ(todas->size(), 3u) << "every entry kept";
    for (const EntradaArquivo &e : *todas) {
        const std::string nome = QFileInfo(e.Caminho).fileName().toStdString();
        // Rows without a version number become version 1, and an entry whose bytes could not be
        // fetched stays in the archive with Guardado false.
        EXPECT_EQ(e.Versao, 1) << nome;
        EXPECT_EQ(e.Guardado, nome == "kept.mrl") << nome;
        if (nome == "kept.mrl")
            EXPECT_EQ(migrado.Conteudo(e).value_or(QByteArray()), bytes[nome]);
    }
    // What verify says of them from now on, and that the migrated archive takes new versions.
    const auto problemas = VerificaArquivos(migrado);
    ASSERT_TRUE(problemas);
    // The deleted file and the changed one. The kept file still matches its hash.
    EXPECT_EQ(problemas->size(), 2u);
    // The rewritten file becomes version 2 of its path, which brings the archive from three
    // entries to four.
    EXPECT_EQ(ImportaPasta(migrado, Pasta()).NovasVersoes.size(), 1u);
    EXPECT_EQ(migrado.Quantidade().value_or(-1), 4);
    // The list belongs to the opening that did the migration. This one finds the current schema
    // and has nothing to report.
    BancoArquivo depois;
    ASSERT_TRUE(depois.Abre(endereco_));
    EXPECT_TRUE(depois.SemBytesNaMigracao().isEmpty()) << "migrated once";
}

TEST_P(ArchiveTest, SchemaOfANewerProgramIsOpenedReadOnlyAndKept)
{
    AmostraColeta a;
    GravaAmostra(Arquivo("x.mrl"), a);
    ASSERT_TRUE(ImportaPasta(banco_, Pasta()).Completa);
    {
        // Another program's connection moves the schema on.
        EnderecoBanco e;
        // A connection of its own, because the library offers no way to write a schema number
        // higher than the one it knows.
        ASSERT_TRUE(LeEnderecoBanco(endereco_, e));
        QSqlDatabase db =
            QSqlDatabase::addDatabase(e.Tipo == TipoBanco::SQLite ? "QSQLITE" : "QPSQL", "futuro");
        db.setDatabaseName(e.Tipo == TipoBanco::SQLite ? e.ArquivoSQLite : e.Banco);
        db.setHostName(e.Servidor);
        db.setUserName(e.Usuario);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The higher number is added as another row beside the existing one, and the extra column
        // stands for a change this program knows nothing about.
        ASSERT_TRUE(q.exec("INSERT INTO esquema_arquivo (versao) VALUES ("
                           + QString::number(VersaoEsquemaArquivo + 1) + ")"));
        ASSERT_TRUE(q.exec("ALTER TABLE coletas ADD COLUMN futuro INTEGER"));
        db.close();
    }
    // Called after the block, when the handle and query that used the connection no longer exist.
    QSqlDatabase::removeDatabase("futuro");

    BancoArquivo outro;
    ASSERT_TRUE(outro.Abre(endereco_)) << outro.Erro().toStdString();
    EXPECT_TRUE(outro.SomenteLeitura());
    EXPECT_EQ(outro.VersaoEsquema(), VersaoEsquemaArquivo + 1);
    EXPECT_TRUE(outro.Aviso().contains(QString::number(VersaoEsquemaArquivo + 1)));
    // Reading has to keep working although the table now has a column the library does not know.
    const auto achadas = outro.Procura({});
    ASSERT_TRUE(achadas) << outro.Erro().toStdString();
    EXPECT_EQ(achadas->size(), 1u);
    // The file is still on disk, so the optional has a value, and the refusal comes from the
    // read-only archive and not from an unreadable file.
    EXPECT_FALSE(outro.Adiciona(*LeEntradaDoArquivo(QString::fromStdString(Arquivo("x.mrl")))));
    EXPECT_FALSE(outro.Erro().isEmpty());

    // Opened after the refused write, to see that neither opening nor writing put the schema
    // number back.
    BancoArquivo terceiro;
    ASSERT_TRUE(terceiro.Abre(endereco_));
    EXPECT_EQ(terceiro.VersaoEsquema(), VersaoEsquemaArquivo + 1) << "never downgraded";
}

TEST_P(ArchiveTest, IndexaArquivoUsesTheArchiveOfTheSettingsFile)
{
    // The settings file of this test only, naming this test's archive.
    const std::string ini = pasta_ / "MIRELO_II.INI";
    PastaTemporaria::Grava(ini, "[ARQUIVO_DADOS]\r\nBANCO=" + endereco_.toStdString() + "\r\n");
    // The old values are kept for the end of the test, because the environment is shared by the
    // tests in this process.
    const QByteArray antes = qgetenv("MIRELO_II_INI"), dadosAntes = qgetenv("XDG_DATA_HOME");
    qputenv("MIRELO_II_INI", QByteArray::fromStdString(ini));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(pasta_ / "dados"));

    AmostraColeta a;
    a.serie = 4242;
    // Built from the same sample as the file and before the serial changes below, so the
    // acquisition passed in matches what is on disk.
    const COLETA c = teste::ColetaAmostra(a);
    GravaAmostra(Arquivo("saved.mrl"), a);
    QString erro;
    EXPECT_TRUE(IndexaArquivo(QString::fromStdString(Arquivo("saved.mrl")), c, &erro)) << erro.toStdString();
    FiltroBusca f;
    f.NumeroSerie = 4242;
    // IndexaArquivo was given no archive and took the address from the settings file. banco_ is
    // open on the same database and therefore sees the new entry.
    EXPECT_EQ(banco_.Procura(f)->size(), 1u);

    // An archive out of reach: a clear message, the file untouched, and the file taken in by the
    // next save that reaches the archive.
    const std::string fora = "[ARQUIVO_DADOS]\r\nBANCO=postgresql://nobody@%2Fnonexistent%2Fsocket/none\r\n";
    PastaTemporaria::Grava(ini, fora);
    a.serie = 4343;
    GravaAmostra(Arquivo("missed.mrl"), a);
    // Compared after the failed attempt to show that the user's file was not rewritten.
    const std::string bytes = PastaTemporaria::Le(Arquivo("missed.mrl"));
    EXPECT_FALSE(
        IndexaArquivo(QString::fromStdString(Arquivo("missed.mrl")), teste::ColetaAmostra(a), &erro));
    // The message names the address that could not be reached, which tells the user which setting
    // to look at.
    EXPECT_TRUE(erro.contains("postgresql://nobody@")) << erro.toStdString();
    EXPECT_EQ(PastaTemporaria::Le(Arquivo("missed.mrl")), bytes);
    f.NumeroSerie = 4343;
    EXPECT_TRUE(banco_.Procura(f)->empty());

    PastaTemporaria::Grava(ini, "[ARQUIVO_DADOS]\r\nBANCO=" + endereco_.toStdString() + "\r\n");
    EXPECT_TRUE(IndexaArquivo(QString::fromStdString(Arquivo("saved.mrl")), c, &erro)) << erro.toStdString();
    // The filter still asks for 4343 while the call above passed the file of serial 4242, so this
    // entry can only come from the list of missed files.
    EXPECT_EQ(banco_.Procura(f)->size(), 1u) << "the missed file came in with the next save";
    // Once the missed file has been taken in, the pending list is removed and not left behind
    // empty.
    EXPECT_FALSE(QFile::exists(ArquivoPendentes()));
    qputenv("MIRELO_II_INI", antes);
    qputenv("XDG_DATA_HOME", dadosAntes);
}

// Each TEST_P above runs once per database type, and NomeBanco supplies the readable suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Bancos, ArchiveTest, testing::Values(TipoBanco::SQLite, TipoBanco::PostgreSQL),
                         teste::NomeBanco);

} // namespace
