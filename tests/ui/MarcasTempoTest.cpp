// Where the time axis puts its labels: a table of spans, reading intervals, gaps and axis
// lengths. Labels fall on the first reading of round steps laid from midnight across the whole
// axis (also after a gap), never overlap, and the first reading keeps its label.

#include "app/views/base/MarcasTempo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

constexpr double Dia = 86400;

struct CasoRotulos {
    const char *nome;
    double inicioSegundos;     // first reading, seconds after midnight of day 45352 (a Friday)
    double intervalo;          // seconds between readings
    double duracao;            // seconds from the first reading to the last
    double lacunaEm, lacunaDe; // a hole of `lacunaDe` seconds `lacunaEm` seconds after the first reading
    double pixels, largura;    // axis length and label width in pixels
    double zoomDe;             // the view starts this many seconds after the first reading
    double passoEsperado;      // seconds
};

void PrintTo(const CasoRotulos &c, std::ostream *os)
{
    *os << c.nome;
}

// The points of a chart's first series: one per reading and, before a reading after a hole,
// the two points of the hole (the second carries the next reading's label).
struct Serie {
    std::vector<double> x;
    std::vector<int> indices;
};

Serie Pontos(const CasoRotulos &c)
{
    Serie s;
    const double base = 45352.0;
    int leitura = 0;
    double anterior = -1;
    for (double t = 0; t <= c.duracao + 1e-6; t += c.intervalo) {
        if (c.lacunaDe > 0 && t > c.lacunaEm && t < c.lacunaEm + c.lacunaDe)
            continue;
        const double x = base + (c.inicioSegundos + t) / Dia;
        if (anterior >= 0 && (x - anterior) * Dia > 2 * c.intervalo) {
            s.x.push_back(anterior), s.indices.push_back(-1);
            s.x.push_back(x), s.indices.push_back(leitura);
        }
        s.x.push_back(x), s.indices.push_back(leitura++);
        anterior = x;
    }
    return s;
}

class TimeAxisTicks : public testing::TestWithParam<CasoRotulos> {};

