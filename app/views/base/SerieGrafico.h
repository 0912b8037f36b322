#pragma once

#include "app/data/Coleta.h"

#include <cstdint>
#include <vector>

// The points of one chart series, built from the acquisition alone: the chart window copies
// them into its plot, a test reads them directly.
struct SerieGrafico {
    std::vector<double> X; // instants (days)
    std::vector<double> Y; // values; a gap's two points lie below the channel's scale
    // For every point, the index of its reading, or -1 for the two extra points of a gap.
    std::vector<int32_t> MapaPontos;
    // For every point, the reading whose time label it carries: a gap's second point carries
    // the label of the reading after it, the first carries none (-1).
    std::vector<int> IndicesRotulos;
};

// Series of channel 1 or 2: one point per reading, and before a reading that follows a hole
// two points at the bottom of the channel's default scale (at the previous reading's instant
// and at this one's), so the line drops across the hole.
SerieGrafico MontaSerieGrafico(const COLETA &coleta, const ListaLeituras &leituras, int canal);
