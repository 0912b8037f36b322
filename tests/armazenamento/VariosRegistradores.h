#pragma once
// Several simulated loggers published in a ports folder of the test's own, and mirelo-cli run
// with that folder and a settings file of the test's own.

#include "tests/support/ExecutaCli.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/SimuladorTeste.h"
#include "tools/simulator/Varios.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace teste {

class VariosRegistradores : public testing::Test {
public: // also used as a helper by the window tests
    void Publica(int quantidade, const std::function<void(int, mirelo::sim::Configuracao &)> &ajusta = {})
    {
        mirelo::sim::Configuracao base = ConfiguracaoTeste(6);
        base.nome = "sim";
        base.numeroSerie = 81001;
        base.publicar = true;
        base.pastaPortas = portas();
        base.cenario.corridas = {{700000000, 300}};
        auto lista = mirelo::sim::configuracoesVarias(base, quantidade);
        for (int i = 0; i < quantidade; ++i) {
            if (ajusta)
                ajusta(i, lista[size_t(i)]);
            sims.push_back(std::make_unique<mirelo::sim::Simulador>(lista[size_t(i)]));
            ASSERT_TRUE(IniciaSimulador(*sims.back()));
        }
    }
    std::string portas() const { return pasta / "ports"; }
    std::string Link(int i) const { return sims.at(size_t(i))->caminhoLink(); }

    // mirelo-cli with its output and status.
    Saida Cli(const std::string &argumentos) const
    {
        const std::string comando = "MIRELO_PORTS_DIR='" + portas() + "' MIRELO_II_INI='"
                                    + (pasta / "MIRELO_II.INI") + "' " + MIRELO_BIN_DIR + "/mirelo-cli "
                                    + argumentos + " 2>&1";
        Saida s{-1, {}};
        FILE *f = ::popen(comando.c_str(), "r");
        if (!f)
            return s;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            s.texto.append(buf, n);
        const int estado = ::pclose(f);
        s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        return s;
    }

    PastaTemporaria pasta;
    std::vector<std::unique_ptr<mirelo::sim::Simulador>> sims;
};

} // namespace teste
