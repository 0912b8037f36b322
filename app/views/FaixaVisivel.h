#pragma once
// The time range a document's chart shows, as the windows that follow it (statistics, report)
// read it without knowing the chart.

#include <utility>

class FaixaVisivel {
public:
    virtual ~FaixaVisivel() = default;
    // First and last instant of the time axis (days, as the readings' DataHora).
    virtual std::pair<double, double> TempoVisivel() const = 0;
};
