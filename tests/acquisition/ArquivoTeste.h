#pragma once
// Helpers of the acquisition-file tests: fixture files, scratch folders, a comma locale.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace teste {

inline std::string Fixture(const std::string &nome)
{
    return std::string(MIRELO_SOURCE_DIR) + "/tests/acquisition/data/" + nome;
}

inline std::string LeBytes(const std::string &caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void GravaBytes(const std::string &caminho, const std::string &bytes)
{
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// A fresh folder for one test.
inline std::filesystem::path PastaTemporaria(const std::string &nome)
{
    auto pasta =
        std::filesystem::temp_directory_path() / ("mirelo-acq-" + std::to_string(::getpid()) + "-" + nome);
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    return pasta;
}

// Switches the C library to a locale whose decimal separator is a comma, compiling one
// into the build folder when the system has none. False when none can be had.
bool UsaLocalComVirgula();

} // namespace teste
