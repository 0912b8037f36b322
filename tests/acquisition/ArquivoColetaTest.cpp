/*
 * Checks that acquisition files and COLETA records turn into each other without loss. The reader
 * fills a COLETA from a path or from bytes in memory; the writer returns the text or saves it to a
 * path, and the tests compare fields one way and whole byte strings the other. Older layouts are
 * read from fixtures, the earliest one through a reader of its own. The save tests work in a
 * temporary folder and look at what a refused save leaves behind. Locale, interface language and
 * the file-size limit belong to the whole process, so a test that changes one puts it back.
 */
#include "tests/support/ArquivosTeste.h"
#include "tests/support/UsuarioComum.h"
#include "app/data/ArquivoColeta.h"
#include "app/data/TextoColeta.h"
#include "app/textos/TextosAdicionais.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace teste;
using TextoColeta::CodificaData;

namespace {

// Gives the bytes a save of c would hold, without touching the disk. The default marks serve where
// the record carries no mark font of its own, as the round-trip test below shows with
// "Arial,0,8,0,16777215".
std::string Regrava(const COLETA &c)
{
    return TextoArquivoColeta(c, MarcasDoCanal(c, 1, MarcasPadrao()), MarcasDoCanal(c, 2, MarcasPadrao()));
}

// Day number plus the fraction of the day gone by: 14:02:11 is 50400 + 120 + 11 = 50531 seconds,
// so 50531 / 86400.0 = 0.58485 is added. The divisor must stay a double, or the integer division
// would give 0.
double Instante(int a, int m, int d, int h, int n, int s)
{
    return CodificaData(a, m, d) + (h * 3600 + n * 60 + s) / 86400.0;
}

// Expected content of exemplo.mrl, shared by the tests that read it in different forms. An ASSERT
// in here returns from this function only, so the calling test goes on after a failure.
void ConfereExemplo(const COLETA &c)
{
    EXPECT_EQ(c.SensorCanal1, 3);
    EXPECT_EQ(c.SensorCanal2, 0);
    EXPECT_EQ(c.NumeroCanais, 1);
    EXPECT_EQ(c.CanaisAtivos, 1);
    EXPECT_EQ(c.NumeroCanaisFormula, 0);
    EXPECT_EQ(c.Intervalo, 60);
    EXPECT_DOUBLE_EQ(c.MomentoColeta, Instante(2007, 3, 5, 14, 2, 11));
    EXPECT_DOUBLE_EQ(c.PrimeiraAquisicao, Instante(2007, 3, 5, 13, 0, 0));
    EXPECT_DOUBLE_EQ(c.UltimaAquisicao, Instante(2007, 3, 5, 13, 1, 0));
    EXPECT_EQ(c.Reservado, 1);
    EXPECT_EQ(c.Titulo, "CAMARA 2");
    EXPECT_EQ(c.TagCanal1, "Temp");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xBAC"
    // would be read as one escape. Text is held as single bytes here, not UTF-8.
    EXPECT_EQ(c.UnidadeCanal1, "\xBA"
                               "C");
    // These three checks come before the list is dereferenced and before l[0] and l[1] are used.
    ASSERT_TRUE(c.Leituras);
    ASSERT_EQ(c.NumeroLeituras, 2);
    ASSERT_EQ(c.Leituras->size(), 2u);
    const auto &l = *c.Leituras;
    EXPECT_DOUBLE_EQ(l[0].ValorCanal1, 18.5);
    EXPECT_EQ(l[0].TextoMarca1(), "porta aberta");
    EXPECT_DOUBLE_EQ(l[1].ValorCanal1, 24.1);
    EXPECT_TRUE(l[1].TextoMarca1().empty());
    EXPECT_DOUBLE_EQ(l[1].DataHora, Instante(2007, 3, 5, 13, 1, 0));
    EXPECT_EQ(c.MarcasCanal1, 1);
    EXPECT_EQ(c.MarcasCanal2, 0);
    ASSERT_TRUE(c.FonteMarcas1);
    // The mark's last field, "Arial,1,10,255,16777215", has five parts: the first four make up
    // this font, and the fifth is the background colour checked next.
    EXPECT_EQ(*c.FonteMarcas1, (FonteMarcas{"Arial", FonteMarcas::Negrito, 10, 255}));
    EXPECT_EQ(c.CorFundoMarcas1, 16777215);
    EXPECT_FALSE(c.FonteMarcas2);
    EXPECT_DOUBLE_EQ(c.MinimoCanal1, 18.5);
    EXPECT_DOUBLE_EQ(c.MaximoCanal1, 24.1);
    EXPECT_EQ(c.TotalAquisicoes, 2);
    EXPECT_EQ(c.CapacidadeMemoria, 32000);
    EXPECT_EQ(c.NumeroSerie, 12345);
    EXPECT_EQ(c.Modelo, 0);
    EXPECT_EQ(c.VersaoFirmware, 112);
    EXPECT_EQ(c.DecimaisCanal1, 1);
    EXPECT_EQ(c.DecimaisOffset1, 1);
    EXPECT_EQ(c.VersaoArquivo, 227);
    EXPECT_EQ(c.ModoInicio, 1);
    EXPECT_EQ(c.ModoFim, 1);
    EXPECT_EQ(c.Comentario, "C\xE2mara fria da expedi\xE7\xE3o");
    EXPECT_EQ(c.AlarmeInferior1, 1);
    EXPECT_DOUBLE_EQ(c.ValorAlarmeInferior1, 10);
    // The alarm line is "1","10,0","0","30,0": a flag and a limit for the lower alarm, then for
    // the upper. The upper limit is kept although its alarm is off.
    EXPECT_EQ(c.AlarmeSuperior1, 0);
    EXPECT_DOUBLE_EQ(c.ValorAlarmeSuperior1, 30);
}

} // namespace

