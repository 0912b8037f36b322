/*
 * Turns the map table of a README into rows of folders with the folders each may use, then checks
 * a source tree against them. LeMapa parses the text and records its problems in Erros;
 * VerificaCamadas takes its rows, lists the files, finds the row that owns each source and
 * resolves its quoted includes to files of the same tree. An include that leaves its row for one
 * not allowed becomes an ArestaProibida. Paths are compared as normalized strings relative to the
 * root, so both sides must be written alike.
 */
#include "tests/layers/MapaCamadas.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Trims "\r" too, so a README with Windows line ends reads the same. A string of blanks only gives
// an empty one, because find_first_not_of then returns npos.
std::string Apara(std::string s)
{
    const auto ini = s.find_first_not_of(" \t\r");
    const auto fim = s.find_last_not_of(" \t\r");
    return ini == std::string::npos ? std::string() : s.substr(ini, fim - ini + 1);
}

std::vector<std::string> Celulas(const std::string &linha)
{
    std::vector<std::string> celulas;
    std::string atual;
    // "| a | b |": the cells between the first and the last bar.
    const std::string corpo = Apara(linha);
    // Starts after the opening bar, and a cell is stored only when its closing bar is met: "| a |
    // b |" gives "a" and "b", and text after the last bar is dropped. The line must begin with a
    // bar, as LeMapa makes sure.
    for (size_t i = 1; i < corpo.size(); ++i) {
        if (corpo[i] == '|') {
            celulas.push_back(Apara(atual));
            atual.clear();
        } else {
            atual += corpo[i];
        }
    }
    return celulas;
}

// Only names in backticks count; the rest of the cell is prose. "`app/data/`, QtGui" gives just
// "app/data", without the slash, so that names compare equal to folder paths.
std::vector<std::string> Nomes(const std::string &celula)
{
    std::vector<std::string> nomes;
    static const std::regex crase("`([^`]+)`");
    for (auto it = std::sregex_iterator(celula.begin(), celula.end(), crase); it != std::sregex_iterator();
         ++it) {
        std::string nome = (*it)[1];
        while (nome.size() > 1 && nome.back() == '/')
            nome.pop_back();
        nomes.push_back(nome);
    }
    return nomes;
}

// Strictly below: a folder is not below itself. The test for '/' stops a mere prefix from
// matching: "app/data/base" is below "app/data", "app/database" is not.
bool Abaixo(const std::string &pasta, const std::string &pai)
{
    return pasta.size() > pai.size() && pasta.compare(0, pai.size(), pai) == 0 && pasta[pai.size()] == '/';
}

bool EhFonte(const fs::path &p)
{
    const std::string e = p.extension().string();
    return e == ".c" || e == ".cc" || e == ".cpp" || e == ".h" || e == ".hh" || e == ".hpp";
}

// Wider than EhFonte by .inc and .inl: these can be found as the target of an include, but their
// own includes are not read.
bool EhCabecalho(const fs::path &p)
{
    const std::string e = p.extension().string();
    return e == ".h" || e == ".hh" || e == ".hpp" || e == ".inc" || e == ".inl";
}

// Works on the text alone, without the disk: "app/data/../views/Grafico.h" becomes
// "app/views/Grafico.h". Forward slashes on every platform keep the result comparable with the
// map.
std::string Normaliza(const fs::path &p)
{
    return p.lexically_normal().generic_string();
}

// Every file of the tree, from the root, build and hidden folders aside.
std::vector<std::string> Arquivos(const fs::path &raiz)
{
    std::vector<std::string> arquivos;
    // With an error code the iterator does not throw when a folder cannot be read; the loop ends
    // and the files found so far are returned.
    std::error_code erro;
    fs::recursive_directory_iterator it(raiz, erro), fim;
    for (; !erro && it != fim; it.increment(erro)) {
        const fs::path &p = it->path();
        const std::string nome = p.filename().string();
        if (it->is_directory(erro)) {
            // Hidden folders are left out at any depth, names starting with "build" only right
            // below the root, so a source folder such as app/build stays in. A CMakeCache.txt
            // marks a build folder whatever its name.
            if (nome.starts_with('.') || (it.depth() == 0 && nome.starts_with("build"))
                || fs::exists(p / "CMakeCache.txt"))
                it.disable_recursion_pending();
            continue;
        }
        arquivos.push_back(Normaliza(fs::relative(p, raiz)));
    }
    // The binary search in VerificaCamadas needs this order, and it makes the order of the reports
    // the same on every run.
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

} // namespace

// LayersTest compares this format literally, so a change here changes the expected strings there.
std::string ArestaProibida::Texto() const
{
    std::ostringstream s;
    s << Arquivo << ':' << Linha << ": " << De << " -> "
      << (Para.empty() ? "(a folder the map does not name)" : Para) << " (#include \"" << Include << "\")";
    return s.str();
}

