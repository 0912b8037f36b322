// Marlo AA: two identical analog inputs (eight thermocouples, Pt100, current and voltage),
// with a factory pair of words per input type and a cold junction word.
#include "app/logger/perfis/PerfisFamilias.h"
#include "app/logger/perfis/TabelasComuns.h"

using namespace perfis;

namespace {

// Describes a two-channel analog logger as constant tables and gathers them in one record, handed
// out by reference. The same calibration fields are reached three ways: by pair for a single
// input, by word block for the whole factory write, and by text key for the calibration file. A
// change to a field or word therefore has to be carried through all three. The record keeps only
// spans over these tables, which live as long as the program.
constexpr ModeloPerfil Modelos[] = {{ModeloMarloAA, "Marlo AA", 65536, 0}};

// Off, thermocouples J K T E N R S B, Pt100, 0-20 mA, 4-20 mA, 0-50 mV, 0-10 V.
constexpr EntradaPerfil Entradas[] = {
    {0, T3::Desabilitada}, {1, T3::TermoparJ}, {2, T3::TermoparK}, {3, T3::TermoparT}, {4, T3::TermoparE},
    {5, T3::TermoparN},    {6, T3::TermoparR}, {7, T3::TermoparS}, {8, T3::TermoparB}, {9, T3::Pt100},
    {10, T3::N020ma},      {11, T3::N420ma},   {12, T3::N050mv},   {13, T3::N010v}};

// Both channels share this description. With 14 entries, CodigoEntrada takes the code from the
// table, so each row's position must match the dialog's list. The limit 9 gives the temperature
// unit to codes up to Pt100; 10 to 13 are the linear inputs. `media` keeps its default, so
// averaging raises the minimum interval only while the channel is on.
constexpr CanalPerfil Canal{.conversao = Conversao::MarloAA,
                            .desligavel = true,
                            .decimais = RegraDecimais::PorEntrada,
                            .temperaturaAte = 9,
                            .unidadePercentual = false,
                            .entradas = Entradas};

// A single row starting at version 0 serves all firmware. Start modes are bits numbered by their
// code, so mode 18 is bit 18 of the mask.
constexpr RegraFirmware Firmware[] = {
    {.versaoMinima = 0,
     .modosInicio = Modos({0, 1, 2, 8, 18}),
     .botaoInicio = true,
     .repeticaoDiaria = true,
     .modoAquisicao1 = true,
     .datas = true,
     .horarios = true},
};

// By the calibration dialog's list: 0-7 thermocouples, 8 Pt100, 9 0-20 mA, 10 4-20 mA,
// 11 0-50 mV, 12 0-10 V. The thermocouples write the cold junction first.
constexpr ParPerfil Pares[] = {
    {1, 0, 7, 17, &C::OffsetCalibracao1, &C::GanhoCalibracao1, true},
    {1, 8, 8, 56, &C::OffsetCalibracaoPt1001, &C::GanhoCalibracaoPt1001, false},
    {1, 9, 9, 52, &C::OffsetCalibracao0a20mA1, &C::GanhoCalibracao0a20mA1, false},
    {1, 10, 10, 52, &C::OffsetCalibracao4a20mA1, &C::GanhoCalibracao4a20mA1, false},
    {1, 11, 11, 17, &C::OffsetCalibracao0a50mV1, &C::GanhoCalibracao0a50mV1, false},
    {1, 12, 12, 54, &C::OffsetCalibracao0a10V1, &C::GanhoCalibracao0a10V1, false},
    {2, 0, 7, 37, &C::OffsetCalibracao2, &C::GanhoCalibracao2, true},
    {2, 8, 8, 62, &C::OffsetCalibracaoPt1002, &C::GanhoCalibracaoPt1002, false},
    {2, 9, 9, 58, &C::OffsetCalibracao0a20mA2, &C::GanhoCalibracao0a20mA2, false},
    {2, 10, 10, 58, &C::OffsetCalibracao4a20mA2, &C::GanhoCalibracao4a20mA2, false},
    {2, 11, 11, 37, &C::OffsetCalibracao0a50mV2, &C::GanhoCalibracao0a50mV2, false},
    {2, 12, 12, 60, &C::OffsetCalibracao0a10V2, &C::GanhoCalibracao0a10V2, false},
};

// Fields follow consecutive words: offset in 17, gain in 18. The 0-50 mV pair uses the same two
// words, but the whole write sends the thermocouple fields.
constexpr CampoCalibracao Palavras17[] = {&C::OffsetCalibracao1, &C::GanhoCalibracao1};
// Order sets the address: the cold junction goes to 51, 0-20 mA to 52 and 53, 0-10 V to 54 and 55,
// Pt100 to 56 and 57. Inserting or removing a field would shift those after it onto the wrong
// words.
constexpr CampoCalibracao Palavras51[] = {&C::JuntaFria,
                                          &C::OffsetCalibracao0a20mA1,
                                          &C::GanhoCalibracao0a20mA1,
                                          &C::OffsetCalibracao0a10V1,
                                          &C::GanhoCalibracao0a10V1,
                                          &C::OffsetCalibracaoPt1001,
                                          &C::GanhoCalibracaoPt1001};
constexpr CampoCalibracao JuntaFria[] = {&C::JuntaFria};
constexpr CampoCalibracao Palavras37[] = {&C::OffsetCalibracao2, &C::GanhoCalibracao2};
// Covers words 58 to 63 in the same input order as channel 1, without a cold junction, since both
// channels share word 51.
constexpr CampoCalibracao Palavras58[] = {&C::OffsetCalibracao0a20mA2, &C::GanhoCalibracao0a20mA2,
                                          &C::OffsetCalibracao0a10V2,  &C::GanhoCalibracao0a10V2,
                                          &C::OffsetCalibracaoPt1002,  &C::GanhoCalibracaoPt1002};
// Each row's first word must agree with the pair table above. The 4-20 mA fields are not in these
// blocks: they share words with 0-20 mA, whose values are sent here.
constexpr EscritaCalibracao Toda[] = {
    {17, Palavras17}, {51, Palavras51}, {51, JuntaFria}, {37, Palavras37}, {58, Palavras58},
};

// Expands to twelve keys for one channel. The number is pasted onto the field names, so it must be
// a literal 1 or 2: Pt100 with 1 becomes GanhoCalibracaoPt1001. The last entry has no trailing
// comma; the place of use supplies it.
#define CHAVES_CANAL(secao, n)                                                                               \
    {secao, "Ganho Termopar", &C::GanhoCalibracao##n}, {secao, "Offset Termopar", &C::OffsetCalibracao##n},  \
        {secao, "Ganho Pt100", &C::GanhoCalibracaoPt100##n},                                                 \
        {secao, "Offset Pt100", &C::OffsetCalibracaoPt100##n},                                               \
        {secao, "Ganho 0-20mA", &C::GanhoCalibracao0a20mA##n},                                               \
        {secao, "Offset 0-20mA", &C::OffsetCalibracao0a20mA##n},                                             \
        {secao, "Ganho 4-20mA", &C::GanhoCalibracao4a20mA##n},                                               \
        {secao, "Offset 4-20mA", &C::OffsetCalibracao4a20mA##n},                                             \
        {secao, "Ganho 0-50mV", &C::GanhoCalibracao0a50mV##n},                                               \
        {secao, "Offset 0-50mV", &C::OffsetCalibracao0a50mV##n},                                             \
        {secao, "Ganho 0-10V", &C::GanhoCalibracao0a10V##n},                                                 \
    {                                                                                                        \
        secao, "Offset 0-10V", &C::OffsetCalibracao0a10V##n                                                  \
    }

// The cold junction serves both channels, so its null section puts it in the general part of the
// file.
constexpr ChavePerfil Chaves[] = {
    {nullptr, "JuntaFria", &C::JuntaFria},
    CHAVES_CANAL("Canal 1", 1),
    CHAVES_CANAL("Canal 2", 2),
};
#undef CHAVES_CANAL

} // namespace

const Perfil &PerfilMarloAA()
{
    // Five reads are needed to reach word 63, where channel 2's Pt100 gain lies. Calibration lists
    // start at item 1, skipping the disabled entry, so their index is one below the input code:
    // Pt100 is code 9 but index 8 in the pairs.
    static const Perfil p{.familia = Familia::MarloAA,
                          .nome = "Marlo AA",
                          .classeDialogo = "TFrmConfigMarloAA",
                          .modelos = Modelos,
                          .canais = 2,
                          .canal = {Canal, Canal},
                          .setpoint = false,
                          .paraComEncerramento = true,
                          .trechosLeitura = 5,
                          .fatorMaisUm = false,
                          .sinalExternoPalavra14 = true,
                          .sinalExternoPalavra51 = false,
                          .intervaloMinimo = 1,
                          .intervaloMinimoMedia = 10,
                          .firmware = Firmware,
                          .versaoErroSensor = 0xFFFF,
                          .calibracao = Pares,
                          .calibracaoToda = Toda,
                          .chavesCalibracao = Chaves,
                          .pingCalibracao = false,
                          .ram = &RamPorByte,
                          .contextoAjuda = 600,
                          .contextoInformacoes = 602,
                          .listaCalibracao = {{1, -1}, {1, -1}},
                          .calibracaoGanho = true};
    return p;
}
