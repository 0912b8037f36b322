// mirelo-cli download --output against a simulated logger: the file written is in the archive,
// alone or as the worker of a download in parallel writes it.
#include "tests/armazenamento/VariosRegistradores.h"

#include "app/arquivodados/BancoArquivo.h"
#include "app/auditoria/TrilhaAuditoria.h"

#include <QFileInfo>

#include <cstdlib>
#include <filesystem>

namespace {

// Runs the command-line download against simulated loggers and then opens the archive database
// itself to see what was recorded. The fixture writes a settings file that names an SQLite archive
// in the test's folder and points XDG_DATA_HOME there too, so this has to happen before Cli is
// called. The tests cover the archive named by the settings, one given by --database, and one that
// cannot be opened, where the records go to a journal file. Entries are read through BancoArquivo
// and audit records through TrilhaAuditoria on the same database.
class DescargaArquivo : public teste::VariosRegistradores {
protected:
    void SetUp() override
    {
        PastaTemporaria::Grava(pasta / "MIRELO_II.INI", "[GERAL]\r\nIDIOMA=0\r\n[ARQUIVO_DADOS]\r\nBANCO="
                                                            + Banco().toStdString() + "\r\n");
        const char *antes = std::getenv("XDG_DATA_HOME");
        // Copied into a string because the pointer from getenv may not outlive the setenv that
        // follows. A variable that was unset comes back empty in TearDown, which the XDG rules
        // treat as unset.
        dadosAntes_ = antes ? antes : "";
        ::setenv("XDG_DATA_HOME", (pasta / "dados").c_str(), 1);
    }
    void TearDown() override { ::setenv("XDG_DATA_HOME", dadosAntes_.c_str(), 1); }
    QString Banco() const
    {
        return QStringLiteral("sqlite:") + QString::fromStdString(pasta / "archive.sqlite");
    }

