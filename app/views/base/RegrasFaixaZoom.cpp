/*
 * Decides whether the ranges typed for a zoom can be accepted and which days hold readings.
 * ValidaFaixaZoom checks the fields alone and returns the first failure together with the numbers
 * parsed so far. RegrasFaixaZoom adds the document's readings, kept sorted so that its day and
 * range queries can use binary search. Its Valida runs the field checks first and then lets an
 * empty time range take precedence over errors in the values.
 */
#include "app/views/base/RegrasFaixaZoom.h"

#include "app/data/Auxiliares.h"
#include "app/textos/Textos.h"

#include <algorithm>
#include <cmath>

namespace {

bool LeNumero(const QString &texto, double &valor)
{
    QString t = RemoveEspacos(texto);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok && std::isfinite(valor);
}

double Dia(double instante)
{
    return std::floor(instante);
}

} // namespace

ValidacaoFaixaZoom ValidaFaixaZoom(double inicio, double fim, const QString &de1, const QString &ate1,
                                   const QString &de2, const QString &ate2, bool comCanal2)
{
    ValidacaoFaixaZoom r;
    auto falha = [&r](ValidacaoFaixaZoom::Campo campo, const QString &mensagem) {
        r.campo = campo;
        r.mensagem = mensagem;
        return r;
    };
    // Written as a negation so that a NaN on either side fails too, as do equal instants.
    if (!(inicio < fim))
        return falha(ValidacaoFaixaZoom::DataInicial, Texto(T14::InicioAnteriorFinal));
    if (!LeNumero(de1, r.canal1.Min))
        return falha(ValidacaoFaixaZoom::De1, Texto(T14::ValorDeveSerInformado));
    if (!LeNumero(ate1, r.canal1.Max))
        return falha(ValidacaoFaixaZoom::Ate1, Texto(T14::ValorDeveSerInformado));
    if (comCanal2) {
        if (!LeNumero(de2, r.canal2.Min))
            return falha(ValidacaoFaixaZoom::De2, Texto(T14::ValorDeveSerInformado));
        if (!LeNumero(ate2, r.canal2.Max))
            return falha(ValidacaoFaixaZoom::Ate2, Texto(T14::ValorDeveSerInformado));
    }
    // Comparisons wait until all the values have been read, so a missing channel 2 value is
    // reported before an inverted channel 1 range.
    if (r.canal1.Min >= r.canal1.Max)
        return falha(ValidacaoFaixaZoom::De1, Texto(T14::ValorInicialDeveSer));
    if (comCanal2 && r.canal2.Min >= r.canal2.Max)
        return falha(ValidacaoFaixaZoom::De2, Texto(T14::ValorInicialDeveSer));
    return r;
}

RegrasFaixaZoom::RegrasFaixaZoom(std::vector<double> instantes, Faixa vista)
    : instantes_(std::move(instantes))
{
    // The binary searches below depend on this order, and front and back must be the extremes.
    std::sort(instantes_.begin(), instantes_.end());
    const bool comLeituras = !instantes_.empty();
    // Readings from 100.25 to 102.5 with a view from 99.9 to 101 give days 99 to 102. Without
    // readings the view alone sets them.
    primeiroDia_ = Dia(comLeituras ? std::min(instantes_.front(), vista.Min) : vista.Min);
    ultimoDia_ = Dia(comLeituras ? std::max(instantes_.back(), vista.Max) : vista.Max);
}

bool RegrasFaixaZoom::DiaComLeitura(double dia) const
{
    const auto primeira = std::lower_bound(instantes_.begin(), instantes_.end(), Dia(dia));
    // The day is half open: a reading exactly at midnight belongs to the day it starts.
    return primeira != instantes_.end() && *primeira < Dia(dia) + 1;
}

bool RegrasFaixaZoom::TemLeitura(double inicio, double fim) const
{
    // Instants to the millisecond: a reading at the typed second counts.
    constexpr double Folga = 0.0005 / 86400.0;
    const auto primeira = std::lower_bound(instantes_.begin(), instantes_.end(), inicio - Folga);
    // Testing the first candidate is enough, since the later ones lie even further right.
    return primeira != instantes_.end() && *primeira <= fim + Folga;
}

ValidacaoFaixaZoom RegrasFaixaZoom::Valida(double inicio, double fim, const QString &de1, const QString &ate1,
                                           const QString &de2, const QString &ate2, bool comCanal2) const
{
    ValidacaoFaixaZoom r = ValidaFaixaZoom(inicio, fim, de1, ate1, de2, ate2, comCanal2);
    // ValidaFaixaZoom uses DataInicial only for a start not before the end; that message is kept,
    // while value errors give way to this one.
    if (r.campo != ValidacaoFaixaZoom::DataInicial && !TemLeitura(inicio, fim)) {
        r = ValidacaoFaixaZoom{};
        r.campo = ValidacaoFaixaZoom::DataInicial;
        r.mensagem = Texto(T29::NenhumaLeituraEntreInicio);
    }
    return r;
}
