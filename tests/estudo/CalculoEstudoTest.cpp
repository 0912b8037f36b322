// What a study computes: a small study worked out by hand, the matching of loggers with other
// intervals, the verdicts as a table, and the bad input that is left out with a message.
#include "app/estudo/CalculoEstudo.h"
#include "app/textos/Textos.h"
#include "tests/estudo/EstudoSintetico.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace teste;

namespace {

double Mkt(const std::vector<double> &celsius)
{
    const double razao = EnergiaAtivacaoPadrao * 1000 / ConstanteGases;
    double soma = 0;
    for (double c : celsius)
        soma += std::exp(-razao / (c + 273.15));
    return razao / -std::log(soma / double(celsius.size())) - 273.15;
}

Estudo EstudoTres()
{
    Estudo e = EstudoDe(3);
    e.Faixa[0] = FaixaAceitacao{2, 8};
    e.DispersaoMaxima[0] = 5;
    e.Eventos.push_back({Minuto(2), 60, QStringLiteral("Porta aberta")});
    return e;
}

} // namespace

// Three loggers, one with a gap, one event: every figure as worked out on paper.
TEST(CalculoEstudo, HandComputedStudy)
{
    const ResultadoEstudo r = CalculaEstudo(EstudoTres(), EmMemoria(TresLoggers()));
    ASSERT_TRUE(r.Ok) << r.Avisos.join('\n').toStdString();
    EXPECT_TRUE(r.Avisos.isEmpty()) << r.Avisos.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(r.Inicio, Minuto(0));
    EXPECT_NEAR(r.Fim, Minuto(9), 1e-9);
    EXPECT_EQ(r.IntervaloSegundos, 60);
    EXPECT_EQ(r.Instantes, 10);

    struct Esperado {
        int leituras;
        double minimo, instanteMinimo, maximo, instanteMaximo, media, desvio, foraSegundos;
        int excursoes, lacunas;
        double segundosLacunas;
        std::vector<double> valores;
    };
    const Esperado esperados[] = {
        {10,
         5,
         Minuto(0),
         9,
         Minuto(3),
         5.9,
         std::sqrt(24.9 / 9),
         120,
         1,
         0,
         0,
         {5, 5, 5, 9, 9, 6, 5, 5, 5, 5}},
        {8, 4, Minuto(0), 4, Minuto(0), 4, 0, 0, 0, 1, 120, {4, 4, 4, 4, 4, 4, 4, 4}},
        {10,
         3,
         Minuto(0),
         7,
         Minuto(3),
         3.8,
         std::sqrt(25.6 / 9),
         0,
         0,
         0,
         0,
         {3, 3, 3, 7, 7, 3, 3, 3, 3, 3}},
    };
    ASSERT_EQ(r.Loggers.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Esperado &x = esperados[i];
        const ResultadoLogger &lg = r.Loggers[i];
        EXPECT_TRUE(lg.Incluido);
        const EstatisticaCanal *ec = lg.FigurasCanal(1);
        ASSERT_NE(ec, nullptr);
        EXPECT_EQ(ec->Leituras, x.leituras);
        EXPECT_DOUBLE_EQ(ec->Minimo, x.minimo);
        EXPECT_NEAR(ec->InstanteMinimo, x.instanteMinimo, 1e-9);
        EXPECT_DOUBLE_EQ(ec->Maximo, x.maximo);
        EXPECT_NEAR(ec->InstanteMaximo, x.instanteMaximo, 1e-9);
        EXPECT_NEAR(ec->Media, x.media, 1e-12);
        EXPECT_NEAR(ec->DesvioPadrao, x.desvio, 1e-12);
        ASSERT_TRUE(ec->TemperaturaCineticaMedia);
        EXPECT_NEAR(*ec->TemperaturaCineticaMedia, Mkt(x.valores), 1e-9);
        EXPECT_DOUBLE_EQ(lg.SegundosForaFaixa[0], x.foraSegundos);
        EXPECT_EQ(lg.ExcursoesFaixa[0], x.excursoes);
        EXPECT_EQ(int(lg.Lacunas.size()), x.lacunas);
        EXPECT_DOUBLE_EQ(lg.SegundosLacunas, x.segundosLacunas);
        // No range on channel 2: nothing counted out of it.
        EXPECT_EQ(lg.SegundosForaFaixa[1], 0);
        ASSERT_NE(lg.FigurasCanal(2), nullptr);
        EXPECT_FALSE(lg.FigurasCanal(2)->AcimaAlarme);
    }
    EXPECT_NEAR(r.Loggers[1].Lacunas[0].Inicio, Minuto(5), 1e-9);
    EXPECT_NEAR(r.Loggers[1].Lacunas[0].Fim, Minuto(8), 1e-9);
    ASSERT_EQ(r.Loggers[0].Excursoes.size(), 1u);
    EXPECT_NEAR(r.Loggers[0].Excursoes[0].Inicio, Minuto(3), 1e-9);
    EXPECT_DOUBLE_EQ(r.Loggers[0].Excursoes[0].Extremo, 9);

    const ResultadoCanal &t = r.Canais[0];
    EXPECT_TRUE(t.Temperatura);
    EXPECT_EQ(t.Quente.Logger, 0);
    EXPECT_DOUBLE_EQ(t.Quente.Valor, 9);
    EXPECT_NEAR(t.Quente.Instante, Minuto(3), 1e-9);
    EXPECT_EQ(t.Frio.Logger, 2);
    EXPECT_DOUBLE_EQ(t.Frio.Valor, 3);
    EXPECT_EQ(t.QuenteMedia.Logger, 0);
    EXPECT_NEAR(t.QuenteMedia.Valor, 5.9, 1e-12);
    EXPECT_EQ(t.FrioMedia.Logger, 2);
    EXPECT_NEAR(t.FrioMedia.Valor, 3.8, 1e-12);

    // Spread instant by instant; at 10:06 and 10:07 B has no reading, so A and C alone.
    const double dispersao[] = {2, 2, 2, 5, 5, 3, 2, 2, 2, 2};
    ASSERT_EQ(t.Dispersao.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(t.Dispersao[i], dispersao[i]) << i;
    EXPECT_TRUE(std::isnan(r.Valores[0][1][6]));
    EXPECT_DOUBLE_EQ(t.DispersaoMaxima, 5);
    EXPECT_NEAR(t.InstanteDispersaoMaxima, Minuto(3), 1e-9);

    // The door shut at 10:03; A is back within 2–8 ºC at 10:05.
    ASSERT_EQ(r.Recuperacoes.size(), 1u);
    EXPECT_TRUE(r.Recuperacoes[0].Avaliada);
    EXPECT_TRUE(r.Recuperacoes[0].Recuperou);
    EXPECT_NEAR(r.Recuperacoes[0].Segundos, 120, 1e-6);

    EXPECT_EQ(t.VereditoFaixa, Veredito::Reprovado);
    EXPECT_EQ(t.VereditoDispersao, Veredito::Aprovado);
    EXPECT_EQ(r.VereditoRecuperacao, Veredito::Aprovado);
    EXPECT_EQ(r.VereditoGeral, Veredito::Reprovado);
}

// A reference logger is shown but counts in no figure: neither spot, spread nor verdict.
TEST(CalculoEstudo, ReferenceLoggerStaysOutOfTheFigures)
{
    Estudo e = EstudoTres();
    e.Aquisicoes.push_back(e.Aquisicoes.back());
    e.Aquisicoes.back().Posicao.Nome = QStringLiteral("Fora");
    e.Aquisicoes.back().Referencia = true;
    std::vector<COLETA> c = TresLoggers();
    c.push_back(LoggerEstudo(std::vector<double>(10, 25.0), 9));
    const ResultadoEstudo r = CalculaEstudo(e, EmMemoria(c));
    ASSERT_TRUE(r.Ok);
    EXPECT_TRUE(r.Loggers[3].Incluido);
    ASSERT_NE(r.Loggers[3].FigurasCanal(1), nullptr);
    EXPECT_DOUBLE_EQ(r.Loggers[3].FigurasCanal(1)->Maximo, 25);
    EXPECT_EQ(r.Canais[0].Quente.Logger, 0);
    EXPECT_DOUBLE_EQ(r.Canais[0].DispersaoMaxima, 5);
    EXPECT_TRUE(r.Recuperacoes[0].Recuperou);
    EXPECT_EQ(r.Canais[0].VereditoDispersao, Veredito::Aprovado);
}

// Readings belong to the axis instant they lie within half a step of: [t − ½, t + ½).
TEST(CalculoEstudo, ReadingsMatchTheNearestInstantWithinHalfAStep)
{
    struct Caso {
        std::vector<double> segundos; // reading instants from the start
        std::vector<int> esperado;    // per axis instant (step 300 s, 3 instants)
    };
    const Caso casos[] = {
        {{0, 300, 600}, {0, 1, 2}},
        {{20, 320, 620}, {0, 1, 2}},               // a clock 20 s late
        {{-150, 150, 449, 450}, {0, 2, 3}},        // halfway goes to the later instant
        {{0, 60, 120, 180, 240, 300}, {0, 5, -1}}, // 1-minute readings: the nearest one
        {{0, 900}, {0, -1, -1}},                   // beyond the last instant: none
        {{-151, 310}, {-1, 1, -1}},
    };
    for (const Caso &c : casos) {
        ListaLeituras l;
        for (double s : c.segundos) {
            Nodo_leitura n;
            n.DataHora = kInicioEstudo + s / 86400.0;
            l.push_back(n);
        }
        const std::vector<int> casa = CasaLeituras(l, kInicioEstudo, 300 / 86400.0, 3);
        EXPECT_EQ(casa, c.esperado) << c.segundos.size();
    }
}

// A logger at 1 minute and one at 5 minutes (20 s late): the study runs at 5 minutes over the
// span both cover, and each logger's figures are its own statistics over that span.
TEST(CalculoEstudo, DifferentIntervalsMatchedToTheLargest)
{
    std::vector<double> a(61), b(13);
    for (size_t k = 0; k < a.size(); ++k)
        a[k] = 4 + double(k % 5) * 0.1;
    for (size_t k = 0; k < b.size(); ++k)
        b[k] = 6 + double(k);
    std::vector<COLETA> c{LoggerEstudo(a, 1), LoggerEstudo(b, 2, Minuto(20.0 / 60), 300)};
    const std::vector<ColetaEstudo> coletas = EmMemoria(c);
    const ResultadoEstudo r = CalculaEstudo(EstudoDe(2), coletas);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.IntervaloSegundos, 300);
    EXPECT_NEAR(r.Inicio, Minuto(20.0 / 60), 1e-9);
    EXPECT_NEAR(r.Fim, Minuto(60), 1e-9); // A's last reading
    EXPECT_EQ(r.Instantes, 12);           // 10:00:20, 10:05:20 ... 10:55:20
    for (int i = 0; i < r.Instantes; ++i) {
        // A's reading at 10:05 (k = 5i + 5) is 20 s from the instant, the nearest of A's.
        EXPECT_DOUBLE_EQ(r.Valores[0][0][size_t(i)], a[size_t(5 * i)]) << i;
        EXPECT_DOUBLE_EQ(r.Valores[0][1][size_t(i)], b[size_t(i)]) << i;
        EXPECT_NEAR(r.Canais[0].Dispersao[size_t(i)], b[size_t(i)] - a[size_t(5 * i)], 1e-9) << i;
    }
    for (size_t i = 0; i < 2; ++i) {
        const EstatisticaColeta propria =
            CalculaEstatistica(coletas[i].Coleta, {r.Inicio - 1e-9, r.Fim + 1e-9});
        const EstatisticaCanal *ec = r.Loggers[i].FigurasCanal(1);
        ASSERT_NE(ec, nullptr);
        EXPECT_EQ(ec->Leituras, propria.Canais[0].Leituras);
        EXPECT_EQ(ec->Media, propria.Canais[0].Media);
        EXPECT_EQ(ec->DesvioPadrao, propria.Canais[0].DesvioPadrao);
        EXPECT_EQ(ec->Maximo, propria.Canais[0].Maximo);
    }
    EXPECT_EQ(r.Loggers[0].FigurasCanal(1)->Leituras, 60); // 10:00 falls before the common span
}

