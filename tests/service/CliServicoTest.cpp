// mirelo-cli monitor and frames against the simulated logger, run as a script runs them.
#include "tests/support/BancadaSimulador.h"
#include "tests/support/PastaTemporaria.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

// Runs the mirelo-cli program as a separate process against a simulated logger and checks its exit
// code, standard output and error output. Constante() sets up a logger whose two channels hold
// fixed readings, so the printed values can be predicted exactly. Roda() starts the program,
// optionally with its own settings file, and returns what it printed. A simulator has to be
// started before its device path is passed to the program, and it must stay alive until the run
// ends.
struct Execucao {
    int codigo = -1;
    QString saida, erro;
};

// With no settings path the child simply inherits the environment. Otherwise the variable is added
// to a copy of the system environment, since setting a bare one would drop everything else the
// child needs.
Execucao Roda(const QStringList &args, const QString &ini = {})
{
    QProcess p;
    if (!ini.isEmpty()) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("MIRELO_II_INI"), ini);
        p.setProcessEnvironment(ambiente);
    }
    p.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"), args);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Constant waves give the same count at each reading, 5000 on channel 1 and 7000 on channel 2, so
// the result does not depend on when the sample is taken.
sim::Configuracao Constante(uint8_t modelo)
{
    auto c = ConfiguracaoModelo(modelo);
    c.cenario.canais = 2;
    c.cenario.onda[0] = {sim::Forma::Constante, 5000, 0, 1, 0, 1};
    c.cenario.onda[1] = {sim::Forma::Constante, 7000, 0, 1, 0, 1};
    return c;
}

} // namespace

