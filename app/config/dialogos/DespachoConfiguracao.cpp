// The configuration command without the main window: the read, the choice of dialog by
// model and its run.
#include "app/config/dialogos/UConfigBrisel.h"
#include "app/config/dialogos/UConfigMarloAA.h"
#include "app/config/dialogos/UConfigMarloRHT.h"
#include "app/config/dialogos/UConfigMarloRHT_LCD.h"
#include "app/config/dialogos/UConfigPulso.h"
#include "app/config/dialogos/UConfigPulso2Canais.h"
#include "app/config/dialogos/UConfigTesko.h"
#include "app/config/dialogos/UConfigTeskoRH.h"

#include "app/logger/Datalogger.h"
#include "app/config/EnvioConfiguracao.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"

#include <QApplication>

#include <string_view>

namespace {

// Gives every dialog constructor the same plain function signature, so that a pointer to it fits
// in the table below.
template <class Dialogo>
std::unique_ptr<TFrmConfiguracao> Cria(TDatalogger &dl, Familia familia, QWidget *pai)
{
    return std::make_unique<Dialogo>(dl, familia, pai);
}

// The dialog classes by the name a family's profile gives.
const struct {
    const char *classe;
    std::unique_ptr<TFrmConfiguracao> (*cria)(TDatalogger &, Familia, QWidget *);
} kDialogos[] = {
    {"TFrmConfigMarloAA", &Cria<TFrmConfigMarloAA>},
    {"TFrmConfigMarloRHT", &Cria<TFrmConfigMarloRHT>},
    {"TFrmConfigMarloRHT_LCD", &Cria<TFrmConfigMarloRHT_LCD>},
    {"TFrmConfigTeskoRH", &Cria<TFrmConfigTeskoRH>},
    {"TFrmConfigTesko", &Cria<TFrmConfigTesko>},
    {"TFrmConfigBrisel", &Cria<TFrmConfigBrisel>},
    {"TFrmConfigPulso", &Cria<TFrmConfigPulso>},
    {"TFrmConfigPulso2Canais", &Cria<TFrmConfigPulso2Canais>},
};

} // namespace

// Returns null when the profile's class name has no row in kDialogos. ExecutaConfiguracao uses the
// result directly, so a new dialog class needs its row there.
std::unique_ptr<TFrmConfiguracao> CriaDialogoConfiguracao(Familia familia, TDatalogger &dl, QWidget *pai)
{
    // The string_view makes the comparison below go by characters, not by pointer.
    const std::string_view classe = PerfilDaFamilia(familia).classeDialogo;
    for (const auto &d : kDialogos)
        if (classe == d.classe)
            return d.cria(dl, familia, pai);
    return nullptr;
}

void ExecutaConfiguracao(TDatalogger &dl, bool modoDepuracao, QWidget *pai,
                         const std::function<void(TFrmConfiguracao &)> &preparar)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool lido = LeConfiguracaoRegistrador(dl);
    // Restored before any message box, so the wait cursor does not stay over it.
    QApplication::restoreOverrideCursor();
    if (!lido) {
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroLeituraParametrosConfiguracao), QMessageBox::Ok, pai);
        return;
    }
    // dl.Modelo is meaningful only after the read above, so the family cannot be chosen earlier.
    std::optional<Familia> familia = FamiliaDoModelo(dl.Modelo);
    if (!familia) {
        if (!modoDepuracao) {
            Mensagem(TipoMensagem::Aviso, Texto(T14::VersaoNaoServeModelo), QMessageBox::Ok, pai);
            return;
        }
        familia = FamiliaDepuracao;
    }
    // Whether the sensor error is reported depends on the family and its firmware version. The
    // message is only a warning: the dialog still opens.
    const bool avisaSensor = PerfilDaFamilia(*familia).AvisaErroSensor(dl.VersaoFirmware);
    if (avisaSensor && dl.ErroSensor)
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroSensor), QMessageBox::Ok, pai);
    auto dialogo = CriaDialogoConfiguracao(*familia, dl, pai);
    // `preparar` may be empty. It gets the dialog already built but before FormCreate, and must
    // not keep the reference, as the dialog is destroyed when this function returns.
    if (preparar)
        preparar(*dialogo);
    dialogo->FormCreate();
}