TEST(LeArquivoColeta, ReadsTheExampleUnderCommaAndPointLocales)
{
    std::setlocale(LC_ALL, "C");
    COLETA c;
    ASSERT_EQ(LeArquivoColeta(Fixture("exemplo.mrl"), c), ArquivoLido);
    ConfereExemplo(c);
    // The skip comes after the checks under the "C" locale, so those count even where no comma
    // locale exists.
    if (!UsaLocalComVirgula())
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    // A fresh record, so that values left from the first read cannot satisfy the checks.
    COLETA v;
    // EXPECT and not ASSERT: returning here would leave the comma locale set for the tests that
    // run later.
    EXPECT_EQ(LeArquivoColeta(Fixture("exemplo.mrl"), v), ArquivoLido);
    ConfereExemplo(v);
    EXPECT_EQ(Regrava(v), LeBytes(Fixture("exemplo.mrl")));
    // Points read the same as commas.
    std::string pontos = LeBytes(Fixture("exemplo.mrl"));
    // Each pass changes the first match only. "24,1\r" is listed twice because the first change
    // turns that match into "24.1\r", and the second search then finds the next one. The comma is
    // at index 2 in all of these numbers.
    for (const char *de : {"18,5\r", "24,1\r", "18,5 ", "24,1\r"})
        if (auto p = pontos.find(de); p != std::string::npos)
            pontos[p + 2] = '.';
    COLETA p;
    EXPECT_EQ(LeTextoColeta(pontos, p), ArquivoLido);
    ConfereExemplo(p);
    std::setlocale(LC_ALL, "C");
}

// Comparing whole files also covers line ends, number formats and the lines that no field check
// looks at.
TEST(GravaArquivoColeta, WritesBackTheSameBytesItRead)
{
    for (const char *nome : {"exemplo.mrl", "completo.mrl"}) {
        COLETA c;
        ASSERT_EQ(LeArquivoColeta(Fixture(nome), c), ArquivoLido) << nome;
        EXPECT_EQ(Regrava(c), LeBytes(Fixture(nome))) << nome;
    }
}

