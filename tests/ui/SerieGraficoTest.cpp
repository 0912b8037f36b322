/*
 * Checks how a channel's readings become plotted points when there are holes in time. Fixture
 * holds the same readings twice, as a loose list and inside the collection, because
 * MontaSerieGrafico is handed both while ExtremosMostrados gets the collection alone. Each case
 * runs for both channels against one expected map, since holes depend on the instants and not on
 * the values.
 */
#include "app/views/base/SerieGrafico.h"

#include "app/views/base/EscalaGrafico.h"

#include <gtest/gtest.h>

namespace {

// Readings at the given seconds; channel 1 rises and channel 2 falls by one a reading.
struct Fixture {
    COLETA coleta;
    ListaLeituras leituras;
    Fixture(std::initializer_list<double> segundos, double intervalo = 10)
    {
        coleta.Intervalo = intervalo;
        coleta.DecimaisCanal1 = 1;
        coleta.DecimaisCanal2 = 0;
        coleta.CanaisAtivos = 3;
        coleta.NumeroCanais = 2;
        coleta.SensorCanal1 = coleta.SensorCanal2 = 1;
        int i = 0;
        for (double s : segundos) {
            Nodo_leitura n;
            // Instants count in days, so a reading 10 s in adds 10 / 86400 to day 46000.
            n.DataHora = 46000 + s / 86400.0;
            n.ValorCanal1 = 20 + i;
            n.ValorCanal2 = 50 - i;
            leituras.push_back(n);
            ++i;
        }
        coleta.Leituras = std::make_shared<ListaLeituras>(leituras);
    }
};

TEST(SerieGrafico, GapPointsDropBelowTheScaleAndMapToNoReading)
{
    struct {
        const char *nome;
        std::initializer_list<double> segundos;
        double intervalo;
        // Reading behind each point, −1 at a gap point: the 60 s jump after reading 2 in "one
        // hole" puts two −1 between 2 and 3.
        std::vector<int32_t> mapa;
        // Reading each label refers to: the first gap point has none (−1), the second already
        // takes the reading after the hole.
        std::vector<int> rotulos;
    } casos[] = {
        {"no hole", {0, 10, 20}, 10, {0, 1, 2}, {0, 1, 2}},
        {"one hole", {0, 10, 20, 80, 90}, 10, {0, 1, 2, -1, -1, 3, 4}, {0, 1, 2, -1, 3, 3, 4}},
        {"two holes", {0, 60, 120}, 10, {0, -1, -1, 1, -1, -1, 2}, {0, -1, 1, 1, -1, 2, 2}},
        {"undefined interval", {0, 60, 120}, IntervaloIndefinido, {0, 1, 2}, {0, 1, 2}},
        {"one reading", {0}, 10, {0}, {0}},
        {"none", {}, 10, {}, {}},
    };
    for (const auto &c : casos) {
        const Fixture f(c.segundos, c.intervalo);
        for (int canal : {1, 2}) {
            const SerieGrafico s = MontaSerieGrafico(f.coleta, f.leituras, canal);
            EXPECT_EQ(s.MapaPontos, c.mapa) << c.nome;
            EXPECT_EQ(s.IndicesRotulos, c.rotulos) << c.nome;
            ASSERT_EQ(s.X.size(), c.mapa.size());
            ASSERT_EQ(s.Y.size(), c.mapa.size());
            const ExtremosCanal e = ExtremosMostrados(f.coleta, canal);
            const double fundo =
                e.Minimo
                - MargemEscala(canal == 1 ? f.coleta.DecimaisCanal1 : f.coleta.DecimaisCanal2, e.Maximo);
            for (size_t k = 0; k < s.MapaPontos.size(); ++k) {
                if (s.MapaPontos[k] < 0) {
                    EXPECT_DOUBLE_EQ(s.Y[k], fundo) << c.nome << " point " << k;
                    // The first gap point sits at the reading before, the second at the one after.
                    const bool primeiro = s.MapaPontos[k - 1] >= 0;
                    // Holes lie between two readings, so a gap point has a neighbour on both sides
                    // and k − 1 and k + 1 stay in range.
                    EXPECT_EQ(s.X[k], primeiro ? s.X[k - 1] : s.X[k + 1]) << c.nome << " point " << k;
                } else {
                    const Nodo_leitura &n = f.leituras[size_t(s.MapaPontos[k])];
                    EXPECT_EQ(s.X[k], n.DataHora);
                    EXPECT_EQ(s.Y[k], canal == 1 ? n.ValorCanal1 : n.ValorCanal2);
                }
            }
        }
    }
}

} // namespace
