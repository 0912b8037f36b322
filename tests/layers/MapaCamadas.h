#pragma once
// The layers of the tree as the README's map states them ("may depend on"), and the include
// edges of the sources that the map does not allow.

#include <filesystem>
#include <string>
#include <vector>

// One row of the map: a folder and the folders it may include from.
struct LinhaMapa {
    std::string Pasta;                   // "app/data" (no trailing slash)
    std::vector<std::string> Permitidas; // folders, or parents of folders ("app" = all below)
    bool Modelo = false;                 // "tests/<area>": a pattern, its edges are not checked
    int Linha = 0;                       // line in the README
};

struct MapaCamadas {
    std::vector<LinhaMapa> Linhas;
    std::vector<std::string> Erros; // the map itself is wrong: no table, unknown folders
};

// Reads the table under "## Map of the tree": the folder is the first `name` of the "folder"
// column; every `name` of the "may depend on" column is an allowed folder (plain words such as
// QtGui or "nothing" name no folder of the tree).
MapaCamadas LeMapa(const std::string &readme);

// An include the map does not allow, or one that cannot be told apart.
struct ArestaProibida {
    std::string Arquivo; // path from the root
    int Linha = 0;
    std::string De, Para; // folders of the map ("" for Para: a folder the map does not name)
    std::string Include;  // as written
    std::string Texto() const;
};

struct ResultadoCamadas {
    std::vector<ArestaProibida> Proibidas;
    std::vector<std::string> Erros; // ambiguous includes, source folders missing from the map
};

// Every C and C++ source under `raiz` (build folders and hidden folders aside), each
// `#include "..."` found as the compiler would: beside the file, from the root, else the one
// header of the tree with that name or ending in that path.
ResultadoCamadas VerificaCamadas(const std::filesystem::path &raiz, const MapaCamadas &mapa);
