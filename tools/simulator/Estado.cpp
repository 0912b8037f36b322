/*
 * Turns a simulated logger and its link settings into sectioned key=value text and back, and reads
 * and writes that text as a file. serializarEstado writes [enlace] and appends what
 * Registrador::serializar gives; carregarEstado takes [enlace] for itself and hands the same text
 * to Registrador::carregar, which parses it again for its own sections. Loading fills local copies
 * and assigns them once the checks that can fail have passed, so a refused text leaves link
 * settings and logger as they were. Key names are literals repeated in the writing and the reading
 * code and must change together.
 */
#include "tools/simulator/Estado.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace mirelo::sim {

namespace {

using Secao = std::map<std::string, std::string>;
using Secoes = std::map<std::string, Secao>;

// Keys before any header go under an empty section name, a section that appears twice is merged,
// and the last of two equal keys wins. Lines without '=' are dropped.
Secoes lerSecoes(const std::string &texto)
{
    Secoes s;
    std::istringstream in(texto);
    std::string linha, atual;
    while (std::getline(in, linha)) {
        // lerArquivoEstado reads in binary mode, so the CR of a CRLF ending is still here; left in
        // place it would keep "[interna]" from being seen as a header.
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        if (linha.empty() || linha[0] == '#')
            continue;
        if (linha.front() == '[' && linha.back() == ']') {
            atual = linha.substr(1, linha.size() - 2);
            // Indexing creates the section even when no key follows, so a later find tells an
            // empty section from a missing one.
            s[atual];
            continue;
        }
        // Only the first '=' splits, so a value may contain more of them. Spaces are kept: "slot =
        // 1" would give the key "slot ", which no lookup asks for.
        const size_t igual = linha.find('=');
        if (igual != std::string::npos)
            s[atual][linha.substr(0, igual)] = linha.substr(igual + 1);
    }
    return s;
}

// valor is written only on success, and callers rely on that to keep a default or the present
// value. For ponteiro, a uint32_t, "-5" does not parse and the 0 set before the call stays.
template <typename T>
bool numero(const Secao &s, const char *chave, T &valor)
{
    auto it = s.find(chave);
    if (it == s.end())
        return false;
    const std::string &t = it->second;
    T v{};
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc())
        return false;
    valor = v;
    return true;
}

std::string hexPalavras(const uint16_t *p, size_t n)
{
    std::string s;
    char b[8];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, i ? " %04X" : "%04X", p[i]);
        s += b;
    }
    return s;
}

// Lines "AAAA=WWWW WWWW ..." (hex address, hex words) into a word array.
bool lerPalavras(const Secao &s, uint16_t *destino, size_t n, std::string *erro)
{
    // Each key carries its own address, so the order of rows does not matter: "0010=0005 0006"
    // puts 5 at position 16 and 6 at 17. Positions that no row names keep what the caller put
    // there.
    for (const auto &[chave, valor] : s) {
        unsigned base = 0;
        // The whole key must be hex. "canais" begins with the digits "ca" but stops at "n", so it
        // is skipped; a new named key spelled with hex digits alone would be taken for an address.
        auto r = std::from_chars(chave.data(), chave.data() + chave.size(), base, 16);
        if (r.ec != std::errc() || r.ptr != chave.data() + chave.size())
            continue; // a named key
        std::istringstream in(valor);
        std::string w;
        for (size_t k = base; in >> w; ++k) {
            unsigned v = 0;
            auto rv = std::from_chars(w.data(), w.data() + w.size(), v, 16);
            // k is tested before the store, so a row that runs past the array is refused. Words
            // ahead of the bad one are already stored, which is why carregar passes local arrays.
            if (rv.ec != std::errc() || rv.ptr != w.data() + w.size() || v > 0xFFFF || k >= n) {
                if (erro)
                    *erro = "bad word at " + chave;
                return false;
            }
            destino[k] = static_cast<uint16_t>(v);
        }
    }
    return true;
}

const char *nomeForma(Forma f)
{
    switch (f) {
    case Forma::Constante:
        return "constante";
    case Forma::Seno:
        return "seno";
    case Forma::Rampa:
        return "rampa";
    case Forma::Ruido:
        return "ruido";
    }
    // Reached only by a value outside the enumeration; it still yields a name that lerOndaSalva
    // accepts.
    return "seno";
}

std::string textoOnda(const Onda &o)
{
    std::ostringstream s;
    // The classic locale fixes '.' as the decimal point whatever the global locale is;
    // lerOndaSalva reads with the same one.
    s.imbue(std::locale::classic());
    s << nomeForma(o.forma) << ' ' << o.media << ' ' << o.amplitude << ' ' << o.periodo << ' ' << o.ruido
      << ' ' << o.semente;
    return s.str();
}

