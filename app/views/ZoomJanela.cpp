/*
 * Turns zoom steps, drags and commands into a view and passes it to the window's callbacks. Steps
 * and zooming drags go through Muda, which stops at an unchanged view; Original bypasses it and
 * adds no history entry here. The current view is read from the plot on each call, so no copy of
 * it is kept.
 */
#include "app/views/ZoomJanela.h"

#include "app/data/ui/CursorEspera.h"
#include "app/views/GraficoTempo.h"
#include "app/views/MouseZoom.h"

#include <qcustomplot.h>

#include <utility>

ZoomJanela::ZoomJanela(QCustomPlot &grafico, std::function<void(const EstadoZoom &)> aplica,
                       std::function<void(bool)> depois)
    : grafico_(grafico), aplica_(std::move(aplica)), depois_(std::move(depois))
{}

EstadoZoom ZoomJanela::Atual() const
{
    return LeZoom(grafico_);
}

void ZoomJanela::Muda(const EstadoZoom &novo)
{
    const EstadoZoom atual = Atual();
    if (novo == atual)
        return;
    // The view being left goes into the history, not the new one.
    historico_.Registra(atual);
    aplica_(novo);
    depois_(false);
}

void ZoomJanela::Passo(bool entrando, const PassosZoom &passos, int canais)
{
    CursorEspera espera;
    Muda(PassoZoom(Atual(), passos, canais, entrando));
}

void ZoomJanela::Original()
{
    CursorEspera espera;
    aplica_(historico_.Inicial());
    depois_(true);
}

void ZoomJanela::Comando(PassoZoomDocumento passo, const PassosZoom &passos, int canais)
{
    if (passo == PassoZoomDocumento::Original)
        Original();
    else
        Passo(passo == PassoZoomDocumento::Mais, passos, canais);
}

void ZoomJanela::Arrasto(const QPoint &inicio, const QPoint &fim)
{
    const PedidoArrasto pedido = LeArrasto(grafico_.axisRect()->rect(), Atual(), inicio, fim);
    // A request of neither kind leaves the view as it is.
    if (pedido.Tipo == PedidoArrasto::Volta100)
        Original();
    else if (pedido.Tipo == PedidoArrasto::Zoom)
        Muda(pedido.Novo);
}
