#pragma once
// Zoom of a chart window without widgets. Every zoom is a rectangle over the plot: the time
// axis and both value axes take the same fractions of their ranges, as when the user drags a
// rectangle, so a rectangle computed through one value axis moves the other one alike.

#include <optional>
#include <vector>

struct Faixa {
    double Min = 0, Max = 0;
    double Tamanho() const { return Max - Min; }
    bool operator==(const Faixa &) const = default;
};

// The ranges of the time axis and the left and right value axes.
struct EstadoZoom {
    Faixa X, Esquerdo, Direito;
    bool operator==(const EstadoZoom &) const = default;
};

// A rectangle as fractions of the current ranges: 0 = minimum, 1 = maximum.
struct RetanguloZoom {
    double X0, X1, Y0, Y1; // Y0 bottom, Y1 top
};

// The state after zooming to the rectangle; none when the rectangle is empty or inverted (the
// view stays as it is).
std::optional<EstadoZoom> ZoomRetangulo(const EstadoZoom &estado, const RetanguloZoom &r);

// The rectangle of a time range and a value range of one value axis (false: the left axis).
RetanguloZoom RetanguloDeValores(const EstadoZoom &estado, Faixa tempo, Faixa valores, bool eixoDireito);

struct PassosZoom {
    double X = 0, Esquerdo = 0, Direito = 0; // one twentieth of each range at first display
};

// One zoom step in or out: a rectangle through the left axis with the time and left steps and,
// with both channels (`CanaisAtivos` 3), a second one through the right axis from the state the
// first left. Each rectangle that cannot be made is skipped.
EstadoZoom PassoZoom(const EstadoZoom &estado, const PassosZoom &passos, int canaisAtivos, bool entrando);

// The range dialog's outcome: the rectangle to zoom to, or none. The left range decides when
// it changed by more than 10^−decimals at either end, else the right one (both channels only);
// with both value ranges as they were there is nothing to zoom: a change of the time range
// alone does not zoom.
struct PedidoFaixaZoom {
    Faixa Tempo, Esquerdo, Direito; // as typed
};
struct DecisaoFaixaZoom {
    bool PeloDireito = false;
    Faixa Tempo, Valores;
};
std::optional<DecisaoFaixaZoom> DecideFaixaZoom(const EstadoZoom &antes, const PedidoFaixaZoom &pedido,
                                                int decimais1, int decimais2, int canaisAtivos);

// The zoom history of a chart window: every zoom pushes the view it left; "100%" goes back to
// the first view, one step back to the one before the last zoom.
class HistoricoZoom {
public:
    void Inicia(const EstadoZoom &inicial);
    void Registra(const EstadoZoom &anterior);
    // The value axes of the first view, as new limits give them ("Escala única", alarm boxes):
    // "100%" then returns to those, with the first time range.
    void DefineValoresIniciais(const Faixa &esquerdo, const Faixa &direito);
    // The first view; the history empties.
    EstadoZoom Inicial();
    // The view before the last zoom, or none when there was no zoom.
    std::optional<EstadoZoom> Volta();
    size_t Tamanho() const { return pilha_.size(); }

private:
    EstadoZoom inicial_;
    std::vector<EstadoZoom> pilha_;
};