// Expects the six fields in the order textoOnda writes them. o changes only when all of them parse
// and the form is known.
bool lerOndaSalva(const std::string &t, Onda &o)
{
    std::istringstream s(t);
    s.imbue(std::locale::classic());
    std::string forma;
    Onda r;
    if (!(s >> forma >> r.media >> r.amplitude >> r.periodo >> r.ruido >> r.semente))
        return false;
    if (forma == "constante")
        r.forma = Forma::Constante;
    else if (forma == "seno")
        r.forma = Forma::Seno;
    else if (forma == "rampa")
        r.forma = Forma::Rampa;
    else if (forma == "ruido")
        r.forma = Forma::Ruido;
    else
        return false;
    o = r;
    return true;
}

} // namespace

std::string Registrador::serializar(int64_t agoraMs) const
{
    std::ostringstream s;
    s << "[registrador]\n";
    // Without the int conversion a uint8_t would be streamed as a character, not as digits.
    s << "modelo=" << int(modelo_) << "\n";
    s << "aovivo=" << aoVivo_ << "\n";
    s << "erro_sensor=" << erroSensor_ << "\n";
    // The clock is saved as its distance from the host's local time, negative when it runs behind.
    // A logger 90 s ahead stores 90 and is again 90 s ahead when loaded, however long the
    // simulator was stopped.
    s << "desvio_relogio="
      << static_cast<int64_t>(relogio(agoraMs)) - static_cast<int64_t>(segundosLocaisAgora()) << "\n";
    s << "registrando=" << registrando_ << "\n";
    s << "aguardando_inicio=" << aguardandoInicio_ << "\n";
    s << "proxima_aquisicao=" << proximaAquisicao_ << "\n";
    s << "aquisicoes_feitas=" << aquisicoesFeitas_ << "\n";
    s << "intervalo=" << intervalo_ << "\n";
    s << "origem_ondas=" << origemOndas_ << "\n";
    s << "onda1=" << textoOnda(ondas_[0]) << "\n";
    s << "onda2=" << textoOnda(ondas_[1]) << "\n";
    s << "posicoes_forcadas=" << forcadas_ << "\n";
    s << "\n[interna]\n";
    // Each row takes 16 words unconditionally, so kPalavrasInterna has to be a multiple of 16.
    for (size_t a = 0; a < kPalavrasInterna; a += 16) {
        char chave[24];
        std::snprintf(chave, sizeof chave, "%04zX", a);
        s << chave << "=" << hexPalavras(interna_.data() + a, 16) << "\n";
    }
    s << "\n[memoria]\n";
    s << "tamanho=" << memoria_.tamanho() << "\n";
    s << "ponteiro=" << memoria_.ponteiro() << "\n";
    s << "canais=" << int(memoria_.canais()) << "\n";
    s << "circular=" << memoria_.circular() << "\n";
    s << "cheia=" << memoria_.cheia() << "\n";
    s << "completa=" << memoria_.completa() << "\n";
    const auto &p = memoria_.palavras();
    for (size_t a = 0; a < p.size(); a += 16) {
        // The last row may be short: 40 words give rows of 16, 16 and 8.
        const size_t n = std::min<size_t>(16, p.size() - a);
        bool apagado = true;
        for (size_t k = 0; k < n; ++k)
            apagado = apagado && p[a + k] == 0xFFFF;
        // carregar starts from a memory filled with 0xFFFF, so a row left out comes back
        // unchanged.
        if (apagado)
            continue; // unwritten memory needs no line
        char chave[24];
        std::snprintf(chave, sizeof chave, "%04zX", a);
        s << chave << "=" << hexPalavras(p.data() + a, n) << "\n";
    }
    return s.str();
}

