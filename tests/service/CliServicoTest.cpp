// mirelo-cli monitor and frames against the simulated logger, run as a script runs them.
#include "BancadaSimulador.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

struct Execucao {
    int codigo = -1;
    QString saida, erro;
};

Execucao Roda(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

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
    const QStringList linhas = r.saida.trimmed().split('\n');
    ASSERT_EQ(linhas.size(), 3) << r.saida.toStdString();
    for (const QString &linha : linhas) {
        const QJsonObject o = QJsonDocument::fromJson(linha.toUtf8()).object();
        ASSERT_TRUE(o.contains("Instante")) << linha.toStdString();
        // Model 16 keeps value x 10^decimals: a count of 5000 with one decimal is 500.0.
        EXPECT_NEAR(o.value("Canal1").toDouble(), 500.0, 1e-9) << linha.toStdString();
        EXPECT_NEAR(o.value("Canal2").toDouble(), 700.0, 1e-9) << linha.toStdString();
    }
}

TEST(ServiceCli, MonitorTextLineHasEachChannel)
{
    sim::Simulador s(Constante(16));
    ASSERT_TRUE(s.iniciar());
    const auto r =
        Roda({"monitor", "--port", QString::fromStdString(s.caminhoDispositivo()), "--count", "1"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_TRUE(r.saida.contains(": 500.0")) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(": 700.0")) << r.saida.toStdString();
}

TEST(ServiceCli, MonitorRefusesABadCount)
{
    EXPECT_EQ(Roda({"monitor", "--port", "/dev/null", "--count", "x"}).codigo, 2);
}

TEST(ServiceCli, FramesPrintsTheCommandsExchange)
{
    sim::Simulador s(Constante(6));
    ASSERT_TRUE(s.iniciar());
    const auto r = Roda({"frames", "--port", QString::fromStdString(s.caminhoDispositivo()), "--",
                         "bReadIntE2PROM", "0,14,1"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QStringList linhas = r.saida.trimmed().split('\n');
    ASSERT_EQ(linhas.size(), 3) << r.saida.toStdString();
    EXPECT_TRUE(linhas[0].startsWith("pMR: ") && linhas[0].contains(" 50 00 0E 01 "))
        << r.saida.toStdString();
    EXPECT_TRUE(linhas[1].startsWith("rMR: ")) << r.saida.toStdString();
    EXPECT_EQ(linhas[2], "    1 - O Marlo respondeu ao comando.");
}

TEST(ServiceCli, FramesRefusesParametersBeforeOpeningThePort)
{
    const auto r = Roda({"frames", "--port", "/dev/null", "--", "bPolling", "0,1"});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erro.contains("incompatível")) << r.erro.toStdString();
}
