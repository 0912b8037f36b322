// The main window's port menu while the program runs: serial ports plugged in or pulled out
// (and simulated loggers started or stopped) show in the menu at once, and the logger commands
// follow the port in use.

#include "app/main/UProtot.h"

#include "app/armazenamento/VigiaPortas.h"
#include "app/sessao/SessaoRegistrador.h"
#include "app/textos/Textos.h"

#include <QFileInfo>
#include <QStatusBar>

void TFormPrinc::IniciaVigiaMenuPorta()
{
    if (vigiaMenuIniciada_)
        return;
    vigiaMenuIniciada_ = true;
    tAtualizaPortas_.setSingleShot(true);
    tAtualizaPortas_.setInterval(0);
    connect(&tAtualizaPortas_, &QTimer::timeout, this, &TFormPrinc::AtualizaMenuPorta);
    // A change seen while a logger command ran is looked at once it ends.
    connect(sessao_, &SessaoRegistrador::ComandoMudou, this, [this] {
        if (atualizaPortasPendente_ && !sessao_->ComandoEmCurso())
            tAtualizaPortas_.start();
    });
    vigiaMenuPorta_ = new VigiaPortas(this);
    if (!vigiaMenuPorta_->Inicia()) {
        // No inotify: the menu stays as it was built at start.
        delete vigiaMenuPorta_;
        vigiaMenuPorta_ = nullptr;
        return;
    }
    connect(vigiaMenuPorta_, &VigiaPortas::Mudou, &tAtualizaPortas_, qOverload<>(&QTimer::start));
}

void TFormPrinc::AtualizaMenuPorta()
{
    // The listing tries every port, which must not happen under a command that holds ports
    // (a download, the workers of "Coletar de todos").
    if (sessao_->ComandoEmCurso()) {
        atualizaPortasPendente_ = true;
        return;
    }
    atualizaPortasPendente_ = false;
    const bool aberta = sessao_->PortaEstaAberta();
    const QString emUso = sessao_->PortaAberta();
    const QString legenda = sessao_->LegendaPorta(emUso);
    MontaMenuPorta(true);
    if (aberta && !QFileInfo::exists(emUso)) {
        // Pulled out: closed until the same port comes back.
        sessao_->FechaPorta();
        DesabilitaBotoesComunicacao();
        MarcaPortaAberta();
        portaPerdida_ = emUso;
        statusBar()->showMessage(Texto(T33::PortaFoiDesconectada).arg(legenda));
        UpdateMenuItems();
        return;
    }
    if (!aberta && !portaPerdida_.isEmpty()) {
        const int indice = int(sessao_->NomesPortas().indexOf(portaPerdida_));
        if (indice >= 0) {
            ItemCOMnClick(indice);
            statusBar()->clearMessage();
            UpdateMenuItems();
        }
    }
}
