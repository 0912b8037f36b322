// Filing a download: names never reused, exports beside it, the settings section, and the
// failures that must leave the readings somewhere and say which folder refused them.
#include "app/armazenamento/Armazenamento.h"

#include "app/data/ArquivoColeta.h"
#include "tests/support/ColetaSintetica.h"
#include "app/armazenamento/ExportacoesAutomaticas.h"
#include "app/armazenamento/ModeloNome.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/UsuarioComum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A day number with the time as its fraction, 10/24 for ten o'clock. The 20240301 in the expected
// file names comes from it.
const double kMarco2024 = 45352.0 + 10.0 / 24.0; // 1 March 2024 10:00

// Gives each test its own folder, settings file and download of 50 readings. The storage root is
// only named here, not created, so storing has to make it together with the logger's folder.
class Armazenamento : public testing::Test {
protected:
    void SetUp() override
    {
        // A settings file of this test's own: the other tests share the default one.
        setenv("MIRELO_II_INI", (pasta / "MIRELO_II.INI").c_str(), 1);
        // The first channel cycles through 20 to 26 (k % 7) and the second stays at 55.
        coleta = ColetaDoisCanais(50, kMarco2024, [](int k) { return std::pair{20.0 + k % 7, 55.0}; });
        coleta.NumeroSerie = 4711;
        coleta.Titulo = "C\xE2mara 1"; // Windows-1252, as records keep it
        raiz = QString::fromStdString(pasta / "arquivo");
    }
    // The environment belongs to the whole process, so the variable must not outlive the folder it
    // points into.
    void TearDown() override { unsetenv("MIRELO_II_INI"); }

    // Stores the same download under the same template on each call, so repeated calls compete for
    // one name. The instant passed is a week after the first reading: a name built from it instead
    // of from {first} would end in 20240308 and fail the checks.
    ResultadoArmazenamento Armazena(const QStringList &exportacoes = {}, const GravadorColeta &grava = {})
    {
        return ArmazenaColeta(coleta, raiz, QStringLiteral("{serial}/{title}_{first:yyyyMMdd}"), exportacoes,
                              kMarco2024 + 7, grava);
    }
    // Hidden files are listed too, because a store's temporaries begin with a dot; without that
    // flag a leftover would go unnoticed.
    QStringList Arquivos(const QString &subpasta) const
    {
        return QDir(raiz + QLatin1Char('/') + subpasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    PastaTemporaria pasta;
    COLETA coleta;
    QString raiz;
};

TEST_F(Armazenamento, NeverOverwritesAndWritesCompleteFilesOnly)
{
    const ResultadoArmazenamento a = Armazena();
    ASSERT_TRUE(a.ok) << a.erro.toStdString();
    // The slash in the template makes the 4711 folder, and the title's Windows-1252 byte E2 has to
    // arrive as "â" in the name.
    EXPECT_EQ(a.arquivo, raiz + QStringLiteral("/4711/Câmara 1_20240301.mrl"));
    // The first file's bytes are kept to show, after two more stores, that it was not touched.
    const std::string primeiro = PastaTemporaria::Le(QFile::encodeName(a.arquivo).toStdString());

    const ResultadoArmazenamento b = Armazena();
    const ResultadoArmazenamento c = Armazena();
    ASSERT_TRUE(b.ok && c.ok);
    // Numbering starts at 2: the file without a suffix counts as the first.
    EXPECT_EQ(QFileInfo(b.arquivo).fileName(), QStringLiteral("Câmara 1_20240301-2.mrl"));
    EXPECT_EQ(QFileInfo(c.arquivo).fileName(), QStringLiteral("Câmara 1_20240301-3.mrl"));
    EXPECT_EQ(PastaTemporaria::Le(QFile::encodeName(a.arquivo).toStdString()), primeiro);
    // No temporary is left behind, and what was stored reads back.
    EXPECT_EQ(Arquivos(QStringLiteral("4711")).size(), 3)
        << Arquivos(QStringLiteral("4711")).join(' ').toStdString();
    COLETA lida;
    ASSERT_EQ(AbreArquivoColeta(QFile::encodeName(c.arquivo).toStdString(), lida), ArquivoLido);
    EXPECT_EQ(lida.NumeroSerie, 4711);
    ASSERT_TRUE(lida.Leituras);
    EXPECT_EQ(lida.Leituras->size(), 50u);
}

TEST_F(Armazenamento, ExportsFollowTheNameAndATakenExportNameMovesBoth)
{
    // Only the csv name is taken here; the .mrl name is free. The store must still move the whole
    // set to "-2", so that a download and its exports share one base name and the other file keeps
    // its content.
    QDir().mkpath(raiz + QStringLiteral("/4711"));
    PastaTemporaria::Grava(
        QFile::encodeName(raiz + QStringLiteral("/4711/Câmara 1_20240301.csv")).toStdString(),
        "someone else's");
    const ResultadoArmazenamento r = Armazena({QStringLiteral("csv"), QStringLiteral("xml")});
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(r.falhasExportacao.isEmpty()) << r.falhasExportacao.join(' ').toStdString();
    EXPECT_EQ(QFileInfo(r.arquivo).fileName(), QStringLiteral("Câmara 1_20240301-2.mrl"));
    EXPECT_EQ(r.exportados, (QStringList{raiz + QStringLiteral("/4711/Câmara 1_20240301-2.csv"),
                                         raiz + QStringLiteral("/4711/Câmara 1_20240301-2.xml")}));
    EXPECT_EQ(PastaTemporaria::Le(
                  QFile::encodeName(raiz + QStringLiteral("/4711/Câmara 1_20240301.csv")).toStdString()),
              "someone else's");
    EXPECT_GT(QFileInfo(r.exportados.at(0)).size(), 100);
}

TEST_F(Armazenamento, FailuresNameTheFolderAndStoreNothing)
{
    // A file where the logger's folder should be: the folder cannot be created.
    PastaTemporaria::Grava(pasta / "arquivo", "not a folder");
    // The root is now a plain file, so 4711 cannot be made below it. The error has to give the
    // full folder, not just the root.
    ResultadoArmazenamento r = Armazena();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(raiz + QStringLiteral("/4711"))) << r.erro.toStdString();
    // Once this is gone the folder can be created, and the next case fails in the writing alone.
    std::filesystem::remove(pasta / "arquivo");

    // The disk fills up while the file is written.
    r = Armazena({}, [](const std::string &, std::string *motivo) {
        *motivo = "No space left on device";
        // The writer passed in stands for the real one: false reports the failure, and the reason
        // it leaves in motivo must reach the error text beside the folder.
        return false;
    });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(raiz + QStringLiteral("/4711"))) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(QStringLiteral("No space left"))) << r.erro.toStdString();
    // Neither the final name nor a hidden temporary may remain after a failed write.
    EXPECT_TRUE(Arquivos(QStringLiteral("4711")).isEmpty())
        << Arquivos(QStringLiteral("4711")).join(' ').toStdString();

    // A template that names nothing, and no folder at all.
    coleta.Titulo.clear();
    // With the title cleared, "{title}" expands to nothing, which leaves no file name to store
    // under.
    r = ArmazenaColeta(coleta, raiz, QStringLiteral("{title}"), {}, kMarco2024);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
    r = ArmazenaColeta(coleta, QString(), ModeloNomePadrao, {}, kMarco2024);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
}

