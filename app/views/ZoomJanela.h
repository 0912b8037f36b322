#pragma once
// The zoom commands of a window with a time chart (a document's chart or a junction): a step in
// or out, back to 100 %, a rectangle dragged with the mouse, each remembered in the history.
// What the window does once the view has changed (the cross, a result, the replot) is its own.

#include "app/views/JanelaDocumento.h"
#include "app/views/base/ZoomGrafico.h"

#include <QPoint>

#include <functional>

class QCustomPlot;

class ZoomJanela {
public:
    // `aplica` sets the view (the window may follow it elsewhere); `depois` runs after every
    // change, `original` true for the return to 100 %.
    ZoomJanela(QCustomPlot &grafico, std::function<void(const EstadoZoom &)> aplica,
               std::function<void(bool original)> depois);

    EstadoZoom Atual() const;
    // A new view, kept in the history; nothing when it is the current one.
    void Muda(const EstadoZoom &novo);
    // One step in or out with the window's steps (`canais` 3: the right axis too).
    void Passo(bool entrando, const PassosZoom &passos, int canais);
    // Back to the view at first display.
    void Original();
    // A zoom command of the main window.
    void Comando(PassoZoomDocumento passo, const PassosZoom &passos, int canais);
    // A rectangle dragged in pixels: top-left to bottom-right zooms, any other way goes back
    // to 100 %.
    void Arrasto(const QPoint &inicio, const QPoint &fim);

    HistoricoZoom &Historico() { return historico_; }
    const HistoricoZoom &Historico() const { return historico_; }

private:
    QCustomPlot &grafico_;
    std::function<void(const EstadoZoom &)> aplica_;
    std::function<void(bool)> depois_;
    HistoricoZoom historico_;
};