TEST(LeArquivoColeta, KeepsEveryFieldOfTheFullFile)
{
    COLETA c;
    ASSERT_EQ(LeArquivoColeta(Fixture("completo.mrl"), c), ArquivoLido);
    EXPECT_EQ(c.Modelo, ModeloColetaIndefinido); // written as -1
    EXPECT_EQ(c.NumeroCanais, 2);
    // Not a count: it is 3 here, where NumeroCanais is 2, and 1 in the one-channel files.
    EXPECT_EQ(c.CanaisAtivos, 3);
    EXPECT_EQ(c.NumeroCanaisFormula, 2);
    EXPECT_EQ(c.DecimaisFormula1, 3);
    EXPECT_EQ(c.DecimaisFormula2, 0);
    EXPECT_EQ(c.DecimaisOffset1, 1);
    EXPECT_EQ(c.DecimaisOffset2, 2);
    EXPECT_DOUBLE_EQ(c.OffsetIndicacao1, -1.5);
    const auto &l = *c.Leituras;
    EXPECT_EQ(l[0].TextoMarca1(), "a \"b\" c");
    EXPECT_EQ(l[1].TextoMarca2(), "umidade");
    EXPECT_EQ(l[2].TextoMarca1(), "x");
    EXPECT_EQ(l[2].TextoMarca2(), "y");
    EXPECT_DOUBLE_EQ(l[1].ValorFormula1, 2.25);
    EXPECT_DOUBLE_EQ(l[2].ValorFormula2, -4);
    // Both fonts are optional, so they must be present before the dereferences below.
    ASSERT_TRUE(c.FonteMarcas1 && c.FonteMarcas2);
    EXPECT_EQ(*c.FonteMarcas1,
              (FonteMarcas{"Courier New", FonteMarcas::Negrito | FonteMarcas::Italico, 12, 16711680}));
    EXPECT_EQ(c.CorFundoMarcas1, 65535);
    EXPECT_EQ(c.FonteMarcas2->Estilos, 0);
    EXPECT_EQ(c.ModoInicio, 8);
    EXPECT_DOUBLE_EQ(c.DataInicio, Instante(2024, 2, 1, 6, 0, 0));
    EXPECT_EQ(c.ModoFim, 4);
    EXPECT_EQ(c.AquisicoesFim, 500);
    EXPECT_DOUBLE_EQ(c.ResultadoFormula1, 12);
    EXPECT_EQ(c.TagFormula2, "Pa");
    EXPECT_EQ(c.UnidadeFormula1, "m\xB3");
    EXPECT_EQ(c.AlarmeSuperior1, 1);
    EXPECT_DOUBLE_EQ(c.ValorAlarmeSuperior1, 60);
    EXPECT_DOUBLE_EQ(c.ValorAlarmeInferior1, -5);
    EXPECT_EQ(c.AlarmeInferior2, 1);
    EXPECT_DOUBLE_EQ(c.ValorAlarmeSuperior2, 90);
    EXPECT_DOUBLE_EQ(c.MinimoCanal2, 0);
    EXPECT_DOUBLE_EQ(c.MaximoCanal2, 100);
}

