#pragma once
// Configuration dialog of the Brisel (model 7): one thermistor channel.
#include "app/config/dialogos/UConfiguracaoBase.h"

class TFrmConfigBrisel : public TFrmConfiguracao {
public:
    explicit TFrmConfigBrisel(TDatalogger &dl, Familia familia, QWidget *pai = nullptr)
        : TFrmConfiguracao(dl, familia, pai)
    {}
};
