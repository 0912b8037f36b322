// The configuration command of the main window: "&Configurar" and its tool button.

#include "UProtot.h"

#include "UConfiguracaoBase.h"

void TFormPrinc::ItemConfigurarClick()
{
    if (ComandoEmCurso)
        return;
    ComandoEmCurso = true;
    ExecutaConfiguracao(*datalogger_, ModoDepuracao, this, [this](TFrmConfiguracao &dialogo) {
        dialogo.AoFormula = [this](QWidget *janela) { FormulaDoRegistrador(janela); };
    });
    AtualizaCruzMouse();
    ComandoEmCurso = false;
}
