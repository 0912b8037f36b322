// Tesko RHT: temperature and relative humidity from one digital sensor, at a slower pace.
#include "app/logger/perfis/PerfisFamilias.h"
#include "app/logger/perfis/TabelasComuns.h"

using namespace perfis;

namespace {
// The model is named "Tesko RHT" here, while the profile below is named "Tesko RH"; the two texts
// are separate fields and must not be compared with each other.
constexpr ModeloPerfil Modelos[] = {{ModeloTeskoRHT, "Tesko RHT", 16384, 0}};
} // namespace

const Perfil &PerfilTeskoRH()
{
    // Channels, firmware and calibration come from the same tables as Marlo RHT. The differences
    // lie in the minimum intervals, 5 and 50 against 1 and 10, in pingCalibracao, which is on
    // here, and in versaoErroSensor. A change to a shared table therefore reaches both families.
    static const Perfil p{
        .familia = Familia::TeskoRH,
        .nome = "Tesko RH",
        .classeDialogo = "TFrmConfigTeskoRH",
        .modelos = Modelos,
        .canais = 2,
        .canal = {CanalTemperatura(Conversao::Temperatura), CanalUmidade(Conversao::Umidade)},
        .setpoint = true,
        .paraComEncerramento = false,
        .trechosLeitura = 4,
        .fatorMaisUm = false,
        .sinalExternoPalavra14 = false,
        .sinalExternoPalavra51 = false,
        .intervaloMinimo = 5,
        .intervaloMinimoMedia = 50,
        .firmware = FirmwareSetpoint,
        .versaoErroSensor = 0xFFFF,
        .calibracao = ParesTemperaturaUmidade,
        .calibracaoToda = TodaTemperaturaUmidade,
        .chavesCalibracao = ChavesTemperaturaUmidade,
        .pingCalibracao = true,
        .ram = &RamPorByte,
        .listaCalibracao = {{1, 1}, {2, 2}},
        .alarmeCanal2 = false};
    return p;
}
