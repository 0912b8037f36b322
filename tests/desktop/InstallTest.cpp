// The install tree: `cmake --install` of this build into a temporary prefix holds the program
// folder with the three libraries beside the programs, links on the PATH, the desktop entry,
// file types, metainfo, icons, help pages and man pages, each accepted by its validator; and
// the installed programs load their libraries from their own folder whatever the environment
// says; and the Debian package made from the build passes Debian's checker.

#include "app/data/MapaAjuda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Installs the build once into a temporary prefix for the whole InstallTree suite, then inspects
// the result with outside tools and by running the installed programs. SetUpTestSuite keeps the
// outcome and the output of the install, and SetUp fails each test of the suite with that output
// if it went wrong, so the bodies may rely on the tree being there. Paths come from Em, and
// programs run through Executa, which merges their output and reports -1 when they do not end
// normally. The Debian package test stands apart: it starts from the build folder and uses nothing
// of the installed tree.
const QString kId = QStringLiteral("org.mirelo.MireloII");

struct Resultado {
    int saida = -1;
    QString texto; // standard output and error together
};

// Runs a program to its end and blocks for up to two minutes. A program that cannot be started
// takes the same path as one that hangs: waitForFinished returns false and the caller gets -1 with
// a message, so a missing tool shows up as a failed status and not as a skipped check.
Resultado Executa(const QString &programa, const QStringList &argumentos,
                  const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment(),
                  const QString &pasta = QString())
{
    QProcess p;
    // One channel for both streams lets callers that demand an empty text catch remarks on either
    // of them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(ambiente);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("%1 did not finish: %2").arg(programa, p.errorString())};
    }
    // exitCode means something only after a normal exit; a crash is turned into -1 so that it
    // cannot pass for status 0.
    const int saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return {saida, QString::fromLocal8Bit(p.readAll())};
}

class InstallTree : public testing::Test {
protected:
    // Runs once, before the first test. The install's status is only stored here, for SetUp to
    // judge.
    static void SetUpTestSuite()
    {
        prefixo = new QTemporaryDir;
        const Resultado r = Executa(QStringLiteral(MIRELO_CMAKE_COMMAND),
                                    {QStringLiteral("--install"), QStringLiteral(MIRELO_BUILD_DIR),
                                     QStringLiteral("--prefix"), prefixo->path()});
        instalado = r.saida == 0;
        saidaInstalacao = r.texto;
    }
    static void TearDownTestSuite()
    {
        delete prefixo;
        prefixo = nullptr;
    }
    // A fatal failure in SetUp makes gtest leave out the test's body.
    void SetUp() override { ASSERT_TRUE(instalado) << qPrintable(saidaInstalacao); }

    static QString Em(const QString &relativo) { return prefixo->filePath(relativo); }
    static QString PastaPrograma() { return Em(QStringLiteral("lib/mirelo-ii")); }

    // Static because the suite's tests share one tree; valid only between SetUpTestSuite and
    // TearDownTestSuite.
    static QTemporaryDir *prefixo;
    static bool instalado;
    static QString saidaInstalacao;
};
QTemporaryDir *InstallTree::prefixo = nullptr;
bool InstallTree::instalado = false;
QString InstallTree::saidaInstalacao;

TEST_F(InstallTree, ProgramFolderHoldsTheProgramsAndTheirLibraries)
{
    for (const char *nome : {"Mirelo_II", "mirelo-cli", "mirelo-simulador", "libTelvane.so", "libFormulon.so",
                             "libParlane.so"}) {
        const QFileInfo f(PastaPrograma() + QLatin1Char('/') + QLatin1String(nome));
        // isFile follows links, so a link to a file elsewhere would pass without the second
        // condition.
        EXPECT_TRUE(f.isFile() && !f.isSymLink()) << nome;
    }
    const struct {
        const char *link;
        const char *programa;
    } caminho[] = {
        {"mirelo-ii", "Mirelo_II"}, {"mirelo-cli", "mirelo-cli"}, {"mirelo-simulador", "mirelo-simulador"}};
    for (const auto &c : caminho) {
        const QFileInfo link(Em(QStringLiteral("bin/")) + QLatin1String(c.link));
        EXPECT_TRUE(link.isSymLink()) << c.link;
        EXPECT_TRUE(link.isExecutable()) << c.link;
        // Relative, so the tree works wherever the package puts it.
        char alvo[4096] = {};
        // readlink gives the link's text as stored, where QFileInfo would give a full path. It
        // adds no terminator, so the buffer is zeroed and its last byte kept back.
        ASSERT_GT(readlink(QFile::encodeName(link.filePath()).constData(), alvo, sizeof alvo - 1), 0)
            << c.link;
        EXPECT_NE(alvo[0], '/') << c.link << " -> " << alvo;
        // Both sides are resolved, since the temporary folder may itself lie behind a link.
        EXPECT_EQ(
            link.canonicalFilePath(),
            QFileInfo(PastaPrograma() + QLatin1Char('/') + QLatin1String(c.programa)).canonicalFilePath())
            << c.link;
    }
}