TEST_F(Armazenamento, AReadOnlyFolderIsRefusedWithItsName)
{
    // The folder is made beforehand, so the refusal comes from writing into it and not from
    // creating it.
    QDir().mkpath(raiz + QStringLiteral("/4711"));
    // As an ordinary user: root writes into read-only folders.
    ASSERT_TRUE(teste::EntregaAoUsuarioComum(pasta.Caminho()));
    ::chmod(QFile::encodeName(raiz + QStringLiteral("/4711")).constData(), 0500);
    // The outcome comes back as one string, so its first word tells success from refusal and the
    // error follows. The rfind at position 0 below is a "starts with" check.
    const teste::ResultadoUsuarioComum r = teste::ComoUsuarioComum([&] {
        const ResultadoArmazenamento a = Armazena();
        return std::string(a.ok ? "stored " : "refused ") + a.erro.toStdString();
    });
    ::chmod(QFile::encodeName(raiz + QStringLiteral("/4711")).constData(), 0700);
    // A failed ASSERT leaves the test at once, so the folder gets its write permission back before
    // the first one.
    ASSERT_TRUE(r.executou) << r.texto;
    EXPECT_EQ(r.texto.rfind("refused ", 0), 0u) << r.texto;
    EXPECT_NE(r.texto.find(QFile::encodeName(raiz + QStringLiteral("/4711")).toStdString()),
              std::string::npos)
        << r.texto;
}

TEST_F(Armazenamento, TheTemporaryFileKeepsTheReadings)
{
    const QString caminho = GravaColetaTemporaria(coleta);
    ASSERT_FALSE(caminho.isEmpty());
    COLETA lida;
    EXPECT_EQ(AbreArquivoColeta(QFile::encodeName(caminho).toStdString(), lida), ArquivoLido);
    // Removed before the remaining ASSERT, which could end the test early and leave the file
    // behind; lida already holds the readings.
    QFile::remove(caminho);
    ASSERT_TRUE(lida.Leituras);
    EXPECT_EQ(lida.Leituras->size(), 50u);
    EXPECT_EQ(lida.NumeroSerie, 4711);
}

