// Brisel: one thermistor channel.
#include "app/logger/perfis/PerfisFamilias.h"
#include "app/logger/perfis/TabelasComuns.h"

using namespace perfis;

namespace {
// Builds the constant record that describes a one-channel thermistor logger, mostly from shared
// thermistor tables, and returns it by reference. The model row gives it 8192 positions and daily
// repetition from firmware 0 on.
constexpr ModeloPerfil Modelos[] = {{ModeloBrisel, "Brisel", 8192, 0}};
} // namespace

const Perfil &PerfilBrisel()
{
    // Initialisers must keep the order in which Perfil declares its fields; those left out take
    // its defaults, such as contextoInformacoes 202. The list {1, 1} offers a single calibration
    // input, while the empty second one has `de` 0, which keeps channel 2 disabled.
    static const Perfil p{.familia = Familia::Brisel,
                          .nome = "Brisel",
                          .classeDialogo = "TFrmConfigBrisel",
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
                          .alarmeCanal2 = false};
    return p;
}
