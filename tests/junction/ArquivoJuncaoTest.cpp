// Junction files against hand-made files in the other program's layout, round trips, the
// refusals, and the rules for joining acquisitions.
#include "app/junction/ArquivoJuncao.h"
#include "tests/support/ArquivosTeste.h"
#include "app/junction/GraficoJuncao.h"
#include "app/data/TextoColeta.h"

#include <gtest/gtest.h>

using namespace teste;

namespace {

std::string Dado(const std::string &nome)
{
    return std::string(MIRELO_SOURCE_DIR) + "/tests/junction/data/" + nome;
}

// Reports a failed read but still returns, because ASSERT macros work only in functions returning
// void. A refused file leaves the junction empty, so callers assert the number of blocks before
// they index Nodos.
Juncao Le(const std::string &nome)
{
    Juncao j;
    EXPECT_EQ(LeArquivoJuncao(Dado(nome), j), JuncaoLida) << nome;
    return j;
}

// The text must be a valid day/month/year date with a time, since the result is dereferenced
// without a check. The value counts in days, so a minute is 1/1440.
double Instante(const char *texto)
{
    return *TextoColeta::LeDataHora(texto);
}

Nodo_leitura Leitura(double v1, double v2, const char *instante)
{
    Nodo_leitura n;
    n.ValorCanal1 = v1;
    n.ValorCanal2 = v2;
    n.DataHora = Instante(instante);
    return n;
}

// Builds a block in memory without going through a file. With the default arguments even a
// one-channel block has both channels marked as present, so tests that need a single one pass 1, 0
// or 0, 1. With two channels tem2 is ignored and channel 2 is present. MinimoComum and MaximoComum
// are left for the caller.
Nodo_Juncao Nodo(int canais, const std::string &u1, const std::string &u2, std::vector<Nodo_leitura> leituras,
                 int tem1 = 1, int tem2 = 1)
{
    Nodo_Juncao n;
    n.NumeroCanais = uint8_t(canais);
    n.UnidadeCanal1 = u1;
    n.UnidadeCanal2 = u2;
    n.TemCanal1 = tem1;
    n.TemCanal2 = canais == 2 ? 1 : tem2;
    // Worked out from the node, so the channel count, units and presence flags are filled in
    // first. A test that changes TemCanal1 or TemCanal2 afterwards does not update this field.
    n.CanaisAtivos = CanaisAtivosJuncao(n);
    n.Intervalo = 60;
    n.DecimaisCanal1 = 1;
    n.DecimaisCanal2 = 1;
    n.Leituras = std::make_shared<ListaLeituras>(std::move(leituras));
    n.NumeroLeituras = int32_t(n.Leituras->size());
    // front() and back() need at least one reading; an empty list leaves both dates at their
    // defaults.
    if (!n.Leituras->empty()) {
        n.PrimeiraAquisicao = n.Leituras->front().DataHora;
        n.UltimaAquisicao = n.Leituras->back().DataHora;
    }
    return n;
}

} // namespace

TEST(JunctionFile, OneBlockReadsAsWritten)
{
    const Juncao j = Le("um_bloco.mrj");
    // The literal is split because a hex escape takes every hex digit that follows: the C would
    // otherwise become part of the escape. The files hold the sign as the single byte BA.
    EXPECT_EQ(j.UnidadeEsquerda, "\xBA"
                                 "C");
    EXPECT_EQ(j.UnidadeDireita, "");
    ASSERT_EQ(j.Nodos.size(), 1u);
    const Nodo_Juncao &n = j.Nodos[0];
    EXPECT_EQ(n.NumeroCanais, 1);
    EXPECT_EQ(n.TagCanal1, "C\xE2mara");
    EXPECT_EQ(n.Intervalo, 60);
    EXPECT_EQ(n.TemCanal1, 1);
    EXPECT_EQ(n.TemCanal2, 0);
    // 1 stands for channel 1 alone, 2 for channel 2 alone and 3 for both, as the other tests here
    // show.
    EXPECT_EQ(n.CanaisAtivos, 1);
    EXPECT_EQ(n.DecimaisCanal1, 1);
    EXPECT_DOUBLE_EQ(n.MaximoComum, 21.8);
    EXPECT_DOUBLE_EQ(n.PrimeiraAquisicao, Instante("03/05/2024 08:00:00"));
    // Intervalo is in seconds: four readings 60 s apart starting at 08:00 end at 08:00 + 3 x 60 s
    // = 08:03.
    EXPECT_DOUBLE_EQ(n.UltimaAquisicao, Instante("03/05/2024 08:03:00"));
    ASSERT_EQ(n.NumeroLeituras, 4);
    EXPECT_DOUBLE_EQ((*n.Leituras)[3].ValorCanal1, 21.8);
    EXPECT_DOUBLE_EQ((*n.Leituras)[3].DataHora, Instante("03/05/2024 08:03:00"));
}

