#pragma once
// Where a time axis puts its labels, without widgets: on round steps (1, 2, 5, 10, 15, 30 s and
// min; 1, 2, 3, 6, 12 h; 1, 2, 7 days and longer), laid from midnight (weeks from Monday) across
// the whole axis, so the grid does not restart after a gap in the readings. A chart labels its
// points (readings' instants): in each step, the first labelled point at or after the step's
// instant; the summary report labels the step instants themselves.

#include <functional>
#include <vector>

// The round steps in seconds, smallest first.
const std::vector<double> &PassosTempo();

// The smallest round step of at least `segundos` (the largest when none is that long).
double PassoTempoMinimo(double segundos);

// The first instant of a step of `passo` seconds at or after `dias` (a day count).
double PrimeiraMarcaTempo(double dias, double passo);
// The instant of the step of `passo` seconds that holds `dias` (the one at or before it).
double InicioPassoTempo(double dias, double passo);

struct EntradaRotulosTempo {
    const std::vector<double> *Pontos = nullptr; // x of every point, ascending (days)
    const std::vector<int> *Indices = nullptr;   // per point: its reading, < 0 for one never labelled
    double Inicio = 0, Fim = 0;                  // the visible range (days)
    double PixelsPorDia = 0;                     // 0 when the axis has no length yet
    double LarguraMaxima = 0;                    // the widest label in pixels
    std::function<double(int)> Largura;          // the label width of point i in pixels
    double Separacao = 0.15;                     // least gap between labels, as a share of a label
};

struct RotulosTempo {
    double Passo = 0;           // the step in seconds
    std::vector<int> Pontos;    // the labelled points, left to right
    std::vector<int> SemRotulo; // steps whose label would overlap another: a tick without label
};

// The labelled points: in every step of the chosen length the first labelled point at or after
// the step's instant, the step the shortest whose length holds the widest label with its gap.
// Two labels never overlap: of two too close, the one nearer its step's instant stays, and the
// first reading's label (reading 0) always does; the other keeps its tick without a label, so
// the grid goes on at every step. The step cut by the left edge of a zoomed view
// shows no label but for the first reading's.
RotulosTempo EscolheRotulosTempo(const EntradaRotulosTempo &entrada);
