#pragma once
// The folder of the running executable (from /proc/self/exe): the program loads its libraries
// from there by full path, never through a search path.

#include <string>

// Folder without the trailing slash; empty when it cannot be found.
std::string PastaPrograma();

// PastaPrograma() + "/" + nome.
std::string CaminhoNaPastaPrograma(const std::string &nome);