TEST(JunctionFile, TwoBlocksKeepTheirOwnDecimalsAndChannels)
{
    const Juncao j = Le("dois_blocos.mrj");
    EXPECT_EQ(j.UnidadeDireita, "%");
    ASSERT_EQ(j.Nodos.size(), 2u);
    EXPECT_EQ(j.Nodos[0].CanaisAtivos, 3);
    EXPECT_EQ(j.Nodos[0].TagCanal2, "Umidade");
    // Decimals and interval belong to the block, not to the junction, so the second block may
    // differ from the first.
    EXPECT_EQ(j.Nodos[1].DecimaisCanal1, 2);
    EXPECT_EQ(j.Nodos[1].DecimaisCanal2, 0);
    EXPECT_EQ(j.Nodos[1].Intervalo, 120);
    EXPECT_DOUBLE_EQ((*j.Nodos[1].Leituras)[0].ValorCanal1, -5.25);
    EXPECT_DOUBLE_EQ(j.Nodos[1].MinimoComum, -5.25);
}

TEST(JunctionFile, MarksAreReadBetweenQuotesAndCutAtAQuoteInside)
{
    const Juncao j = Le("marcas.mrj");
    ASSERT_EQ(j.Nodos.size(), 2u);
    const ListaLeituras &l = *j.Nodos[0].Leituras;
    EXPECT_DOUBLE_EQ(l[0].ValorCanal1, 21.5);
    EXPECT_EQ(l[0].TextoMarca1(), "abc");
    EXPECT_DOUBLE_EQ(l[1].ValorCanal1, 21.6);
    // The mark ends at the quote inside it and keeps the space before that quote. The value on the
    // same line is still read in full.
    EXPECT_EQ(l[1].TextoMarca1(), "diz ");
    EXPECT_EQ(l[2].TextoMarca1(), "");
    EXPECT_EQ(l[2].TextoMarca2(), "canal 2");
    // The second block's channel-1 values are all 0: a channel-2 block.
    EXPECT_EQ(j.Nodos[1].TemCanal1, 0);
    EXPECT_EQ(j.Nodos[1].TemCanal2, 1);
    EXPECT_EQ(j.Nodos[1].CanaisAtivos, 2);
}

TEST(JunctionFile, EightChannelsAreAccepted)
{
    const Juncao j = Le("oito_canais.mrj");
    // Eight is the highest total allowed; the damaged-files test adds one more channel to this
    // same file and expects a refusal.
    EXPECT_EQ(SomaCanais(j.Nodos), 8);
}

TEST(JunctionFile, HandMadeFilesAreWrittenBackByteForByte)
{
    // marcas.mrj is not in this list: a mark cut at its inner quote has lost its tail, so the
    // original bytes could not come back.
    for (const char *nome : {"um_bloco.mrj", "dois_blocos.mrj", "oito_canais.mrj"}) {
        const Juncao j = Le(nome);
        EXPECT_EQ(TextoArquivoJuncao(j), LeBytes(Dado(nome))) << nome;
    }
}

