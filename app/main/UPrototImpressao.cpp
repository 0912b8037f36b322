// The main window's print and export commands: print what the active child window shows, set up
// the printer every print shares, export the active document.

#include "app/main/UProtot.h"

#include "app/output/impressao/ConfiguracaoImpressora.h"
#include "app/output/impressao/ImpressaoDocumento.h"
#include "app/views/JanelaDocumento.h"
#include "app/output/dialogo/UExportacao.h"
#include "app/views/UGrafico.h"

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
    // What the active child window shows; a window that is not a document prints nothing.
    auto *alvo = qobject_cast<JanelaDocumento *>(mdi_->activeSubWindow());
    if (!alvo)
        return;
    imprimindo_ = true;
    HabilitaComando("ItemImprimir", false);
    // A chart is printed maximised; afterwards the windows go back to how the user had them,
    // so the chart on screen is the one they printed from.
    const Qt::WindowStates estadoPrincipal = windowState();
    const Qt::WindowStates estadoJanela = alvo->windowState();
    ImpressaoPadrao impressao(Impressora());
    alvo->Imprime(impressao);
    if (alvo->windowState() != estadoJanela && !(estadoJanela & Qt::WindowMaximized))
        alvo->showNormal();
    if (windowState() != estadoPrincipal)
        setWindowState(estadoPrincipal);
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
    if (TFormGrafico *grafico = documentos_->Ativo())
        ExecutaExportacao(grafico->Documento(), this);
}
