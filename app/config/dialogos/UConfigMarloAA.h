#pragma once
// Configuration dialog of the Marlo AA (model 5): two analog inputs, thermocouple, Pt100 or linear.
#include "app/config/dialogos/UConfiguracaoBase.h"

class TFrmConfigMarloAA : public TFrmConfiguracao {
public:
    explicit TFrmConfigMarloAA(TDatalogger &dl, Familia familia, QWidget *pai = nullptr)
        : TFrmConfiguracao(dl, familia, pai)
    {}
};