    std::string dadosAntes_;
};

TEST_F(DescargaArquivo, TheFileOfEachWayOfWritingItIsInTheArchive)
{
    Publica(1);
    for (const char *modo : {"", " --worker"}) {
        // The two passes write saida.mrl and saida-worker.mrl. Both come from the same serial
        // number, so the entries can only be told apart by path.
        const std::string saida = pasta / (std::string("saida") + (*modo ? "-worker" : "") + ".mrl");
        const teste::Saida s = Cli("download --port '" + Link(0) + "' --output '" + saida + "'" + modo);
        ASSERT_EQ(s.codigo, 0) << modo << "\n" << s.texto;
        BancoArquivo banco;
        ASSERT_TRUE(banco.Abre(Banco())) << banco.Erro().toStdString();
        FiltroBusca f;
        f.NumeroSerie = 81001;
        const auto achadas = banco.Procura(f);
        ASSERT_TRUE(achadas);
        // The comparison is with the absolute path, the form in which the entry is expected to
        // keep it.
        const QString absoluto = QFileInfo(QString::fromStdString(saida)).absoluteFilePath();
        int vezes = 0;
        for (const EntradaArquivo &e : *achadas)
            if (e.Caminho == absoluto) {
                ++vezes;
                EXPECT_EQ(e.Leituras, 300) << modo;
            }
        // Exactly one: zero means the file was not recorded, two that it was recorded twice.
        EXPECT_EQ(vezes, 1) << "'" << modo << "'\n" << s.texto;
    }
    // Each download, then the save of its file, in the audit trail of the same archive.
    BancoArquivo banco;
    ASSERT_TRUE(banco.Abre(Banco()));
    TrilhaAuditoria trilha(banco);
    FiltroAuditoria f;
    f.NumeroSerie = 81001;
    const auto registros = trilha.Lista(f);
    ASSERT_TRUE(registros) << trilha.Erro().toStdString();
    QStringList vistos;
    for (const RegistroAuditoria &r : *registros) {
        // A download record carries no file name, so it reads "download " with the space left at
        // the end; the save after it reads "save saida.mrl".
        vistos << r.Dados.Acao + QLatin1Char(' ') + QFileInfo(r.Dados.Caminho).fileName();
        if (r.Dados.Acao == QLatin1String("download"))
            EXPECT_TRUE(r.Dados.Novo.contains(QLatin1String("300 readings"))) << r.Dados.Novo.toStdString();
    }
    EXPECT_EQ(vistos, QStringList({QStringLiteral("download "), QStringLiteral("save saida.mrl"),
                                   QStringLiteral("download "), QStringLiteral("save saida-worker.mrl")}))
        << vistos.join(QLatin1String(", ")).toStdString();
    EXPECT_TRUE(trilha.Verifica()->Integra);
}

// --database names the archive of the download, over the settings file's, for a download in
// this process and for one in a worker process alike.
TEST_F(DescargaArquivo, TheDatabaseGivenTakesTheDownloadAndItsRecords)
{
    Publica(2);
    const QString outro = QStringLiteral("sqlite:") + QString::fromStdString(pasta / "outro.sqlite");
    const std::string um = pasta / "um.mrl";
    teste::Saida s = Cli("download --port '" + Link(0) + "' --output '" + um + "' --database '"
                         + outro.toStdString() + "'");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const std::string guardados = pasta / "guardados";
    s = Cli("download --port '" + Link(0) + "' --port '" + Link(1) + "' --store '" + guardados
            + "' --database '" + outro.toStdString() + "'");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // The settings file still names archive.sqlite, so its absence shows that neither command fell
    // back to it.
    EXPECT_FALSE(std::filesystem::exists(pasta / "archive.sqlite")) << "the setting's archive untouched";
    BancoArquivo banco;
    ASSERT_TRUE(banco.Abre(outro)) << banco.Erro().toStdString();
    // One file from --output and two from --store, one per port, make three. A failed count
    // becomes 0 and fails here too.
    EXPECT_EQ(banco.Quantidade().value_or(0), 3);
    TrilhaAuditoria trilha(banco);
    QStringList acoes;
    for (const RegistroAuditoria &r : trilha.Lista().value_or(std::vector<RegistroAuditoria>{}))
        acoes << r.Dados.Acao;
    EXPECT_EQ(acoes.count(QStringLiteral("download")), 3) << acoes.join(' ').toStdString();
    // A file may be recorded as a save or as a store depending on how it was written, so only the
    // sum is fixed.
    EXPECT_EQ(acoes.count(QStringLiteral("save")) + acoes.count(QStringLiteral("store")), 3)
        << acoes.join(' ').toStdString();
}

// With the archive out of reach the download is stored all the same, and its records wait in the
// journal beside the settings file.
TEST_F(DescargaArquivo, AnArchiveOutOfReachStoresTheDownloadAndJournalsItsRecords)
{
    Publica(1);
    const std::string fora = pasta / "fora/archive.sqlite";
    // SQLite cannot open a folder as a database whoever the user is, so this also fails for root,
    // which file permissions would not stop.
    std::filesystem::create_directories(fora); // a folder where the file goes
    PastaTemporaria::Grava(pasta / "MIRELO_II.INI",
                           "[GERAL]\r\nIDIOMA=0\r\n[ARQUIVO_DADOS]\r\nBANCO=sqlite:" + fora + "\r\n");
    const std::string guardados = pasta / "guardados";
    const teste::Saida s = Cli("download --port '" + Link(0) + "' --store '" + guardados + "'");
    EXPECT_EQ(s.codigo, 0) << s.texto;
    size_t arquivos = 0;
    // Searched at every depth, so the test does not depend on the folders the store makes. If the
    // store folder is missing, the iterator throws and the test fails.
    for (const auto &e : std::filesystem::recursive_directory_iterator(guardados))
        arquivos += e.path().extension() == ".mrl";
    EXPECT_EQ(arquivos, 1u);
    const std::string diario = PastaTemporaria::Le(pasta / "MIRELO_II_TRILHA.jsonl");
    EXPECT_NE(diario.find("\"action\":\"download\""), std::string::npos) << diario;
    EXPECT_NE(diario.find("\"action\":\"store\""), std::string::npos) << diario;
}

} // namespace