TEST_F(InstallTree, NoInstalledBinaryCarriesASearchPathOrNeedsOurLibraries)
{
    for (const char *nome : {"Mirelo_II", "mirelo-cli", "mirelo-simulador", "libTelvane.so", "libFormulon.so",
                             "libParlane.so"}) {
        const Resultado r =
            Executa(QStringLiteral("readelf"),
                    {QStringLiteral("-d"), PastaPrograma() + QLatin1Char('/') + QLatin1String(nome)});
        ASSERT_EQ(r.saida, 0) << nome << ": " << qPrintable(r.texto);
        // RUNPATH does not contain RPATH as a substring, so each has to be looked for by name.
        EXPECT_FALSE(r.texto.contains(QStringLiteral("RPATH")) || r.texto.contains(QStringLiteral("RUNPATH")))
            << nome << " carries a library search path";
        for (const QString &linha : r.texto.split(QLatin1Char('\n'))) {
            // Only dependency lines count: a library's own name may stand elsewhere in the
            // listing, as in its SONAME line.
            if (!linha.contains(QStringLiteral("(NEEDED)")))
                continue;
            for (const char *nossa : {"libTelvane", "libFormulon", "libParlane"})
                EXPECT_FALSE(linha.contains(QLatin1String(nossa)))
                    << nome << " links " << nossa << " instead of loading it from its folder";
        }
    }
}

