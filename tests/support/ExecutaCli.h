#pragma once
// Runs the built mirelo-cli as a script would, with standard output and error together.

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace teste {

struct Saida {
    int codigo;        // exit status, -1 when the tool did not end normally
    std::string texto; // stdout and stderr together
};

// `ambiente`: assignments put before the command ("LANG=en_US.UTF-8"), as a shell reads them.
inline Saida Executa(const std::string &argumentos, const std::string &ambiente = {})
{
    const std::string comando = (ambiente.empty() ? std::string() : ambiente + " ")
                                + std::string(MIRELO_BIN_DIR) + "/mirelo-cli " + argumentos + " 2>&1";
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

} // namespace teste
