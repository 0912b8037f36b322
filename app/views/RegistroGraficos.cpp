/*
 * Answers whether a child window is a chart, table or junction by comparing the kind that
 * TipoDaJanela reports.
 */
#include "app/views/RegistroGraficos.h"

#include "app/views/JanelaDocumento.h"

bool JanelaEhGrafico(const QMdiSubWindow *janela)
{
    return TipoDaJanela(janela) == TipoJanela::Grafico;
}

bool JanelaEhTabela(const QMdiSubWindow *janela)
{
    return TipoDaJanela(janela) == TipoJanela::Tabela;
}

bool JanelaEhJuncao(const QMdiSubWindow *janela)
{
    return TipoDaJanela(janela) == TipoJanela::Juncao;
}