TEST_F(InstallTree, InstalledProgramsLoadTheirLibrariesFromTheirOwnFolder)
{
    // Broken libraries of the same names on LD_LIBRARY_PATH and in the working folder: loading one
    // of them would leave the messages in Portuguese.
    QTemporaryDir isca;
    for (const char *nome : {"libParlane.so", "libTelvane.so", "libFormulon.so"}) {
        QFile f(isca.filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    const QString ini = isca.filePath(QStringLiteral("MIRELO_II.INI"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Language 1 is English; the check below for an English message rests on it.
        f.write("[GERAL]\r\nIDIOMA=1\r\n");
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LD_LIBRARY_PATH"), isca.path());
    ambiente.insert(QStringLiteral("MIRELO_II_INI"), ini);

    // The file is absent on purpose: the failure makes the program print a text, and that text
    // tells which language is in force. Status 1 is the program's own refusal, whereas -1 from
    // Executa would mean that it crashed or did not run.
    const Resultado r =
        Executa(Em(QStringLiteral("bin/mirelo-cli")),
                {QStringLiteral("dump"), isca.filePath(QStringLiteral("absent.mrl"))}, ambiente, isca.path());
    EXPECT_EQ(r.saida, 1) << qPrintable(r.texto);
    EXPECT_TRUE(r.texto.contains(QStringLiteral("File does not exist!"))) << qPrintable(r.texto);

    const Resultado ajuda = Executa(Em(QStringLiteral("bin/mirelo-simulador")), {QStringLiteral("--help")},
                                    ambiente, isca.path());
    EXPECT_EQ(ajuda.saida, 0) << qPrintable(ajuda.texto);
    EXPECT_TRUE(ajuda.texto.contains(QStringLiteral("usage: mirelo-simulador")));
}

TEST_F(InstallTree, DesktopEntryAndMetainfoPassTheirValidators)
{
    const QString entrada = Em(QStringLiteral("share/applications/%1.desktop").arg(kId));
    ASSERT_TRUE(QFile::exists(entrada));
    const Resultado desktop = Executa(QStringLiteral("desktop-file-validate"), {entrada});
    EXPECT_EQ(desktop.saida, 0) << qPrintable(desktop.texto);
    // A remark printed with status 0 fails as well.
    EXPECT_TRUE(desktop.texto.trimmed().isEmpty()) << qPrintable(desktop.texto);

    QFile f(entrada);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // The line breaks on both sides make this a whole line. Exec names the program without a
    // folder, so it depends on the link in bin, checked next.
    EXPECT_TRUE(texto.contains(QStringLiteral("\nExec=mirelo-ii %f\n")));
    EXPECT_TRUE(QFileInfo(Em(QStringLiteral("bin/mirelo-ii"))).isExecutable());
    EXPECT_TRUE(
        texto.contains(QStringLiteral("application/x-mirelo-acquisition;application/x-mirelo-junction;")));

    const Resultado meta = Executa(QStringLiteral("appstreamcli"),
                                   {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                    Em(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kId))});
    EXPECT_EQ(meta.saida, 0) << qPrintable(meta.texto);
}

TEST_F(InstallTree, FileTypesNameAcquisitionAndJunctionFiles)
{
    const QString nosso = Em(QStringLiteral("share/mime/packages/mirelo-ii.xml"));
    ASSERT_TRUE(QFile::exists(nosso));
    // One database holding the shared types and ours, as on an installed system: the shared
    // types already claim *.mrl, and ours must win there, not tie.
    const QString compartilhado = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");
    ASSERT_TRUE(QFile::exists(compartilhado)) << "shared-mime-info is not installed";
    QTemporaryDir dados;
    // update-mime-database reads the XML files from the packages folder below the folder it is
    // given, so both are copied there under names of their own.
    const QString pacotes = dados.path() + QStringLiteral("/mime/packages");
    ASSERT_TRUE(QDir().mkpath(pacotes));
    ASSERT_TRUE(QFile::copy(compartilhado, pacotes + QStringLiteral("/freedesktop.org.xml")));
    ASSERT_TRUE(QFile::copy(nosso, pacotes + QStringLiteral("/mirelo-ii.xml")));
    const Resultado r =
        Executa(QStringLiteral("update-mime-database"), {dados.path() + QStringLiteral("/mime")});
    ASSERT_EQ(r.saida, 0) << qPrintable(r.texto);

    // The database reads the folders at its first use in this process.
    QTemporaryDir casa;
    // An empty home folder and a single data folder keep the types of this user and this system
    // out of the answer. Both variables stay set for the rest of the process, so programs started
    // later through Executa inherit them.
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dados.path()));
    const QMimeDatabase banco;
    const struct {
        const char *arquivo;
        const char *tipo;
    } casos[] = {
        {"camara.mrl", "application/x-mirelo-acquisition"},
        {"CAMARA.MRL", "application/x-mirelo-acquisition"},
        {"juncao.mrj", "application/x-mirelo-junction"},
    };
    for (const auto &c : casos) {
        // The list holds the types that match a name equally well. Joined with commas, a tie reads
        // as two names and differs from the single one expected.
        QStringList melhores;
        for (const QMimeType &t : banco.mimeTypesForFileName(QLatin1String(c.arquivo)))
            melhores << t.name();
        EXPECT_EQ(melhores.join(QLatin1Char(',')).toStdString(), c.tipo) << c.arquivo;
        // Looks at the name only, so the files need not exist.
        const QMimeType tipo = banco.mimeTypeForFile(QLatin1String(c.arquivo), QMimeDatabase::MatchExtension);
        EXPECT_TRUE(tipo.inherits(QStringLiteral("text/plain"))) << c.arquivo;
    }
}

TEST_F(InstallTree, IconsAtTheUsualSizes)
{
    for (int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icone(Em(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(lado).arg(kId)));
        // A missing or unreadable picture gives a null image of size 0x0, so this also checks that
        // the file is there.
        EXPECT_EQ(icone.size(), QSize(lado, lado)) << lado;
    }
    EXPECT_TRUE(QFile::exists(Em(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kId))));
}

TEST_F(InstallTree, InstalledProgramFindsEveryHelpPage)
{
    const QString ajuda = Em(QStringLiteral("share/mirelo-ii/help"));
    EXPECT_EQ(PastaAjuda(PastaPrograma()), QDir::cleanPath(ajuda));
    // Portuguese and English have pages of their own; French falls back to English.
    const struct {
        int idioma;
        const char *pasta;
    } idiomas[] = {{0, "/pt/"}, {1, "/en/"}, {3, "/en/"}};
    for (const auto &i : idiomas) {
        for (int contexto : ContextosAjuda()) {
            const QUrl url = EnderecoAjuda(contexto, i.idioma, PastaPrograma());
            // An empty address gives an empty path and fails here too, so each context must lead
            // to a page. The slashes around the folder name keep /en/ from matching a longer name.
            EXPECT_TRUE(url.toLocalFile().startsWith(ajuda + QLatin1String(i.pasta)))
                << "language " << i.idioma << ", context " << contexto << ": "
                << qPrintable(url.toLocalFile());
        }
    }
    // No context leads to the stylesheets, so the loop above does not cover them.
    EXPECT_TRUE(QFile::exists(ajuda + QStringLiteral("/en/style.css")));
    EXPECT_TRUE(QFile::exists(ajuda + QStringLiteral("/pt/style.css")));
}

