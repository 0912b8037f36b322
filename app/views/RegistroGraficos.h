#pragma once
// Program-wide registry of the open chart windows, shared by every document window.

#include "CoresCanais.h"

class QMdiSubWindow;
class TFormGrafico;

constexpr int LimiteGraficos = 200;

// Slots 0 to 200 filled in opening order; TopoVetorGrafico counts the occupied ones.
extern TFormGrafico *VetorGrafico[LimiteGraficos + 1];
extern int TopoVetorGrafico;
// The chart of the document activated last; every document command goes to it.
extern TFormGrafico *GraficoAtivo;

// Empties the registry (at start).
void InicializaVetorGrafico();

// Kinds of child window, told apart by type (JanelaDocumento) so the enabling rules need no
// includes of them.
bool JanelaEhGrafico(const QMdiSubWindow *janela);
bool JanelaEhTabela(const QMdiSubWindow *janela);
bool JanelaEhInformacao(const QMdiSubWindow *janela);
bool JanelaEhJuncao(const QMdiSubWindow *janela);
