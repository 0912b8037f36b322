// Marlo RHT: temperature and relative humidity from one digital sensor.
#include "app/logger/perfis/PerfisFamilias.h"
#include "app/logger/perfis/TabelasComuns.h"

using namespace perfis;

namespace {
constexpr ModeloPerfil Modelos[] = {{ModeloMarloRHT, "Marlo RHT", 32768, 0}};
} // namespace

// The profile is a function-local static, built on the first call and shared afterwards. That lets
// the list in Perfis.cpp take its address while that list is itself being initialized, whatever
// the order between source files.
const Perfil &PerfilMarloRHT()
{
    // Designated initializers must keep the order in which Perfil declares its fields, or this
    // does not compile. Versions are written as in the firmware tables, where 102 is 1.02, so 112
    // is 1.12.
    static const Perfil p{
        .familia = Familia::MarloRHT,
        .nome = "Marlo RHT",
        .classeDialogo = "TFrmConfigMarloRHT",
        .modelos = Modelos,
        .canais = 2,
        .canal = {CanalTemperatura(Conversao::Temperatura), CanalUmidade(Conversao::Umidade)},
        .setpoint = true,
        .paraComEncerramento = false,
        .trechosLeitura = 4,
        .fatorMaisUm = false,
        .sinalExternoPalavra14 = false,
        .sinalExternoPalavra51 = false,
        .intervaloMinimo = 1,
        .intervaloMinimoMedia = 10,
        .firmware = FirmwareSetpoint,
        .versaoErroSensor = 112,
        .calibracao = ParesTemperaturaUmidade,
        .calibracaoToda = TodaTemperaturaUmidade,
        .chavesCalibracao = ChavesTemperaturaUmidade,
        .pingCalibracao = false,
        .ram = &RamPorByte,
        .listaCalibracao = {{1, 1}, {2, 2}},
        .alarmeCanal2 = false};
    return p;
}