TEST(JunctionFile, WrittenJunctionReadsBackEqual)
{
    Juncao j;
    j.UnidadeEsquerda = "\xBA"
                        "C";
    j.UnidadeDireita = "%";
    auto a = Nodo(2, j.UnidadeEsquerda, "%",
                  {Leitura(21.5, 40, "01/02/2024 10:00:00"), Leitura(-0.5, 41.5, "01/02/2024 10:01:00")});
    (*a.Leituras)[0].DefineTextoMarca1("abc");
    (*a.Leituras)[1].DefineTextoMarca2("linha\r\nquebrada");
    a.TagCanal1 = "T";
    a.MinimoComum = -0.5;
    a.MaximoComum = 41.5;
    // A block holding channel 2 alone: its channel 1 value is 0 and must come back as absent,
    // giving CanaisAtivos 2 below.
    auto b = Nodo(1, "", "%", {Leitura(0, 12.25, "02/02/2024 00:00:00")}, 0, 1);
    b.DecimaisCanal2 = 2;
    j.Nodos = {a, b};

    const std::string texto = TextoArquivoJuncao(j);
    // Each reading takes three lines: channel 1, channel 2 and the instant. Values use a decimal
    // comma and the block's decimals, so with one decimal 40 becomes 40,0, and a mark follows its
    // value in quotes.
    EXPECT_NE(texto.find("\r\n21,5 \"abc\"\r\n40,0\r\n01/02/2024 10:00:00\r\n"), std::string::npos);
    Juncao lida;
    ASSERT_EQ(LeTextoJuncao(texto, lida), JuncaoLida);
    ASSERT_EQ(lida.Nodos.size(), 2u);
    EXPECT_EQ(lida.UnidadeEsquerda, j.UnidadeEsquerda);
    EXPECT_EQ(lida.UnidadeDireita, "%");
    EXPECT_EQ(lida.Nodos[0].TagCanal1, "T");
    EXPECT_EQ((*lida.Nodos[0].Leituras)[0].TextoMarca1(), "abc");
    // The carriage return and the line feed each become a space, hence two spaces. The format is
    // read line by line, so a break kept inside a mark would shift all the lines after it.
    EXPECT_EQ((*lida.Nodos[0].Leituras)[1].TextoMarca2(), "linha  quebrada");
    EXPECT_DOUBLE_EQ((*lida.Nodos[0].Leituras)[1].ValorCanal1, -0.5);
    EXPECT_EQ(lida.Nodos[1].CanaisAtivos, 2);
    EXPECT_EQ(lida.Nodos[1].DecimaisCanal2, 2);
    EXPECT_DOUBLE_EQ((*lida.Nodos[1].Leituras)[0].ValorCanal2, 12.25);
    // Whatever writing changes, it changes the first time only: writing what was read gives the
    // same text again.
    EXPECT_EQ(TextoArquivoJuncao(lida), texto);

    const PastaTemporaria pasta;
    const std::string caminho = pasta / "j.mrj";
    ASSERT_TRUE(GravaArquivoJuncao(caminho, j));
    EXPECT_EQ(LeBytes(caminho), texto);
}

