#pragma once
// Configuration dialog of the Marlo DA (model 4): a pulse counter and an analog input.
#include "app/config/dialogos/UConfiguracaoBase.h"

class TFrmConfigPulso2Canais : public TFrmConfiguracao {
public:
    explicit TFrmConfigPulso2Canais(TDatalogger &dl, Familia familia, QWidget *pai = nullptr)
        : TFrmConfiguracao(dl, familia, pai)
    {}
};
