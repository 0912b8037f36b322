#pragma once
// Waiting on a condition with a deadline, in place of a fixed sleep.

#include <chrono>
#include <thread>

namespace teste {

// True as soon as `condicao()` holds; false when `limiteMs` pass first.
template <typename Condicao>
bool Espera(Condicao condicao, int limiteMs = 2000)
{
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > prazo)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace teste
