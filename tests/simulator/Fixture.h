// A started simulator with a host-side line to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ClienteLinha.h"
#include "Simulador.h"

namespace teste {

// The serial number and clock are fixed so that runs repeat.
inline mirelo::sim::Configuracao configuracaoTeste(const char *nome, uint8_t modelo = 6)
{
    mirelo::sim::Configuracao c;
    c.nome = std::string("teste-") + nome;
    c.modelo = modelo;
    c.numeroSerie = 0x00A1B2C3;
    c.relogio = 0x1E000000;
    return c;
}

struct ComSimulador : ::testing::Test {
    // The simulator has to be running before the client opens its device path. With acordar false
    // no wake-up burst is sent and the logger stays asleep.
    void iniciar(mirelo::sim::Configuracao c, bool acordar = true)
    {
        sim = std::make_unique<mirelo::sim::Simulador>(std::move(c));
        std::string erro;
        ASSERT_TRUE(sim->iniciar(&erro)) << erro;
        cliente = std::make_unique<ClienteLinha>(sim->caminhoDispositivo());
        ASSERT_TRUE(cliente->aberto());
        if (acordar)
            cliente->despertar();
    }
    // One command to the logger's address; the answer's message bytes or empty.
    Bytes comando(char codigo, const Bytes &parametros, bool enquadrado = true, int limiteMs = 400)
    {
        return cliente->trocar(mensagem(sim->endereco(), codigo, parametros), enquadrado, limiteMs);
    }
    // Starts at byte 5, after address and code, and stops short of the two check bytes: 11 bytes
    // give the words at 5 and 7, and 7 bytes give none.
    std::vector<uint16_t> palavras(const Bytes &resposta, size_t desde = 5)
    {
        std::vector<uint16_t> w;
        for (size_t i = desde; i + 3 < resposta.size(); i += 2)
            w.push_back(palavra(resposta, i));
        return w;
    }
    // Members are destroyed in reverse order, so the client goes before the simulator whose device
    // it opened.
    std::unique_ptr<mirelo::sim::Simulador> sim;
    std::unique_ptr<ClienteLinha> cliente;
};

} // namespace teste
