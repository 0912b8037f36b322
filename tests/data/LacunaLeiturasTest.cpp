/*
 * Checks that a hole between two readings is reported when their distance, taken to the
 * millisecond, exceeds twice the interval, and that intervals which are zero, not finite or too
 * short to be defined report none.
 */
#include "app/data/LacunaLeituras.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double Dia = 86400.0;

TEST(HaLacuna, TwiceTheIntervalToTheMillisecond)
{
    const double t0 = 46000.25; // an instant far from day 0, where a day's double loses digits
    struct {
        const char *nome;
        double segundos; // from the previous reading to the next
        double intervalo;
        bool lacuna;
    } casos[] = {
        {"one interval", 10, 10, false},
        {"exactly two intervals", 20, 10, false},
        {"two intervals and a rounding", 20.0004, 10, false},
        {"two intervals and a millisecond", 20.001, 10, true},
        {"three intervals", 30, 10, true},
        {"a long interval, exactly two", 7200, 3600, false},
        {"a long interval, a hole", 7201, 3600, true},
        {"clock set back", -600, 10, false},
        {"same instant", 0, 10, false},
        {"undefined interval (zero suppression)", 3600, 0.4, false},
        {"no interval", 3600, 0, false},
        {"interval not a number", 3600, std::numeric_limits<double>::quiet_NaN(), false},
        {"infinite interval", 3600, std::numeric_limits<double>::infinity(), false},
        {"one second", 2.5, 1, true},
    };
    // Seconds become days here, as both instants are day counts. 20.0004 s is 20000 ms, not above
    // twice 10 s; 20.001 s is 20001 ms and is a hole.
    for (const auto &c : casos)
        EXPECT_EQ(HaLacuna(t0, t0 + c.segundos / Dia, c.intervalo), c.lacuna) << c.nome;
}

} // namespace