MapaCamadas LeMapa(const std::string &readme)
{
    MapaCamadas mapa;
    std::istringstream entrada(readme);
    std::string linha;
    int numero = 0;
    bool naSecao = false, naTabela = false;
    int colunaPasta = -1, colunaPermitidas = -1;
    while (std::getline(entrada, linha)) {
        ++numero;
        // Only a second-level heading matches: "### " has a third '#' where the blank should be,
        // so a subsection does not end the map's section. The next "## " after it does.
        if (linha.starts_with("## ")) {
            if (naSecao)
                break;
            naSecao = Apara(linha.substr(3)) == "Map of the tree";
            continue;
        }
        if (!naSecao)
            continue;
        const bool linhaTabela = Apara(linha).starts_with('|');
        if (!linhaTabela) {
            // The first line that is not a row ends the map, so a second table in the same section
            // is not read.
            if (naTabela)
                break;
            continue;
        }
        const std::vector<std::string> celulas = Celulas(linha);
        if (!naTabela) {
            naTabela = true;
            // Columns are found by title, so they may change places or have others between them.
            // Without both titles no row can be understood, and the function returns at once.
            for (size_t i = 0; i < celulas.size(); ++i) {
                if (celulas[i] == "folder")
                    colunaPasta = int(i);
                if (celulas[i] == "may depend on")
                    colunaPermitidas = int(i);
            }
            if (colunaPasta < 0 || colunaPermitidas < 0) {
                mapa.Erros.push_back("README line " + std::to_string(numero)
                                     + ": the map has no \"folder\" or \"may depend on\" column");
                return mapa;
            }
            continue;
        }
        if (Apara(linha).starts_with("|-") || Apara(linha).starts_with("| -"))
            continue;
        // Guards the two indexes used below; the remaining rows are still read, so one call
        // reports every bad row.
        if (int(celulas.size()) <= std::max(colunaPasta, colunaPermitidas)) {
            mapa.Erros.push_back("README line " + std::to_string(numero) + ": a row with too few cells");
            continue;
        }
        const std::vector<std::string> pastas = Nomes(celulas[colunaPasta]);
        if (pastas.empty()) {
            mapa.Erros.push_back("README line " + std::to_string(numero) + ": a row names no folder");
            continue;
        }
        LinhaMapa l;
        l.Pasta = pastas.front();
        // "tests/<area>" is a pattern row: it stands for any folder right below tests/.
        l.Modelo = l.Pasta.find('<') != std::string::npos;
        // A cell such as "nothing" has no backticks and gives an empty list, which leaves the
        // folder only itself.
        l.Permitidas = Nomes(celulas[colunaPermitidas]);
        l.Linha = numero;
        mapa.Linhas.push_back(std::move(l));
    }
    // Added only when nothing else was reported, so a table of bad rows is not also called
    // missing.
    if (mapa.Linhas.empty() && mapa.Erros.empty())
        mapa.Erros.push_back("README: no table under \"## Map of the tree\"");
    // Every name in the column is a folder of the map, or a folder above some of them.
    for (const LinhaMapa &l : mapa.Linhas)
        for (const std::string &p : l.Permitidas) {
            // Catches misspelt names, which would otherwise just never permit anything. Pattern
            // rows do not count, so no folder can be allowed to depend on one.
            const bool conhecida =
                std::any_of(mapa.Linhas.begin(), mapa.Linhas.end(), [&](const LinhaMapa &o) {
                    return !o.Modelo && (o.Pasta == p || Abaixo(o.Pasta, p));
                });
            if (!conhecida)
                mapa.Erros.push_back("README line " + std::to_string(l.Linha) + ": `" + p
                                     + "` (may depend on of `" + l.Pasta + "`) is no folder of the map");
        }
    return mapa;
}

