// Marlo RHT LCD: temperature and humidity kept in engineering units, with a display; its RAM
// is addressed by word.
#include "app/logger/perfis/PerfisFamilias.h"
#include "app/logger/perfis/TabelasComuns.h"

using namespace perfis;

namespace {
// ModeloMarloRHTLCD is also the threshold in FormaRamDoModelo: a code no profile lists gets
// word-addressed RAM if it is equal or higher. Changing its value moves that fallback too.
constexpr ModeloPerfil Modelos[] = {{ModeloMarloRHTLCD, "Marlo RHT LCD", 65536, 0}};
} // namespace

const Perfil &PerfilMarloRHT_LCD()
{
    // Both channels take the InteiroLCD conversion, and ram points to RamPorPalavra, while the
    // calibration tables are the ones shared with the other temperature and humidity loggers.
    // alarmeCanal2 is not listed, so it keeps the default that Perfil gives it.
    static const Perfil p{
        .familia = Familia::MarloRHT_LCD,
        .nome = "Marlo RHT LCD",
        .classeDialogo = "TFrmConfigMarloRHT_LCD",
        .modelos = Modelos,
        .canais = 2,
        .canal = {CanalTemperatura(Conversao::InteiroLCD), CanalUmidade(Conversao::InteiroLCD)},
        .setpoint = true,
        .paraComEncerramento = false,
        .trechosLeitura = 4,
        .fatorMaisUm = false,
        .sinalExternoPalavra14 = false,
        .sinalExternoPalavra51 = false,
        .intervaloMinimo = 1,
        .intervaloMinimoMedia = 10,
        .firmware = FirmwareSetpoint,
        .versaoErroSensor = 0,
        .calibracao = ParesTemperaturaUmidade,
        .calibracaoToda = TodaTemperaturaUmidade,
        .chavesCalibracao = ChavesTemperaturaUmidade,
        .pingCalibracao = false,
        .ram = &RamPorPalavra,
        .listaCalibracao = {{1, 1}, {2, 2}}};
    return p;
}
