// The main window's print and export commands: print what the active child window shows, set up
// the printer every print shares, export the active document.

#include "UProtot.h"

#include "ImpressaoDocumento.h"
#include "JanelaDocumento.h"
#include "RegistroGraficos.h"
#include "UExportacao.h"
#include "UGrafico.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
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
    switch (TipoDaJanela(ativa)) {
    case TipoJanela::Grafico:
        if (auto *grafico = qobject_cast<TFormGrafico *>(ativa)) {
            grafico->showMaximized();
            PrintGrafico(*grafico, Impressora());
        }
        break;
    case TipoJanela::Juncao:
        // The junction window prints itself on the shared printer.
        if (ImprimeJuncao) {
            showMaximized();
            ativa->showMaximized();
            ImprimeJuncao(ativa, Impressora());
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
    QPageSetupDialog configuracao(&Impressora(), this);
    configuracao.exec();
}

void TFormPrinc::ItemExportarClick()
{
    ExecutaExportacao(this);
}