// Whatever decimal places the file's value texts have, one by one, writing the junction back
// gives every reading as it was read (and that rewrite reads again).
TEST(JunctionFile, ReadingThenWritingGivesBackItsReadings)
{
    const struct {
        const char *nome;
        std::vector<std::pair<const char *, const char *>> valores; // channel 1, channel 2
    } casos[] = {
        {"last reading without decimals", {{"21,5", "0"}, {"21,6", "0"}, {"21,7", "0"}, {"22", "0"}}},
        {"more decimals in the middle", {{"1", "0"}, {"1,125", "0"}, {"2,5", "0"}}},
        {"a channel that rounds to zeros", {{"0,4", "0"}, {"0,3", "0"}, {"0", "0"}}},
        {"exponents", {{"1,5e-3", "0"}, {"2E2", "0"}, {"1e-300", "0"}}},
        {"marks after values", {{"21,25 \"a\"", "0"}, {"21 \"b\"", "0"}}},
    };
    for (const auto &c : casos) {
        // The header goes in this order: the junction's two units, number of blocks, then for the
        // block its channel count, two tags, two units, interval, common limits, first date and
        // time, last date and time, and number of readings. The count must match the readings
        // appended below.
        std::string texto = "C\r\n\r\n1\r\n1\r\nT\r\n\r\nC\r\n\r\n60\r\n0\r\n30\r\n"
                            "01/02/2024\r\n10:00:00\r\n01/02/2024\r\n10:10:00\r\n"
                            + std::to_string(c.valores.size()) + "\r\n";
        int minuto = 0;
        // The minute is a single digit after "10:0", so a case can hold at most ten readings.
        for (const auto &[v1, v2] : c.valores)
            texto +=
                std::string(v1) + "\r\n" + v2 + "\r\n01/02/2024 10:0" + std::to_string(minuto++) + ":00\r\n";
        Juncao lida, relida;
        ASSERT_EQ(LeTextoJuncao(texto, lida), JuncaoLida) << c.nome;
        ASSERT_EQ(LeTextoJuncao(TextoArquivoJuncao(lida), relida), JuncaoLida) << c.nome;
        const ListaLeituras &a = *lida.Nodos.at(0).Leituras, &b = *relida.Nodos.at(0).Leituras;
        ASSERT_EQ(a.size(), c.valores.size()) << c.nome;
        ASSERT_EQ(b.size(), a.size()) << c.nome;
        for (size_t i = 0; i < a.size(); ++i) {
            // EXPECT_EQ asks for the very same double, where EXPECT_DOUBLE_EQ would let nearly
            // equal values pass. Even 1e-300 has to survive the rewrite.
            EXPECT_EQ(b[i].ValorCanal1, a[i].ValorCanal1) << c.nome << " reading " << i;
            EXPECT_EQ(b[i].ValorCanal2, a[i].ValorCanal2) << c.nome << " reading " << i;
            EXPECT_EQ(b[i].TextoMarca1(), a[i].TextoMarca1()) << c.nome << " reading " << i;
            EXPECT_EQ(b[i].DataHora, a[i].DataHora) << c.nome << " reading " << i;
        }
        // If 0,4 and 0,3 were written without decimals, the channel would read back as all zeros
        // and might no longer count as present.
        EXPECT_EQ(relida.Nodos[0].TemCanal1, lida.Nodos[0].TemCanal1) << c.nome;
    }
}

// A channel that reads 0 throughout stays the channel it is; files of the other program whose
// channel-2 blocks carry zeros for channel 1 still open as channel-2 blocks.
TEST(JunctionFile, AllZeroChannelOneDoesNotReplaceARealChannel)
{
    struct Caso {
        const char *nome;
        int canais;
        bool algum1, algum2;
        const char *u1, *u2;
        int tem1, tem2;
    } casos[] = {
        {"two channels, channel 1 all zero", 2, false, true, "C", "%", 1, 1},
        {"one channel with values", 1, true, false, "C", "", 1, 0},
        {"channel-2 block", 1, false, true, "", "%", 0, 1},
        {"all zero, channel 1's unit in the junction", 1, false, false, "C", "", 1, 0},
        {"all zero, only channel 2's unit in the junction", 1, false, false, "kg", "%", 0, 1},
        {"all zero, both units in the junction", 1, false, false, "C", "%", 1, 0},
    };
    for (const Caso &c : casos) {
        Nodo_Juncao n;
        n.NumeroCanais = uint8_t(c.canais);
        n.UnidadeCanal1 = c.u1;
        n.UnidadeCanal2 = c.u2;
        // The last two arguments are the junction's units. Two channels are both present whatever
        // they read; with one channel, the one that has values wins. When all is zero the units
        // decide: kg is not a junction unit but % is, so channel 2 is taken, and if both match
        // channel 1 is taken.
        DefineCanaisPresentes(n, c.algum1, c.algum2, "C", "%");
        EXPECT_EQ(n.TemCanal1, c.tem1) << c.nome;
        EXPECT_EQ(n.TemCanal2, c.tem2) << c.nome;
    }
}