bool Registrador::carregar(const std::string &texto, int64_t agoraMs, std::string *erro)
{
    const Secoes secoes = lerSecoes(texto);
    auto r = secoes.find("registrador");
    auto i = secoes.find("interna");
    auto m = secoes.find("memoria");
    if (r == secoes.end() || i == secoes.end() || m == secoes.end()) {
        if (erro)
            *erro = "missing section";
        return false;
    }
    const Secao &sr = r->second;
    const Secao &sm = m->second;
    int modelo = modelo_;
    uint32_t tamanho = 0;
    // Both keys are mandatory. The size limits match the clamp in the MemoriaDados constructor, so
    // an accepted size is used exactly as given.
    if (!numero(sr, "modelo", modelo) || modelo < 0 || modelo > 63 || !numero(sm, "tamanho", tamanho)
        || tamanho < 3 || tamanho > 65536) {
        if (erro)
            *erro = "bad model or memory size";
        return false;
    }
    std::array<uint16_t, kPalavrasInterna> interna;
    interna.fill(0xFFFF);
    MemoriaDados memoria(tamanho);
    if (!lerPalavras(i->second, interna.data(), interna.size(), erro)
        || !lerPalavras(sm, memoria.palavras().data(), memoria.tamanho(), erro))
        return false;
    // These keys are optional and fall back to the values set here; restaurar bounds the pointer
    // by the memory's size.
    uint32_t ponteiro = 0;
    int canais = 1, circular = 0, cheia = 0, completa = 0;
    numero(sm, "ponteiro", ponteiro);
    numero(sm, "canais", canais);
    numero(sm, "circular", circular);
    numero(sm, "cheia", cheia);
    numero(sm, "completa", completa);
    memoria.restaurar(ponteiro, static_cast<uint8_t>(canais), circular, cheia, completa);

    // Nothing below returns false, so the members are replaced only by a text that passed.
    // Optional keys that are missing leave their member as it is.
    modelo_ = static_cast<uint8_t>(modelo);
    interna_ = interna;
    memoria_ = std::move(memoria);
    int valor = 0;
    if (numero(sr, "aovivo", valor))
        aoVivo_ = valor;
    if (numero(sr, "erro_sensor", valor))
        erroSensor_ = valor;
    if (numero(sr, "registrando", valor))
        registrando_ = valor;
    if (numero(sr, "aguardando_inicio", valor))
        aguardandoInicio_ = valor;
    numero(sr, "proxima_aquisicao", proximaAquisicao_);
    numero(sr, "aquisicoes_feitas", aquisicoesFeitas_);
    numero(sr, "intervalo", intervalo_);
    // A zero interval is replaced by 60, the same fallback preencherCenario uses.
    if (!intervalo_)
        intervalo_ = 60;
    numero(sr, "origem_ondas", origemOndas_);
    numero(sr, "posicoes_forcadas", forcadas_);
    if (auto o = sr.find("onda1"); o != sr.end())
        lerOndaSalva(o->second, ondas_[0]);
    if (auto o = sr.find("onda2"); o != sr.end())
        lerOndaSalva(o->second, ondas_[1]);
    int64_t desvio = 0;
    if (numero(sr, "desvio_relogio", desvio))
        acertarRelogio(static_cast<uint32_t>(segundosLocaisAgora() + desvio), agoraMs);
    // The text holds no RAM contents, so they restart from zero. The two calls below come last,
    // when the loaded memories, fields and clock are in place.
    ram_.fill(0);
    recuperar_ = true;
    sincronizarPalavra14();
    atualizarRAM(agoraMs);
    return true;
}

std::string serializarEstado(const EstadoEnlace &e, const Registrador &registrador, int64_t agoraMs)
{
    std::ostringstream s;
    s << "# mirelo-simulador state: a simulated logger's memories\n";
    s << "[enlace]\n";
    s << "enquadramento="
      << (e.modo == Enquadramento::Simples ? "simples"
          : e.modo == Enquadramento::Ambos ? "ambos"
                                           : "enquadrado")
      << "\n";
    s << "slot=" << int(e.slot) << "\n";
    s << "velocidades=" << int(e.velocidades) << "\n";
    s << "endereco=" << e.endereco << "\n\n";
    s << registrador.serializar(agoraMs);
    return s.str();
}

bool carregarEstado(const std::string &texto, EstadoEnlace &e, Registrador &registrador, int64_t agoraMs,
                    std::string *erro)
{
    const Secoes secoes = lerSecoes(texto);
    auto it = secoes.find("enlace");
    if (it == secoes.end()) {
        if (erro)
            *erro = "missing section [enlace]";
        return false;
    }
    const Secao &s = it->second;
    // Starting from a copy of e lets missing keys keep the present settings.
    EstadoEnlace novo = e;
    if (auto m = s.find("enquadramento"); m != s.end()) {
        if (m->second == "simples")
            novo.modo = Enquadramento::Simples;
        else if (m->second == "ambos")
            novo.modo = Enquadramento::Ambos;
        else
            novo.modo = Enquadramento::Enquadrado;
    }
    int valor = 0;
    // The range is checked as int before narrowing: 300 is ignored here, where a plain cast would
    // turn it into 44.
    if (numero(s, "slot", valor) && valor >= 0 && valor <= 255)
        novo.slot = static_cast<uint8_t>(valor);
    if (numero(s, "velocidades", valor) && valor >= 0 && valor <= 255)
        novo.velocidades = static_cast<uint8_t>(valor);
    numero(s, "endereco", novo.endereco);
    // e is assigned only after the logger has accepted the text, so the two change together or not
    // at all.
    if (!registrador.carregar(texto, agoraMs, erro))
        return false;
    e = novo;
    return true;
}

// An empty file that opens gives an empty texto and true; carregarEstado then refuses it for lack
// of [enlace].
bool lerArquivoEstado(const std::string &arquivo, std::string &texto)
{
    std::ifstream in(arquivo, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    texto = s.str();
    return true;
}

bool gravarArquivoEstado(const std::string &arquivo, const std::string &texto, std::string *erro)
{
    const std::string temporario = arquivo + ".tmp";
    {
        // The inner block closes the stream before the rename. Flushing first brings buffered
        // write errors, such as a full disk, into the test below.
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        out << texto;
        out.flush();
        if (!out) {
            if (erro)
                *erro = "could not write " + temporario;
            std::remove(temporario.c_str());
            return false;
        }
    }
    if (std::rename(temporario.c_str(), arquivo.c_str()) != 0) {
        // The message is built before std::remove, which may change errno.
        if (erro)
            *erro = "could not replace " + arquivo + ": " + std::strerror(errno);
        std::remove(temporario.c_str());
        return false;
    }
    return true;
}

} // namespace mirelo::sim
