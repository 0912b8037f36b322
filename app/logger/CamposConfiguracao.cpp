/*
 * Answers questions about a configuration by joining the profile found for its model code with the
 * input codes in its fields. The lookup gives null for a code no family has, and the functions
 * that use it choose their own fallback.
 */
#include "app/logger/CamposConfiguracao.h"

#include "app/logger/perfis/Perfil.h"

#include <cmath>

namespace {

// Channel 1 counts as on when the family cannot switch it off.
bool Canal1Ligado(const Perfil &p, const CamposConfiguracao &c)
{
    return !p.canal[0].desligavel || c.SensorCanal1 != 0;
}

} // namespace

bool ModeloTemCanal2(uint8_t modelo)
{
    const Perfil *p = PerfilDoModelo(modelo);
    return p && p->TemCanal2();
}

uint8_t CanaisPresentes(const CamposConfiguracao &c)
{
    const Perfil *p = PerfilDoModelo(c.Modelo);
    if (!p || !p->TemCanal2())
        return 1;
    const bool um = Canal1Ligado(*p, c), dois = c.SensorCanal2 != 0;
    return um ? (dois ? 3 : 1) : 2;
}

uint8_t CalculaNumeroCanais(const CamposConfiguracao &c, uint8_t atual)
{
    const Perfil *p = PerfilDoModelo(c.Modelo);
    if (!p)
        return atual;
    if (!p->TemCanal2())
        return 1;
    return Canal1Ligado(*p, c) && c.SensorCanal2 != 0 ? 2 : 1;
}

uint16_t PalavraFatorMedidor(const CamposConfiguracao &c)
{
    return uint16_t(c.EscalaInferior1);
}

double FatorMedidorRegistro(const CamposConfiguracao &c)
{
    // An EscalaInferior1 of -536 is read as 65000, so with FatorPulso 2 the factor is 650.0.
    return double(PalavraFatorMedidor(c)) * std::pow(10.0, -int(c.FatorPulso));
}

bool Canal1Pulsos(uint8_t modelo)
{
    const Perfil *p = PerfilDoModelo(modelo);
    return !p || p->CanalPulsos();
}
