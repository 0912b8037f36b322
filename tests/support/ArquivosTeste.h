#pragma once
// Files the tests share: the sample acquisition files, whole-file reads and writes, and a
// comma locale.

#include "tests/support/PastaTemporaria.h"

#include <string>

namespace teste {

// A sample acquisition file kept with the tests.
inline std::string Fixture(const std::string &nome)
{
    return std::string(MIRELO_SOURCE_DIR) + "/tests/acquisition/data/" + nome;
}

inline std::string LeBytes(const std::string &caminho)
{
    return PastaTemporaria::Le(caminho);
}

inline void GravaBytes(const std::string &caminho, const std::string &bytes)
{
    PastaTemporaria::Grava(caminho, bytes);
}

// Switches the C library to a locale whose decimal separator is a comma, compiling one
// into the build folder when the system has none. False when none can be had.
bool UsaLocalComVirgula();

} // namespace teste
