#pragma once
// What every document window shares: the line colours and the kinds of child window.

#include "app/views/base/CoresCanais.h"

class QMdiSubWindow;

// Kinds of child window, told apart by type (JanelaDocumento) so the enabling rules need no
// includes of them.
bool JanelaEhGrafico(const QMdiSubWindow *janela);
bool JanelaEhTabela(const QMdiSubWindow *janela);
bool JanelaEhJuncao(const QMdiSubWindow *janela);
