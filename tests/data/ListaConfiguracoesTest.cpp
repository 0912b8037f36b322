// The one list of settings: the README's table is the list's, no source spells a section
// outside it, and a setting written through it changes its own line and no other byte.
#include "app/data/base/ListaConfiguracoes.h"
#include "tests/support/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// These names fill the README's Type column, so changing one means changing the README as well.
const char *NomeTipo(TipoConfiguracao t)
{
    switch (t) {
    case TipoConfiguracao::Texto:
        return "text";
    case TipoConfiguracao::Inteiro:
        return "integer";
    case TipoConfiguracao::Logico:
        return "TRUE/FALSE";
    case TipoConfiguracao::Real:
        return "real";
    }
    return "?";
}

// The README's table as the list makes it.
std::string TabelaDaLista()
{
    std::ostringstream t;
    t << "| Section | Key | Type | Default | For |\n|---|---|---|---|---|\n";
    // The section is passed apart from c because the formula keys belong to numbered sections,
    // spelt in the call further down.
    auto linha = [&](const std::string &secao, const Configuracao &c) {
        // A numbered key is shown with its n.
        const bool numerada = std::string_view(c.secao) == cfg::AlertaArgumento.secao
                              && std::string_view(c.chave) == cfg::AlertaArgumento.chave;
        const std::string chave = std::string(c.chave) + (numerada ? "n" : "");
        t << "| " << secao << " | " << chave << " | " << NomeTipo(c.tipo) << " | "
          << (*c.padrao ? "`" + std::string(c.padrao) + "`" : std::string("—")) << " | " << c.serve << " |\n";
    };
    for (const Configuracao &c : cfg::Todas)
        linha(c.secao, c);
    for (const Configuracao &c : cfg::ChavesFormula)
        linha(std::string(cfg::SecaoFormula) + " n, " + cfg::SecaoFormulaRegistrador + " n", c);
    return t.str();
}

