// The configuration command of the main window: "&Configurar" and its tool button.

#include "app/main/UProtot.h"

#include "app/main/ControladorDescargas.h"

#include "app/sessao/SessaoRegistrador.h"
#include "app/config/dialogos/UConfiguracaoBase.h"

void TFormPrinc::ItemConfigurarClick()
{
    ReservaRegistrador reserva(*sessao_, ComandoRegistrador::Configuracao);
    if (!reserva)
        return;
    ExecutaConfiguracao(
        sessao_->Datalogger(), sessao_->ModoDepuracao(), this, [this](TFrmConfiguracao &dialogo) {
            dialogo.AoFormula = [this](QWidget *janela) { descargas_->FormulaDoRegistrador(janela); };
        });
    AtualizaCruzMouse();
}
