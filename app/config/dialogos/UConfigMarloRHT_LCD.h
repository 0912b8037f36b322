#pragma once
// Configuration dialog of the Marlo RHT LCD (model 16): temperature and humidity, limits kept in engineering
// units.
#include "app/config/dialogos/UConfiguracaoBase.h"

class TFrmConfigMarloRHT_LCD : public TFrmConfiguracao {
public:
    explicit TFrmConfigMarloRHT_LCD(TDatalogger &dl, Familia familia, QWidget *pai = nullptr)
        : TFrmConfiguracao(dl, familia, pai)
    {}
};
