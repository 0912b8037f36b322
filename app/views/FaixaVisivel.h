#pragma once
// The time range a document's chart shows, as the windows that follow it (statistics, report)
// read it without knowing the chart.

#include <QObject>

#include <utility>

class FaixaVisivel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // First and last instant of the time axis (days, as the readings' DataHora).
    virtual std::pair<double, double> TempoVisivel() const = 0;

signals:
    // The time axis shows another range (a zoom, a scroll, the first display).
    void Alterada();
};
