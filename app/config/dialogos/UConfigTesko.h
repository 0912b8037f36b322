#pragma once
// Configuration dialog of the Tesko T (model 0): one thermistor channel.
#include "app/config/dialogos/UConfiguracaoBase.h"

class TFrmConfigTesko : public TFrmConfiguracao {
public:
    explicit TFrmConfigTesko(TDatalogger &dl, Familia familia, QWidget *pai = nullptr)
        : TFrmConfiguracao(dl, familia, pai)
    {}
};
