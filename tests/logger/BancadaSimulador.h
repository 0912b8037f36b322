#pragma once
// A simulated logger on a pseudo-terminal with a TDatalogger connected to it through the
// real link library.

#include "Datalogger.h"
#include "Simulador.h"

#include <gtest/gtest.h>

#include <string>

namespace teste {

inline std::string CaminhoTelvane()
{
    return std::string(MIRELO_BIN_DIR) + "/libTelvane.so";
}

inline mirelo::sim::Configuracao ConfiguracaoModelo(uint8_t modelo)
{
    mirelo::sim::Configuracao c;
    c.modelo = modelo;
    c.publicar = false; // tests run in parallel: no shared ports folder
    c.ritmar = false;
    c.relogio = 700000000;
    return c;
}

struct Bancada {
    mirelo::sim::Simulador sim;
    TDatalogger dl;
    bool aberta = false;

    explicit Bancada(const mirelo::sim::Configuracao &c) : sim(c)
    {
        std::string erro;
        if (!sim.iniciar(&erro)) {
            ADD_FAILURE() << "simulador: " << erro;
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
