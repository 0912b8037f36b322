#pragma once
// A PostgreSQL server for the archive tests: the CTest fixture's when it runs (its folder holds
// `marca`), else a throw-away one of this process's own, started by the tests' server script in
// the given mode and stopped when the process ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace teste {

// The server's folder, or empty when it could not be started.
inline std::string SobeServidorPostgres(const std::string &script, const std::string &fixa,
                                        const std::string &marca, const std::string &modo,
                                        const std::string &prefixo)
{
    if (std::filesystem::exists(fixa + marca))
        return fixa;
    const std::string propria = prefixo + std::to_string(::getpid());
    if (std::system(("bash " + script + " " + modo + " " + propria).c_str()) != 0)
        return {};
    // atexit takes no captures: the servers to stop are kept here, with the script.
    static std::vector<std::string> paradas;
    if (paradas.empty())
        std::atexit([] {
            for (const std::string &comando : paradas)
                [[maybe_unused]] int r = std::system(comando.c_str());
        });
    paradas.push_back("bash " + script + " stop " + propria);
    return propria;
}

} // namespace teste
