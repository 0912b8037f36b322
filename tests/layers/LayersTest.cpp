// The layers hold: every include edge of the tree is one the README's map allows, and the
// command-line tool loads no widget library. The rule itself is checked on small trees first.

#include "tests/layers/MapaCamadas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, which LeMapa then reports as a README
// without a map. Binary mode keeps the bytes as they are.
std::string Le(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A README with one map table; each row "folder|may depend on".
std::string Readme(const std::vector<std::pair<std::string, std::string>> &linhas)
{
    std::string s = "# Tree\n\nIntro.\n\n## Map of the tree\n\nText.\n\n"
                    "| folder | what it holds | may depend on |\n|---|---|---|\n";
    // The folder gets backticks and a closing slash as in a real README; LeMapa has to strip both.
    for (const auto &[pasta, permitidas] : linhas)
        s += "| `" + pasta + "/` | things | " + permitidas + " |\n";
    // A line of text ends the map's table, and a second table follows under another heading. Its
    // row `x/` must never turn up in the map.
    return s + "\nAfter the table.\n\n## Glossary\n\n| a | b |\n|---|---|\n| `x/` | y |\n";
}

// A source tree on disk that lives as long as the object. The destructor deletes the folder, so a
// copy would delete it under the original; pass it by reference.
class Arvore {
public:
    Arvore()
    {
        // The process number keeps parallel test programs apart, the counter keeps apart the trees
        // of one program.
        raiz_ = fs::temp_directory_path()
                / ("layers-test-" + std::to_string(::getpid()) + "-" + std::to_string(n_++));
        // A run that was cut short may have left a folder of the same name, whose files would
        // otherwise join this tree.
        fs::remove_all(raiz_);
        fs::create_directories(raiz_);
    }
    ~Arvore() { fs::remove_all(raiz_); }
    void Escreve(const std::string &caminho, const std::string &texto)
    {
        fs::create_directories((raiz_ / caminho).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before VerificaCamadas opens the file.
        std::ofstream(raiz_ / caminho) << texto;
    }
    const fs::path &Raiz() const { return raiz_; }

private:
    fs::path raiz_;
    static inline int n_ = 0;
};

// Flattens a result in the order that Caso::esperado uses: forbidden edges first, then errors,
// each in the order found.
std::vector<std::string> Textos(const ResultadoCamadas &r)
{
    std::vector<std::string> t;
    for (const ArestaProibida &a : r.Proibidas)
        t.push_back(a.Texto());
    for (const std::string &e : r.Erros)
        t.push_back(e);
    return t;
}

// One small tree: the map's rows, the files as path and content, and the exact report expected. An
// empty esperado means that the tree must pass.
struct Caso {
    const char *nome;
    std::vector<std::pair<std::string, std::string>> mapa;
    std::map<std::string, std::string> arquivos;
    std::vector<std::string> esperado; // forbidden edges, then errors
};

// The map used by most cases: a lower folder, an upper one that may use it, a folder with a
// sub-folder of its own row, and a top folder that may use everything under "app".
const std::vector<std::pair<std::string, std::string>> kMapa = {
    {"app/data", "`app/data/base`"},         {"app/data/base", "nothing"},
    {"app/views", "`app/data`, QtGui"},      {"app/main", "every `app/` folder"},
    {"tests/<area>", "the area under test"},
};

const Caso kCasos[] = {
    {"AllowedEdgesOwnFolderAndSystemHeadersPass",
     kMapa,
     {{"app/data/Coleta.h", "#pragma once\n#include \"base/Ini.h\"\n"},
      {"app/data/Coleta.cpp", "#include \"Coleta.h\"\n#include <QString>\n#include \"Gerado.moc\"\n"},
      {"app/data/base/Ini.h", "#pragma once\n"},
      {"app/views/Grafico.cpp", "  #  include \"Coleta.h\" // the record\n"}},
     {}},
    {"AnEdgeTheMapDoesNotListFailsWithFileAndLine",
     kMapa,
     {{"app/data/Coleta.h", "#pragma once\n"},
      {"app/views/Grafico.h", "#pragma once\n"},
      {"app/data/Coleta.cpp", "#include \"Coleta.h\"\n\n#include \"Grafico.h\"\n"}},
     {"app/data/Coleta.cpp:3: app/data -> app/views (#include \"Grafico.h\")"}},
    {"ASubFolderWithARowOfItsOwnIsAnotherFolder",
     kMapa,
     {{"app/data/Coleta.h", "#pragma once\n"},
      {"app/data/base/Ini.h", "#pragma once\n"},
      {"app/data/base/Ini.cpp", "#include \"Ini.h\"\n#include \"../Coleta.h\"\n"},
      {"app/views/Grafico.cpp", "#include \"Ini.h\"\n"}},
     {"app/data/base/Ini.cpp:2: app/data/base -> app/data (#include \"../Coleta.h\")",
      "app/views/Grafico.cpp:1: app/views -> app/data/base (#include \"Ini.h\")"}},
    {"AParentFolderAllowsEveryFolderBelowIt",
     kMapa,
     {{"app/data/base/Ini.h", "#pragma once\n"},
      {"app/views/Grafico.h", "#pragma once\n"},
      {"app/main/Janela.cpp", "#include \"Ini.h\"\n#include \"Grafico.h\"\n"}},
     {}},
    {"IncludesFromTheRootOrRelativeResolveLikeBareNames",
     kMapa,
     {{"app/views/Grafico.h", "#pragma once\n"},
      {"app/data/Coleta.cpp", "#include \"app/views/Grafico.h\"\n#include \"../views/Grafico.h\"\n"
                              "#include \"views/Grafico.h\"\n"}},
     {"app/data/Coleta.cpp:1: app/data -> app/views (#include \"app/views/Grafico.h\")",
      "app/data/Coleta.cpp:2: app/data -> app/views (#include \"../views/Grafico.h\")",
      "app/data/Coleta.cpp:3: app/data -> app/views (#include \"views/Grafico.h\")"}},
    {"ABareNameOfTwoHeadersIsAmbiguousUnlessOneIsBeside",
     kMapa,
     {{"app/data/Estado.h", "#pragma once\n"},
      {"app/views/Estado.h", "#pragma once\n"},
      {"app/views/Grafico.cpp", "#include \"Estado.h\"\n"},
      {"app/main/Janela.cpp", "#include \"Estado.h\"\n"}},
     {"app/main/Janela.cpp:1: #include \"Estado.h\" may be any of app/data/Estado.h, app/views/Estado.h"}},
    {"AnIncludeIntoAFolderOutsideTheMapFails",
     kMapa,
     {{"tools/Ferramenta.h", "#pragma once\n"}, {"app/views/Grafico.cpp", "#include \"Ferramenta.h\"\n"}},
     {"app/views/Grafico.cpp:1: app/views -> (a folder the map does not name) (#include \"Ferramenta.h\")",
      "tools: holds sources, but the map names no folder above it"}},
    {"PatternRowsAreNotCheckedButIncludingThemIs",
     kMapa,
     {{"tests/ui/Ambiente.h", "#pragma once\n#include \"Janela.h\"\n"},
      {"app/main/Janela.h", "#pragma once\n"},
      {"app/views/Grafico.cpp", "#include \"Ambiente.h\"\n"}},
     {"app/views/Grafico.cpp:1: app/views -> tests/<area> (#include \"Ambiente.h\")"}},
    {"BuildAndHiddenFoldersAreNotPartOfTheTree",
     kMapa,
     {{"build/app/data/Coleta.cpp", "#include \"Grafico.h\"\n"},
      {"build-test/Grafico.h", "#pragma once\n"},
      {".cache/app/data/Outro.cpp", "#include \"Grafico.h\"\n"},
      {"app/data/Coleta.cpp", "#include \"Grafico.h\"\n"}},
     {}},
};

// GoogleTest finds this function by the type's namespace, so it must stay beside Caso. Without it
// a failure would print the raw bytes of the struct.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

class IncludeEdgeRule : public testing::TestWithParam<Caso> {};

TEST_P(IncludeEdgeRule, ReportsExactlyTheEdgesTheMapForbids)
{
    const Caso &c = GetParam();
    Arvore arvore;
    for (const auto &[caminho, texto] : c.arquivos)
        arvore.Escreve(caminho, texto);
    const MapaCamadas mapa = LeMapa(Readme(c.mapa));
    // The message is evaluated only if the assertion fails, that is when Erros has an element, so
    // front() is never called on an empty vector.
    ASSERT_TRUE(mapa.Erros.empty()) << mapa.Erros.front();
    // Compares whole lists: an extra, a missing or a reordered report fails as well as a wrong
    // one.
    EXPECT_EQ(Textos(VerificaCamadas(arvore.Raiz(), mapa)), c.esperado);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Trees, IncludeEdgeRule, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

TEST(LayersMap, ReadsFoldersAndAllowedFoldersOfTheMapTableOnly)
{
    // "texts" and "the area under test" have no backticks and are read as prose, not as folders.
    const MapaCamadas mapa = LeMapa(Readme({{"app/data", "`app/data/base`, texts"},
                                            {"app/data/base", "nothing"},
                                            {"tests/<area>", "the area under test, `app/data`"}}));
    ASSERT_TRUE(mapa.Erros.empty()) << mapa.Erros.front();
    ASSERT_EQ(mapa.Linhas.size(), 3u); // the glossary's table after the map is not read
    EXPECT_EQ(mapa.Linhas[0].Pasta, "app/data");
    EXPECT_EQ(mapa.Linhas[0].Permitidas, std::vector<std::string>{"app/data/base"});
    EXPECT_TRUE(mapa.Linhas[1].Permitidas.empty());
    // The "<" in the folder's name is what makes the row a pattern.
    EXPECT_TRUE(mapa.Linhas[2].Modelo);
    EXPECT_EQ(mapa.Linhas[0].Linha, 11);
}

TEST(LayersMap, AnAllowedNameThatIsNoFolderOfTheMapIsAnError)
{
    // Only the first row is wrong. `app/` has no row of its own but stands above app/data and
    // app/views, so it is accepted; `app/dados` is neither a row nor above one.
    const MapaCamadas mapa = LeMapa(Readme({{"app/data", "`app/dados`"}, {"app/views", "`app/`"}}));
    ASSERT_EQ(mapa.Erros.size(), 1u);
    EXPECT_EQ(mapa.Erros[0],
              "README line 11: `app/dados` (may depend on of `app/data`) is no folder of the map");
}

TEST(LayersMap, AReadmeWithoutTheMapIsAnError)
{
    // The first README has a table but not the heading; the second has the heading, but its table
    // lacks the "may depend on" column.
    EXPECT_FALSE(LeMapa("# Tree\n\n## Glossary\n\n| a | b |\n").Erros.empty());
    EXPECT_FALSE(LeMapa("## Map of the tree\n\n| folder | what |\n|---|---|\n| `a/` | b |\n").Erros.empty());
}

// The tree itself: the README's map states its layers, and they hold.
TEST(Layers, EveryIncludeOfTheTreeIsAnEdgeTheReadmeAllows)
{
    const fs::path raiz = MIRELO_SOURCE_DIR;
    const MapaCamadas mapa = LeMapa(Le(raiz / "README.md"));
    // Each error is reported before the assertion below can stop the test, so one run shows them
    // all.
    for (const std::string &e : mapa.Erros)
        ADD_FAILURE() << e;
    ASSERT_FALSE(mapa.Linhas.empty());
    const ResultadoCamadas r = VerificaCamadas(raiz, mapa);
    for (const std::string &t : Textos(r))
        ADD_FAILURE() << t;
}

// What a program loads, by ldd.
std::string Bibliotecas(const fs::path &programa)
{
    // ldd also lists the libraries that other libraries pull in, so an indirect dependency on a
    // widget library shows up too. An empty result means that no list could be had.
    std::string saida;
    // The quotes keep a path with spaces in one piece; 2>&1 brings error messages into the output.
    const std::string comando = "ldd '" + programa.string() + "' 2>&1";
    if (FILE *p = ::popen(comando.c_str(), "r")) {
        std::array<char, 4096> bloco;
        while (size_t n = std::fread(bloco.data(), 1, bloco.size(), p))
            saida.append(bloco.data(), n);
        // On a failed exit, as when the shell finds no ldd, the output is an error message. It is
        // dropped so that the caller does not search it as a list.
        if (::pclose(p) != 0)
            saida.clear();
    }
    return saida;
}

TEST(Layers, TheCommandLineToolLoadsNoWidgetPlotOrPrintLibrary)
{
    const fs::path cli = fs::path(MIRELO_BIN_DIR) / "mirelo-cli";
    ASSERT_TRUE(fs::exists(cli)) << cli;
    const std::string bibliotecas = Bibliotecas(cli);
    if (bibliotecas.empty())
        GTEST_SKIP() << "ldd did not run";
    // Shows first that the output is a real list. Without this the checks below, which look for
    // absence, would pass on any unrelated text.
    ASSERT_NE(bibliotecas.find("libQt6Core"), std::string::npos) << bibliotecas;
    // The search is case-sensitive, hence two spellings of the plot library.
    for (const char *proibida : {"libQt6Widgets", "libQCustomPlot", "libqcustomplot", "libQt6PrintSupport"})
        EXPECT_EQ(bibliotecas.find(proibida), std::string::npos) << proibida << " in\n" << bibliotecas;
}

} // namespace
