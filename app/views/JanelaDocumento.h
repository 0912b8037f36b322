#pragma once
// Base of the main window's child windows that show documents: each says its kind, so the main
// window tells them apart by type without knowing their classes.

#include "TipoJanela.h"

#include <QMdiSubWindow>

class JanelaDocumento : public QMdiSubWindow {
    Q_OBJECT
public:
    using QMdiSubWindow::QMdiSubWindow;
    virtual TipoJanela Tipo() const = 0;
    // The window became the active one.
    virtual void Ativado() {}
};

// The kind of a child window: Nenhuma for none, Outra for a window that shows no document.
TipoJanela TipoDaJanela(const QMdiSubWindow *janela);