// Builds a record by hand with values the text cannot hold as they are, checks how they are
// written, then reads the text back and checks what became of them.
TEST(GravaArquivoColeta, RoundTripKeepsWhatTheFileHolds)
{
    COLETA c;
    c.SensorCanal1 = 5, c.SensorCanal2 = 0;
    c.Modelo = 5;
    c.Intervalo = 2.5; // written as 3
    // 1e-9 of a day is about 86 microseconds, so this is just short of 13:00:00. The writer has to
    // round to the nearest second; cutting off would give 12:59:59.
    c.MomentoColeta = Instante(2026, 12, 14, 13, 0, 0) - 1e-9;
    c.PrimeiraAquisicao = Instante(2026, 12, 14, 12, 0, 0);
    c.UltimaAquisicao = Instante(2026, 12, 14, 12, 0, 3);
    c.DecimaisCanal1 = 1;
    // The format has one field per line, so a line break inside a text would shift every field
    // after it. Each CR and each LF becomes one space: two spaces for "\r\n" here, one for the
    // "\n" in the comment below.
    c.Titulo = "linha1\r\nlinha2";
    c.Comentario = "um\ndois";
    c.ModoInicio = 2, c.ModoFim = 8;
    c.DataFim = Instante(2027, 1, 1, 0, 0, 0);
    c.NumeroCanaisFormula = 1, c.DecimaisFormula1 = 2, c.ResultadoFormula1 = 3.14;
    c.TagFormula1 = "F", c.UnidadeFormula1 = "u";
    c.Leituras = std::make_shared<ListaLeituras>(2);
    (*c.Leituras)[0].ValorCanal1 = 30;
    (*c.Leituras)[0].DataHora = c.PrimeiraAquisicao;
    (*c.Leituras)[0].DefineTextoMarca1("aberta\nfechada");
    (*c.Leituras)[1].ValorCanal1 = 10;
    (*c.Leituras)[1].ValorFormula1 = 1.25;
    (*c.Leituras)[1].DataHora = c.UltimaAquisicao;
    // The count is a field apart from the list and has to be set to match its size.
    c.NumeroLeituras = 2;
    // Extremes exchanged by OrdenaMinMax go back in their order before the exchange.
    c.MinimoCanal1 = 10, c.MaximoCanal1 = 30, c.MinMaxTrocados1 = 1;
    // Sensor 2 is 0, so this pair is not worked out again from readings: it is written as 2, 1 and
    // read back in that order.
    c.MinimoCanal2 = 1, c.MaximoCanal2 = 2, c.MinMaxTrocados2 = 1;
    c.AlarmeInferior2 = 1, c.ValorAlarmeInferior2 = -3;

    const std::string bytes = Regrava(c);
    // Channel 1 has one decimal and gives 30,0 then 10,0; channel 2 gives 2 then 1. Both pairs
    // stand in their order from before the exchange.
    EXPECT_NE(bytes.find("\r\n30,0\r\n10,0\r\n0\r\n2\r\n1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n3\r\n14/12/2026\r\n13:00:00\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nlinha1  linha2\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("30,0 \"aberta fechada\" \"Arial,0,8,0,16777215\"\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\num dois\r\n"), std::string::npos);

    COLETA lida;
    ASSERT_EQ(LeTextoColeta(bytes, lida), ArquivoLido);
    EXPECT_EQ(lida.Intervalo, 3);
    EXPECT_EQ(lida.Titulo, "linha1  linha2");
    EXPECT_EQ((*lida.Leituras)[0].TextoMarca1(), "aberta fechada");
    EXPECT_DOUBLE_EQ((*lida.Leituras)[1].ValorFormula1, 1.25);
    EXPECT_EQ(lida.DecimaisFormula1, 2);
    EXPECT_DOUBLE_EQ(lida.ResultadoFormula1, 3.14);
    EXPECT_EQ(lida.ModoFim, 8);
    EXPECT_DOUBLE_EQ(lida.DataFim, c.DataFim);
    EXPECT_EQ(lida.AlarmeInferior2, 1);
    EXPECT_DOUBLE_EQ(lida.ValorAlarmeInferior2, -3);
    // Channel 1 extremes come back from the readings, channel 2's (sensor 0) from the file.
    EXPECT_DOUBLE_EQ(lida.MinimoCanal1, 10);
    EXPECT_DOUBLE_EQ(lida.MaximoCanal1, 30);
    // The minimum is above the maximum here, and the exchange flag is 0: the flag does not come
    // back from the file, and reading does not order this pair.
    EXPECT_DOUBLE_EQ(lida.MinimoCanal2, 2);
    EXPECT_DOUBLE_EQ(lida.MaximoCanal2, 1);
    EXPECT_EQ(lida.MinMaxTrocados1, 0);
    // A copy of the record must be written just like the record itself.
    EXPECT_EQ(Regrava(lida), Regrava(COLETA(lida)));
}

