/*
 * Holds the global chart table and answers kind questions through TipoDaJanela, so a null window
 * is false for each of them.
 */
#include "RegistroGraficos.h"

#include "JanelaDocumento.h"

TFormGrafico *VetorGrafico[LimiteGraficos + 1] = {};
int TopoVetorGrafico = 0;
TFormGrafico *GraficoAtivo = nullptr;

const QColor CoresCanais[8] = {
    QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(0, 220, 100), QColor(255, 128, 0),
    QColor(0, 220, 220), QColor(128, 0, 128), QColor(255, 0, 255), QColor(0, 128, 0),
};

// Clears the pointers only: no window is deleted, so call it before charts are registered, or open
// ones are lost from the table.
void InicializaVetorGrafico()
{
    TopoVetorGrafico = 0;
    for (TFormGrafico *&slot : VetorGrafico)
        slot = nullptr;
    GraficoAtivo = nullptr;
}

bool JanelaEhGrafico(const QMdiSubWindow *janela)
{
    return TipoDaJanela(janela) == TipoJanela::Grafico;
}

bool JanelaEhTabela(const QMdiSubWindow *janela)
{
    return TipoDaJanela(janela) == TipoJanela::Tabela;
}

bool JanelaEhInformacao(const QMdiSubWindow *janela)
{
    return TipoDaJanela(janela) == TipoJanela::Informacao;
}

bool JanelaEhJuncao(const QMdiSubWindow *janela)
{
    return TipoDaJanela(janela) == TipoJanela::Juncao;
}
