#pragma once
// Configuration dialog of the Marlo RHT (model 6): temperature and humidity.
#include "app/config/dialogos/UConfiguracaoBase.h"

class TFrmConfigMarloRHT : public TFrmConfiguracao {
public:
    explicit TFrmConfigMarloRHT(TDatalogger &dl, Familia familia, QWidget *pai = nullptr)
        : TFrmConfiguracao(dl, familia, pai)
    {}
};
