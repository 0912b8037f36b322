// The logger simulator in tests: a configuration, a start that fails the test with the
// simulator's own message, and a fixture with a host-side line to it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/ClienteLinha.h"
#include "tests/support/Espera.h"
#include "tools/simulator/Simulador.h"

namespace teste {

// A logger of model `modelo` that is not published in the ports folder: tests run in
// parallel and must not see each other's loggers.
inline mirelo::sim::Configuracao ConfiguracaoTeste(uint8_t modelo = 6)
{
    mirelo::sim::Configuracao c;
    c.modelo = modelo;
    c.publicar = false;
    c.ritmar = false;
    return c;
}

inline ::testing::AssertionResult IniciaSimulador(mirelo::sim::Simulador &sim)
{
    std::string erro;
    if (sim.iniciar(&erro))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "simulator: " << erro;
}

// The logger of the simulator's own tests: a known serial number and clock.
inline mirelo::sim::Configuracao configuracaoTeste(const char *nome, uint8_t modelo = 6)
{
    mirelo::sim::Configuracao c = ConfiguracaoTeste(modelo);
    c.nome = std::string("teste-") + nome;
    c.numeroSerie = 0x00A1B2C3;
    c.relogio = 0x1E000000;
    return c;
}

// A started simulator with a raw line to its pty, woken up unless told.
struct ComSimulador : ::testing::Test {
    void iniciar(mirelo::sim::Configuracao c, bool acordar = true)
    {
        sim = std::make_unique<mirelo::sim::Simulador>(std::move(c));
        ASSERT_TRUE(IniciaSimulador(*sim));
        cliente = std::make_unique<ClienteLinha>(sim->caminhoDispositivo());
        ASSERT_TRUE(cliente->aberto());
        if (acordar)
            despertar();
    }
    // The wake-up burst, returning once the logger has read it and is awake.
    void despertar()
    {
        const uint64_t ate = sim->contadores().bytesRecebidos + ClienteLinha::kRajada;
        cliente->despertar();
        esperaLido(ate);
        EXPECT_TRUE(sim->acordado()) << "the logger did not wake up";
    }
    // Waits until the logger has read `ate` bytes in all, then keeps the line quiet for the
    // silence that ends a burst or a plain frame, as a host does between frames.
    void esperaLido(uint64_t ate)
    {
        EXPECT_TRUE(Espera([&] { return sim->contadores().bytesRecebidos >= ate; }))
            << "the logger read " << sim->contadores().bytesRecebidos << " bytes of " << ate;
        std::this_thread::sleep_for(std::chrono::milliseconds(kSilencioMs));
    }
    static constexpr int kSilencioMs = 20; // the simulator's 15 ms gap and its 2 ms poll
    // One command to the logger's address; the answer's message bytes or empty.
    Bytes comando(char codigo, const Bytes &parametros, bool enquadrado = true, int limiteMs = 400)
    {
        return cliente->trocar(mensagem(sim->endereco(), codigo, parametros), enquadrado, limiteMs);
    }
    std::vector<uint16_t> palavras(const Bytes &resposta, size_t desde = 5)
    {
        std::vector<uint16_t> w;
        for (size_t i = desde; i + 3 < resposta.size(); i += 2)
            w.push_back(palavra(resposta, i));
        return w;
    }
    std::unique_ptr<mirelo::sim::Simulador> sim;
    std::unique_ptr<ClienteLinha> cliente;
};

} // namespace teste