TEST_P(TimeAxisTicks, LabelTheFirstReadingOfEveryRoundStepWithoutOverlap)
{
    const CasoRotulos &c = GetParam();
    const Serie s = Pontos(c);
    EntradaRotulosTempo e;
    e.Pontos = &s.x;
    e.Indices = &s.indices;
    e.Inicio = s.x.front() + c.zoomDe / Dia;
    e.Fim = s.x.back();
    e.PixelsPorDia = c.pixels / (e.Fim - e.Inicio);
    // The first reading's label is the long one; the step is chosen for the others.
    e.LarguraMaxima = c.largura;
    e.Largura = [&](int i) { return s.indices[size_t(i)] == 0 ? c.largura * 1.5 : c.largura; };
    const RotulosTempo r = EscolheRotulosTempo(e);

    EXPECT_EQ(r.Passo, c.passoEsperado);
    ASSERT_GE(r.Pontos.size(), 2u);
    if (c.zoomDe == 0) {
        EXPECT_EQ(s.indices[size_t(r.Pontos.front())], 0) << "the first reading keeps its label";
    }

    // The round instant before a point, worked out from the time of day (days and weeks from
    // midnight, weeks from Monday).
    auto passoDe = [&](double x) {
        const double segundos = std::round(x * Dia * 1000) / 1000;
        const double origem = std::fmod(c.passoEsperado, 7 * Dia) == 0 ? 2 * Dia : 0;
        return std::floor((segundos - origem) / c.passoEsperado) * c.passoEsperado + origem;
    };
    std::set<double> passosRotulados;
    for (size_t k = 0; k < r.Pontos.size(); ++k) {
        const int p = r.Pontos[k];
        ASSERT_GE(s.indices[size_t(p)], 0) << "a hole's first point carries no label";
        const double passo = passoDe(s.x[size_t(p)]);
        passosRotulados.insert(passo);
        // No reading of the same step before the labelled one.
        for (int q = p - 1; q >= 0 && passoDe(s.x[size_t(q)]) == passo; --q) {
            EXPECT_LT(s.indices[size_t(q)], 0) << "label " << k << " is not the first reading of its step";
        }
        if (k > 0) {
            const int a = r.Pontos[k - 1];
            const double distancia = (s.x[size_t(p)] - s.x[size_t(a)]) * e.PixelsPorDia;
            EXPECT_GE(distancia, (e.Largura(a) + e.Largura(p)) / 2) << "labels " << k - 1 << " and " << k;
        }
    }
    // A step left without label is one whose label would overlap a label shown; it keeps its
    // tick.
    auto sobrepoe = [&](int i) {
        for (int p : r.Pontos)
            if (std::fabs(s.x[size_t(p)] - s.x[size_t(i)]) * e.PixelsPorDia
                < (e.Largura(p) + e.Largura(i)) / 2 * (1 + e.Separacao))
                return true;
        return false;
    };
    std::set<double> passosMarcados = passosRotulados;
    for (int i : r.SemRotulo) {
        EXPECT_TRUE(sobrepoe(i)) << "reading " << s.indices[size_t(i)] << " lost its label for nothing";
        passosMarcados.insert(passoDe(s.x[size_t(i)]));
    }
    // Every step of the view that holds a reading has its tick, after the hole too (the step the
    // view's left edge cuts aside).
    const double inicioVista = std::round(e.Inicio * Dia * 1000) / 1000;
    for (size_t i = 0; i < s.x.size(); ++i) {
        if (s.x[i] < e.Inicio || s.indices[i] < 0)
            continue;
        const double passo = passoDe(s.x[i]);
        if (passo >= inicioVista - 1e-3) {
            EXPECT_TRUE(passosMarcados.count(passo)) << "no tick in the step of reading " << s.indices[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeAxisTicks,
    testing::Values(
        // nome, start, interval, span, hole at, hole length, pixels, label width, zoom, step
        CasoRotulos{"WeekOf5MinWithA4HourHole", 10 * 3600 + 197, 300, 7 * Dia, 3 * Dia, 4 * 3600, 1200, 90, 0,
                    Dia},
        CasoRotulos{"WeekWithA30HourHole", 8 * 3600, 300, 7 * Dia, 2 * Dia + 3600, 30 * 3600, 1200, 90, 0,
                    Dia},
        CasoRotulos{"SpanOf32h50mStartingOffTheHour", 10 * 3600 + 197, 300, 32 * 3600 + 50 * 60, 0, 0, 1000,
                    90, 0, 6 * 3600},
        CasoRotulos{"DayOfMinutes", 0, 60, Dia, 0, 0, 1000, 90, 0, 3 * 3600},
        CasoRotulos{"HourOfSeconds", 15 * 3600 + 17, 1, 3600, 0, 0, 800, 60, 0, 600},
        CasoRotulos{"ReadingsSparserThanTheRoom", 0, 3600, 2 * Dia, 0, 0, 1200, 60, 0, 3 * 3600},
        CasoRotulos{"SevenMinuteReadings", 3600, 420, Dia, 0, 0, 1000, 90, 0, 3 * 3600},
        CasoRotulos{"AHoleShorterThanTheStep", 0, 60, 12 * 3600, 5 * 3600 + 600, 7000, 900, 90, 0, 2 * 3600},
        CasoRotulos{"ZoomedInAfterTheStart", 9 * 3600, 10, 2 * 3600, 0, 0, 800, 60, 1000, 600},
        CasoRotulos{"NinetyDaysOfHours", 0, 3600, 90 * Dia, 0, 0, 1000, 90, 0, 14 * Dia}),
    [](const testing::TestParamInfo<CasoRotulos> &i) { return std::string(i.param.nome); });

TEST(TimeAxisSteps, AreTheRoundOnesAndLaidFromMidnight)
{
    for (double s : {60.0, 300.0, 900.0, 1800.0, 3600.0, 10800.0, 21600.0, 43200.0, Dia, 2 * Dia, 7 * Dia})
        EXPECT_NE(std::find(PassosTempo().begin(), PassosTempo().end(), s), PassosTempo().end()) << s;
    EXPECT_EQ(PassoTempoMinimo(32 * 3600 + 50 * 60), 2 * Dia); // never an odd length such as this
    EXPECT_EQ(PassoTempoMinimo(3 * 3600 + 35 * 60), 6 * 3600);
    EXPECT_EQ(PassoTempoMinimo(1e12), PassosTempo().back());
    // 1 March 2024 (day 45352) 10:03:17: the 6-hour step begins at 06:00, the next at 12:00.
    const double t = 45352.0 + (10 * 3600 + 197) / Dia;
    EXPECT_DOUBLE_EQ(InicioPassoTempo(t, 6 * 3600), 45352.25);
    EXPECT_DOUBLE_EQ(PrimeiraMarcaTempo(t, 6 * 3600), 45352.5);
    // A reading stored a hair before the hour still belongs to it.
    EXPECT_DOUBLE_EQ(InicioPassoTempo(45352.5 - 1e-10, 3600), 45352.5);
    // Weeks begin on Monday: 4 March 2024.
    EXPECT_DOUBLE_EQ(PrimeiraMarcaTempo(t, 7 * Dia), 45355.0);
}

// The axis's range ends at the first and last instants as it holds them, a few bits away from
// the points': the first reading keeps its label.
TEST(TimeAxisTicks, TheFirstReadingIsLabelledWhenTheRangeEndsAHairInside)
{
    std::vector<double> x;
    std::vector<int> indices;
    for (int k = 0; k < 100; ++k)
        x.push_back(45352.0 + (19 * 3600 + 579 + k * 300) / Dia), indices.push_back(k);
    EntradaRotulosTempo e;
    e.Pontos = &x;
    e.Indices = &indices;
    e.Inicio = std::nextafter(std::nextafter(x.front(), 1e9), 1e9);
    e.Fim = std::nextafter(x.back(), 0.0);
    e.PixelsPorDia = 800 / (e.Fim - e.Inicio);
    e.LarguraMaxima = 90;
    const RotulosTempo r = EscolheRotulosTempo(e);
    ASSERT_FALSE(r.Pontos.empty());
    EXPECT_EQ(r.Pontos.front(), 0);
}

} // namespace
