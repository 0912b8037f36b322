/*
 * Finds and changes one setting at a time in an INI file. A read loads the file, splits it into
 * lines, locates the section and key, and copies out the value; a file that cannot be read counts
 * as having no lines. A write goes through the same split and search, changes or adds lines in
 * memory, and hands the joined text to a routine that swaps it in for the old file. No parsed
 * state is kept between calls, so the object holds just the path. The functions at the end choose
 * the program's own path.
 */
#include "app/data/base/ArquivoIni.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Apara(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Only ASCII letters are folded, whatever the locale, so accented Windows-1252 bytes must match
// exactly.
char Minuscula(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IgualSemCaixa(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i]))
            return false;
    return true;
}

// Lines end with LF, CR LF or a lone CR; the last one may have no end at all.
std::vector<std::string> DivideLinhas(const std::string &conteudo)
{
    std::vector<std::string> linhas;
    std::string atual;
    for (size_t i = 0; i < conteudo.size(); ++i) {
        const char c = conteudo[i];
        if (c == '\r' || c == '\n') {
            linhas.push_back(std::move(atual));
            atual.clear();
            // CR LF is one line end; without this skip the LF would add an empty line after each
            // line of a Windows file.
            if (c == '\r' && i + 1 < conteudo.size() && conteudo[i + 1] == '\n')
                ++i;
        } else {
            atual += c;
        }
    }
    if (!atual.empty())
        linhas.push_back(std::move(atual));
    return linhas;
}

// What a line means to the reader; anything else (comments, garbage) is skipped.
struct Classe {
    enum Tipo { Outra, Secao, Chave } tipo = Outra;
    std::string_view nome;  // section or key name
    std::string_view valor; // key's value
};

// The views in the result point into `linha`, so the line's text must outlive them. "[ GERAL ] x"
// is section "GERAL", the text after the bracket being ignored, and "A = b=c" is key "A" with
// value "b=c", because the first equals sign splits. A line whose opening bracket is never closed,
// or with nothing before the equals sign, stays `Outra`.
Classe Classifica(std::string_view linha, bool primeira)
{
    // Left in place, the mark would hide a section header on the first line.
    if (primeira && linha.substr(0, kBom.size()) == kBom)
        linha.remove_prefix(kBom.size());
    linha = Apara(linha);
    Classe r;
    if (linha.empty() || linha.front() == ';')
        return r;
    if (linha.front() == '[') {
        const auto fim = linha.find(']');
        if (fim == std::string_view::npos)
            return r;
        r.tipo = Classe::Secao;
        r.nome = Apara(linha.substr(1, fim - 1));
        return r;
    }
    const auto igual = linha.find('=');
    if (igual == std::string_view::npos || igual == 0)
        return r;
    r.tipo = Classe::Chave;
    r.nome = Apara(linha.substr(0, igual));
    r.valor = Apara(linha.substr(igual + 1));
    if (r.nome.empty())
        r.tipo = Classe::Outra;
    return r;
}

enum class Leitura { Ok, Ausente, Falha };

// Loads the whole file as bytes. Only `Ok` promises complete content: after a read error
// `conteudo` may hold the part read so far.
Leitura LeConteudo(const std::string &caminho, std::string &conteudo)
{
    conteudo.clear();
    const int fd = open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Leitura::Ausente : Leitura::Falha;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Leitura::Falha;
    }
    char bloco[65536];
    for (;;) {
        const ssize_t n = read(fd, bloco, sizeof bloco);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            close(fd);
            return Leitura::Falha;
        }
        conteudo.append(bloco, static_cast<size_t>(n));
    }
    close(fd);
    return Leitura::Ok;
}

std::vector<std::string> LeLinhas(const std::string &caminho)
{
    std::string conteudo;
    if (LeConteudo(caminho, conteudo) != Leitura::Ok)
        return {};
    return DivideLinhas(conteudo);
}

// Position of the first section called `secao` and of `chave` inside it (npos when absent);
// `ultima` is the last non-blank line of that section.
struct Localizacao {
    size_t secao = std::string::npos;
    size_t chave = std::string::npos;
    size_t ultima = std::string::npos;
};

