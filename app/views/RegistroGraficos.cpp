#include "RegistroGraficos.h"

#include "JanelaDocumento.h"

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
