#pragma once
// One channel of an acquisition record by reference. The record keeps channel 1 and 2 in
// fields of their own (`…Canal1`, `…Canal2`); a step written once over these views serves
// both channels, and formula channels likewise.

#include "app/data/Coleta.h"
#include "app/data/VistaCanal.h"

#include <array>

template <typename Registro>
struct CamposCanalColeta {
    template <typename T>
    using Campo = CampoCanal<Registro, T>;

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
    using Campo = CampoCanal<Registro, T>;

    Campo<double> Resultado;
    Campo<uint8_t> Decimais;
    Campo<std::string> Tag;
    Campo<std::string> Unidade;
};

// Channel 2 for `canal` 2, channel 1 for any other number.
template <typename Registro>
CamposCanalColeta<Registro> CanalColeta(Registro &c, int canal)
{
    const EscolheCanal de{canal};
    return {de(c.SensorCanal1, c.SensorCanal2),
            de(c.ModoAquisicaoCanal1, c.ModoAquisicaoCanal2),
            de(c.DecimaisCanal1, c.DecimaisCanal2),
            de(c.OffsetIndicacao1, c.OffsetIndicacao2),
            de(c.DecimaisOffset1, c.DecimaisOffset2),
            de(c.MarcasCanal1, c.MarcasCanal2),
            de(c.AlarmeInferior1, c.AlarmeInferior2),
            de(c.AlarmeSuperior1, c.AlarmeSuperior2),
            de(c.ValorAlarmeInferior1, c.ValorAlarmeInferior2),
            de(c.ValorAlarmeSuperior1, c.ValorAlarmeSuperior2),
            de(c.MinimoCanal1, c.MinimoCanal2),
            de(c.MaximoCanal1, c.MaximoCanal2),
            de(c.TagCanal1, c.TagCanal2),
            de(c.UnidadeCanal1, c.UnidadeCanal2),
            de(c.UnidadeTemperatura1, c.UnidadeTemperatura2),
            de(c.MinMaxTrocados1, c.MinMaxTrocados2),
            de(c.FonteMarcas1, c.FonteMarcas2),
            de(c.CorFundoMarcas1, c.CorFundoMarcas2)};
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
    const EscolheCanal de{formula};
    return {de(c.ResultadoFormula1, c.ResultadoFormula2), de(c.DecimaisFormula1, c.DecimaisFormula2),
            de(c.TagFormula1, c.TagFormula2), de(c.UnidadeFormula1, c.UnidadeFormula2)};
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
    return EscolheCanal{canal}(nodo.ValorCanal1, nodo.ValorCanal2);
}

template <typename Nodo>
auto &ValorDaFormula(Nodo &nodo, int formula)
{
    return EscolheCanal{formula}(nodo.ValorFormula1, nodo.ValorFormula2);
}
