// mirelo-cli stats on an acquisition file it has never seen, against figures worked out by hand.
#include "app/data/ArquivoColeta.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/ExecutaCli.h"
#include "tests/support/PastaTemporaria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sys/wait.h>

using namespace teste;

namespace {

// 20 and 30 °C alternating every minute from 1 March 2024 10:00, high alarm at 25.
std::string ArquivoExemplo(const PastaTemporaria &pasta)
{
    // Fills a record by hand and saves it with GravaArquivoColeta, so the command under test reads
    // a real file from disk.
    COLETA c;
    c.Modelo = 0;
    c.NumeroCanais = 1;
    c.CanaisAtivos = 1;
    c.Intervalo = 60;
    c.DecimaisCanal1 = 1;
    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // written together, BAC would be one code too large for a char.
    c.UnidadeCanal1 = "\xBA"
                      "C";
    c.AlarmeSuperior1 = 1;
    c.ValorAlarmeSuperior1 = 25;
    c.Leituras = std::make_shared<ListaLeituras>();
    for (int k = 0; k < 4; ++k) {
        Nodo_leitura n;
        // Times are day numbers with the time of day as fraction: 10/24 is ten o'clock and k/1440
        // adds k minutes.
        n.DataHora = 45352.0 + 10.0 / 24 + k / 1440.0;
        // Odd k gives 30, so the series is 20, 30, 20, 30.
        n.ValorCanal1 = k % 2 ? 30 : 20;
        c.Leituras->push_back(n);
    }
    // The counts, end times and extremes are stored beside the list and nothing here derives them,
    // so they must be changed together with the loop above.
    c.NumeroLeituras = 4;
    c.TotalAquisicoes = 4;
    c.PrimeiraAquisicao = c.Leituras->front().DataHora;
    c.UltimaAquisicao = c.Leituras->back().DataHora;
    c.MinimoCanal1 = 20, c.MaximoCanal1 = 30;
    const std::string caminho = pasta / "exemplo.mrl";
    const MarcasCanal m = MarcasPadrao();
    // ASSERT_TRUE can't be used here: it returns without a value, and this function returns a
    // string.
    EXPECT_TRUE(GravaArquivoColeta(caminho, c, m, m));
    return caminho;
}

// Gives the first channel of the JSON output. Text that doesn't parse, or an empty channel list,
// ends as an empty object whose numbers read as 0, so the expectations fail without a crash.
QJsonObject Canal(const Saida &s)
{
    const QJsonObject raiz = QJsonDocument::fromJson(QByteArray::fromStdString(s.texto)).object();
    return raiz.value("channels").toArray().at(0).toObject();
}

TEST(CliStats, JsonHasTheHandComputedFigures)
{
    const PastaTemporaria pasta;
    const std::string arquivo = ArquivoExemplo(pasta);
    const Saida s = Executa("stats '" + arquivo + "' --json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const QJsonObject c = Canal(s);
    EXPECT_EQ(c.value("readings").toInt(), 4);
    EXPECT_DOUBLE_EQ(c.value("min").toDouble(), 20);
    // 20 occurs at 10:00 and 10:02, 30 at 10:01 and 10:03; the earlier instant is reported for
    // each.
    EXPECT_EQ(c.value("minAt").toString(), "2024-03-01T10:00:00");
    EXPECT_EQ(c.value("maxAt").toString(), "2024-03-01T10:01:00");
    EXPECT_DOUBLE_EQ(c.value("mean").toDouble(), 25);
    EXPECT_NEAR(c.value("stdDev").toDouble(), std::sqrt(100.0 / 3.0), 1e-9); // 4 × 25 / (4 − 1)
    const QJsonObject acima = c.value("aboveHighAlarm").toObject();
    // The readings at 10:01 and 10:03 exceed 25 and the 20 between them separates them: two
    // excursions of one 60 s interval each, 120 s together. The last reading counts for a full
    // interval too.
    EXPECT_EQ(acima.value("excursions").toInt(), 2);
    EXPECT_DOUBLE_EQ(acima.value("seconds").toDouble(), 120);
    EXPECT_DOUBLE_EQ(acima.value("longestSeconds").toDouble(), 60);
    // The key must be present with a null value; a missing key would read as undefined, for which
    // isNull is false.
    EXPECT_TRUE(c.value("belowLowAlarm").isNull());
    // (ΔH/R) / −ln((e^(−ΔH/(R·293.15)) + e^(−ΔH/(R·303.15))) / 2) − 273.15
    EXPECT_NEAR(c.value("meanKineticTemperature").toDouble(), 26.259878125933085, 1e-6);

    // A lower activation energy gives the warm readings less weight, so the result moves towards
    // the plain mean of 25.
    const Saida outra = Executa("stats '" + arquivo + "' --json --activation-energy 60");
    EXPECT_NEAR(Canal(outra).value("meanKineticTemperature").toDouble(), 25.907469996135433, 1e-6);
}

TEST(CliStats, TimeRangeAndText)
{
    const PastaTemporaria pasta;
    const std::string arquivo = ArquivoExemplo(pasta);
    // One bound has seconds and the other has none, and both forms must be accepted. Both ends are
    // inclusive: 10:01 and 10:02 give two readings.
    const Saida s =
        Executa("stats '" + arquivo + "' --json --from 2024-03-01T10:01 --to 2024-03-01T10:02:00");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_EQ(Canal(s).value("readings").toInt(), 2);
    const Saida texto = Executa("stats '" + arquivo + "'");
    EXPECT_EQ(texto.codigo, 0);
    EXPECT_NE(texto.texto.find("mean: 25"), std::string::npos) << texto.texto;
    // The text must show more than four decimals or cut them off, since rounding 26.259878 to four
    // would print 26.2599.
    EXPECT_NE(texto.texto.find("mean kinetic temperature: 26.2598"), std::string::npos) << texto.texto;
}

TEST(CliStats, RefusalsWithAClearMessage)
{
    const PastaTemporaria pasta;
    const std::string arquivo = ArquivoExemplo(pasta);
    struct Caso {
        std::string argumentos;
        int codigo;
        const char *trecho;
    };
    // Exit code 2 marks a command line that can't be used, 1 a well-formed one whose file isn't
    // there.
    for (const Caso &c : {Caso{"stats", 2, "usage"},
                          Caso{"stats '" + arquivo + "' --from ontem", 2, "invalid value for --from"},
                          Caso{"stats '" + arquivo + "' --activation-energy -3", 2, "--activation-energy"},
                          Caso{"stats '" + arquivo + "' --from 2024-03-02T00:00 --to 2024-03-01T00:00", 2,
                               "--from must not be after --to"},
                          Caso{"stats '" + arquivo + "' --bogus 1", 2, "unknown option"},
                          Caso{"stats '" + (pasta / "nada.mrl") + "'", 1, ""}}) {
        const Saida s = Executa(c.argumentos);
        EXPECT_EQ(s.codigo, c.codigo) << c.argumentos << "\n" << s.texto;
        EXPECT_NE(s.texto.find(c.trecho), std::string::npos) << s.texto;
    }
}

} // namespace
