#pragma once
// What the tests of the configuration rules share: the instants they run at, a model's default
// record as the simulated logger holds it, the edit a dialog reads from it, and the fixture
// with the Portuguese texts and a decimal point.
#include "app/config/CanaisConfiguracao.h"
#include "app/config/EdicaoConfiguracao.h"
#include "app/data/Regional.h"
#include "app/logger/CodificacaoConfiguracao.h"
#include "app/textos/Textos.h"
#include "tools/simulator/Simulador.h"

#include <QDate>

#include <gtest/gtest.h>

inline int64_t Instante(int ano, int mes, int dia, int h = 0, int m = 0, int s = 0)
{
    return QDate(1899, 12, 30).daysTo(QDate(ano, mes, dia)) * SegundosPorDia + h * 3600 + m * 60 + s;
}

const int64_t Agora = Instante(2026, 12, 14, 10, 0, 0);
const int64_t Hoje = Instante(2026, 12, 14);

inline CamposConfiguracao Padrao(uint8_t modelo, uint16_t versao = 112)
{
    const auto p = mirelo::sim::Simulador::palavrasPadrao(modelo, versao, 1001);
    BlocoConfiguracao b{};
    std::copy(p.begin(), p.end(), b.begin());
    CamposConfiguracao c;
    DecodificaConfiguracao(b, c);
    return c;
}

inline Familia FamiliaDe(uint8_t modelo)
{
    return *FamiliaDoModelo(modelo);
}

inline EdicaoConfiguracao Edicao(uint8_t modelo, const CamposConfiguracao &c, uint32_t memoria = 65536)
{
    return LeEdicao(FamiliaDe(modelo), c, memoria, 1, Agora);
}

class ConfigurationRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfiguracaoRegional r;
        r.separadorDecimal = QLatin1Char('.');
        DefineRegional(r);
        Textos::RestauraPortugues();
    }
};

inline QString Msg(int numero)
{
    return Texto(14, numero);
}
