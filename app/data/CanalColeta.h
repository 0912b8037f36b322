#pragma once
// One channel of an acquisition record by reference. The record keeps channel 1 and 2 in
// fields of their own (`…Canal1`, `…Canal2`); a step written once over these views serves
// both channels, and formula channels likewise.

#include "Coleta.h"

#include <array>
#include <type_traits>

template <typename Registro>
struct CamposCanalColeta {
    template <typename T>
    using Campo = std::conditional_t<std::is_const_v<Registro>, const T, T> &;

    Campo<int32_t> Sensor;
    Campo<int32_t> ModoAquisicao;
    Campo<uint8_t> Decimais;
    Campo<double> OffsetIndicacao;
    Campo<uint8_t> DecimaisOffset;
    Campo<uint8_t> Marcas;
    Campo<uint8_t> AlarmeInferior;
    Campo<uint8_t> AlarmeSuperior;
    Campo<double> ValorAlarmeInferior;
    Campo<double> ValorAlarmeSuperior;
    Campo<double> Minimo;
    Campo<double> Maximo;
    Campo<std::string> Tag;
    Campo<std::string> Unidade;
    Campo<uint8_t> UnidadeTemperatura;
    Campo<uint8_t> MinMaxTrocados;
    Campo<std::shared_ptr<const FonteMarcas>> Fonte;
    Campo<int32_t> CorFundoMarcas;
};

template <typename Registro>
struct CamposFormulaColeta {
    template <typename T>
    using Campo = std::conditional_t<std::is_const_v<Registro>, const T, T> &;

    Campo<double> Resultado;
    Campo<uint8_t> Decimais;
    Campo<std::string> Tag;
    Campo<std::string> Unidade;
};

// Channel 2 for `canal` 2, channel 1 for any other number.
template <typename Registro>
CamposCanalColeta<Registro> CanalColeta(Registro &c, int canal)
{
    if (canal == 2)
        return {c.SensorCanal2,
                c.ModoAquisicaoCanal2,
                c.DecimaisCanal2,
                c.OffsetIndicacao2,
                c.DecimaisOffset2,
                c.MarcasCanal2,
                c.AlarmeInferior2,
                c.AlarmeSuperior2,
                c.ValorAlarmeInferior2,
                c.ValorAlarmeSuperior2,
                c.MinimoCanal2,
                c.MaximoCanal2,
                c.TagCanal2,
                c.UnidadeCanal2,
                c.UnidadeTemperatura2,
                c.MinMaxTrocados2,
                c.FonteMarcas2,
                c.CorFundoMarcas2};
    return {c.SensorCanal1,
            c.ModoAquisicaoCanal1,
            c.DecimaisCanal1,
            c.OffsetIndicacao1,
            c.DecimaisOffset1,
            c.MarcasCanal1,
            c.AlarmeInferior1,
            c.AlarmeSuperior1,
            c.ValorAlarmeInferior1,
            c.ValorAlarmeSuperior1,
            c.MinimoCanal1,
            c.MaximoCanal1,
            c.TagCanal1,
            c.UnidadeCanal1,
            c.UnidadeTemperatura1,
            c.MinMaxTrocados1,
            c.FonteMarcas1,
            c.CorFundoMarcas1};
}

// Both channels, in file order.
template <typename Registro>
std::array<CamposCanalColeta<Registro>, 2> CanaisColeta(Registro &c)
{
    return {CanalColeta(c, 1), CanalColeta(c, 2)};
}

// Formula channel 2 for `formula` 2, formula channel 1 for any other number.
template <typename Registro>
CamposFormulaColeta<Registro> FormulaColeta(Registro &c, int formula)
{
    if (formula == 2)
        return {c.ResultadoFormula2, c.DecimaisFormula2, c.TagFormula2, c.UnidadeFormula2};
    return {c.ResultadoFormula1, c.DecimaisFormula1, c.TagFormula1, c.UnidadeFormula1};
}

// Both formula channels, whether the record uses them or not.
template <typename Registro>
std::array<CamposFormulaColeta<Registro>, 2> FormulasColeta(Registro &c)
{
    return {FormulaColeta(c, 1), FormulaColeta(c, 2)};
}

// A reading's value of channel 1 or 2, and of formula channel 1 or 2.
template <typename Nodo>
auto &ValorDoCanal(Nodo &nodo, int canal)
{
    return canal == 2 ? nodo.ValorCanal2 : nodo.ValorCanal1;
}

template <typename Nodo>
auto &ValorDaFormula(Nodo &nodo, int formula)
{
    return formula == 2 ? nodo.ValorFormula2 : nodo.ValorFormula1;
}
