#pragma once
// Configuration dialog of the pulse counters Dorvane and Zaror (models 1 and 2).
#include "app/config/dialogos/UConfiguracaoBase.h"

class TFrmConfigPulso : public TFrmConfiguracao {
public:
    explicit TFrmConfigPulso(TDatalogger &dl, Familia familia, QWidget *pai = nullptr)
        : TFrmConfiguracao(dl, familia, pai)
    {}
};