TEST(JunctionFile, DamagedFilesAreRefusedWithTheirMessage)
{
    const std::string base = LeBytes(Dado("dois_blocos.mrj"));
    const std::string oito = LeBytes(Dado("oito_canais.mrj"));
    // Replaces the first occurrence only. A pattern that is not found fails the test, since the
    // file would otherwise go in undamaged and the case would prove nothing.
    auto troca = [](std::string s, const std::string &de, const std::string &para) {
        const size_t p = s.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        return p == std::string::npos ? s : s.replace(p, de.size(), para);
    };
    // A ninth channel: one more two-channel block claimed and appended.
    std::string nove = troca(oito, "%\r\n4\r\n", "%\r\n5\r\n");
    // The appended block declares one channel and one reading, so the total is 8 + 1 = 9. The
    // block count was raised from 4 to 5 to match, which leaves the channel limit as the reason
    // for the refusal.
    nove +=
        "1\r\nT9\r\n\r\n\xBA"
        "C\r\n\r\n60\r\n0,0\r\n0,0\r\n01/05/2024\r\n08:00:00\r\n01/05/2024\r\n08:00:00\r\n1\r\n1,0\r\n0,0\r\n"
        "01/05/2024 08:00:00\r\n";
    struct Caso {
        const char *nome;
        // A std::string can hold zero bytes; the binary case gives its length explicitly so that
        // its leading zero does not end the text.
        std::string bytes;
        // What is wrong decides the code: an unreadable header gives JuncaoInexistente, while bad
        // or missing readings and broken joining rules give JuncaoFormatoInvalido.
        int codigo;
    } casos[] = {
        {"empty", "", JuncaoInexistente},
        {"binary", std::string("\x00\x01\xFF\xFE\r\n\x7F", 6), JuncaoInexistente},
        {"count not a number", troca(base, "%\r\n2\r\n", "%\r\nx\r\n"), JuncaoInexistente},
        {"three channels in a block", troca(base, "%\r\n2\r\n2\r\n", "%\r\n2\r\n3\r\n"), JuncaoInexistente},
        {"bad date in a header", troca(base, "03/05/2024\r\n08:00:00", "33/05/2024\r\n08:00:00"),
         JuncaoInexistente},
        {"cut inside the readings", base.substr(0, base.size() - 30), JuncaoFormatoInvalido},
        {"bad value", troca(base, "\r\n51,0\r\n", "\r\n5x1\r\n"), JuncaoFormatoInvalido},
        {"bad instant", troca(base, "03/05/2024 08:01:00", "03/05/2024 08:61:00"), JuncaoFormatoInvalido},
        {"more readings claimed than present", troca(base, "08:04:00\r\n3\r\n", "08:04:00\r\n9\r\n"),
         JuncaoFormatoInvalido},
        {"no acquisitions", "C\r\n%\r\n0\r\n", JuncaoFormatoInvalido},
        {"nine channels", nove, JuncaoFormatoInvalido},
        {"three units",
         troca(base,
               "\xBA"
               "C\r\n%\r\n120",
               "kg\r\n%\r\n120"),
         JuncaoFormatoInvalido},
    };
    for (const Caso &c : casos) {
        Juncao j;
        // A marker to show that a refused read leaves the caller's junction as it was, even when
        // the damage comes after blocks that read well.
        j.UnidadeEsquerda = "intacta";
        EXPECT_EQ(LeTextoJuncao(c.bytes, j), c.codigo) << c.nome;
        EXPECT_EQ(j.UnidadeEsquerda, "intacta") << c.nome;
        EXPECT_TRUE(j.Nodos.empty()) << c.nome;
    }
    Juncao j;
    const PastaTemporaria pasta;
    // A missing file and a path that is a folder give the same code as an unreadable header.
    EXPECT_EQ(LeArquivoJuncao(pasta / "nada.mrj", j), JuncaoInexistente);
    EXPECT_EQ(LeArquivoJuncao(pasta.Caminho(), j), JuncaoInexistente);
}