TEST(GravaArquivoColeta, UndefinedIntervalIsWrittenAsZeroAndReadBackUndefined)
{
    COLETA c;
    c.Intervalo = IntervaloIndefinido;
    c.SensorCanal1 = 1;
    c.NumeroCanais = 1;
    const std::string bytes = Regrava(c);
    // Eight lines of one digit plus CR and LF make the 24 bytes compared.
    EXPECT_EQ(bytes.substr(0, 24), "1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
    COLETA lida;
    ASSERT_EQ(LeTextoColeta(bytes, lida), ArquivoLido);
    EXPECT_EQ(lida.Intervalo, IntervaloIndefinido);
}

TEST(LeArquivoColeta, FileWithoutReadingsHasOpenExtremes)
{
    COLETA c;
    c.SensorCanal1 = 1, c.SensorCanal2 = 2, c.Modelo = 5, c.Intervalo = 1;
    COLETA lida;
    ASSERT_EQ(LeTextoColeta(Regrava(c), lida), ArquivoLido);
    // With no readings the extremes keep the start values of a search, which the first real
    // reading would replace. They are constants and not results of arithmetic, so exact comparison
    // is right.
    EXPECT_EQ(lida.MinimoCanal1, 1e20);
    EXPECT_EQ(lida.MaximoCanal1, -1e20);
    EXPECT_EQ(lida.MinimoCanal2, 1e20);
    EXPECT_EQ(lida.MaximoCanal2, -1e20);
    EXPECT_EQ(lida.NumeroLeituras, 0);
    // An empty list, not a null pointer.
    ASSERT_TRUE(lida.Leituras);
}

TEST(LeArquivoColeta, OlderVersions)
{
    COLETA c;
    ASSERT_EQ(LeArquivoColeta(Fixture("versao220.mrl"), c), ArquivoLido);
    EXPECT_EQ(c.VersaoArquivo, 220);
    EXPECT_EQ(c.Comentario, ComentarioPadrao);
    // The OR is 0 only when all four flags are 0.
    EXPECT_EQ(c.AlarmeInferior1 | c.AlarmeSuperior1 | c.AlarmeInferior2 | c.AlarmeSuperior2, 0);
    EXPECT_EQ(c.ModoInicio, 2);
    EXPECT_EQ(c.NumeroCanais, 1);
    EXPECT_EQ(c.CanaisAtivos, 1);
    EXPECT_DOUBLE_EQ(c.MinimoCanal1, 1.5);
    EXPECT_DOUBLE_EQ(c.FatorEscala, 0.1);

    COLETA v;
    int contagens = 0;
    auto converte = [&](const ContagensLeitura &k, const COLETA &) {
        ++contagens;
        return ValoresLeitura{k.Canal1 ? *k.Canal1 * 2.0 + 1000 : 0, k.Canal2 ? *k.Canal2 * 2.0 + 2000 : 0};
    };
    ASSERT_EQ(LeArquivoColeta(Fixture("versao204.mrl"), v, converte), ArquivoLido);
    EXPECT_EQ(v.VersaoArquivo, 204);
    EXPECT_EQ(v.ModoInicio, 255);
    EXPECT_EQ(v.ModoFim, 255);
    EXPECT_EQ(v.SensorCanal1, 1); // counted from 0 before 2.15
    EXPECT_EQ(v.CanaisAtivos, 1);
    EXPECT_DOUBLE_EQ(v.OffsetIndicacao1, 0.5);
    EXPECT_EQ(v.DecimaisOffset1, 1);
    EXPECT_DOUBLE_EQ(v.FatorEscala, 2);
    EXPECT_EQ(v.FatorMedidor, 1);
    EXPECT_EQ(contagens, 4);
    // Sensor 1 is on: its extremes come from the readings; channel 2's were converted.
    EXPECT_DOUBLE_EQ(v.MinimoCanal1, 1);
    // A count of 0 gives 0 * 2 + 2000 = 2000, so a count of zero is converted and not taken for a
    // missing one.
    EXPECT_DOUBLE_EQ(v.MaximoCanal2, 2000);

    // The converter is optional: without one the file is still read, and channel 2's minimum is 0.
    COLETA semConversor;
    ASSERT_EQ(LeArquivoColeta(Fixture("versao204.mrl"), semConversor), ArquivoLido);
    EXPECT_DOUBLE_EQ(semConversor.MinimoCanal2, 0);
}

TEST(LeArquivoColeta, VersionModelAndStyleRules)
{
    std::string bytes = LeBytes(Fixture("exemplo.mrl"));
    // Changes the first match in a copy, so each case starts from the intact file. If the text to
    // replace is not there, replace throws std::out_of_range and the test fails instead of passing
    // on unchanged bytes.
    auto troca = [&](const std::string &de, const std::string &para) {
        std::string s = bytes;
        s.replace(s.find(de), de.size(), para);
        return s;
    };
    COLETA c;
    ASSERT_EQ(LeTextoColeta(troca("\r\n227\r\n", "\r\n22701\r\n"), c), ArquivoLido);
    EXPECT_EQ(c.VersaoArquivo, 227);
    for (const char *modelo : {"-1", "99", "17"}) {
        // The serial number is part of the search text so that the line changed is the model and
        // not another "0".
        ASSERT_EQ(LeTextoColeta(troca("12345\r\n0\r\n", std::string("12345\r\n") + modelo + "\r\n"), c),
                  ArquivoLido);
        EXPECT_EQ(c.Modelo, ModeloColetaIndefinido) << modelo;
    }
    ASSERT_EQ(LeTextoColeta(troca("Arial,1,", "Arial,5,"), c), ArquivoLido);
    // Style 1 is bold, yet 5 does not keep its bold bit: an unknown style value falls back to 0 as
    // a whole.
    EXPECT_EQ(c.FonteMarcas1->Estilos, 0);
    // A line that cannot be split leaves the channel without alarms.
    ASSERT_EQ(LeTextoColeta(troca("\"1\",\"10,0\",\"0\",\"30,0\"", "lixo"), c), ArquivoLido);
    // c still held this alarm from the reads before, so 0 also shows that reading clears old
    // values.
    EXPECT_EQ(c.AlarmeInferior1, 0);
    EXPECT_EQ(c.ValorAlarmeSuperior1, 0);
    // A date line that is not a date is a day count and has no time line.
    ASSERT_EQ(LeTextoColeta(troca("05/03/2007\r\n14:02:11\r\n", "39146,5\r\n"), c), ArquivoLido);
    // One line took the place of two, so the fields after it stay aligned only if no time line is
    // consumed. The half day comes from the number itself.
    EXPECT_DOUBLE_EQ(c.MomentoColeta, 39146.5);
    // A mark far longer than 255 characters is kept whole.
    const std::string longa(1000, 'm');
    ASSERT_EQ(LeTextoColeta(troca("porta aberta", longa), c), ArquivoLido);
    EXPECT_EQ((*c.Leituras)[0].TextoMarca1(), longa);
}

TEST(LeArquivoColetaAntigo, ReadsTheEarliestLayout)
{
    COLETA c;
    // The ordinary reader refuses this layout, and the same record can then go to the other
    // reader.
    EXPECT_NE(LeArquivoColeta(Fixture("antigo.mrl"), c), ArquivoLido);
    ASSERT_EQ(LeArquivoColetaAntigo(Fixture("antigo.mrl"), c), ArquivoLido);
    EXPECT_EQ(c.Intervalo, 0.5);
    EXPECT_EQ(c.MomentoColeta, 0);
    EXPECT_EQ(c.NumeroCanais, 1);
    EXPECT_EQ(c.NumeroCanaisFormula, 1);
    EXPECT_EQ(c.CanaisAtivos, 1);
    EXPECT_EQ(c.SensorCanal2, 0);
    ASSERT_EQ(c.NumeroLeituras, 2);
    const double primeira = Instante(2001, 3, 2, 10, 0, 0);
    EXPECT_DOUBLE_EQ((*c.Leituras)[0].DataHora, primeira);
    // The second time is the first plus one interval: 0.5 s is about 5.8e-6 of a day, far more
    // than the few units in the last place that EXPECT_DOUBLE_EQ lets pass.
    EXPECT_DOUBLE_EQ((*c.Leituras)[1].DataHora, primeira + 0.5 / 86400);
    EXPECT_DOUBLE_EQ((*c.Leituras)[1].ValorFormula1, 0.75);
    EXPECT_EQ(c.DecimaisFormula1, 2);
    EXPECT_DOUBLE_EQ(c.MinimoCanal1, 1.5);
    EXPECT_DOUBLE_EQ(c.MaximoCanal1, 2.5);
    EXPECT_DOUBLE_EQ(c.MinimoCanal2, 0);
    EXPECT_EQ(c.Modelo, 2);
    EXPECT_DOUBLE_EQ(c.OffsetIndicacao1, 0.5);
    EXPECT_EQ(c.DecimaisOffset1, 1);
    EXPECT_EQ(c.VersaoArquivo, 100);
    EXPECT_DOUBLE_EQ(c.ResultadoFormula1, 4.125);
    EXPECT_EQ(c.UnidadeFormula1, "l");
    EXPECT_EQ(c.ModoInicio, 255);
    EXPECT_EQ(c.ModoFim, 255);
    EXPECT_TRUE(c.Comentario.empty()); // unlike 2.x files before 2.26, no default text
}

TEST(LeArquivoColeta, FileWithCarriageReturnsOnlyIsReadAndLeftUntouched)
{
    const PastaTemporaria pasta;
    std::string bytes = LeBytes(Fixture("exemplo.mrl"));
    std::string soCr;
    for (char ch : bytes)
        if (ch != '\n')
            soCr += ch;
    const std::string caminho = pasta / "cr.mrl";
    GravaBytes(caminho, soCr);
    ::chmod(pasta.Caminho().c_str(), 0555); // even on a read-only medium
    COLETA c;
    // EXPECT, so that the folder gets its write permission back below even when the read fails.
    EXPECT_EQ(LeArquivoColeta(caminho, c), ArquivoLido);
    ConfereExemplo(c);
    // The folder's mode stops new files but not writing into an existing one, so the bytes are
    // compared as well.
    EXPECT_EQ(LeBytes(caminho), soCr);
    ::chmod(pasta.Caminho().c_str(), 0755);
}

TEST(GravaArquivoColeta, AFailedSaveKeepsTheOldFile)
{
    const PastaTemporaria pasta;
    const std::string caminho = pasta / "a.mrl";
    COLETA c;
    ASSERT_EQ(LeArquivoColeta(Fixture("exemplo.mrl"), c), ArquivoLido);
    GravaBytes(caminho, "antigo");
    std::string motivo;
    ASSERT_TRUE(GravaArquivoColeta(caminho, c, MarcasDoCanal(c, 1, MarcasPadrao()), MarcasPadrao(), &motivo))
        << motivo;
    EXPECT_EQ(LeBytes(caminho), LeBytes(Fixture("exemplo.mrl")));

    // Read-only folder: the save fails, the old file stays whole, no temporary is left.
    GravaBytes(caminho, "antigo");
    // As an ordinary user: permissions do not stop the superuser.
    ASSERT_TRUE(EntregaAoUsuarioComum(pasta.Caminho()));
    ::chmod(pasta.Caminho().c_str(), 0555);
    // The outcome comes back as text, so the result and the reason are joined into one string and
    // taken apart by the checks below.
    const ResultadoUsuarioComum comum = ComoUsuarioComum([&] {
        std::string porque;
        const bool gravou = GravaArquivoColeta(caminho, c, MarcasPadrao(), MarcasPadrao(), &porque);
        return (gravou ? "saved:" : "refused:") + porque;
    });
    ::chmod(pasta.Caminho().c_str(), 0755);
    ASSERT_TRUE(comum.executou) << comum.texto;
    // rfind from position 0 can match only at the start, so this means "begins with".
    EXPECT_EQ(comum.texto.rfind("refused:", 0), 0u) << comum.texto;
    EXPECT_GT(comum.texto.size(), std::string("refused:").size()); // with the system's reason
    EXPECT_EQ(LeBytes(caminho), "antigo");
    // A disk that fills up halfway (also for a superuser, whom permissions do not stop).
    {
        GravaBytes(caminho, "antigo");
        struct rlimit antes {};
        ::getrlimit(RLIMIT_FSIZE, &antes);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the save can report.
        auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit pequeno = antes;
        // Only the soft limit is lowered; the hard one stays, so the old value can be set again
        // without privileges.
        pequeno.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &pequeno);
        // The limit holds for every file this process writes, so the result is only stored here
        // and checked once the limit is back.
        const bool gravou = GravaArquivoColeta(caminho, c, MarcasPadrao(), MarcasPadrao(), &motivo);
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinal);
        EXPECT_FALSE(gravou);
        EXPECT_EQ(LeBytes(caminho), "antigo");
    }
    // A folder in the way, and a missing folder.
    std::filesystem::create_directory(pasta / "pasta.mrl");
    EXPECT_FALSE(GravaArquivoColeta(pasta / "pasta.mrl", c, MarcasPadrao(), MarcasPadrao()));
    EXPECT_FALSE(GravaArquivoColeta(pasta / "nao/x.mrl", c, MarcasPadrao(), MarcasPadrao()));
    int arquivos = 0;
    // One count covers all the saves above. The iterator leaves out just "." and "..", so a
    // temporary with a hidden name would be counted too.
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(pasta.Caminho()))
        ++arquivos;
    EXPECT_EQ(arquivos, 2); // a.mrl and the folder: no temporary left behind
}

