#pragma once
// A simulated logger on a pseudo-terminal with a TDatalogger connected to it through the
// real link library.

#include "app/logger/Datalogger.h"
#include "tests/support/SimuladorTeste.h"

#include <gtest/gtest.h>

#include <string>

namespace teste {

inline std::string CaminhoTelvane()
{
    return std::string(MIRELO_BIN_DIR) + "/libTelvane.so";
}

// A logger of model `modelo` whose clock starts at a known instant.
inline mirelo::sim::Configuracao ConfiguracaoModelo(uint8_t modelo)
{
    mirelo::sim::Configuracao c = ConfiguracaoTeste(modelo);
    c.relogio = 700000000;
    return c;
}

struct Bancada {
    mirelo::sim::Simulador sim;
    TDatalogger dl;
    bool aberta = false;

    explicit Bancada(const mirelo::sim::Configuracao &c) : sim(c)
    {
        const ::testing::AssertionResult iniciado = IniciaSimulador(sim);
        if (!iniciado) {
            ADD_FAILURE() << iniciado.message();
            return;
        }
        dl.CaminhoBiblioteca = CaminhoTelvane();
        aberta = dl.AbreComunicacao(QString::fromStdString(sim.caminhoDispositivo()));
        EXPECT_TRUE(aberta) << dl.MensagemErro.toStdString();
    }

    // The last message the logger received: address, command, data, check value.
    mirelo::sim::Bytes UltimaMensagem() const
    {
        const auto q = sim.quadrosRecebidos();
        return q.empty() ? mirelo::sim::Bytes{} : q.back().mensagem;
    }

    // Commands received with code `comando`, in order.
    std::vector<mirelo::sim::Bytes> Mensagens(char comando) const
    {
        std::vector<mirelo::sim::Bytes> r;
        for (const auto &q : sim.quadrosRecebidos())
            if (q.valido && q.mensagem.size() > 4 && q.mensagem[4] == uint8_t(comando))
                r.push_back(q.mensagem);
        return r;
    }
};

} // namespace teste