TEST(ServiceCli, MonitorPrintsTheAskedNumberOfReadingsInEngineeringUnits)
{
    sim::Simulador s(Constante(16));
    ASSERT_TRUE(s.iniciar());
    const auto r =
        Roda({"monitor", "--port", QString::fromStdString(s.caminhoDispositivo()), "--count", "3", "--json"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    // Trimming first removes the final line break, which would otherwise add an empty fourth
    // entry.
    const QStringList linhas = r.saida.trimmed().split('\n');
    ASSERT_EQ(linhas.size(), 3) << r.saida.toStdString();
    for (const QString &linha : linhas) {
        const QJsonObject o = QJsonDocument::fromJson(linha.toUtf8()).object();
        ASSERT_TRUE(o.contains("at")) << linha.toStdString();
        const QJsonArray canais = o.value("channels").toArray();
        ASSERT_EQ(canais.size(), 2) << linha.toStdString();
        // Model 16 keeps value x 10^decimals: a count of 5000 with one decimal is 500.0.
        EXPECT_NEAR(canais[0].toObject().value("value").toDouble(), 500.0, 1e-9) << linha.toStdString();
        EXPECT_EQ(canais[0].toObject().value("decimals").toInt(), 1) << linha.toStdString();
        EXPECT_NEAR(canais[1].toObject().value("value").toDouble(), 700.0, 1e-9) << linha.toStdString();
    }
}

TEST(ServiceCli, MonitorTextLineHasEachChannel)
{
    sim::Simulador s(Constante(16));
    ASSERT_TRUE(s.iniciar());
    const auto r =
        Roda({"monitor", "--port", QString::fromStdString(s.caminhoDispositivo()), "--count", "1"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    // The leading colon and space tie the number to a channel's label, so the same digits
    // elsewhere in the line do not match.
    EXPECT_TRUE(r.saida.contains(": 500.0")) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(": 700.0")) << r.saida.toStdString();
}

// A settings file holding formula 5 (a x + b) as written to a logger and as chosen for the next
// downloads: 2 x + 1.5, named "Dobro" in "x".
std::string IniComFormula(bool proximasColetas)
{
    std::string ini = "[GERAL]\r\nIDIOMA=0\r\n";
    // This section is what selects formula 5 for the next downloads. Without it the coefficients
    // below are still present, but the formula applies only if the logger itself asks for it.
    if (proximasColetas)
        ini += "[FORMULA]\r\nINDICE=5\r\n";
    // The same definition goes under both section names, one for the formula held by the logger
    // and one for the chosen one, so either route gives the same result.
    for (const char *secao : {"FORMULA_MR 5", "FORMULA 5"})
        ini += std::string("[") + secao
               + "]\r\nINDICE=5\r\nCANAL=1\r\nTITULO=Dobrado\r\nTAG1=Dobro\r\nUNIDADE1=x\r\n"
                 "TAG2=Outro\r\nUNIDADE2=y\r\nPARM_A1=2\r\nPARM_B1=1.5\r\n";
    return ini;
}

TEST(ServiceCli, MonitorAppliesTheFormulaAsTheWindowDoes)
{
    // Channel 1 reads 500.0 and channel 2 700.0; the formula works on channel 1 only.
    struct Caso {
        const char *nome;
        int formulaRegistrador; // the logger's own formula on channel 1 (0 = none)
        bool proximasColetas;   // a formula chosen for the next downloads
        QStringList resposta;   // the answer to the next-downloads question
        double canal1;
        QString tag1;
    };
    // With the formula, channel 1 becomes 2 x 500.0 + 1.5 = 1001.5 and takes the name Dobro;
    // without it, it stays at 500.0 under Temp. A formula in the logger applies even when the
    // answer is "no", and leaving the question unanswered counts as "no".
    const Caso casos[] = {
        {"logger formula, no question", 5, false, {}, 1001.5, "Dobro"},
        {"logger formula wins over the next downloads' one",
         5,
         true,
         {"--next-formula", "no"},
         1001.5,
         "Dobro"},
        {"next downloads, answered yes", 0, true, {"--next-formula", "yes"}, 1001.5, "Dobro"},
        {"next downloads, answered no", 0, true, {"--next-formula", "no"}, 500.0, "Temp"},
        {"next downloads, not answered", 0, true, {}, 500.0, "Temp"},
    };
    for (const Caso &c : casos) {
        // Adds the row's description to any failure inside the loop, which would otherwise not
        // tell which case broke.
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        const std::string ini = pasta / "MIRELO_II.INI";
        PastaTemporaria::Grava(ini, IniComFormula(c.proximasColetas));
        auto cfg = Constante(16);
        // Index 0 is channel 1; the value is the formula number, with 0 meaning none.
        cfg.formula[0] = c.formulaRegistrador;
        sim::Simulador s(cfg);
        ASSERT_TRUE(s.iniciar());
        const QStringList base{"monitor", "--port", QString::fromStdString(s.caminhoDispositivo()), "--count",
                               "1"};
        // The same arguments run twice, first with --json for exact values and then without it for
        // the text line.
        const auto json = Roda(base + c.resposta + QStringList{"--json"}, QString::fromStdString(ini));
        ASSERT_EQ(json.codigo, 0) << json.erro.toStdString();
        const QJsonArray canais =
            QJsonDocument::fromJson(json.saida.trimmed().toUtf8()).object().value("channels").toArray();
        ASSERT_EQ(canais.size(), 2) << json.saida.toStdString();
        EXPECT_NEAR(canais[0].toObject().value("value").toDouble(), c.canal1, 1e-9)
            << json.saida.toStdString();
        // Channel 2 must read 700.0 in each case, since the formula covers channel 1 only.
        EXPECT_NEAR(canais[1].toObject().value("value").toDouble(), 700.0, 1e-9) << json.saida.toStdString();
        EXPECT_EQ(canais[0].toObject().value("name").toString(), c.tag1);
        // The text line shows the value with the formula's decimals (one, from 1.5) and its unit.
        const auto texto = Roda(base + c.resposta, QString::fromStdString(ini));
        ASSERT_EQ(texto.codigo, 0) << texto.erro.toStdString();
        // Rows left at 500.0 have no formula name or unit to look for, so only the converted ones
        // are checked in the text.
        if (c.canal1 != 500.0)
            EXPECT_TRUE(texto.saida.contains("Dobro: 1001.5 x")) << texto.saida.toStdString();
    }
}

// The logger names formula 5 but the settings file has no section for it. The program still
// succeeds: the warning goes to the error output and the reading is printed unconverted as 500.0.
TEST(ServiceCli, MonitorWarnsWhenTheLoggersFormulaHasNoCoefficients)
{
    PastaTemporaria pasta;
    const std::string ini = pasta / "MIRELO_II.INI";
    PastaTemporaria::Grava(ini, "[GERAL]\r\nIDIOMA=0\r\n");
    auto cfg = Constante(16);
    cfg.formula[0] = 5;
    sim::Simulador s(cfg);
    ASSERT_TRUE(s.iniciar());
    const auto r = Roda({"monitor", "--port", QString::fromStdString(s.caminhoDispositivo()), "--count", "1"},
                        QString::fromStdString(ini));
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(QStringLiteral("coeficientes não foram encontrados")))
        << r.erro.toStdString();
    EXPECT_TRUE(r.saida.contains(": 500.0")) << r.saida.toStdString();
}

TEST(ServiceCli, MonitorRefusesABadCount)
{
    // No simulator is needed: an invalid count or answer ends with code 2, and /dev/null only
    // fills the port argument.
    EXPECT_EQ(Roda({"monitor", "--port", "/dev/null", "--count", "x"}).codigo, 2);
    EXPECT_EQ(Roda({"monitor", "--port", "/dev/null", "--next-formula", "maybe"}).codigo, 2);
}

TEST(ServiceCli, FramesPrintsTheCommandsExchange)
{
    sim::Simulador s(Constante(6));
    ASSERT_TRUE(s.iniciar());
    // The "--" ends the options, so the command name and its parameter list are passed on as plain
    // arguments.
    const auto r = Roda({"frames", "--port", QString::fromStdString(s.caminhoDispositivo()), "--",
                         "bReadIntE2PROM", "0,14,1"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QStringList linhas = r.saida.trimmed().split('\n');
    // One line for the frame sent, one for the frame received and one for the command's result.
    ASSERT_EQ(linhas.size(), 3) << r.saida.toStdString();
    // The parameters 0,14,1 appear in the frame as the bytes 00 0E 01.
    EXPECT_TRUE(linhas[0].startsWith("pMR: ") && linhas[0].contains(" 50 00 0E 01 "))
        << r.saida.toStdString();
    EXPECT_TRUE(linhas[1].startsWith("rMR: ")) << r.saida.toStdString();
    EXPECT_EQ(linhas[2], "    1 - O Marlo respondeu ao comando.");
}

TEST(ServiceCli, FramesRefusesParametersBeforeOpeningThePort)
{
    // The parameter list does not fit bPolling, so the error must be about the parameters and not
    // about a port that gives no answer.
    const auto r = Roda({"frames", "--port", "/dev/null", "--", "bPolling", "0,1"});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erro.contains("incompatível")) << r.erro.toStdString();
}
