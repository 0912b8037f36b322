// Tesko T: one thermistor channel.
#include "app/logger/perfis/PerfisFamilias.h"
#include "app/logger/perfis/TabelasComuns.h"

using namespace perfis;

namespace {
// Before firmware 1.03 bit 8 of word 10 meant something else.
constexpr ModeloPerfil Modelos[] = {{ModeloTeskoT, "Tesko T", 8192, 103}};
} // namespace

// Built on the first call and kept for the rest of the program, so callers may hold the reference.
const Perfil &PerfilTesko()
{
    // FirmwareTermistor has three rows, so what this logger offers depends on its version: 1.02
    // brings the acquisition mode, 1.03 the start button and daily repetition. SemCanal2 fills the
    // second element of canal although canais is 1, and the second range of listaCalibracao is
    // empty for the same reason. Calibration is an offset alone, at word 17.
    static const Perfil p{.familia = Familia::Tesko,
                          .nome = "Tesko",
                          .classeDialogo = "TFrmConfigTesko",
                          .modelos = Modelos,
                          .canais = 1,
                          .canal = {CanalTermistor, SemCanal2},
                          .setpoint = true,
                          .paraComEncerramento = false,
                          .trechosLeitura = 2,
                          .fatorMaisUm = false,
                          .sinalExternoPalavra14 = false,
                          .sinalExternoPalavra51 = false,
                          .intervaloMinimo = 1,
                          .intervaloMinimoMedia = 10,
                          .firmware = FirmwareTermistor,
                          .versaoErroSensor = 0xFFFF,
                          .calibracao = ParesTermistor,
                          .calibracaoToda = TodaTermistor,
                          .chavesCalibracao = ChavesTermistor,
                          .pingCalibracao = true,
                          .ram = &RamPorByte,
                          .contextoAjuda = 300,
                          .listaCalibracao = {{1, 1}, {}},
                          .alarmeCanal2 = false,
                          .arquivoAntigoCodigoEntrada = true};
    return p;
}