TEST_F(Armazenamento, CallbacksHearOfEachStoredFileOnly)
{
    // Static, so that the callback needs no capture and never refers to a local of a test that has
    // ended, when later tests store files.
    static QStringList ouvidos; // callbacks stay registered for the process
    RegistraAposArmazenar([](const ResultadoArmazenamento &r, const COLETA &c) {
        ouvidos << QStringLiteral("%1 %2").arg(QFileInfo(r.arquivo).fileName()).arg(c.NumeroSerie);
    });
    ASSERT_TRUE(Armazena().ok);
    EXPECT_FALSE(ArmazenaColeta(coleta, QString(), ModeloNomePadrao, {}, kMarco2024).ok);
    // One store succeeded and one was refused for want of a folder, so exactly one entry is
    // expected.
    EXPECT_EQ(ouvidos, QStringList{QStringLiteral("Câmara 1_20240301.mrl 4711")});
}

// A title of 150 "é" (300 bytes in UTF-8) still gives names the file system takes, for the
// temporary, the file, its exports and the next free name.
TEST_F(Armazenamento, ALongTitleIsCutToNamesTheFileSystemTakes)
{
    // E9 is "é" in Windows-1252: one byte in the record, two in a UTF-8 file name.
    coleta.Titulo = std::string(150, '\xE9');
    // The second pass finds the first one's names taken, so the suffix "-2" has to fit as well.
    for (int vez = 1; vez <= 2; ++vez) {
        const ResultadoArmazenamento r =
            ArmazenaColeta(coleta, raiz, QStringLiteral("{serial}/{title}"),
                           {QStringLiteral("csv"), QStringLiteral("xlsx")}, kMarco2024 + 7);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_TRUE(r.falhasExportacao.isEmpty()) << r.falhasExportacao.join(' ').toStdString();
        EXPECT_TRUE(QFileInfo::exists(r.arquivo)) << r.arquivo.toStdString();
        // 105 letters take 210 bytes in UTF-8. Of the 255 bytes common file systems allow for a
        // name, that leaves 45 for the suffix, the extension and what a temporary's name adds. The
        // cut is the same in both passes.
        const QString esperado = QString(105, QChar(0xE9)) + (vez == 1 ? QString() : QStringLiteral("-2"));
        EXPECT_EQ(QFileInfo(r.arquivo).completeBaseName(), esperado);
        EXPECT_EQ(r.exportados.size(), 2);
    }
}

