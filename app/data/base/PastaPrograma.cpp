/*
 * Finds the running executable's folder through the kernel's link and builds full paths beside it.
 */
#include "app/data/base/PastaPrograma.h"

#include <limits.h>
#include <unistd.h>

#include <vector>

std::string PastaPrograma()
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // readlink cuts a long path without an error, so a result that fills the space counts as a
    // failure.
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size() - 1)
        return {};
    std::string caminho(buffer.data(), static_cast<size_t>(n));
    const auto barra = caminho.rfind('/');
    if (barra == std::string::npos)
        return {};
    return barra == 0 ? std::string("/") : caminho.substr(0, barra);
}

std::string CaminhoNaPastaPrograma(const std::string &nome)
{
    std::string pasta = PastaPrograma();
    if (pasta.empty())
        return nome;
    if (pasta.back() != '/')
        pasta += '/';
    return pasta + nome;
}
