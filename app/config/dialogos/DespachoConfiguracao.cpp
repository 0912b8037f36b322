// The configuration command without the main window: the read, the choice of dialog by
// model and its run.
#include "UConfigBrisel.h"
#include "UConfigMarloAA.h"
#include "UConfigMarloRHT.h"
#include "UConfigMarloRHT_LCD.h"
#include "UConfigPulso.h"
#include "UConfigPulso2Canais.h"
#include "UConfigTesko.h"
#include "UConfigTeskoRH.h"

#include "Datalogger.h"
#include "EnvioConfiguracao.h"
#include "Mensagem.h"
#include "Textos.h"

#include <QApplication>

std::unique_ptr<TFrmConfiguracao> CriaDialogoConfiguracao(Familia familia, TDatalogger &dl, QWidget *pai)
{
    switch (familia) {
    case Familia::MarloAA:
        return std::make_unique<TFrmConfigMarloAA>(dl, pai);
    case Familia::MarloRHT:
        return std::make_unique<TFrmConfigMarloRHT>(dl, pai);
    case Familia::MarloRHT_LCD:
        return std::make_unique<TFrmConfigMarloRHT_LCD>(dl, pai);
    case Familia::TeskoRH:
        return std::make_unique<TFrmConfigTeskoRH>(dl, pai);
    case Familia::Tesko:
        return std::make_unique<TFrmConfigTesko>(dl, pai);
    case Familia::Brisel:
        return std::make_unique<TFrmConfigBrisel>(dl, pai);
    case Familia::Pulso:
        return std::make_unique<TFrmConfigPulso>(dl, pai);
    case Familia::Pulso2Canais:
        return std::make_unique<TFrmConfigPulso2Canais>(dl, pai);
    }
    return nullptr;
}

void ExecutaConfiguracao(TDatalogger &dl, bool modoDepuracao, QWidget *pai,
                         const std::function<void(TFrmConfiguracao &)> &preparar)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool lido = LeConfiguracaoRegistrador(dl);
    QApplication::restoreOverrideCursor();
    if (!lido) {
        Mensagem(TipoMensagem::Aviso, Texto(14, 1), QMessageBox::Ok, pai);
        return;
    }
    std::optional<Familia> familia = FamiliaDoModelo(dl.Modelo);
    if (!familia) {
        if (!modoDepuracao) {
            Mensagem(TipoMensagem::Aviso, Texto(14, 27), QMessageBox::Ok, pai);
            return;
        }
        familia = Familia::Pulso;
    }
    const bool avisaSensor = PerfilDaFamilia(*familia).AvisaErroSensor(dl.VersaoFirmware);
    if (avisaSensor && dl.ErroSensor)
        Mensagem(TipoMensagem::Aviso, Texto(14, 57), QMessageBox::Ok, pai);
    auto dialogo = CriaDialogoConfiguracao(*familia, dl, pai);
    if (preparar)
        preparar(*dialogo);
    dialogo->FormCreate();
}
