#pragma once
// Configuration dialog of the Tesko RHT (model 3): temperature and humidity.
#include "app/config/dialogos/UConfiguracaoBase.h"

class TFrmConfigTeskoRH : public TFrmConfiguracao {
public:
    explicit TFrmConfigTeskoRH(TDatalogger &dl, Familia familia, QWidget *pai = nullptr)
        : TFrmConfiguracao(dl, familia, pai)
    {}
};
