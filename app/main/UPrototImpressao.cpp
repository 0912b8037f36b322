// The main window's print and export commands: print what the active child window shows, set up
// the printer every print shares, export the active document.

#include "UProtot.h"

#include "ConfiguracaoImpressora.h"
#include "ImpressaoDocumento.h"
#include "JanelaDocumento.h"
#include "RegistroGraficos.h"
#include "UExportacao.h"
#include "UGrafico.h"
#include "UJuncao.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>

QPrinter &TFormPrinc::Impressora()
{
    if (!impressora_)
        impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *impressora_;
}

void TFormPrinc::ItemImprimirClick()
{
    if (imprimindo_)
        return;
    imprimindo_ = true;
    HabilitaComando("ItemImprimir", false);
    QMdiSubWindow *ativa = mdi_->activeSubWindow();
    // A chart is printed maximised; afterwards the windows go back to how the user had them,
    // so the chart on screen is the one they printed from.
    const Qt::WindowStates estadoPrincipal = windowState();
    const Qt::WindowStates estadoJanela = ativa ? ativa->windowState() : Qt::WindowStates();
    auto restaura = [&](QMdiSubWindow *janela) {
        if (!(estadoJanela & Qt::WindowMaximized))
            janela->showNormal();
        if (windowState() != estadoPrincipal)
            setWindowState(estadoPrincipal);
    };
    switch (TipoDaJanela(ativa)) {
    case TipoJanela::Grafico:
        if (auto *grafico = qobject_cast<TFormGrafico *>(ativa)) {
            grafico->showMaximized();
            PrintGrafico(*grafico, Impressora());
            restaura(grafico);
        }
        break;
    case TipoJanela::Juncao:
        if (auto *juncao = qobject_cast<TFormJuncao *>(ativa)) {
            showMaximized();
            juncao->showMaximized();
            ImprimePaginaGrafico(Impressora(), this, [juncao](QPrinter &impressora) {
                juncao->PrintGrafico(impressora);
                return true;
            });
            restaura(juncao);
        }
        break;
    case TipoJanela::Tabela:
        if (GraficoAtivo)
            PrintDados(*GraficoAtivo, Impressora());
        break;
    case TipoJanela::Informacao:
        if (GraficoAtivo)
            PrintInform(*GraficoAtivo, Impressora());
        break;
    default:
        break;
    }
    imprimindo_ = false;
    UpdateMenuItems();
}

void TFormPrinc::ItemConfigImpClick()
{
    TDlgConfiguraImpressora configuracao(Impressora(), this);
    configuracao.exec();
}

void TFormPrinc::ItemExportarClick()
{
    ExecutaExportacao(this);
}
