// The configuration rules form no include circle: a file's header and source are one piece,
// and no piece reaches itself again through the includes of app/config (the dialogs aside,
// which sit on top of every rule).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Grafo = std::map<std::string, std::set<std::string>>;

// The pieces of `pasta` (file names without extension) and the pieces each includes.
Grafo LeGrafo(const fs::path &pasta, const std::string &prefixo)
{
    Grafo g;
    const std::regex inclusao(R"re(^\s*#\s*include\s*"([^"]+)\.h")re");
    for (const auto &entrada : fs::directory_iterator(pasta)) {
        const fs::path &p = entrada.path();
        if (!entrada.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp"))
            continue;
        const std::string peca = p.stem().string();
        auto &arestas = g[peca];
        std::ifstream in(p);
        std::string linha;
        std::smatch m;
        while (std::getline(in, linha))
            if (std::regex_search(linha, m, inclusao)) {
                std::string alvo = m[1];
                if (alvo.rfind(prefixo, 0) == 0)
                    alvo.erase(0, prefixo.size());
                if (alvo.find('/') == std::string::npos && alvo != peca && fs::exists(pasta / (alvo + ".h")))
                    arestas.insert(alvo);
            }
    }
    return g;
}

// The first circle found, as "A -> B -> A"; empty when there is none.
std::string Circulo(const Grafo &g)
{
    std::map<std::string, int> estado; // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> caminho;
    std::string achado;
    std::function<bool(const std::string &)> visita = [&](const std::string &n) {
        estado[n] = 1;
        caminho.push_back(n);
        if (const auto it = g.find(n); it != g.end())
            for (const std::string &m : it->second) {
                if (estado[m] == 1) {
                    auto inicio = std::find(caminho.begin(), caminho.end(), m);
                    for (auto i = inicio; i != caminho.end(); ++i)
                        achado += *i + " -> ";
                    achado += m;
                    return true;
                }
                if (estado[m] == 0 && visita(m))
                    return true;
            }
        caminho.pop_back();
        estado[n] = 2;
        return false;
    };
    for (const auto &[n, _] : g)
        if (estado[n] == 0 && visita(n))
            return achado;
    return {};
}

TEST(ConfigIncludes, TheDetectorFindsACircleThroughHeaderAndSource)
{
    const fs::path pasta = fs::temp_directory_path() / ("mirelo_inclusoes_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    auto escreve = [&](const char *nome, const char *texto) { std::ofstream(pasta / nome) << texto; };
    escreve("A.h", "#pragma once\n");
    escreve("A.cpp", "#include \"A.h\"\n#include \"app/config/B.h\"\n");
    escreve("B.h", "#pragma once\n#include \"app/config/A.h\"\n#include <QString>\n");
    escreve("C.h", "#pragma once\n#include \"A.h\"\n");
    EXPECT_EQ(Circulo(LeGrafo(pasta, "app/config/")), "A -> B -> A");
    fs::remove(pasta / "A.cpp");
    EXPECT_EQ(Circulo(LeGrafo(pasta, "app/config/")), "");
    fs::remove_all(pasta);
}

TEST(ConfigIncludes, TheConfigurationFilesIncludeNoCircle)
{
    const Grafo g = LeGrafo(fs::path(MIRELO_SOURCE_DIR) / "app" / "config", "app/config/");
    ASSERT_GT(g.size(), 5u);
    EXPECT_EQ(Circulo(g), "");
    // Each channel kind stands on the shared values alone, not on the dialog's other rules.
    for (const char *tipo : {"CanalPulso", "CanalAnalogico", "CanalTemperatura"}) {
        ASSERT_TRUE(g.count(tipo)) << tipo;
        EXPECT_FALSE(g.at(tipo).count("EdicaoConfiguracao")) << tipo;
        EXPECT_FALSE(g.at(tipo).count("CanaisConfiguracao")) << tipo;
    }
}

} // namespace
