#pragma once
// The time range a document's chart shows, as plain data kept with the document: the chart
// writes it as it zooms and scrolls and follows it when someone else sets it; the windows
// that show the same document (statistics, report) read it without knowing the chart.

#include <QObject>

#include <utility>

class DocumentoColeta;

// The instants (days, as the readings' DataHora) a document's chart shows.
struct FaixaTempo {
    double Inicio = 0, Fim = 0;
    bool operator==(const FaixaTempo &) const = default;
};

class FaixaVisivel : public QObject {
    Q_OBJECT
public:
    // The range of `documento`, made on first use as its child (and gone with it).
    static FaixaVisivel &De(DocumentoColeta &documento);

    const FaixaTempo &Faixa() const { return faixa_; }
    // First and last instant shown.
    std::pair<double, double> TempoVisivel() const { return {faixa_.Inicio, faixa_.Fim}; }
    // Another range: its followers hear of it (nothing when it is the same).
    void Define(const FaixaTempo &faixa);

signals:
    // The range changed (a zoom, a scroll, the first display, a range set from outside).
    void Alterada();

private:
    using QObject::QObject;
    FaixaTempo faixa_;
};