// Keys above the section are passed over, and once it is found the next header of any name ends
// the search. For the lines "[A]", "X=1", "", "[B]", looking for A and Y gives `secao` 0, `chave`
// npos and `ultima` 1. An empty `chave` looks for the section alone.
Localizacao Localiza(const std::vector<std::string> &linhas, std::string_view secao, std::string_view chave)
{
    Localizacao loc;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Classe c = Classifica(linhas[i], i == 0);
        if (loc.secao == std::string::npos) {
            if (c.tipo == Classe::Secao && IgualSemCaixa(c.nome, secao)) {
                loc.secao = i;
                loc.ultima = i;
            }
            continue;
        }
        if (c.tipo == Classe::Secao)
            break; // only the first section of that name counts
        if (!Apara(linhas[i]).empty())
            loc.ultima = i;
        if (c.tipo == Classe::Chave && loc.chave == std::string::npos && !chave.empty()
            && IgualSemCaixa(c.nome, chave))
            loc.chave = i;
    }
    return loc;
}

// A value must stay on its line, or it would break the file.
std::string ValorDeUmaLinha(std::string_view valor)
{
    std::string s(valor);
    for (char &c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// Creates missing parents first by calling itself on the path up to the last slash; an empty path
// means the current folder and needs nothing.
bool CriaPastas(const std::string &pasta)
{
    if (pasta.empty())
        return true;
    struct stat st {};
    if (stat(pasta.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const auto barra = pasta.rfind('/');
    if (barra != std::string::npos && barra > 0 && !CriaPastas(pasta.substr(0, barra)))
        return false;
    // EEXIST is accepted because another process may have made the folder after the stat above.
    return mkdir(pasta.c_str(), 0755) == 0 || errno == EEXIST;
}

bool GravaTudo(int fd, const std::string &dados)
{
    size_t feito = 0;
    while (feito < dados.size()) {
        const ssize_t n = write(fd, dados.data() + feito, dados.size() - feito);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        feito += static_cast<size_t>(n);
    }
    return true;
}

// Writes through a temporary beside the target and renames it into place, so a failure
// at any step leaves the old file as it was.
bool SubstituiArquivo(const std::string &caminho, const std::string &dados, mode_t modo)
{
    const auto barra = caminho.rfind('/');
    const std::string pasta = barra == std::string::npos ? std::string() : caminho.substr(0, barra);
    if (!CriaPastas(pasta))
        return false;
    // Being in the target's folder keeps both names on one file system, which rename requires.
    std::string temporario = caminho + ".XXXXXX";
    const int fd = mkstemp(temporario.data());
    if (fd < 0)
        return false;
    // mkstemp gives access to the owner alone, hence the fchmod. The fsync comes before the rename
    // so that the name does not move to data still waiting to reach the disk.
    bool ok = GravaTudo(fd, dados) && fchmod(fd, modo) == 0 && fsync(fd) == 0;
    // close stands first so that it runs even after a failure, and its own error also cancels the
    // rename.
    ok = close(fd) == 0 && ok;
    if (ok)
        ok = rename(temporario.c_str(), caminho.c_str()) == 0;
    if (!ok)
        unlink(temporario.c_str());
    return ok;
}

// The file the path stands for: a link to a settings file is written through, not replaced.
std::string CaminhoReal(const std::string &caminho)
{
    char *real = realpath(caminho.c_str(), nullptr);
    if (!real)
        return caminho;
    std::string r(real);
    free(real);
    return r;
}

std::string PastaConfiguracao()
{
    const char *xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/')
        return xdg;
    const char *home = getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config";
}

std::string &CaminhoLinhaComando()
{
    static std::string caminho;
    return caminho;
}

} // namespace

ArquivoIni::ArquivoIni(std::string caminho) : caminho_(std::move(caminho)) {}

namespace {

// The value of the key, or nothing when the file, the section or the key is missing.
bool LeValor(const std::string &caminho, std::string_view secao, std::string_view chave, std::string &valor)
{
    const auto linhas = LeLinhas(caminho);
    const Localizacao loc = Localiza(linhas, secao, chave);
    if (loc.chave == std::string::npos)
        return false;
    // The value is copied because the view points into `linhas`, which ends with this function.
    valor = std::string(Classifica(linhas[loc.chave], loc.chave == 0).valor);
    return true;
}

} // namespace

std::string ArquivoIni::LeTexto(std::string_view secao, std::string_view chave, std::string_view padrao) const
{
    std::string valor;
    return LeValor(caminho_, secao, chave, valor) ? valor : std::string(padrao);
}

// The text must convert as a whole and fit an int, so "12a", "" and "3000000000" all give `padrao`
// with `valido` false.
int ArquivoIni::LeInteiro(std::string_view secao, std::string_view chave, int padrao, bool *valido) const
{
    if (valido)
        *valido = false;
    std::string texto;
    if (!LeValor(caminho_, secao, chave, texto))
        return padrao;
    std::string_view s = Apara(texto);
    // from_chars takes a minus but no plus, so "+5" is passed on as "5"; "+-5" keeps its plus and
    // is refused.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-')
        s.remove_prefix(1);
    long long n = 0;
    const auto [fim, erro] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || erro != std::errc() || fim != s.data() + s.size() || n < INT_MIN || n > INT_MAX)
        return padrao;
    if (valido)
        *valido = true;
    return static_cast<int>(n);
}

bool ArquivoIni::ExisteSecao(std::string_view secao) const
{
    return Localiza(LeLinhas(caminho_), secao, {}).secao != std::string::npos;
}

bool ArquivoIni::ExisteChave(std::string_view secao, std::string_view chave) const
{
    return Localiza(LeLinhas(caminho_), secao, chave).chave != std::string::npos;
}

bool ArquivoIni::EscreveTexto(std::string_view secao, std::string_view chave, std::string_view valor)
{
    // An equals sign inside the key would be read back as the end of a shorter key.
    if (caminho_.empty() || Apara(chave).empty() || chave.find('=') != std::string_view::npos)
        return false;
    const std::string alvo = CaminhoReal(caminho_);

    mode_t modo = 0644;
    struct stat st {};
    std::string conteudo;
    if (stat(alvo.c_str(), &st) == 0) {
        // A read-only settings file stays as the user left it (root included).
        if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
            || access(alvo.c_str(), W_OK) != 0)
            return false;
        modo = st.st_mode & 07777;
        // Rewriting from content read in part would drop the rest of the file, so a failed read
        // stops the write.
        if (LeConteudo(alvo, conteudo) != Leitura::Ok)
            return false;
    }

    std::vector<std::string> linhas = DivideLinhas(conteudo);
    const Localizacao loc = Localiza(linhas, secao, chave);
    const std::string valorLinha = ValorDeUmaLinha(valor);
    if (loc.chave != std::string::npos) {
        // The key keeps the spelling the file gives it.
        const std::string nome(Classifica(linhas[loc.chave], false).nome);
        linhas[loc.chave] = nome + "=" + valorLinha;
    } else if (loc.secao != std::string::npos) {
        // Inserting after the last non-blank line keeps the blank lines that separate this section
        // from the next below the new key.
        linhas.insert(linhas.begin() + static_cast<long>(loc.ultima) + 1,
                      std::string(chave) + "=" + valorLinha);
    } else {
        if (!linhas.empty() && !Apara(linhas.back()).empty())
            linhas.emplace_back();
        linhas.push_back("[" + std::string(secao) + "]");
        linhas.push_back(std::string(chave) + "=" + valorLinha);
    }

    std::string saida;
    saida.reserve(conteudo.size() + 64);
    // Every line leaves with CR LF, whatever ended it before, the last one included.
    for (const auto &linha : linhas) {
        saida += linha;
        saida += "\r\n";
    }
    return SubstituiArquivo(alvo, saida, modo);
}

bool ArquivoIni::EscreveInteiro(std::string_view secao, std::string_view chave, long long valor)
{
    return EscreveTexto(secao, chave, std::to_string(valor));
}

std::string CaminhoArquivoIni()
{
    const char *env = getenv("MIRELO_II_INI");
    if (env && *env)
        return env;
    if (!CaminhoLinhaComando().empty())
        return CaminhoLinhaComando();
    return PastaConfiguracao() + "/mirelo-ii/MIRELO_II.INI";
}

void DefineCaminhoIniLinhaComando(const std::string &caminho)
{
    if (caminho.empty() || caminho.front() == '/') {
        CaminhoLinhaComando() = caminho;
        return;
    }
    // Resolved now, so a later change of the current folder does not move the file. getcwd
    // allocates the buffer here, which is why it is freed.
    char *atual = getcwd(nullptr, 0);
    CaminhoLinhaComando() = atual ? std::string(atual) + "/" + caminho : caminho;
    free(atual);
}

ArquivoIni ArquivoIniPrograma()
{
    return ArquivoIni(CaminhoArquivoIni());
}
