// mirelo-cli on ports that cannot be opened, as an ordinary user meets them: not permitted, in
// use, gone, not a port. Tests run as root, so the ordinary user is `nobody` in a child process.
#include "tests/support/BancadaSimulador.h"
#include "app/data/PortasSeriais.h"
#include "app/textos/Textos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

struct Execucao {
    int codigo = -1;
    QString saida, erro;
};

class PortasCli : public ::testing::Test {
protected:
    int argc = 1;
    char nome[8] = "teste";
    char *argv[2] = {nome, nullptr};
    QCoreApplication app{argc, argv};
    QTemporaryDir pasta;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // nobody must reach the folder of simulated ports and the settings file.
        chmod(QFile::encodeName(pasta.path()).constData(), 0755);
        QFile ini(pasta.filePath("MIRELO_II.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[GERAL]\r\nIDIOMA=0\r\n");
        ini.close();
        chmod(QFile::encodeName(ini.fileName()).constData(), 0644);
        QDir(pasta.path()).mkdir("portas");
        chmod(QFile::encodeName(pasta.filePath("portas")).constData(), 0755);
    }

    // mirelo-cli as root, or as nobody (setpriv drops the user, its group and every other group).
    Execucao Roda(const QStringList &args, bool comoNinguem = false)
    {
        auto amb = QProcessEnvironment::systemEnvironment();
        amb.insert("MIRELO_II_INI", pasta.filePath("MIRELO_II.INI"));
        amb.insert("MIRELO_PORTS_DIR", pasta.filePath("portas"));
        amb.insert("HOME", pasta.path());
        QProcess p;
        p.setProcessEnvironment(amb);
        p.setWorkingDirectory(pasta.path());
        const QString cli = QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli");
        if (comoNinguem)
            p.start("setpriv",
                    QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", cli} + args);
        else
            p.start(cli, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // The group the serial devices of a Debian system belong to.
    static gid_t GrupoDialout(QString &nome)
    {
        for (const char *g : {"dialout", "tty", "uucp"})
            if (const group *gr = getgrnam(g)) {
                nome = QString::fromLatin1(gr->gr_name);
                return gr->gr_gid;
            }
        nome = QStringLiteral("root");
        return 0;
    }
};

// The done-when of an ordinary user with a port of the dialout group: the listing says "not
// permitted" with the remedy, and a logger command fails at once naming the port, the reason
// and the group, with the port's own exit status.
TEST_F(PortasCli, APortOfAGroupTheUserIsNotInIsListedAndRefusedWithTheRemedy)
{
    ASSERT_EQ(geteuid(), 0u);
    sim::Simulador s(ConfiguracaoModelo(0));
    ASSERT_TRUE(IniciaSimulador(s));
    const QString dispositivo = QString::fromStdString(s.caminhoDispositivo());
    QString grupo;
    const gid_t gid = GrupoDialout(grupo);
    ASSERT_EQ(chown(s.caminhoDispositivo().c_str(), 0, gid), 0);
    ASSERT_EQ(chmod(s.caminhoDispositivo().c_str(), 0660), 0);
    const QString link = pasta.filePath("portas/sala");
    ASSERT_TRUE(QFile::link(dispositivo, link));

    Execucao r = Roda({"ports", "--json"}, true);
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    QJsonObject sala;
    for (const auto v : QJsonDocument::fromJson(r.saida.toUtf8()).array())
        if (v.toObject()["port"].toString() == link)
            sala = v.toObject();
    ASSERT_FALSE(sala.isEmpty()) << r.saida.toStdString();
    EXPECT_EQ(sala["state"].toString(), "denied");
    EXPECT_EQ(sala["error"].toString(), "EACCES");
    EXPECT_EQ(sala["group"].toString(), grupo);
    EXPECT_TRUE(sala["message"].toString().contains("sudo adduser $USER " + grupo))
        << sala["message"].toString().toStdString();
    EXPECT_EQ(sala["caption"].toString(), "Registrador simulado (sala)");

    r = Roda({"ports"}, true);
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(r.saida.contains(link + "\tRegistrador simulado (sala)\tsem permissão\t"))
        << r.saida.toStdString();

    r = Roda({"info", "--port", link}, true);
    EXPECT_EQ(r.codigo, 3) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(link)) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains("EACCES"));
    EXPECT_TRUE(r.erro.contains(grupo));
    EXPECT_EQ(s.contadores().bytesRecebidos, 0u) << "nothing was sent: it failed at once";

    // Root may open it: the logger answers.
    EXPECT_EQ(Roda({"info", "--port", link}).codigo, 0);
}

// Ports that do not open for other reasons: each says which, with the port's exit status.
TEST_F(PortasCli, EachReasonHasItsMessage)
{
    sim::Simulador s(ConfiguracaoModelo(0));
    ASSERT_TRUE(IniciaSimulador(s));
    const QString ocupada = QString::fromStdString(s.caminhoDispositivo());
    const int fd = open(s.caminhoDispositivo().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0); // held the way other serial programs hold it

    const QString arquivo = pasta.filePath("MIRELO_II.INI");
    struct Caso {
        QString porta;
        int erro;
        QString contem;
    } casos[] = {
        // The holder named from the process table (here it is this test).
        {ocupada, EBUSY, QStringLiteral("logger_cli_test (%1)").arg(getpid())},
        {QStringLiteral("/dev/nao-existe"), ENOENT, QStringLiteral("ENOENT")},
        {arquivo, ENOTTY, QStringLiteral("ENOTTY")},
        {QStringLiteral("/dev"), EISDIR, QStringLiteral("EISDIR")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        const Execucao r = Roda({"clock", "--port", c.porta});
        EXPECT_EQ(r.codigo, 3);
        if (c.erro != EBUSY) // seen from here, the holder is "this program"
            EXPECT_EQ(r.erro.trimmed(), MensagemAberturaPorta(c.porta, c.erro));
        EXPECT_TRUE(r.erro.contains(c.porta));
        EXPECT_TRUE(r.erro.contains(c.contem)) << r.erro.toStdString();
    }
    EXPECT_EQ(s.contadores().bytesRecebidos, 0u);
    close(fd);
    EXPECT_EQ(Roda({"clock", "--port", ocupada}).codigo, 0) << "free again once the holder lets go";
}

} // namespace
