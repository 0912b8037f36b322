/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents on destruction. Tests build paths in it with operator/, while the static Grava and Le
 * work on any path, byte for byte.
 */
#pragma once
// A scratch folder removed with everything in it when the test ends.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

class PastaTemporaria {
public:
    PastaTemporaria()
    {
        std::string modelo = (std::filesystem::temp_directory_path() / "mirelo-teste-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so modelo holds the real path afterwards.
        caminho_ = mkdtemp(modelo.data()) ? modelo : std::string();
    }
    ~PastaTemporaria()
    {
        std::error_code erro;
        // Gives the owner access again in case a test took it away; the error_code overloads keep
        // the destructor from throwing.
        std::filesystem::permissions(caminho_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, erro);
        std::filesystem::remove_all(caminho_, erro);
    }
    PastaTemporaria(const PastaTemporaria &) = delete;
    PastaTemporaria &operator=(const PastaTemporaria &) = delete;

    std::string operator/(const std::string &nome) const { return caminho_ + "/" + nome; }
    const std::string &Caminho() const { return caminho_; }

    static void Grava(const std::string &arquivo, const std::string &bytes)
    {
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Le(const std::string &arquivo)
    {
        std::ifstream f(arquivo, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

private:
    std::string caminho_;
};