// The udev rule: every usual adapter chip gets the seat user's access and is kept from
// ModemManager. `udevadm verify` checks it where this systemd has it; the test reads it too.
// The signatures' PAM service, under the prefix's etc (the package's /etc): a password checked as
// at a login and an account that may be used, nothing that would let a signer in without one.
TEST_F(InstallTree, PamServiceChecksThePasswordAndTheAccount)
{
    QFile f(Em(QStringLiteral("etc/pam.d/mirelo-ii")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList regras;
    // Blank lines and comments drop out and runs of spaces shrink to one, so layout does not
    // matter to the comparison.
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty() && !linha.trimmed().startsWith(QLatin1Char('#')))
            regras << linha.simplified();
    // The whole list is compared, in order: one rule more, such as an extra auth line, fails as
    // much as one missing.
    EXPECT_EQ(regras, (QStringList{QStringLiteral("@include common-auth"),
                                   QStringLiteral("@include common-account")}));
    EXPECT_FALSE(QFileInfo(f).permissions() & QFileDevice::WriteOther);
}

TEST_F(InstallTree, UdevRuleGivesTheSeatUserTheAdaptersAndKeepsModemManagerAway)
{
    const QString regra = Em(QStringLiteral("lib/udev/rules.d/60-mirelo-ii.rules"));
    QFile f(regra);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(regra);
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));

    if (!QStandardPaths::findExecutable(QStringLiteral("udevadm")).isEmpty()) {
        // Asking for the verb's help first tells whether this udevadm has it; if not, only the
        // parsing below judges the file.
        const Resultado ajuda =
            Executa(QStringLiteral("udevadm"), {QStringLiteral("verify"), QStringLiteral("--help")});
        if (ajuda.saida == 0) {
            const Resultado r = Executa(QStringLiteral("udevadm"), {QStringLiteral("verify"), regra});
            EXPECT_EQ(r.saida, 0) << qPrintable(r.texto);
        }
    }

    // Each line: KEY op "value" pairs separated by commas, as udev reads them.
    static const QRegularExpression par(
        QStringLiteral(R"re(^\s*([A-Z_]+(?:\{[A-Za-z_]+\})?)\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*(,|$))re"));
    // A key outside this list fails the test, which catches a misspelled one; a rule that uses a
    // new key has to add it here.
    static const QSet<QString> chaves = {
        "ACTION", "SUBSYSTEM", "ATTRS{idVendor}", "ATTRS{idProduct}", "TAG", "ENV{ID_MM_DEVICE_IGNORE}",
        "GOTO",   "LABEL"};
    QSet<QString> adaptadores, rotulos, destinos;
    for (const QString &linha : linhas) {
        if (linha.trimmed().isEmpty() || linha.trimmed().startsWith(QLatin1Char('#')))
            continue;
        QMap<QString, QPair<QString, QString>> campos;
        QString resto = linha;
        // Each turn cuts off the pair it matched, so the loop ends when the line is used up or at
        // the first part that is no pair.
        while (!resto.trimmed().isEmpty()) {
            // Matches one pair at the start of the text along with its comma:
            // ATTRS{idVendor}=="0403", gives the key ATTRS{idVendor}, the operator == and the
            // value 0403.
            const auto m = par.match(resto);
            ASSERT_TRUE(m.hasMatch()) << "not a rule: " << qPrintable(linha);
            EXPECT_TRUE(chaves.contains(m.captured(1))) << qPrintable(m.captured(1));
            campos.insert(m.captured(1), {m.captured(2), m.captured(3)});
            resto = resto.mid(m.capturedLength());
        }
        if (campos.contains("LABEL"))
            rotulos << campos["LABEL"].second;
        if (campos.contains("GOTO"))
            destinos << campos["GOTO"].second;
        if (!campos.contains("ATTRS{idVendor}"))
            continue;
        EXPECT_EQ(campos["ATTRS{idVendor}"].first, "==");
        EXPECT_EQ(campos["ATTRS{idProduct}"].first, "==");
        // A missing key yields an empty pair, so an absent TAG fails here like a wrong one.
        EXPECT_EQ(campos["TAG"], qMakePair(QStringLiteral("+="), QStringLiteral("uaccess")))
            << qPrintable(linha);
        EXPECT_EQ(campos["ENV{ID_MM_DEVICE_IGNORE}"], qMakePair(QStringLiteral("="), QStringLiteral("1")));
        adaptadores << campos["ATTRS{idVendor}"].second + ':' + campos["ATTRS{idProduct}"].second;
    }
    // Equality works both ways: a LABEL that no GOTO names fails too.
    EXPECT_EQ(destinos, rotulos) << "every GOTO has its LABEL";
    // The rules may list more adapters than these; none of these may be missing.
    for (const char *id : {"0403:6001", "0403:6010", "0403:6011", "0403:6014", "0403:6015", "10c4:ea60",
                           "10c4:ea70", "067b:2303", "067b:23a3", "1a86:7523", "1a86:5523", "1a86:55d4"})
        EXPECT_TRUE(adaptadores.contains(QString::fromLatin1(id))) << id;
}