// Joining needs at least two acquisitions, at most two different units and at most eight channels;
// five acquisitions of two channels make 10 and are refused. Units take the left and then the
// right side in the order they are met, counting present channels only: "x" is skipped, so % goes
// left and C right. Counting the absent kg and lb would make three units with C and refuse the
// join. A refusal leaves both units empty.
TEST(JunctionRules, UnitsAndChannelsDecideWhetherAcquisitionsJoin)
{
    const auto l = [] { return std::vector<Nodo_leitura>{Leitura(1, 2, "01/01/2024 00:00:00")}; };
    struct Caso {
        const char *nome;
        std::vector<Nodo_Juncao> nodos;
        RecusaJuncao recusa;
        const char *esquerda, *direita;
    } casos[] = {
        {"two of C and %", {Nodo(2, "C", "%", l()), Nodo(2, "C", "%", l())}, RecusaJuncao::Nenhuma, "C", "%"},
        {"one acquisition", {Nodo(2, "C", "%", l())}, RecusaJuncao::Insuficiente, "", ""},
        {"three units",
         {Nodo(1, "C", "", l()), Nodo(1, "%", "", l()), Nodo(1, "kg", "", l())},
         RecusaJuncao::Unidades,
         "",
         ""},
        {"ten channels", std::vector<Nodo_Juncao>(5, Nodo(2, "C", "%", l())), RecusaJuncao::Canais, "", ""},
        {"eight channels", std::vector<Nodo_Juncao>(4, Nodo(2, "C", "%", l())), RecusaJuncao::Nenhuma, "C",
         "%"},
        {"channel-2 first",
         {Nodo(1, "x", "%", l(), 0, 1), Nodo(1, "C", "", l(), 1, 0)},
         RecusaJuncao::Nenhuma,
         "%",
         "C"},
        {"absent channel's unit not counted",
         {Nodo(1, "C", "kg", l(), 1, 0), Nodo(1, "C", "lb", l(), 1, 0)},
         RecusaJuncao::Nenhuma,
         "C",
         ""},
    };
    for (Caso &c : casos) {
        Juncao j;
        EXPECT_EQ(MontaJuncao(c.nodos, j), c.recusa) << c.nome;
        EXPECT_EQ(j.UnidadeEsquerda, c.esquerda) << c.nome;
        EXPECT_EQ(j.UnidadeDireita, c.direita) << c.nome;
    }
}

TEST(JunctionRules, ChartNodeTakesChannelsFromTheInputs)
{
    COLETA c;
    c.NumeroCanais = 1;
    // A sensor of 0 makes channel 1 absent, so the node is a channel-2 one although the
    // acquisition has a single channel.
    c.SensorCanal1 = 0;
    c.SensorCanal2 = 5;
    c.MinimoCanal1 = 0, c.MaximoCanal1 = 0;
    c.MinimoCanal2 = 10, c.MaximoCanal2 = 80;
    c.Leituras = std::make_shared<ListaLeituras>(2);
    (*c.Leituras)[0].ValorCanal2 = 10;
    (*c.Leituras)[1].ValorCanal2 = 80;
    const Nodo_Juncao n = NodoDaColeta(c);
    EXPECT_EQ(n.CanaisAtivos, 2);
    EXPECT_EQ(n.TemCanal1, 0);
    // This is channel 1's minimum, though that channel is absent; channel 2 alone would give 10.
    EXPECT_EQ(n.MinimoComum, 0);
    EXPECT_EQ(n.MaximoComum, 80);
    EXPECT_EQ(n.NumeroLeituras, 2);
    EXPECT_EQ(n.Leituras, c.Leituras); // shared, not copied
}