// The reason of a failed save names its step in the interface language, as the rest of the
// message is.
TEST(GravaArquivoColeta, TheFailedStepIsNamedInTheInterfaceLanguage)
{
    const PastaTemporaria pasta;
    COLETA c;
    ASSERT_EQ(LeArquivoColeta(Fixture("exemplo.mrl"), c), ArquivoLido);
    std::filesystem::create_directory(pasta / "pasta.mrl");
    const struct {
        int idioma;
        std::string arquivo, passo, outraLingua;
    } casos[] = {
        {0, "nao/x.mrl", "criar", "create"},
        {1, "nao/x.mrl", "create", "criar"},
        {3, "nao/x.mrl", "création", "criar"},
        {1, "pasta.mrl", "target", "destino"},
    };
    // Every case must start with the step's name in the chosen language and hold no word of the
    // other one. The checks do not return early, so the language is always set back after the
    // loop.
    for (const auto &k : casos) {
        TextosAdicionais::DefineIdioma(k.idioma);
        std::string motivo;
        EXPECT_FALSE(GravaArquivoColeta(pasta / k.arquivo, c, MarcasPadrao(), MarcasPadrao(), &motivo));
        EXPECT_EQ(motivo.rfind(k.passo + ": ", 0), 0u) << motivo;
        EXPECT_EQ(motivo.find(k.outraLingua), std::string::npos) << motivo;
    }
    TextosAdicionais::DefineIdioma(0);
}

