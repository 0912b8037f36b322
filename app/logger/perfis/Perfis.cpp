/*
 * Gathers the family profiles in one list and answers lookups by model code or family, then
 * questions about a found profile. A search walks the list and asks each profile whether it owns
 * the code; the profile then resolves firmware rows, start modes and calibration pairs from its
 * own tables. Lookups by code return null when nothing matches, while those for family and RAM
 * layout always return something. Everything is read-only and lives as long as the program.
 */
#include "app/logger/perfis/Perfil.h"

#include "app/logger/perfis/PerfisFamilias.h"

const FormaRam RamPorByte{.porPalavra = false,
                          .tamanhoMemoria = 190,
                          .posicoesEscritas = 175,
                          .relogio = 160,
                          .relogioBaixo = 162,
                          .parada = 100,
                          .ativacao = 173,
                          .bitAtivacao = 8,
                          .leituras = 168,
                          .estadoNaRam = false,
                          .bitCheia = 1,
                          .bitCircular = 2};

// Stop and activation share word 7 here, while in the byte layout they sit apart at 100 and 173.
const FormaRam RamPorPalavra{.porPalavra = true,
                             .tamanhoMemoria = 1,
                             .posicoesEscritas = 3,
                             .relogio = 5,
                             .relogioBaixo = 6,
                             .parada = 7,
                             .ativacao = 7,
                             .bitAtivacao = 4,
                             .leituras = 0,
                             .estadoNaRam = true,
                             .bitCheia = 4,
                             .bitCircular = 16};

namespace {

// The first entry is also the fallback of PerfilDaFamilia, and if two profiles listed the same
// model code the earlier would win.
const Perfil *const kPerfis[] = {
    &PerfilMarloAA(), &PerfilMarloRHT(), &PerfilMarloRHT_LCD(), &PerfilTeskoRH(),
    &PerfilTesko(),   &PerfilBrisel(),   &PerfilPulso(),        &PerfilPulso2Canais(),
};

} // namespace

std::span<const Perfil *const> Perfis()
{
    return kPerfis;
}

const Perfil *PerfilDoModelo(uint8_t modelo)
{
    for (const Perfil *p : kPerfis)
        if (p->Modelo(modelo))
            return p;
    return nullptr;
}

// The range is checked before narrowing: otherwise 256 would become model 0 and -1 model 255.
const Perfil *PerfilDoCodigo(int codigo)
{
    return codigo >= 0 && codigo <= 255 ? PerfilDoModelo(uint8_t(codigo)) : nullptr;
}

const Perfil &PerfilDaFamilia(Familia f)
{
    for (const Perfil *p : kPerfis)
        if (p->familia == f)
            return *p;
    return *kPerfis[0];
}

const FormaRam &FormaRamDoModelo(uint8_t modelo)
{
    if (const Perfil *p = PerfilDoModelo(modelo))
        return *p->ram;
    // Codes no profile knows: word-addressed RAM from model 16 on, as the loggers since.
    return modelo >= ModeloMarloRHTLCD ? RamPorPalavra : RamPorByte;
}

// The last row whose minimum is reached wins, so rows must be in ascending order and there must be
// at least one. With minimums 0, 102 and 103, version 102 gets the second row.
const RegraFirmware &Perfil::Firmware(uint16_t versao) const
{
    const RegraFirmware *r = &firmware.front();
    for (const RegraFirmware &f : firmware)
        if (versao >= f.versaoMinima)
            r = &f;
    return *r;
}

// True if any version repeats daily, not necessarily the connected one; ask Firmware for that.
bool Perfil::RepeticaoDiaria() const
{
    for (const RegraFirmware &f : firmware)
        if (f.repeticaoDiaria)
            return true;
    return false;
}

const ModeloPerfil *Perfil::Modelo(uint8_t codigo) const
{
    for (const ModeloPerfil &m : modelos)
        if (m.codigo == codigo)
            return &m;
    return nullptr;
}

// Only the first row is consulted. The range check keeps the shift within 32 bits.
bool Perfil::OfereceInicio(int modo) const
{
    return modo >= 0 && modo < 32 && (firmware.front().modosInicio & (1u << modo)) != 0;
}

// Both ends of the input range are included, and the first matching pair is returned.
const ParPerfil *Perfil::Par(int canal, int entrada) const
{
    for (const ParPerfil &p : calibracao)
        if (p.canal == canal && entrada >= p.entrada && entrada <= p.entradaAte)
            return &p;
    return nullptr;
}

bool Perfil::JuntaFria() const
{
    for (const ParPerfil &p : calibracao)
        if (p.juntaFria)
            return true;
    return false;
}
