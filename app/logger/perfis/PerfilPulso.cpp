// Dorvane and Zaror: one pulse counter for a flow meter.
#include "app/logger/perfis/PerfisFamilias.h"
#include "app/logger/perfis/TabelasComuns.h"

using namespace perfis;

namespace {

// Two model codes lead to one profile, so PerfilDoModelo returns the same object for either; code
// that must tell them apart needs the entry from Perfil::Modelo.
constexpr ModeloPerfil Modelos[] = {{ModeloDorvane, "Dorvane", 16384, 0}, {ModeloZaror, "Zaror", 16384, 0}};

// EntradasPulso has no disabled entry, which agrees with desligavel being false. Its codes start
// at 0 for PNP or voltage, whereas the pulse channel of Marlo DA keeps 0 for off and starts at 1,
// so input codes cannot be carried from one family to the other.
constexpr CanalPerfil Canal{.conversao = Conversao::Pulsos,
                            .media = MediaIntervalo::Nao,
                            .desligavel = false,
                            .decimais = RegraDecimais::Registro,
                            .temperaturaAte = -1,
                            .unidadePercentual = false,
                            .entradas = EntradasPulso};
// No second channel; a count asked of it converts as pulses all the same.
constexpr CanalPerfil Canal2{.conversao = Conversao::Pulsos,
                             .media = MediaIntervalo::Nao,
                             .desligavel = false,
                             .decimais = RegraDecimais::Zero,
                             .temperaturaAte = -1,
                             .unidadePercentual = false,
                             .entradas = {}};

// Immediate and by-date starts only; the dates from firmware 1.02.
constexpr RegraFirmware Firmware[] = {
    {.versaoMinima = 0,
     .modosInicio = Modos({1, 8}),
     .botaoInicio = false,
     .repeticaoDiaria = false,
     .modoAquisicao1 = true,
     .datas = false,
     .horarios = false},
    {.versaoMinima = 102,
     .modosInicio = Modos({1, 8}),
     .botaoInicio = false,
     .repeticaoDiaria = false,
     .modoAquisicao1 = true,
     .datas = true,
     .horarios = true},
};

} // namespace

const Perfil &PerfilPulso()
{
    // Only one channel is counted, yet canal still holds a second element that can be read. The
    // calibration tables are empty, so Par returns null for whatever channel and input it is
    // given, and JuntaFria returns false. Firmware picks the row by version: 101 gets the first
    // one, without dates and times, and 102 gets the second. Both rows list the same start modes,
    // which matters because OfereceInicio reads the first row alone.
    static const Perfil p{.familia = Familia::Pulso,
                          .nome = "Pulso",
                          .classeDialogo = "TFrmConfigPulso",
                          .modelos = Modelos,
                          .canais = 1,
                          .canal = {Canal, Canal2},
                          .setpoint = false,
                          .paraComEncerramento = true,
                          .trechosLeitura = 2,
                          .fatorMaisUm = true,
                          .sinalExternoPalavra14 = false,
                          .sinalExternoPalavra51 = false,
                          .intervaloMinimo = 0,
                          .intervaloMinimoMedia = 0,
                          .firmware = Firmware,
                          .versaoErroSensor = 0xFFFF,
                          .calibracao = {},
                          .calibracaoToda = {},
                          .chavesCalibracao = {},
                          .pingCalibracao = false,
                          .ram = &RamPorByte,
                          .contextoAjuda = 200,
                          .alarmeCanal2 = false,
                          .valorMedio = true};
    return p;
}
