// mirelo-simulador: a simulated data logger on a pseudo-terminal, published in the ports
// folder so the program's port menu lists it.
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app/data/base/NumerosC.h"
#include "tools/simulator/Opcoes.h"
#include "tools/simulator/Simulador.h"
#include "tools/simulator/Varios.h"

#include <memory>
#include <vector>

namespace {

// Creates each folder along the path, parents first: "/a/b" makes "/a", then "/a/b". Starting at 1
// skips the empty prefix before a leading slash. Existing folders are accepted, and on failure
// errno still holds mkdir's reason for the caller's message.
bool criarPastas(const std::string &caminho)
{
    for (size_t i = 1; i <= caminho.size(); ++i) {
        if (i == caminho.size() || caminho[i] == '/') {
            const std::string parte = caminho.substr(0, i);
            if (::mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

} // namespace

// Exit codes: 2 for bad options, 1 when the state folder or a logger cannot be set up, 0 after
// help, a signal or the loss of the last device.
int main(int argc, char **argv)
{
    // The state file and the published link carry numbers with a decimal point, whatever the
    // locale a library of this process might set.
    NumerosComPonto();
    mirelo::sim::OpcoesPrograma opcoes;
    std::string erro;
    if (!mirelo::sim::lerOpcoes(argc, argv, opcoes, erro)) {
        std::fprintf(stderr, "mirelo-simulador: %s\nTry 'mirelo-simulador --help'.\n", erro.c_str());
        return 2;
    }
    if (opcoes.ajuda) {
        std::fputs(mirelo::sim::textoAjuda(), stdout);
        return 0;
    }
    mirelo::sim::Configuracao &c = opcoes.configuracao;
    if (!c.arquivoEstado.empty()) {
        const size_t barra = c.arquivoEstado.rfind('/');
        // A bare file name, or one directly under the root, has no folder to create.
        if (barra != std::string::npos && barra > 0 && !criarPastas(c.arquivoEstado.substr(0, barra))) {
            std::fprintf(stderr, "mirelo-simulador: could not create the folder of %s: %s\n",
                         c.arquivoEstado.c_str(), std::strerror(errno));
            return 1;
        }
        // This has to come before iniciar, which loads the state file when it exists.
        if (opcoes.recomecar)
            std::remove(c.arquivoEstado.c_str());
    }

    // Signals are taken by sigwait here, never by the logger thread.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGHUP);
    // Threads inherit the signal mask, so the block must be in place before iniciar starts any
    // logger thread. A signal that arrives during start-up stays pending until the wait below
    // takes it.
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    std::vector<std::unique_ptr<mirelo::sim::Simulador>> sims;
    for (const mirelo::sim::Configuracao &cada : mirelo::sim::configuracoesVarias(c, opcoes.registradores)) {
        auto sim = std::make_unique<mirelo::sim::Simulador>(cada);
        if (!sim->iniciar(&erro)) {
            std::fprintf(stderr, "mirelo-simulador: %s\n", erro.c_str());
            // The logger that failed is not in the list yet, so this stops just those already
            // running.
            for (auto &s : sims)
                s->parar();
            return 1;
        }
        // The option description fits the base configuration only; later loggers have other models
        // and readings.
        if (sims.empty())
            std::printf("mirelo-simulador: model %d, serial %u, %s\n", cada.modelo, cada.numeroSerie,
                        opcoes.descricao.c_str());
        else
            std::printf("mirelo-simulador: model %d, serial %u, %d channel(s)\n", cada.modelo,
                        cada.numeroSerie, cada.cenario.canais);
        std::printf("device: %s\n", sim->caminhoDispositivo().c_str());
        std::printf("link: %s\n",
                    sim->caminhoLink().empty() ? "(not published)" : sim->caminhoLink().c_str());
        if (!cada.arquivoEstado.empty())
            std::printf("state: %s\n", cada.arquivoEstado.c_str());
        sims.push_back(std::move(sim));
    }
    // Output to a pipe or file is buffered in full, so without this flush a reader would not learn
    // the device paths while the loop below runs.
    std::fflush(stdout);

    const timespec espera{0, 200 * 1000 * 1000};
    for (bool segue = true; segue;) {
        // Returns the signal number, or -1 after 200 ms without one, which leads to the device
        // check.
        const int s = sigtimedwait(&sinais, nullptr, &espera);
        if (s > 0)
            break;
        // Runs until the last device has gone.
        segue = false;
        // One active logger is enough to keep the program running.
        for (auto &sim : sims)
            segue = segue || sim->ativo();
        if (!segue)
            std::printf("mirelo-simulador: the device has gone\n");
    }
    for (auto &sim : sims)
        sim->parar();
    return 0;
}
