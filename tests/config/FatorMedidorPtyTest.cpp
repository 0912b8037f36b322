// A pulse logger's meter factor, whatever its word holds, gives one value for one count in the
// download, the monitor, the configuration as the dialog and mirelo-cli read it, and in
// mirelo-cli info: against the simulated logger through a pty and the real link library.
#include "app/config/ConversaoColeta.h"
#include "app/config/EdicaoConfiguracao.h"
#include "app/config/EnvioConfiguracao.h"
#include "app/descarga/Descarga.h"
#include "app/service/LeiturasInstantaneas.h"
#include "app/service/MonitorOnLine.h"
#include "tests/support/BancadaSimulador.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace teste;
namespace sim = mirelo::sim;

namespace {

QCoreApplication &Aplicacao()
{
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct Caso {
    uint8_t modelo;
    uint16_t palavra;  // word 15
    uint8_t decimais;  // FatorPulso
    const char *texto; // the meter factor as the dialog shows it
    double fator;      // and as a number
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << "model " << int(c.modelo) << ", word " << c.palavra << ", " << int(c.decimais) << " decimals";
}

// Scale factor 0.5 (word 16 = 5 with one decimal) and an upper alarm at 10 pulses.
constexpr double FatorEscala = 0.5;
constexpr uint16_t PulsosAlarme = 10;

// Counts 4 to 11 over and over (a ramp of period 8), so every count is a positive one.
sim::Configuracao Registrador(const Caso &c)
{
    auto cfg = ConfiguracaoModelo(c.modelo);
    const bool doisCanais = c.modelo == 4;
    cfg.cenario.canais = doisCanais ? 2 : 1;
    cfg.cenario.onda[0] = {sim::Forma::Rampa, 8, 4, 8, 0, 1};
    cfg.cenario.onda[1] = {sim::Forma::Constante, 9500, 0, 1, 0, 1};
    cfg.cenario.corridas = {{699990000, 24}};
    const auto padrao = sim::Simulador::palavrasPadrao(c.modelo, cfg.versaoFirmware, cfg.numeroSerie);
    // Dorvane and Zaror keep the meter factor's decimals plus one in bits 12-10 of word 13.
    const uint16_t decimais = uint16_t(doisCanais ? c.decimais : c.decimais + 1);
    cfg.palavrasDefinidas = {
        {11, uint16_t(0x4000 | PulsosAlarme)},
        {13, uint16_t((padrao[13] & ~0x1C00) | decimais << 10)},
        {15, c.palavra},
        {16, 5},
        {31, uint16_t((padrao[31] & ~0x0007) | 1)},
    };
    return cfg;
}

struct Execucao {
    int codigo = -1;
    QJsonObject json;
    QString erro;
};

Execucao Cli(const QString &porta, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(MIRELO_BIN_DIR "/mirelo-cli"), args + QStringList{"--port", porta, "--json"});
    EXPECT_TRUE(p.waitForFinished(60000));
    // One object (config, info), or one a line (monitor): the first.
    const QByteArray saida = p.readAllStandardOutput().trimmed();
    QJsonDocument d = QJsonDocument::fromJson(saida);
    if (d.isNull())
        d = QJsonDocument::fromJson(saida.split('\n').first());
    return {p.exitCode(), d.object(), QString::fromUtf8(p.readAllStandardError())};
}

class MeterFactorWord : public testing::TestWithParam<Caso> {};

} // namespace

