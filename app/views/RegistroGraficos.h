#pragma once
// What every document window shares: the line colours and the kinds of child window.

#include <QColor>

class QMdiSubWindow;

// Line colours: channel 1 and 2 of a chart, then the further channels of a junction.
extern const QColor CoresCanais[8];

// Kinds of child window, told apart by type (JanelaDocumento) so the enabling rules need no
// includes of them.
bool JanelaEhGrafico(const QMdiSubWindow *janela);
bool JanelaEhTabela(const QMdiSubWindow *janela);
bool JanelaEhJuncao(const QMdiSubWindow *janela);
