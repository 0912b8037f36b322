// Marlo DA: a pulse counter on channel 1 and a current or voltage input on channel 2.
#include "app/logger/perfis/PerfisFamilias.h"
#include "app/logger/perfis/TabelasComuns.h"

using namespace perfis;

namespace {

// A single model, so this profile is reached through one code only.
constexpr ModeloPerfil Modelos[] = {{ModeloMarloDA, "Marlo DA", 65536, 0}};

// Code 0 means off on both channels, and the other codes do not overlap: 1 to 3 belong to channel
// 1 and 4 to 7 to channel 2.
constexpr EntradaPerfil Entradas1[] = {
    {0, T3::Desabilitada}, {1, T3::PnpTensao}, {2, T3::Npn}, {3, T3::ContatoSeco}};
// Off, 4-20 mA, 0-20 mA, 0-50 mV, 0-10 V.
constexpr EntradaPerfil Entradas2[] = {
    {0, T3::Desabilitada}, {4, T3::N420ma}, {5, T3::N020ma}, {6, T3::N050mv}, {7, T3::N010v}};

// Both channels can be switched off, matching the entry with code 0 in each input table. This one
// counts pulses and takes no interval average.
constexpr CanalPerfil Canal1{.conversao = Conversao::Pulsos,
                             .media = MediaIntervalo::Nao,
                             .desligavel = true,
                             .decimais = RegraDecimais::Registro,
                             .temperaturaAte = -1,
                             .unidadePercentual = false,
                             .entradas = Entradas1};
// The analog channel has its own conversion and, unlike the pulse channel, its average is set to
// Sempre.
constexpr CanalPerfil Canal2{.conversao = Conversao::MarloDA,
                             .media = MediaIntervalo::Sempre,
                             .desligavel = true,
                             .decimais = RegraDecimais::Registro,
                             .temperaturaAte = -1,
                             .unidadePercentual = false,
                             .entradas = Entradas2};

// One row from version 0, so every firmware version gets the same abilities.
constexpr RegraFirmware Firmware[] = {
    {.versaoMinima = 0,
     .modosInicio = Modos({0, 1, 2, 8}),
     .botaoInicio = true,
     .repeticaoDiaria = true,
     .modoAquisicao1 = true,
     .datas = true,
     .horarios = true},
};

// Channel 2 by the calibration dialog's list: 4-20 mA, 0-20 mA, 0-50 mV, 0-10 V.
constexpr ParPerfil Pares[] = {
    {2, 0, 0, 37, &C::OffsetCalibracao2, &C::GanhoCalibracao2, false},
    {2, 1, 1, 52, &C::OffsetCalibracao0a20mA2, &C::GanhoCalibracao0a20mA2, false},
    {2, 2, 2, 54, &C::OffsetCalibracao0a50mV2, &C::GanhoCalibracao0a50mV2, false},
    {2, 3, 3, 56, &C::OffsetCalibracao0a10V2, &C::GanhoCalibracao0a10V2, false},
};
// Offset first, then gain, one word each: word 37 holds the offset and word 38 the gain.
constexpr CampoCalibracao Palavras37[] = {&C::OffsetCalibracao2, &C::GanhoCalibracao2};
// Three offset and gain pairs in a row from word 52, so they fall on 52, 54 and 56, the words
// given in Pares. Reordering these fields without changing Pares would send a value to another
// range's word.
constexpr CampoCalibracao Palavras52[] = {&C::OffsetCalibracao0a20mA2, &C::GanhoCalibracao0a20mA2,
                                          &C::OffsetCalibracao0a50mV2, &C::GanhoCalibracao0a50mV2,
                                          &C::OffsetCalibracao0a10V2,  &C::GanhoCalibracao0a10V2};
// Two separate writes, because the 4-20 mA pair at 37 is not next to the block that runs from 52
// to 57.
constexpr EscritaCalibracao Toda[] = {{37, Palavras37}, {52, Palavras52}};
// Each key is tied to its field by a member pointer, so the order here is free and need not follow
// the order of the words.
constexpr ChavePerfil Chaves[] = {
    {"Canal 2", "Ganho 4-20mA", &C::GanhoCalibracao2},
    {"Canal 2", "Offset 4-20mA", &C::OffsetCalibracao2},
    {"Canal 2", "Ganho 0-20mA", &C::GanhoCalibracao0a20mA2},
    {"Canal 2", "Offset 0-20mA", &C::OffsetCalibracao0a20mA2},
    {"Canal 2", "Ganho 0-50mV", &C::GanhoCalibracao0a50mV2},
    {"Canal 2", "Offset 0-50mV", &C::OffsetCalibracao0a50mV2},
    {"Canal 2", "Ganho 0-10V", &C::GanhoCalibracao0a10V2},
    {"Canal 2", "Offset 0-10V", &C::OffsetCalibracao0a10V2},
};

} // namespace

const Perfil &PerfilPulso2Canais()
{
    // Par is searched with the position in the calibration list, not with the input code: 0-20 mA
    // is code 5 in Entradas2 but position 1 in Pares, which gives word 52. Passing 5 would return
    // null. The range {4, 7} in listaCalibracao matches the codes of Entradas2 without the off
    // entry, and channel 1 is left empty there, as it has no pair in Pares.
    static const Perfil p{.familia = Familia::Pulso2Canais,
                          .nome = "Pulso 2 Canais",
                          .classeDialogo = "TFrmConfigPulso2Canais",
                          .modelos = Modelos,
                          .canais = 2,
                          .canal = {Canal1, Canal2},
                          .setpoint = false,
                          .paraComEncerramento = true,
                          .trechosLeitura = 4,
                          .fatorMaisUm = false,
                          .sinalExternoPalavra14 = false,
                          .sinalExternoPalavra51 = true,
                          .intervaloMinimo = 1,
                          .intervaloMinimoMedia = 10,
                          .firmware = Firmware,
                          .versaoErroSensor = 0xFFFF,
                          .calibracao = Pares,
                          .calibracaoToda = Toda,
                          .chavesCalibracao = Chaves,
                          .pingCalibracao = false,
                          .ram = &RamPorByte,
                          .contextoAjuda = 500,
                          .listaCalibracao = {{}, {4, 7}},
                          .calibracaoGanho = true,
                          .valorMedio = true};
    return p;
}