TEST(TSubString, SplitsValueAndAlarmLines)
{
    TSubString valor("18,5 \"porta aberta\" \"Arial,1,10,255,16777215\"");
    // A field outside quotes runs up to the next quote and keeps the space before it. Each call
    // continues where the last one stopped, and past the end the result is empty.
    EXPECT_EQ(valor.ProximoCampo(" \""), "18,5 ");
    EXPECT_EQ(valor.ProximoCampo(" \""), "porta aberta");
    EXPECT_EQ(valor.ProximoCampo(" \""), "Arial,1,10,255,16777215");
    EXPECT_EQ(valor.ProximoCampo(" \""), "");
    // Inside quotes a doubled quote stands for one. In the run of three after "a", the first two
    // give a quote and the third closes the field.
    TSubString aspas("1 \"diz \"\"oi\"\" \"\"a\"\"\" \"F,0,1,2,3\"");
    EXPECT_EQ(aspas.ProximoCampo(" \""), "1 ");
    EXPECT_EQ(aspas.ProximoCampo(" \""), "diz \"oi\" \"a\"");
    EXPECT_EQ(aspas.ProximoCampo(" \""), "F,0,1,2,3");
    // The commas in "25,0" and "30,0" are inside quotes and do not split the field.
    TSubString alarme("\"1\",\"25,0\",\"0\",\"30,0\"");
    for (const char *esperado : {"1", "25,0", "0", "30,0", ""})
        EXPECT_EQ(alarme.ProximoCampo(",\""), esperado);
}