// Each criterion judged alone and the overall verdict, over the hand-computed study.
TEST(CalculoEstudo, VerdictsAsATable)
{
    using V = Veredito;
    const V N = V::NaoAvaliado, A = V::Aprovado, R = V::Reprovado;
    EXPECT_EQ(CombinaVereditos({}), N);
    EXPECT_EQ(CombinaVereditos({N, N}), N);
    EXPECT_EQ(CombinaVereditos({N, A}), A);
    EXPECT_EQ(CombinaVereditos({A, R, A}), R);
    EXPECT_EQ(CombinaVereditos({R, N}), R);

    struct Caso {
        const char *nome;
        std::optional<FaixaAceitacao> faixa;
        std::optional<double> dispersao, recuperacaoMaxima;
        std::optional<double> evento; // minute, 60 s long
        V faixaV, dispersaoV, recuperacaoV, geral;
        bool recuperou;
    };
    const Caso casos[] = {
        {"nothing asked", {}, {}, {}, {}, N, N, N, N, false},
        {"out of 2-8", FaixaAceitacao{2, 8}, {}, {}, {}, R, N, N, R, false},
        {"within 2-10", FaixaAceitacao{2, 10}, {}, {}, {}, A, N, N, A, false},
        {"spread 5 of 5", {}, 5.0, {}, {}, N, A, N, A, false},
        {"spread 5 of 4.9", {}, 4.9, {}, {}, N, R, N, R, false},
        {"event, no range", {}, {}, {}, 2.0, N, N, N, N, false},
        {"back at once", FaixaAceitacao{2, 10}, 5.0, {}, 2.0, A, A, A, A, true},
        {"120 s of 60 allowed", FaixaAceitacao{2, 8}, {}, 60.0, 2.0, R, N, R, R, true},
        {"120 s of 120 allowed", FaixaAceitacao{2, 8}, {}, 120.0, 2.0, R, N, A, R, true},
        {"never back", FaixaAceitacao{0, 4.5}, {}, {}, 7.0, R, N, R, R, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Estudo e = EstudoDe(3);
        e.Faixa[0] = c.faixa;
        e.DispersaoMaxima[0] = c.dispersao;
        e.RecuperacaoMaxima = c.recuperacaoMaxima;
        if (c.evento)
            e.Eventos.push_back({Minuto(*c.evento), 60, QStringLiteral("Porta")});
        const ResultadoEstudo r = CalculaEstudo(e, EmMemoria(TresLoggers()));
        ASSERT_TRUE(r.Ok);
        EXPECT_EQ(r.VereditoFaixa, c.faixaV);
        EXPECT_EQ(r.VereditoDispersao, c.dispersaoV);
        EXPECT_EQ(r.VereditoRecuperacao, c.recuperacaoV);
        EXPECT_EQ(r.VereditoGeral, c.geral);
        if (c.evento) {
            ASSERT_EQ(r.Recuperacoes.size(), 1u);
            EXPECT_EQ(r.Recuperacoes[0].Recuperou, c.recuperou);
        }
    }
}

// Text marks holding the study's word are events, each once however many loggers carry it.
TEST(CalculoEstudo, MarksWithTheWordAreEvents)
{
    std::vector<COLETA> c = TresLoggers();
    (*c[0].Leituras)[3].DefineTextoMarca1("PORTA aberta");
    (*c[2].Leituras)[3].DefineTextoMarca2("PORTA aberta");
    (*c[2].Leituras)[8].DefineTextoMarca1("limpeza");
    Estudo e = EstudoDe(3);
    e.Faixa[0] = FaixaAceitacao{2, 8};
    e.PalavraMarcas = QStringLiteral("porta");
    const ResultadoEstudo r = CalculaEstudo(e, EmMemoria(c));
    ASSERT_EQ(r.Recuperacoes.size(), 1u);
    EXPECT_NEAR(r.Recuperacoes[0].Evento.Instante, Minuto(3), 1e-9);
    EXPECT_TRUE(r.Recuperacoes[0].Evento.Descricao.startsWith(QStringLiteral("PORTA aberta")));
    // From 10:03: A is out at 10:03 and 10:04, back at 10:05.
    EXPECT_NEAR(r.Recuperacoes[0].Segundos, 120, 1e-6);
}

// Bad input: each left out with a sentence naming the file, the rest computed where it can be.
TEST(CalculoEstudo, BadInputIsLeftOutWithAMessage)
{
    {
        // No period in common: a logger of another day is left out, the others go on.
        std::vector<COLETA> c = TresLoggers();
        c.push_back(LoggerEstudo(std::vector<double>(10, 5.0), 4, kInicioEstudo + 1));
        const ResultadoEstudo r = CalculaEstudo(EstudoDe(4), EmMemoria(c));
        ASSERT_TRUE(r.Ok);
        EXPECT_FALSE(r.Loggers[3].Incluido);
        EXPECT_EQ(r.Avisos, QStringList{Texto(T34::SemPeriodoComumOutras).arg(QStringLiteral("D.mrl"))});
        EXPECT_EQ(r.Instantes, 10);
    }
    {
        // Two loggers on different days: nothing to compute, and the message says why.
        std::vector<COLETA> c{LoggerEstudo({5, 5}, 1), LoggerEstudo({5, 5}, 2, kInicioEstudo + 1)};
        const ResultadoEstudo r = CalculaEstudo(EstudoDe(2), EmMemoria(c));
        EXPECT_FALSE(r.Ok);
        ASSERT_FALSE(r.Avisos.isEmpty());
        EXPECT_EQ(r.Avisos[0], Texto(T34::AquisicoesNaoTemPeriodo));
    }
    {
        // Another unit on channel 1: that channel of that logger is out, its channel 2 stays.
        std::vector<COLETA> c = TresLoggers();
        c[2].UnidadeCanal1 = "\xBA"
                             "F";
        const ResultadoEstudo r = CalculaEstudo(EstudoTres(), EmMemoria(c));
        ASSERT_TRUE(r.Ok);
        EXPECT_EQ(r.Loggers[2].FigurasCanal(1), nullptr);
        EXPECT_NE(r.Loggers[2].FigurasCanal(2), nullptr);
        ASSERT_EQ(r.Avisos.size(), 1);
        EXPECT_EQ(r.Avisos[0], Texto(T34::CanalEstaEstudoCanal)
                                   .arg(QStringLiteral("C.mrl"))
                                   .arg(1)
                                   .arg(QStringLiteral("ºF"), QStringLiteral("ºC")));
        EXPECT_EQ(r.Canais[0].FrioMedia.Logger, 1); // B, now that C is out
    }
    {
        // A logger with no reading in the period, and an event outside it.
        Estudo e = EstudoTres();
        e.Periodo = {Minuto(0), Minuto(9)};
        e.Eventos.push_back({Minuto(30), 0, QStringLiteral("Queda de energia")});
        std::vector<COLETA> c = TresLoggers();
        c.push_back(LoggerEstudo({5, 5}, 4, Minuto(20)));
        e.Aquisicoes.push_back(e.Aquisicoes.back());
        e.Aquisicoes.back().Caminho = QStringLiteral("/nowhere/D.mrl");
        const ResultadoEstudo r = CalculaEstudo(e, EmMemoria(c));
        ASSERT_TRUE(r.Ok);
        EXPECT_FALSE(r.Loggers[3].Incluido);
        ASSERT_EQ(r.Avisos.size(), 2);
        EXPECT_EQ(r.Avisos[0], Texto(T34::NenhumaLeituraPeriodoDeixada).arg(QStringLiteral("D.mrl")));
        EXPECT_TRUE(r.Avisos[1].contains(QStringLiteral("Queda de energia")));
        EXPECT_EQ(r.Recuperacoes.size(), 1u);
    }
    {
        // One acquisition is no study.
        const ResultadoEstudo r = CalculaEstudo(EstudoDe(1), EmMemoria({LoggerEstudo({5}, 1)}));
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Avisos, QStringList{Texto(T34::EstudoReuneAquisicoesEste).arg(2).arg(200).arg(1)});
    }
}