TEST_P(MeterFactorWord, DownloadMonitorDialogAndToolAgree)
{
    Aplicacao();
    const Caso caso = GetParam();
    const double passo = caso.fator * FatorEscala; // the value of one pulse
    Bancada b(Registrador(caso));
    ASSERT_TRUE(b.aberta);

    // The download: every reading is its count times the meter and scale factors.
    COLETA coleta;
    ASSERT_EQ(DescarregaRegistrador(b.dl, coleta), ResultadoDescarga::Sucesso);
    EXPECT_DOUBLE_EQ(coleta.FatorMedidor, caso.fator);
    EXPECT_DOUBLE_EQ(coleta.FatorEscala, FatorEscala);
    std::vector<double> valores;
    ASSERT_TRUE(coleta.Leituras);
    for (const Nodo_leitura &n : *coleta.Leituras)
        valores.push_back(n.ValorCanal1);
    ASSERT_EQ(valores.size(), 24u);
    for (size_t i = 0; i < valores.size(); ++i)
        EXPECT_NEAR(valores[i], double(4 + i % 8) * passo, 1e-9 * passo) << "reading " << i;
    EXPECT_NEAR(coleta.MinimoCanal1, 4 * passo, 1e-9 * passo);
    EXPECT_NEAR(coleta.MaximoCanal1, 11 * passo, 1e-9 * passo);
    EXPECT_TRUE(coleta.AlarmeSuperior1);
    EXPECT_NEAR(coleta.ValorAlarmeSuperior1, PulsosAlarme * passo, 1e-9 * passo);

    // The monitor, on the record the download read: the same factor and the same value for
    // the same count.
    MonitorOnLine monitor;
    monitor.Prepara(b.dl);
    EXPECT_DOUBLE_EQ(monitor.ColetaMonitor.FatorMedidor, coleta.FatorMedidor);
    LeiturasInstantaneas leituras;
    ASSERT_TRUE(LeLeiturasInstantaneas(b.dl, b.dl.EnderecoRegistrador, leituras));
    monitor.Tique(leituras, 46000.5);
    ASSERT_FALSE(monitor.Series[0].Vazia());
    const double aoVivo = monitor.Series[0].Pontos().back().y;
    EXPECT_GT(aoVivo, 0);
    EXPECT_NEAR(aoVivo, leituras.LeituraCanal1 * passo, 1e-9 * aoVivo);
    EXPECT_DOUBLE_EQ(aoVivo, ConverteLeitura({leituras.LeituraCanal1, std::nullopt}, coleta, b.dl).Canal1);

    // The dialog's reading of the record: the meter factor and the alarm in the same units.
    const auto familia = FamiliaDoModelo(caso.modelo);
    ASSERT_TRUE(familia);
    const EdicaoConfiguracao e =
        LeEdicao(*familia, b.dl, b.dl.TamanhoMemoria, b.dl.PosicoesPorAquisicao, InstanteAgora());
    EXPECT_EQ(e.canal[0].fatorMedidor, caso.texto);
    EXPECT_EQ(ConverteNumero(e.canal[0].fatorMedidor), caso.fator);
    const auto alarme = ConverteNumero(e.canal[0].valorSuperior);
    ASSERT_TRUE(alarme) << e.canal[0].valorSuperior.toStdString();
    EXPECT_NEAR(*alarme, coleta.ValorAlarmeSuperior1, 1e-9 * passo);

    // The tool, as a script runs it, once the program's line is closed.
    b.dl.FechaComunicacao(true);
    const QString porta = QString::fromStdString(b.sim.caminhoDispositivo());
    const Execucao config = Cli(porta, {"config"});
    ASSERT_EQ(config.codigo, 0) << config.erro.toStdString();
    EXPECT_EQ(config.json["EscalaInferior1"].toString(), caso.texto);
    const Execucao info = Cli(porta, {"info"});
    ASSERT_EQ(info.codigo, 0) << info.erro.toStdString();
    EXPECT_EQ(info.json["EscalaInferior1"].toInt(), caso.palavra);
    const Execucao lido = Cli(porta, {"monitor", "--count", "1"});
    ASSERT_EQ(lido.codigo, 0) << lido.erro.toStdString();
    const double canal1 = lido.json["channels"].toArray().at(0).toObject()["value"].toDouble();
    const double pulsos = canal1 / passo;
    EXPECT_GT(canal1, 0);
    EXPECT_NEAR(pulsos, std::round(pulsos), 1e-6) << canal1;
    EXPECT_GE(std::round(pulsos), 4);
    EXPECT_LE(std::round(pulsos), 12); // the live count wobbles a little around the ramp
}

INSTANTIATE_TEST_SUITE_P(Words, MeterFactorWord,
                         testing::Values(Caso{1, 1, 0, "1", 1}, Caso{1, 32767, 0, "32767", 32767},
                                         Caso{2, 32768, 1, "3276.8", 3276.8}, Caso{1, 40000, 4, "4.0000", 4},
                                         Caso{1, 65535, 0, "65535", 65535}, Caso{4, 40000, 2, "400.00", 400},
                                         Caso{4, 65535, 6, "0.065535", 0.065535}),
                         [](const testing::TestParamInfo<Caso> &i) {
                             return "Modelo" + std::to_string(i.param.modelo) + "Palavra"
                                    + std::to_string(i.param.palavra) + "Decimais"
                                    + std::to_string(i.param.decimais);
                         });