// What a store killed between its write and its rename left behind: the next store in that
// folder keeps a complete file under its proper name and removes an incomplete one; a file
// still being written by a living process, and other hidden files, are left alone.
TEST_F(Armazenamento, LeftoversOfAnInterruptedStoreAreRecoveredOrRemoved)
{
    // The child ends at once and waitpid reaps it, which leaves the number of a process that no
    // longer exists. Without the wait it would stay as a zombie, and its number would still look
    // alive.
    const pid_t morto = ::fork();
    if (morto == 0)
        ::_exit(0);
    ::waitpid(morto, nullptr, 0);
    const QString pastaSerie = raiz + QStringLiteral("/4711");
    QDir().mkpath(pastaSerie);
    // A real download, stored outside the folder under test, supplies the content for the whole
    // and the half-written leftovers.
    const QString completo = QString::fromStdString(PastaTemporaria::Le(
        QFile::encodeName(
            ArmazenaColeta(coleta, pasta.Caminho().c_str(), QStringLiteral("modelo"), {}, kMarco2024).arquivo)
            .toStdString()));
    const std::string bytes = completo.toLatin1().toStdString();
    // A null fica means the temporary itself must still be there afterwards, as for the one that
    // carries this process's own number. avisa tells whether the store's sobras must mention the
    // file.
    const struct {
        const char *nome;
        std::string conteudo;
        pid_t pid;
        const char *fica; // what the folder holds for it afterwards ("" = nothing)
        bool avisa;
    } casos[] = {
        {"Sala 1_20240301", bytes, morto, "Sala 1_20240301.mrl", true},
        {"Sala 2_20240301", bytes.substr(0, bytes.size() / 2), morto, "", true},
        {"Sala 3_20240301", bytes, ::getpid(), nullptr, false},
        {"Sala 4.x_20240301", bytes + ".tmp-1-1", morto, "Sala 4.x_20240301.mrl", true},
    };
    QStringList temporarios;
    for (const auto &c : casos) {
        // A temporary's name is a dot, the proper name, the writer's process number, a tag and
        // ".tmp". The number is what tells a dead writer from a living one.
        QString nome = QStringLiteral(".%1.%2-0000beef.tmp").arg(QString::fromUtf8(c.nome)).arg(c.pid);
        std::string conteudo = c.conteudo;
        // Content longer than a whole file marks the last case: the extra ".tmp-1-1" is moved from
        // the content to the end of the name, giving "….tmp.tmp-1-1" with a complete file inside.
        if (conteudo.size() > bytes.size()) { // the temporary of the temporary's own write
            nome += QString::fromStdString(conteudo.substr(bytes.size()));
            conteudo.resize(bytes.size());
        }
        temporarios << nome;
        PastaTemporaria::Grava(QFile::encodeName(pastaSerie + QLatin1Char('/') + nome).toStdString(),
                               conteudo);
    }
    // Hidden and ending in ".tmp", but without a process number, so it is not a store's temporary
    // and must stay.
    PastaTemporaria::Grava(QFile::encodeName(pastaSerie + QStringLiteral("/.alheio.tmp")).toStdString(), "x");
    // Occupies the name the first leftover would be recovered under, which forces that one to
    // "-2".
    PastaTemporaria::Grava(
        QFile::encodeName(pastaSerie + QStringLiteral("/Sala 1_20240301.mrl")).toStdString(), "taken");

    // An ordinary store into the same folder does the recovery on its way and reports it in
    // sobras; it succeeds whatever it finds there.
    const ResultadoArmazenamento r = Armazena();
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const QStringList arquivos = Arquivos(QStringLiteral("4711"));
    for (size_t i = 0; i < std::size(casos); ++i) {
        const auto &c = casos[i];
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(arquivos.contains(temporarios[qsizetype(i)]), c.fica == nullptr)
            << arquivos.join(' ').toStdString();
        // Null and "" both become empty here: neither case has a recovered file to open.
        const QString nomeGuardado = QString::fromUtf8(c.fica ? c.fica : "");
        bool citado = false;
        for (const QString &m : r.sobras)
            citado = citado || m.contains(QString::fromUtf8(c.nome));
        EXPECT_EQ(citado, c.avisa) << r.sobras.join('\n').toStdString();
        if (nomeGuardado.isEmpty())
            continue;
        // A taken name moves the recovered file on, as a store would.
        const QString guardado =
            pastaSerie + QLatin1Char('/') + (i == 0 ? QStringLiteral("Sala 1_20240301-2.mrl") : nomeGuardado);
        COLETA lida;
        EXPECT_EQ(AbreArquivoColeta(QFile::encodeName(guardado).toStdString(), lida), ArquivoLido)
            << guardado.toStdString();
    }
    EXPECT_TRUE(arquivos.contains(QStringLiteral(".alheio.tmp")));
    EXPECT_EQ(PastaTemporaria::Le(
                  QFile::encodeName(pastaSerie + QStringLiteral("/Sala 1_20240301.mrl")).toStdString()),
              "taken");
}

TEST_F(Armazenamento, SettingsRoundTripAndRefuseUnknownPlaceholders)
{
    // The settings file does not exist yet, so these are the defaults: storage off and the
    // standard template.
    ConfiguracaoArmazenamento c = LeConfiguracaoArmazenamento();
    EXPECT_FALSE(c.ativo);
    EXPECT_EQ(c.modeloNome, ModeloNomePadrao);

    c.ativo = true;
    c.pasta = QStringLiteral("/srv/coletas/Câmara");
    c.modeloNome = QStringLiteral("{model}/{serial}");
    c.exportacoes = {QStringLiteral("pdf"), QStringLiteral("csv")};
    c.coletaAoConectar = true;
    // An empty text means the settings were written; otherwise it holds the reason for the
    // refusal.
    ASSERT_EQ(GravaConfiguracaoArmazenamento(c), QString());
    const ConfiguracaoArmazenamento lida = LeConfiguracaoArmazenamento();
    EXPECT_TRUE(lida.ativo);
    EXPECT_EQ(lida.pasta, c.pasta);
    EXPECT_EQ(lida.modeloNome, c.modeloNome);
    EXPECT_EQ(lida.exportacoes, c.exportacoes);
    EXPECT_TRUE(lida.coletaAoConectar);

    // Each bad configuration starts from the good one and spoils a single field, so the refusal
    // can only come from that field.
    ConfiguracaoArmazenamento errada = c;
    // {date} is not a placeholder. The message must quote it and also offer those that exist, such
    // as {downloaded:FORMAT}.
    errada.modeloNome = QStringLiteral("{serial}_{date}");
    const QString erro = GravaConfiguracaoArmazenamento(errada);
    EXPECT_TRUE(erro.contains(QStringLiteral("{date}"))
                && erro.contains(QStringLiteral("{downloaded:FORMAT}")))
        << erro.toStdString();
    errada = c;
    // Storage is switched on in this copy, and without a folder it would have nowhere to store.
    errada.pasta.clear();
    EXPECT_FALSE(GravaConfiguracaoArmazenamento(errada).isEmpty());
    EXPECT_EQ(LeConfiguracaoArmazenamento().modeloNome, c.modeloNome); // nothing written
}

} // namespace
