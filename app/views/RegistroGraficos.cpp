#include "RegistroGraficos.h"

#include "JanelaDocumento.h"

TFormGrafico *VetorGrafico[LimiteGraficos + 1] = {};
int TopoVetorGrafico = 0;
TFormGrafico *GraficoAtivo = nullptr;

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
