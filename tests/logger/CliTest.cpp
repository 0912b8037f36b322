// mirelo-cli against the simulated logger, run as the user runs it.
#include "tests/support/BancadaSimulador.h"
#include "app/logger/CamposNomeados.h"
#include "app/textos/Idioma.h"
#include "app/textos/Textos.h"
#include "app/data/PortasSeriais.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

// The texts are already decoded from UTF-8, so they compare directly with the QStrings built in
// the test.
struct Execucao {
    int codigo = -1;
    QString saida, erro;
};

class Cli : public ::testing::Test {
protected:
    // QCoreApplication keeps references to argc and argv for its whole life, so they are members
    // declared before app: built first and destroyed last.
    int argc = 1;
    char nome[8] = "teste";
    char *argv[2] = {nome, nullptr};
    QCoreApplication app{argc, argv};

    // Blocks until the program ends or 60 seconds pass. An empty folder leaves the program in the
    // test's own working folder, and the default environment is the one the test was started with.
    Execucao Roda(const QStringList &args,
                  const QProcessEnvironment &amb = QProcessEnvironment::systemEnvironment(),
                  const QString &pasta = {})
    {
        QProcess p;
        p.setProcessEnvironment(amb);
        p.setWorkingDirectory(pasta);
        p.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"), args);
        // An ASSERT cannot be used in a function that returns a value, so a timeout is recorded as
        // a failure and the output gathered so far is still returned.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(Cli, InfoJsonHasTheFieldsByName)
{
    auto cfg = ConfiguracaoModelo(6);
    cfg.titulo = "  Sala 12";
    // The run's 48 samples take 50 written positions, because the two words of the time mark come
    // first; both counts are checked below.
    cfg.cenario.corridas = {{700000000, 48}};
    sim::Simulador s(cfg);
    ASSERT_TRUE(IniciaSimulador(s));
    const auto r = Roda({"info", "--port", QString::fromStdString(s.caminhoDispositivo()), "--json"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    QJsonParseError erro;
    const QJsonObject o = QJsonDocument::fromJson(r.saida.toUtf8(), &erro).object();
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << r.saida.toStdString();

    // These four names are added by hand to the configuration fields. Comparing whole sets makes a
    // missing key fail as well as an unexpected one.
    std::set<QString> esperadas = {"RelogioRegistrador", "TamanhoMemoria", "PosicoesEscritas",
                                   "PosicoesGravadas"};
    for (const auto &[campo, valor] : CamposNomeados(CamposConfiguracao{}))
        esperadas.insert(campo);
    const QStringList chaves = o.keys();
    EXPECT_EQ(std::set<QString>(chaves.begin(), chaves.end()), esperadas);

    EXPECT_EQ(o["Modelo"].toInt(), 6);
    EXPECT_EQ(o["NumeroSerie"].toInteger(), 1001);
    EXPECT_EQ(o["Titulo"].toString(), QStringLiteral("Sala 12")); // trimmed, NULs gone
    EXPECT_EQ(o["UnidadeCanal2"].toString(), QStringLiteral("%"));
    EXPECT_EQ(o["UnidadeCanal1"].toString(), QStringLiteral("ºC"));
    EXPECT_EQ(o["PosicoesEscritas"].toInt(), 50);
    EXPECT_EQ(o["PosicoesGravadas"].toInt(), 48);
    EXPECT_EQ(o["TamanhoMemoria"].toInteger(), sim::Simulador::tamanhoMemoriaPadrao(6));
    EXPECT_TRUE(o["RepeticaoDiaria"].isBool());
    // 700000000 s after 2000-01-01 is 2022-03-07 20:26:40; the logger clock runs on.
    EXPECT_TRUE(o["RelogioRegistrador"].toString().startsWith("2022-03-07T20:2"))
        << o["RelogioRegistrador"].toString().toStdString();
}

TEST_F(Cli, ClockAndStop)
{
    auto cfg = ConfiguracaoModelo(16);
    cfg.cenario.corridas = {{700000000, 10}};
    sim::Simulador s(cfg);
    ASSERT_TRUE(IniciaSimulador(s));
    const QString porta = QString::fromStdString(s.caminhoDispositivo());

    auto r = Roda({"clock", "--port", porta});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.saida.startsWith("2022-03-07T20:2")) << r.saida.toStdString();

    // A relative device path, as typed in a shell, is taken from the current folder.
    const QFileInfo dispositivo(porta);
    // For a device at /dev/pts/3 the argument is "./3" and the program runs in /dev/pts.
    r = Roda({"clock", "--port", "./" + dispositivo.fileName()}, QProcessEnvironment::systemEnvironment(),
             dispositivo.absolutePath());
    EXPECT_EQ(r.codigo, 0) << r.erro.toStdString();

    r = Roda({"clock", "--port", porta, "--set"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    // The bound is 731536000, one year past the starting clock, which the simulated clock cannot
    // reach merely by running during the test.
    EXPECT_GT(s.relogio(), 700000000u + 86400u * 365); // now the computer's time

    // Without a logger that is recording beforehand, the check after the stop would pass even if
    // the command did nothing.
    ASSERT_TRUE(s.registrando());
    r = Roda({"stop", "--port", porta});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_EQ(r.saida.trimmed(), Texto(T14::AquisicoesEncerradas));
    EXPECT_FALSE(s.registrando());
}

TEST_F(Cli, FailuresComeInTheSettingsFileLanguage)
{
    // The statuses checked here are 3 for a port that does not open, 1 for a failed read, 2 for a
    // wrong command line and 0 for the help.
    auto r = Roda({"info", "--port", "/dev/nao-existe"});
    EXPECT_EQ(r.codigo, 3) << "a port that does not open has a status of its own";
    EXPECT_EQ(r.erro.trimmed(), MensagemAberturaPorta("/dev/nao-existe", ENOENT)); // built-in Portuguese
    EXPECT_TRUE(r.saida.isEmpty());

    QTemporaryDir pasta;
    const QString ini = pasta.filePath("MIRELO_II.INI");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GERAL]\r\nIDIOMA=1\r\n");
    // Closing flushes the text to disk before the other process reads it.
    f.close();
    auto amb = QProcessEnvironment::systemEnvironment();
    // The variable goes only into the child's environment, so the other runs keep the default
    // language.
    amb.insert("MIRELO_II_INI", ini);
    r = Roda({"info", "--port", "/dev/nao-existe"}, amb);
    EXPECT_EQ(r.codigo, 3);
    // The expected message is built in this process, so this process has to load the same
    // translation as the child.
    const auto idioma = AplicaIdioma(1, QStringLiteral(MIRELO_BIN_DIR "/libParlane.so"));
    ASSERT_EQ(idioma.situacao, ResultadoIdioma::Traduzido);
    EXPECT_EQ(r.erro.trimmed(), MensagemAberturaPorta("/dev/nao-existe", ENOENT));
    // The fixed English words show that a translation took place; two equal Portuguese messages
    // would satisfy the comparison above.
    EXPECT_TRUE(r.erro.contains("does not exist")) << r.erro.toStdString();
    // The texts are shared by the whole process, and the comparison for the silent logger below
    // expects Portuguese again.
    Textos::RestauraPortugues();

    // A logger that does not answer: the read fails with the program's message.
    auto cfg = ConfiguracaoModelo(0);
    // Zero means silent from the very first answer, while the port itself still opens; hence
    // status 1 and not 3.
    cfg.falhas.silenciarApos = 0;
    sim::Simulador s(cfg);
    ASSERT_TRUE(IniciaSimulador(s));
    r = Roda({"clock", "--port", QString::fromStdString(s.caminhoDispositivo())});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.erro.trimmed(), Texto(T14::ErroLeituraParametrosConfiguracao));

    EXPECT_EQ(Roda({"info"}).codigo, 2);
    EXPECT_EQ(Roda({"nada"}).codigo, 2);
    EXPECT_EQ(Roda({"--help"}).codigo, 0);
}

} // namespace

namespace {

TEST_F(Cli, ModelsJsonListsEveryModelWithItsChannelsAndCapacity)
{
    const auto r = Roda({"models", "--json"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QJsonArray familias = QJsonDocument::fromJson(r.saida.toUtf8()).array();
    struct Esperado {
        QString nome;
        int canais;
        qint64 capacidade;
    };
    // Keyed by model code; the codes jump from 7 to 16.
    std::map<int, Esperado> esperados = {
        {0, {"Tesko T", 1, 8189}},    {1, {"Dorvane", 1, 16381}},  {2, {"Zaror", 1, 16381}},
        {3, {"Tesko RHT", 2, 8190}},  {4, {"Marlo DA", 2, 32766}}, {5, {"Marlo AA", 2, 32766}},
        {6, {"Marlo RHT", 2, 16382}}, {7, {"Brisel", 1, 8189}},    {16, {"Marlo RHT LCD", 2, 32766}},
    };
    std::map<int, Esperado> vistos;
    for (const QJsonValue &f : familias) {
        const QJsonObject o = f.toObject();
        // Channels are listed once per family, so their count is copied to each model of that
        // family.
        const int canais = int(o["channels"].toArray().size());
        EXPECT_FALSE(o["channels"].toArray().at(0).toObject()["inputs"].toArray().isEmpty());
        for (const QJsonValue &m : o["models"].toArray()) {
            const QJsonObject mo = m.toObject();
            // The code is the key, so a model listed twice counts once in the size check below.
            vistos[mo["code"].toInt()] = {mo["name"].toString(), canais,
                                          mo["capacityPerChannel"].toInteger()};
        }
    }
    ASSERT_EQ(vistos.size(), esperados.size());
    for (const auto &[codigo, e] : esperados) {
        SCOPED_TRACE(codigo);
        // This must come before the lookups with [], which would insert an empty entry for a
        // missing code and hide the real cause.
        ASSERT_TRUE(vistos.count(codigo));
        EXPECT_EQ(vistos[codigo].nome, e.nome);
        EXPECT_EQ(vistos[codigo].canais, e.canais);
        EXPECT_EQ(vistos[codigo].capacidade, e.capacidade);
    }
}

} // namespace