ResultadoCamadas VerificaCamadas(const fs::path &raiz, const MapaCamadas &mapa)
{
    ResultadoCamadas r;
    const std::vector<std::string> arquivos = Arquivos(raiz);
    auto existe = [&](const std::string &p) {
        return std::binary_search(arquivos.begin(), arquivos.end(), p);
    };
    // Headers by bare file name, for includes that rely on the compiler's search path. Two folders
    // with an Estado.h give one entry with two paths.
    std::map<std::string, std::vector<std::string>> porNome;
    for (const std::string &a : arquivos)
        if (EhCabecalho(a))
            porNome[fs::path(a).filename().string()].push_back(a);

    // The row a path belongs to: the longest folder of the map above it, else a pattern row
    // ("tests/<area>": any folder right below tests/).
    auto dono = [&](const std::string &caminho) -> const LinhaMapa * {
        // app/data/base/Ini.h lies below both app/data and app/data/base; the longer name wins, so
        // a sub-folder with its own row is a layer of its own.
        const LinhaMapa *melhor = nullptr;
        for (const LinhaMapa &l : mapa.Linhas)
            if (!l.Modelo && Abaixo(caminho, l.Pasta) && (!melhor || l.Pasta.size() > melhor->Pasta.size()))
                melhor = &l;
        if (melhor)
            return melhor;
        for (const LinhaMapa &l : mapa.Linhas) {
            // For "tests/<area>" this is "tests/". tests/ui/Ambiente.h has another slash after it
            // and belongs to the row; a file directly in tests/ does not. Pattern rows come
            // second, so a plain row always wins.
            const std::string pai = l.Pasta.substr(0, l.Pasta.find('<'));
            if (l.Modelo && caminho.starts_with(pai) && caminho.find('/', pai.size()) != std::string::npos)
                return &l;
        }
        return nullptr;
    };

    auto ehLinha = [&](const std::string &pasta) {
        return std::any_of(mapa.Linhas.begin(), mapa.Linhas.end(),
                           [&](const LinhaMapa &l) { return l.Pasta == pasta; });
    };

    // Only quoted includes match; <QString> is left out as a system header. Blanks may stand
    // before and after the '#', but an include behind "//" does not match, because the pattern
    // starts at the beginning of the line.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> pastasFora;
    for (const std::string &arquivo : arquivos) {
        if (!EhFonte(arquivo))
            continue;
        const LinhaMapa *de = dono(arquivo);
        if (!de) {
            // Each folder is kept once, however many sources it holds. Files in the root itself
            // have an empty parent and are not reported.
            const std::string pasta = fs::path(arquivo).parent_path().generic_string();
            if (!pasta.empty() && std::find(pastasFora.begin(), pastasFora.end(), pasta) == pastasFora.end())
                pastasFora.push_back(pasta);
            continue;
        }
        // Files under a pattern row may include anything; an include that points to them from a
        // plain row is still checked.
        if (de->Modelo)
            continue;
        std::ifstream f(raiz / arquivo);
        std::string linha;
        int numero = 0;
        while (std::getline(f, linha)) {
            ++numero;
            std::smatch m;
            if (!std::regex_search(linha, m, include))
                continue;
            const std::string escrito = m[1];
            std::string alvo;
            // Resolution order matters: a file beside the including one comes first, as with a
            // compiler, then a path from the root, then a search by name. A header with a namesake
            // elsewhere is therefore not ambiguous to its own folder.
            const std::string aoLado = Normaliza(fs::path(arquivo).parent_path() / escrito);
            const std::string daRaiz = Normaliza(escrito);
            if (existe(aoLado)) {
                alvo = aoLado;
            } else if (existe(daRaiz)) {
                alvo = daRaiz;
            } else if (!escrito.starts_with("../") && !escrito.starts_with("./")) {
                std::vector<std::string> candidatos;
                // "views/Grafico.h" is looked up as "Grafico.h" and then kept only where the path
                // ends in "/views/Grafico.h". The slash in front stops a folder whose name merely
                // ends in "views".
                for (const std::string &h : porNome[fs::path(escrito).filename().string()])
                    if (h == escrito || h.ends_with("/" + escrito))
                        candidatos.push_back(h);
                // With several candidates the edge cannot be told, so the include is reported as
                // an error and not checked against the map.
                if (candidatos.size() > 1) {
                    std::string lista;
                    for (const std::string &c : candidatos)
                        lista += (lista.empty() ? "" : ", ") + c;
                    r.Erros.push_back(arquivo + ':' + std::to_string(numero) + ": #include \"" + escrito
                                      + "\" may be any of " + lista);
                    continue;
                }
                if (candidatos.size() == 1)
                    alvo = candidatos.front();
            }
            if (alvo.empty())
                continue; // not a file of the tree: a system or generated header
            const LinhaMapa *para = dono(alvo);
            // Both pointers come from dono and point into mapa.Linhas, so equal addresses mean the
            // same row. para is null for a folder outside the map, and as de is not null, that
            // case goes on to be reported.
            if (para == de)
                continue;
            // Left empty when no row owns the target; ArestaProibida::Texto then writes that the
            // map does not name the folder.
            const std::string pastaPara = para ? para->Pasta : std::string();
            // A folder of the map is that folder alone (its sub-folders with rows of their own are
            // other layers); a name above the map's folders ("app") is every folder below it.
            const bool permitida =
                para && !para->Modelo
                && std::any_of(de->Permitidas.begin(), de->Permitidas.end(), [&](const std::string &p) {
                       return pastaPara == p || (!ehLinha(p) && Abaixo(pastaPara, p));
                   });
            if (!permitida)
                r.Proibidas.push_back({arquivo, numero, de->Pasta, pastaPara, escrito});
        }
    }
    // Reported after the walk, so these folders follow any ambiguous includes in Erros.
    for (const std::string &pasta : pastasFora)
        r.Erros.push_back(pasta + ": holds sources, but the map names no folder above it");
    return r;
}