// The number of points is the span divided by the step, plus one for the far end: half a day in
// seconds is 43200 + 1, ten days in hours 240 + 1. Exactly 30 days still goes by the hour, and an
// empty span still gives two points, one second apart.
TEST(JunctionRules, TimeRulerStepFollowsTheSpan)
{
    struct Caso {
        const char *nome;
        double dias;
        double passo;
        size_t pontos;
    } casos[] = {
        {"12 hours: a point a second", 0.5, 1.0 / 86400, 43201},
        {"10 days: a point an hour", 10, 1.0 / 24, 241},
        {"exactly 30 days: hours", 30, 1.0 / 24, 721},
        {"90 days: a point a day", 90, 1, 91},
        {"no span: two points", 0, 1.0 / 86400, 2},
    };
    const double inicio = Instante("01/01/2024 00:00:00");
    for (const Caso &c : casos) {
        const std::vector<double> p = PontosLinhaDoTempo(inicio, inicio + c.dias);
        ASSERT_GE(p.size(), 2u) << c.nome;
        EXPECT_NEAR(p[1] - p[0], c.passo, 1e-9) << c.nome;
        // One point of slack, because steps such as 1/86400 have no exact binary value and the
        // last point may fall on either side of the end.
        EXPECT_NEAR(double(p.size()), double(c.pontos), 1.0) << c.nome;
    }
}

TEST(JunctionRules, SeriesTakeTheAxisOfTheirUnitAndAbsentZerosStayOffTheScale)
{
    Juncao j;
    j.UnidadeEsquerda = "C";
    j.UnidadeDireita = "%";
    auto a =
        Nodo(1, "C", "C", {Leitura(10, 0, "01/01/2024 00:00:00"), Leitura(12, 0, "01/01/2024 00:01:00")});
    // Nodo() marked channel 2 as present by default. It is cleared here while its unit stays C,
    // the left unit, so its zeros would matter if absent channels counted.
    a.TemCanal2 = 0;
    auto b = Nodo(2, "C", "%", {Leitura(5, 60, "01/01/2024 00:00:00")});
    b.DecimaisCanal2 = 3;
    auto c = Nodo(1, "kg", "", {Leitura(1, 0, "02/01/2024 00:00:00")});
    c.TemCanal2 = 0;
    j.Nodos = {a, b, c};
    const MontagemJuncao m = CalculaMontagem(j);
    // One series for each channel a block declares, in block order: a gives one, b two and c one.
    ASSERT_EQ(m.Series.size(), 4u);
    EXPECT_EQ(m.Series[0].Eixo, EixoSerie::Esquerdo);
    EXPECT_EQ(m.Series[1].Eixo, EixoSerie::Esquerdo);
    EXPECT_EQ(m.Series[2].Eixo, EixoSerie::Direito);
    EXPECT_EQ(m.Series[2].Canal, 2);
    EXPECT_EQ(m.Series[3].Eixo, EixoSerie::Direito); // unknown unit: series 4's default axis
    // a's channel 2 shares the left unit but is absent: its zeros do not widen the left axis.
    EXPECT_EQ(m.Esquerda.Minimo, 5);
    EXPECT_EQ(m.Esquerda.Maximo, 12);
    // c's reading of 1 is drawn on this axis, but its unit is not the junction's, so it does not
    // pull the minimum below b's 60.
    EXPECT_EQ(m.Direita.Minimo, 60);
    EXPECT_EQ(m.DecimaisDireito, 3);
    // The largest channel count of any single block (b has two), not the total of four.
    EXPECT_EQ(m.MaximoCanais, 2);
    EXPECT_DOUBLE_EQ(m.InicioJuncao, Instante("01/01/2024 00:00:00"));
    // The span runs from the earliest first reading to the latest last reading over all blocks;
    // here the end comes from c.
    EXPECT_DOUBLE_EQ(m.FimJuncao, Instante("02/01/2024 00:00:00"));
    EXPECT_EQ(m.ValorRegua, 10);
}
