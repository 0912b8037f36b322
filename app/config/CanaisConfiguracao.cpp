/*
 * Passes the reading, writing back and checking of the channel page to the functions of the
 * channel kind the model's profile names. A fixed first channel means the temperature kind, which
 * one call handles whole; otherwise channel 1 is pulse or analog and channel 2, if present,
 * analog. The three operations must choose the same kind for a model, or a page would be read by
 * one set of rules and written by another.
 */
#include "app/config/CanaisConfiguracao.h"

#include "app/config/CanalComum.h"

#include <algorithm>

using namespace RegrasCanal;

void LeCanais(EdicaoConfiguracao &e, const CamposConfiguracao &cfg)
{
    const Perfil &p = PerfilDe(e);
    if (p.Canal1Fixo()) {
        LeTemperatura(e, cfg);
        return;
    }
    if (p.CanalPulsos())
        LePulso(e, cfg);
    else
        LeAnalogico(e, cfg, 0);
    if (p.TemCanal2())
        LeAnalogico(e, cfg, 1);
    // Holds the steps to the 0 to 20 that the SinalExterno field accepts.
    if (p.TemSinalExterno())
        e.sinalExterno = std::min<int>(cfg.SinalExterno, 20);
}

void AplicaCanais(const EdicaoConfiguracao &e, CamposConfiguracao &r)
{
    const Perfil &p = PerfilDe(e);
    if (p.Canal1Fixo()) {
        AplicaTemperatura(e, r);
        return;
    }
    if (p.CanalPulsos())
        AplicaPulso(e, r);
    else
        AplicaAnalogico(e, r, 0);
    if (p.TemCanal2())
        AplicaAnalogico(e, r, 1);
}

std::optional<FalhaValidacao> ValidaCanais(EdicaoConfiguracao &e, const CamposConfiguracao &lido,
                                           QStringList &avisos)
{
    const Perfil &p = PerfilDe(e);
    if (p.Canal1Fixo())
        return ValidaTemperatura(e, lido);
    if (p.SoPulsos())
        return ValidaPulso(e, avisos);
    // Two channels that can each be off: one of them must be on.
    if (e.canal[0].sensor == 0 && e.canal[1].sensor == 0)
        return Falha(T14::MenosCanaisDeveEstar, QStringLiteral("cbbSensor1"));
    // Input 0 means off, and such a channel is not checked.
    if (e.canal[0].sensor != 0) {
        auto f = p.CanalPulsos() ? ValidaPulso(e, avisos) : ValidaAnalogico(e, lido, 0);
        if (f)
            return f;
    }
    if (e.canal[1].sensor != 0)
        return ValidaAnalogico(e, lido, 1);
    return std::nullopt;
}

int CasasAlarme(const EdicaoConfiguracao &e, int canal)
{
    const CanalPerfil &perfil = PerfilDe(e).canal[canal];
    if (canal == 0 && perfil.Pulsos())
        return CasasAlarmePulso(e);
    // Seven decimals in a scale still give 6 here.
    if (perfil.Analogico())
        return std::min(6, DecimaisAnalogico(e, canal));
    return 1;
}
