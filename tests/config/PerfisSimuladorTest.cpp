// The simulator keeps its own reading of each model; it must agree with the family profiles
// on the memory size, the channels and where the calibration words are.
#include "app/logger/CodificacaoConfiguracao.h"
#include "app/logger/perfis/Perfil.h"
#include "tools/simulator/Simulador.h"

#include <gtest/gtest.h>

namespace sim = mirelo::sim;

namespace {

TEST(PerfisSimulador, EveryModelAgreesOnMemoryChannelsAndWords)
{
    for (const Perfil *p : Perfis())
        for (const ModeloPerfil &m : p->modelos) {
            SCOPED_TRACE(m.nome);
            EXPECT_EQ(sim::Simulador::tamanhoMemoriaPadrao(m.codigo), m.memoriaNominal);

            const auto palavras = sim::Simulador::palavrasPadrao(m.codigo, 112, 1);
            ASSERT_EQ(palavras.size(), 64u);
            BlocoConfiguracao b{};
            std::copy(palavras.begin(), palavras.end(), b.begin());
            CamposConfiguracao c;
            DecodificaConfiguracao(b, c);
            EXPECT_EQ(c.Modelo, m.codigo);
            // The simulator writes the channel 2 blocks only for two-channel models.
            EXPECT_EQ(palavras[32] != 0xFFFF, p->TemCanal2());
            EXPECT_EQ(int(c.NumeroCanais), c.SensorCanal2 != 0 ? 2 : 1);
            EXPECT_LE(c.NumeroCanais, p->canais);
            for (int k = 0; k < p->canais; ++k) {
                const uint8_t sensor = k == 0 ? c.SensorCanal1 : c.SensorCanal2;
                bool listado = false;
                for (const EntradaPerfil &e : p->canal[k].entradas)
                    listado = listado || e.codigo == sensor;
                EXPECT_TRUE(listado) << "canal " << k + 1 << " entrada " << int(sensor);
            }
            // Every calibration pair of the profile holds a written pair in the simulator:
            // a gain of 10000 after a zero offset.
            for (const ParPerfil &par : p->calibracao) {
                EXPECT_EQ(palavras[par.palavra], 0) << int(par.palavra);
                if (par.ganho)
                    EXPECT_EQ(palavras[par.palavra + 1], 10000) << int(par.palavra);
            }
        }
}

} // namespace