TEST_F(InstallTree, ManPagesForEveryProgramOnThePath)
{
    for (const char *nome : {"mirelo-ii", "mirelo-cli", "mirelo-simulador"}) {
        // Installed compressed, as Debian wants them; groff reads the page itself.
        const QString pagina = Em(QStringLiteral("share/man/man1/%1.1.gz").arg(QLatin1String(nome)));
        ASSERT_TRUE(QFile::exists(pagina)) << nome;
        const Resultado texto = Executa(QStringLiteral("gzip"), {QStringLiteral("-dc"), pagina});
        ASSERT_EQ(texto.saida, 0) << nome << ": " << qPrintable(texto.texto);
        QTemporaryDir pasta;
        const QString aberta = pasta.filePath(QStringLiteral("%1.1").arg(QLatin1String(nome)));
        {
            QFile f(aberta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto.texto.toUtf8());
        }
        // -ww turns on all warnings and -z drops the formatted page, so what is left to read is
        // groff's complaints.
        const Resultado r = Executa(QStringLiteral("groff"), {QStringLiteral("-man"), QStringLiteral("-ww"),
                                                              QStringLiteral("-z"), aberta});
        EXPECT_EQ(r.saida, 0) << nome;
        EXPECT_TRUE(r.texto.trimmed().isEmpty()) << nome << ": " << qPrintable(r.texto);
    }
}

TEST_F(InstallTree, PackageDocumentsItsLicenceAndHistory)
{
    const QString doc = Em(QStringLiteral("share/doc/mirelo-ii/"));
    QFile copyright(doc + QStringLiteral("copyright"));
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
    const QByteArray texto = copyright.readAll();
    EXPECT_TRUE(
        texto.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    // Every bundled piece under a licence of its own is named with it.
    EXPECT_TRUE(texto.contains("Adwaita")) << texto.constData();
    const Resultado historia =
        Executa(QStringLiteral("gzip"), {QStringLiteral("-dc"), doc + QStringLiteral("changelog.gz")});
    ASSERT_EQ(historia.saida, 0) << qPrintable(historia.texto);
    // The newest entry stands first in a Debian changelog, so a new version has to change this
    // text too.
    EXPECT_TRUE(historia.texto.startsWith(QStringLiteral("mirelo-ii (2.27) "))) << qPrintable(historia.texto);
    EXPECT_FALSE(historia.texto.contains(QStringLiteral("localhost"))) << qPrintable(historia.texto);
}

// The package made from this very build, as `cpack -G DEB` makes it, judged by Debian's own
// checker: any error or warning fails, unless the overrides file the package ships lists it
// with its reason.
TEST(DebianPackage, LintianFindsNoErrorOrWarning)
{
    QTemporaryDir saida;
    // The package is written to a folder of its own, so the search below cannot pick up one left
    // by an earlier run.
    const Resultado pacote =
        Executa(QStringLiteral("cpack"),
                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                 QStringLiteral(MIRELO_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), saida.path()});
    ASSERT_EQ(pacote.saida, 0) << qPrintable(pacote.texto);
    const QStringList debs = QDir(saida.path()).entryList({QStringLiteral("*.deb")});
    // Ends the test before first() could be called on an empty list.
    ASSERT_EQ(debs.size(), 1) << qPrintable(pacote.texto);
    // --fail-on decides the exit status, and the display limit is lifted so that repeated findings
    // are all printed.
    const Resultado r = Executa(QStringLiteral("lintian"),
                                {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                                 QStringLiteral("--no-tag-display-limit"), saida.filePath(debs.first())});
    EXPECT_EQ(r.saida, 0) << qPrintable(r.texto);
    for (const QString &linha : r.texto.split(QLatin1Char('\n')))
        EXPECT_FALSE(linha.startsWith(QStringLiteral("E: ")) || linha.startsWith(QStringLiteral("W: ")))
            << qPrintable(linha);
}

} // namespace