std::string Le(const fs::path &p)
{
    // Binary, so line ends are compared as stored. A file that cannot be opened gives an empty
    // string, and the marker checks then stop the test.
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(SettingsList, TheReadmeTableIsTheList)
{
    const std::string readme = Le(fs::path(MIRELO_SOURCE_DIR) / "README.md");
    const std::string inicio = "<!-- settings table: tests/data/ListaConfiguracoesTest.cpp -->\n";
    const std::string fim = "<!-- end of the settings table -->";
    // The table lies between the end of the first marker, its line break included, and the start
    // of the second. Both must be found before substr, which would otherwise be given positions
    // made from npos.
    const size_t a = readme.find(inicio), b = readme.find(fim);
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(readme.substr(a + inicio.size(), b - a - inicio.size()), TabelaDaLista())
        << "the README's table, as the list makes it:\n"
        << TabelaDaLista();
}

TEST(SettingsList, EverySettingIsNamedOnce)
{
    // Uniqueness is by section and key together, so a key may occur again in another section.
    std::set<std::pair<std::string, std::string>> vistos;
    auto confere = [&](const Configuracao &c, const std::string &secao) {
        EXPECT_TRUE(std::regex_match(c.chave, std::regex("[A-Z][A-Z0-9_]*"))) << c.chave;
        EXPECT_TRUE(*c.serve) << c.chave;
        EXPECT_TRUE(vistos.insert({secao, c.chave}).second) << secao << " " << c.chave;
    };
    for (const Configuracao &c : cfg::Todas)
        confere(c, c.secao);
    // One fixed section stands for the numbered ones, as they share these keys.
    for (const Configuracao &c : cfg::ChavesFormula)
        confere(c, "FORMULA n");
    // The flag chooses between the two numbered sections: false gives FORMULA, true FORMULA_MR.
    EXPECT_EQ(cfg::SecaoDaFormula(5, false), "FORMULA 5");
    EXPECT_EQ(cfg::SecaoDaFormula(11, true), "FORMULA_MR 11");
}

// Sections and keys are spelt in the list and the settings-file module only: a string literal
// naming one anywhere else in the program's sources bypasses the list.
TEST(SettingsList, NoSettingNameOutsideTheList)
{
    std::set<std::string> secoes = {cfg::SecaoFormula, cfg::SecaoFormulaRegistrador}, chaves;
    for (const Configuracao &c : cfg::Todas)
        secoes.insert(c.secao), chaves.insert(c.chave);
    for (const Configuracao &c : cfg::ChavesFormula)
        chaves.insert(c.chave);
    // Joins the names with | for the pattern below. They go in unescaped, which holds as long as
    // they have no characters special to a regular expression; EverySettingIsNamedOnce demands
    // that of the keys.
    auto alternativas = [](const std::set<std::string> &nomes) {
        std::string a;
        for (const std::string &s : nomes)
            a += (a.empty() ? "" : "|") + s;
        return a;
    };
    // A section opens a literal ("GERAL", "FORMULA 3"); a key is the whole literal ("PORTA").
    const std::regex literal("\"(" + alternativas(secoes) + ")[ \"]|\"(" + alternativas(chaves) + ")\"");
    // Paths relative to the source root with forward slashes, the form nome takes below.
    const std::set<std::string> donos = {"app/data/base/ListaConfiguracoes.h", "app/data/base/ArquivoIni.h",
                                         "app/data/base/ArquivoIni.cpp"};
    std::vector<std::string> achados;
    const fs::path raiz = MIRELO_SOURCE_DIR;
    // Each folder has to exist: the iterator throws on a missing one. A new source folder is
    // searched once it is added here.
    for (const char *pasta : {"app", "tools", "formula", "language", "link"}) {
        for (const auto &e : fs::recursive_directory_iterator(raiz / pasta)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c"))
                continue;
            const std::string nome = fs::relative(e.path(), raiz).generic_string();
            if (donos.count(nome) || nome.starts_with("app/textos/"))
                continue;
            std::ifstream f(e.path());
            std::string linha;
            for (int n = 1; std::getline(f, linha); ++n) {
                // Text after // is dropped, so a comment may name a setting. With no // on the
                // line, find gives npos and substr takes the whole line.
                const std::string codigo = linha.substr(0, linha.find("//"));
                if (std::regex_search(codigo, literal))
                    achados.push_back(nome + ":" + std::to_string(n) + ": " + linha);
            }
        }
    }
    // The finds are gathered first, so one run shows each offending line with its file and number.
    std::string lista;
    for (const std::string &a : achados)
        lista += a + "\n";
    EXPECT_TRUE(achados.empty()) << lista;
}

TEST(SettingsList, ReadsGiveTheListsDefaultsAndAWriteChangesOnlyItsLine)
{
    PastaTemporaria pasta;
    const std::string caminho = pasta / "MIRELO_II.INI";
    ArquivoIni ini(caminho);
    // The file does not exist yet, so these are the list's defaults, and Existe tells a default
    // from a stored value.
    EXPECT_EQ(cfg::LeTexto(ini, cfg::Depuracao), "FALSE");
    EXPECT_EQ(cfg::LeTexto(ini, cfg::Porta), "2");
    EXPECT_FALSE(cfg::Existe(ini, cfg::Idioma));

    // A file as another program left it: a comment, blanks, a blank line, a key in lower case,
    // Windows-1252.
    const std::string antes = "; kept\r\n[GERAL]\r\nIDIOMA = 1\r\nVERSAO=2.27\r\n\r\n[COMUNICACAO]\r\n"
                              "PORTA=/dev/ttyUSB0\r\npausa_minima=5\r\nDEBUG=FALSE\r\n[ALERTAS]\r\n"
                              "COMANDO=/usr/bin/mail \xE7\r\n";
    PastaTemporaria::Grava(caminho, antes);
    EXPECT_EQ(cfg::LeInteiro(ini, cfg::Idioma, 0), 1);
    EXPECT_EQ(cfg::LeInteiro(ini, cfg::PausaMinima, 0), 5);
    // The key is stored in lower case, and its spelling must survive the write.
    ASSERT_TRUE(cfg::EscreveInteiro(ini, cfg::PausaMinima, 12));
    std::string depois = antes;
    // 14 is the length of pausa_minima=5, so the line end after it stays.
    depois.replace(depois.find("pausa_minima=5"), 14, "pausa_minima=12");
    EXPECT_EQ(PastaTemporaria::Le(caminho), depois);
    // Writing back what was read leaves every byte.
    ASSERT_TRUE(cfg::EscreveTexto(ini, cfg::Porta, cfg::LeTexto(ini, cfg::Porta)));
    EXPECT_EQ(PastaTemporaria::Le(caminho), depois);
    // Section and key are both new: they go at the end after a blank line, with the CR LF the file
    // uses, and what stood before is untouched.
    ASSERT_TRUE(cfg::EscreveLogico(ini, cfg::ColetaAoConectar, true));
    EXPECT_EQ(PastaTemporaria::Le(caminho), depois + "\r\n[ARMAZENAMENTO]\r\nCOLETA_AO_CONECTAR=TRUE\r\n");
}

} // namespace
