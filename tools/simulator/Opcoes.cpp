/*
 * Turns the command line into an OpcoesPrograma: the logger's configuration, the scenario for its
 * data memory, the faults to inject and a one-line description. lerOpcoes first looks for --demo
 * and applies that preset, then reads the options from left to right, and last fills in whatever
 * was not given from the model and the interval. The small parsers above it accept a value only in
 * full and report failure by returning false, which lerOpcoes turns into an error message before
 * it stops. Time values go through lerInstante, which yields seconds since 2000-01-01.
 */
#include "tools/simulator/Opcoes.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tools/simulator/Registrador.h"

namespace mirelo::sim {

namespace {

// The limits and defaults quoted here are plain text. The checks themselves are in lerOpcoes, so a
// changed range, such as 3-65536 for --memory-size, has to be changed in both places.
const char *kAjuda =
    "usage: mirelo-simulador [options]\n"
    "\n"
    "Plays one data logger on a pseudo-terminal. The device is published as a link in the\n"
    "ports folder (MIRELO_PORTS_DIR, else $XDG_RUNTIME_DIR/mirelo-ii-ports, else\n"
    "/tmp/mirelo-ii-ports-<uid>), which the program lists as \"Registrador simulado (<name>)\".\n"
    "Runs until SIGINT or SIGTERM, then removes its link and saves its state file.\n"
    "\n"
    "  --help                 this text\n"
    "  --demo                 a temperature-and-humidity logger (Marlo RHT) holding a week of\n"
    "                         readings at 5 minutes, logging on; state kept in\n"
    "                         ${XDG_DATA_HOME:-~/.local/share}/mirelo-ii/simulador.state\n"
    "Logger:\n"
    "  --name NAME            link name in the ports folder (default simulador)\n"
    "  --loggers N            publish N loggers at once (1-16), named NAME-1..NAME-N: the first as\n"
    "                         given, the others with the next serial numbers, other models and\n"
    "                         their own readings\n"
    "  --model N              model code: 0-7, 16 or any other (default 6)\n"
    "  --firmware N           firmware version x100 (default 112)\n"
    "  --serial N             serial number (default 1001)\n"
    "  --address N            logger address (default: the serial number)\n"
    "  --framing MODE         framed, plain or both (default framed)\n"
    "  --slot N               discovery slot it answers on, 0-5 (default 0)\n"
    "  --speeds MASK          speed mask it accepts, bit 1 9600 .. bit 5 115200 (default 0x3E)\n"
    "  --title TEXT           title in the configuration memory\n"
    "  --formula1 N, --formula2 N  formula index 0-15 of channel 1 or 2 in the configuration memory\n"
    "  --word N=V             word N (0 or 4-63) of the configuration memory set to V (0-65535),\n"
    "                         after the rest (repeatable); say 15=40000, a pulse logger's\n"
    "                         meter-factor word\n"
    "  --clock TIME           clock at start: now (default), seconds since 2000, or\n"
    "                         YYYY-MM-DDTHH:MM[:SS] local time\n"
    "  --sensor-error         report a sensor error in the status word\n"
    "  --live                 keep logging into the memory as the clock runs\n"
    "  --awake-ms N           time awake after the last message (default 15000)\n"
    "  --pace                 send every byte at the negotiated line speed\n"
    "  --state FILE           load the logger from FILE when it exists; save to it after every\n"
    "                         write and at exit\n"
    "  --reset                start afresh, ignoring an existing state file\n"
    "Data memory:\n"
    "  --scenario KIND        normal, full, circular or wrapped (default normal)\n"
    "  --memory-size N        positions, 3-65536 (default: the model's)\n"
    "  --interval S           seconds between acquisitions (default 60)\n"
    "  --channels N           1 or 2 (default: the model's)\n"
    "  --acquisitions N       acquisitions of the first run (default 1440)\n"
    "  --start TIME           start of the first run (default: so that it ends now)\n"
    "  --run TIME,N           one more run started by a time mark (repeatable)\n"
    "  --newest-end P         wrapped: position of the end mark after the newest data (default 10)\n"
    "  --written N            report N positions written whatever the memory holds\n"
    "  --wave1 WAVE, --wave2 WAVE\n"
    "                         FORM[:MEAN[:AMPLITUDE[:PERIOD[:NOISE[:SEED]]]]], FORM one of\n"
    "                         constant, sine, ramp, noise; values in counts, PERIOD in acquisitions\n"
    "Faults (reproducible with --seed; P is a probability 0..1, LIST message numbers 1,2,..):\n"
    "  --seed N               seed of the faults (default 1)\n"
    "  --drop P, --drop-at LIST                  no answer\n"
    "  --corrupt P, --corrupt-at LIST            one bit of the answer flipped\n"
    "  --garbage P, --garbage-at LIST            garbage before the start marker\n"
    "  --wrong-length P, --wrong-length-at LIST  answer one word short\n"
    "  --cut P, --cut-at LIST                    answer cut off before its end\n"
    "  --delay MS, --delay-p P, --delay-at LIST  answer late\n"
    "  --silent-after N       answer nothing after N messages\n"
    "  --vanish-after N       the device disappears after N messages\n"
    "  --fault-connect        faults also hit discovery and connect\n";

// Reads decimal, or hexadecimal after 0x, so "0x3E" gives 62. The whole text must be used up:
// empty text, a leading space or plus sign, trailing characters and values too large for T all
// return false. After trailing characters v may already hold the digits read, so callers must not
// use it on failure.
template <typename T>
bool inteiro(const std::string &t, T &v)
{
    int base = 10;
    const char *p = t.data();
    const char *fim = t.data() + t.size();
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        p += 2;
    }
    auto r = std::from_chars(p, fim, v, base);
    return r.ec == std::errc() && r.ptr == fim && p != fim;
}

bool real(const std::string &t, double &v)
{
    std::istringstream s(t);
    // The classic locale keeps the point as decimal separator whatever the global locale is.
    s.imbue(std::locale::classic());
    // Reaching the end of the text is part of the test, so "0.5x" is refused rather than read as
    // 0.5.
    return static_cast<bool>(s >> v) && s.eof();
}

bool lista(const std::string &t, std::vector<uint32_t> &v)
{
    std::stringstream s(t);
    std::string item;
    // A repeated option replaces the earlier list instead of adding to it. "3,7" gives messages 3
    // and 7, while an empty item, as in "3,,7", fails.
    v.clear();
    while (std::getline(s, item, ',')) {
        uint32_t n = 0;
        if (!inteiro(item, n))
            return false;
        v.push_back(n);
    }
    return !v.empty();
}

// Only the form is required. Fields left out keep what the caller put in o, so "sine:500:20" sets
// form, mean and amplitude and leaves period, noise and seed alone. A field cannot be skipped with
// an empty text, because real refuses it. On failure o may be partly changed.
bool lerOnda(const std::string &t, Onda &o)
{
    std::stringstream s(t);
    std::string parte;
    std::vector<std::string> partes;
    while (std::getline(s, parte, ':'))
        partes.push_back(parte);
    if (partes.empty())
        return false;
    if (partes[0] == "constant")
        o.forma = Forma::Constante;
    else if (partes[0] == "sine")
        o.forma = Forma::Seno;
    else if (partes[0] == "ramp")
        o.forma = Forma::Rampa;
    else if (partes[0] == "noise")
        o.forma = Forma::Ruido;
    else
        return false;
    // The order is that of the fields on the command line: part 1 goes to campos[0]. The seed,
    // part 5, is handled apart because it is an integer.
    double *campos[] = {&o.media, &o.amplitude, &o.periodo, &o.ruido};
    for (size_t i = 1; i < partes.size(); ++i) {
        if (i <= 4) {
            if (!real(partes[i], *campos[i - 1]))
                return false;
        } else if (i == 5) {
            if (!inteiro(partes[i], o.semente))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Days from 2000-01-01 to a civil date (proleptic Gregorian).
int64_t diasDesde2000(int64_t a, unsigned m, unsigned d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day comes last.
    a -= m <= 2;
    // Rounds down for negative years too, which plain division would not do.
    const int64_t era = (a >= 0 ? a : a - 399) / 400;
    const unsigned ano = static_cast<unsigned>(a - era * 400);
    // Day of the year counted from 1 March: the division gives 0 for March, 31 for April and 61
    // for May. Adding -3 to the unsigned month wraps around and still comes out as m - 3.
    const unsigned diaAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned diaEra = ano * 365 + ano / 4 - ano / 100 + diaAno;
    // The offset makes 2000-01-01 day 0: era 4 contributes 584388 days and the day within the era
    // is 146037, together 730425. 2000-03-01 comes out as 60.
    return era * 146097 + static_cast<int64_t>(diaEra) - 730425; // 730425: 2000-03-01 based offset
}

// Keep the list of models the same as in doisCanais in Modelos.cpp.
uint8_t canaisDoModelo(uint8_t modelo)
{
    return modelo == 3 || modelo == 4 || modelo == 5 || modelo == 6 || modelo == 16 ? 2 : 1;
}

// Runs before the options are read, so each of them can still override what is set here.
void aplicarDemo(Configuracao &c, uint32_t agora)
{
    c.modelo = 6;
    c.numeroSerie = 60123;
    // The escape ends at the m, which is not a hex digit, so this literal needs no splitting.
    c.titulo = "C\xE2mara fria 3"; // Windows-1252, as the logger keeps its texts
    c.aquisicaoAoVivo = true;
    c.arquivoEstado = arquivoEstadoDemo();
    Cenario &s = c.cenario;
    s.intervalo = 300;
    s.canais = 2;
    s.estado = EstadoMemoria::Normal;
    s.onda[0] = Simulador::ondaPadrao(6, 1);
    s.onda[1] = Simulador::ondaPadrao(6, 2);
    s.onda[0].periodo = s.onda[1].periodo = 288; // a daily cycle at 5 minutes
    s.onda[1].amplitude = -s.onda[1].amplitude;  // humidity falls as it warms
    // A week: three days, a stop of four hours, and the rest up to now.
    const uint32_t fim = agora - agora % 300;
    // fim is rounded down to a multiple of 300 seconds, so the readings fall on five-minute marks.
    const uint32_t inicio = fim - 7 * 86400;
    const uint32_t segunda = inicio + 3 * 86400 + 4 * 3600;
    // The first run has 864 acquisitions, three days of 288. The second covers the remaining four
    // days less four hours: 331200 s / 300 = 1104 acquisitions.
    s.corridas = {{inicio, 3 * 288}, {segunda, (fim - segunda) / 300}};
}

// Options that take a value must be listed here as well as handled in lerOpcoes. One that is
// missing here is refused as unknown before its own branch is reached.
bool comValor(const std::string &a)
{
    static const char *opcoes[] = {"--name",         "--model",        "--firmware",
                                   "--serial",       "--address",      "--framing",
                                   "--slot",         "--speeds",       "--title",
                                   "--clock",        "--awake-ms",     "--state",
                                   "--scenario",     "--memory-size",  "--interval",
                                   "--channels",     "--acquisitions", "--start",
                                   "--run",          "--newest-end",   "--written",
                                   "--wave1",        "--wave2",        "--seed",
                                   "--drop",         "--corrupt",      "--garbage",
                                   "--wrong-length", "--delay-p",      "--drop-at",
                                   "--corrupt-at",   "--garbage-at",   "--wrong-length-at",
                                   "--delay-at",     "--delay",        "--silent-after",
                                   "--vanish-after", "--cut",          "--cut-at",
                                   "--formula1",     "--formula2",     "--loggers",
                                   "--word"};
    for (const char *o : opcoes)
        if (a == o)
            return true;
    return false;
}

} // namespace

const char *textoAjuda()
{
    return kAjuda;
}

std::string arquivoEstadoDemo()
{
    std::string base;
    // A variable that is set but empty counts as unset, as the XDG base directory rules ask.
    if (const char *x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = x;
    else
        base = std::string(std::getenv("HOME") ? std::getenv("HOME") : "/tmp") + "/.local/share";
    return base + "/mirelo-ii/simulador.state";
}

// Tries "now", then a plain number, then a date. A date cannot pass as a number, because inteiro
// stops at the first hyphen and returns false.
bool lerInstante(const std::string &t, uint32_t &segundos)
{
    if (t == "now") {
        segundos = segundosLocaisAgora();
        return true;
    }
    if (inteiro(t, segundos))
        return true;
    int a = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    const int n = std::sscanf(t.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &a, &m, &d, &sep, &h, &mi, &s);
    // Six items reach as far as the minutes, so seconds may be left out and stay 0. The separator
    // is read as a character and checked here, which allows a T or a space.
    if (n < 6 || (sep != 'T' && sep != ' ') || a < 2000 || a > 2033 || m < 1 || m > 12 || d < 1 || d > 31
        || h > 23 || mi > 59 || s > 59)
        return false;
    // diasDesde2000 returns 64 bits, so the sum is made in 64 bits and narrowed at the end.
    // 2000-01-02T01:00 gives 86400 + 3600 = 90000.
    segundos =
        static_cast<uint32_t>(diasDesde2000(a, static_cast<unsigned>(m), static_cast<unsigned>(d)) * 86400
                              + h * 3600 + mi * 60 + s);
    return true;
}

// Stops at the first bad option with erro set. By then o may be partly filled, so the caller
// should drop it when the result is false.
bool lerOpcoes(int argc, char **argv, OpcoesPrograma &o, std::string &erro)
{
    Configuracao &c = o.configuracao;
    Cenario &s = c.cenario;
    // Taken once and used both for the demo's runs and for the default start. It is the host's
    // time: --clock does not move the runs.
    const uint32_t agora = segundosLocaisAgora();
    bool demo = false;
    // --demo is looked for ahead of the main loop so that its place on the line does not matter:
    // with "--serial 5 --demo" the serial number is still 5. The main loop then passes over it.
    for (int i = 1; i < argc; ++i)
        demo = demo || std::strcmp(argv[i], "--demo") == 0;
    if (demo)
        aplicarDemo(c, agora);

    // These tell which settings the final steps must leave alone. The demo's channels and waves
    // count as given, so a later --model or --interval does not replace them. The start and the
    // number of acquisitions do not count as given, because naming either one is what replaces the
    // demo's runs.
    bool canaisDados = demo, ondaDada[2] = {demo, demo}, inicioDado = false, aquisicoesDadas = false;
    uint32_t aquisicoes = 1440, inicio = 0;
    // Kept apart until the end, since s.corridas may be assigned as a whole after the loop and
    // would lose them.
    std::vector<Corrida> extras;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so that the loop does not read the value as
        // an option.
        auto valor = [&](std::string &v) {
            if (i + 1 >= argc) {
                erro = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Returns false so that a branch can set the message and leave lerOpcoes in one statement.
        auto invalido = [&](const std::string &v) {
            erro = "invalid value for " + a + ": " + v;
            return false;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Reading goes on after --help, so a bad option further along still makes the call
            // fail.
            o.ajuda = true;
        } else if (a == "--demo") {
        } else if (a == "--reset") {
            o.recomecar = true;
        } else if (a == "--live") {
            c.aquisicaoAoVivo = true;
        } else if (a == "--pace") {
            c.ritmar = true;
        } else if (a == "--sensor-error") {
            c.erroSensor = true;
        } else if (a == "--fault-connect") {
            c.falhas.incluirConexao = true;
        } else if (!comValor(a)) {
            // Checked before a value is fetched, so a mistyped last option is reported as unknown
            // and not as lacking a value.
            erro = "unknown option " + a;
            return false;
        } else if (!valor(v)) {
            // valor has already run in the condition, so erro is set here, and the branches below
            // find their value in v.
            return false;
        } else if (a == "--loggers") {
            if (!inteiro(v, o.registradores) || o.registradores < 1 || o.registradores > 16)
                return invalido(v);
        } else if (a == "--name") {
            // The name becomes a link in the ports folder, and a slash would turn it into a path
            // to somewhere else.
            if (v.empty() || v.find('/') != std::string::npos)
                return invalido(v);
            c.nome = v;
        } else if (a == "--model") {
            unsigned m = 0;
            // 63 is the largest model that fits the six bits it has in word 1 of the configuration
            // memory.
            if (!inteiro(v, m) || m > 63)
                return invalido(v);
            c.modelo = static_cast<uint8_t>(m);
        } else if (a == "--firmware") {
            if (!inteiro(v, c.versaoFirmware) || c.versaoFirmware > 1023)
                return invalido(v);
        } else if (a == "--serial") {
            if (!inteiro(v, c.numeroSerie))
                return invalido(v);
        } else if (a == "--address") {
            if (!inteiro(v, c.endereco) || c.endereco == 0xFFFFFFFF)
                return invalido(v);
        } else if (a == "--framing") {
            if (v == "framed")
                c.enquadramento = Enquadramento::Enquadrado;
            else if (v == "plain")
                c.enquadramento = Enquadramento::Simples;
            else if (v == "both")
                c.enquadramento = Enquadramento::Ambos;
            else
                return invalido(v);
        } else if (a == "--slot") {
            if (!inteiro(v, c.slot) || c.slot > 5)
                return invalido(v);
        } else if (a == "--speeds") {
            if (!inteiro(v, c.velocidades))
                return invalido(v);
        } else if (a == "--formula1" || a == "--formula2") {
            unsigned n = 0;
            if (!inteiro(v, n) || n > 15)
                return invalido(v);
            c.formula[a == "--formula1" ? 0 : 1] = static_cast<int>(n);
        } else if (a == "--word") {
            const size_t igual = v.find('=');
            unsigned palavra = 0, valor = 0;
            // Words 1 to 3 are refused because they hold the model, version and serial number,
            // which have options of their own. Either side may be hexadecimal, so "0x0F=0x9C40"
            // means the same as "15=40000".
            if (igual == std::string::npos || !inteiro(v.substr(0, igual), palavra)
                || !inteiro(v.substr(igual + 1), valor) || palavra > 63 || (palavra >= 1 && palavra <= 3)
                || valor > 0xFFFF)
                return invalido(v);
            c.palavrasDefinidas.emplace_back(static_cast<uint8_t>(palavra), static_cast<uint16_t>(valor));
        } else if (a == "--title") {
            // Sixteen bytes is the width of the title field in words 23 to 30.
            c.titulo = v.substr(0, 16);
        } else if (a == "--clock") {
            uint32_t t = 0;
            if (!lerInstante(v, t))
                return invalido(v);
            c.relogio = t;
        } else if (a == "--awake-ms") {
            if (!inteiro(v, c.vigiliaMs))
                return invalido(v);
        } else if (a == "--state") {
            c.arquivoEstado = v;
        } else if (a == "--scenario") {
            if (v == "normal")
                s.estado = EstadoMemoria::Normal;
            else if (v == "full")
                s.estado = EstadoMemoria::Cheia;
            else if (v == "circular")
                s.estado = EstadoMemoria::Circular;
            else if (v == "wrapped")
                s.estado = EstadoMemoria::CircularCompleta;
            else
                return invalido(v);
        } else if (a == "--memory-size") {
            if (!inteiro(v, s.tamanhoMemoria) || s.tamanhoMemoria < 3 || s.tamanhoMemoria > 65536)
                return invalido(v);
        } else if (a == "--interval") {
            // Zero must be refused because the wave period is worked out below by dividing by the
            // interval. The upper limit is 18 hours.
            if (!inteiro(v, s.intervalo) || s.intervalo == 0 || s.intervalo > 64800)
                return invalido(v);
        } else if (a == "--channels") {
            if (!inteiro(v, s.canais) || s.canais < 1 || s.canais > 2)
                return invalido(v);
            canaisDados = true;
        } else if (a == "--acquisitions") {
            if (!inteiro(v, aquisicoes))
                return invalido(v);
            aquisicoesDadas = true;
        } else if (a == "--start") {
            if (!lerInstante(v, inicio))
                return invalido(v);
            inicioDado = true;
        } else if (a == "--run") {
            // Splits at the last comma: "2024-05-01T08:00,288" starts a run of 288 acquisitions at
            // that time.
            const size_t virgula = v.rfind(',');
            Corrida r;
            if (virgula == std::string::npos || !lerInstante(v.substr(0, virgula), r.inicio)
                || !inteiro(v.substr(virgula + 1), r.aquisicoes))
                return invalido(v);
            extras.push_back(r);
        } else if (a == "--newest-end") {
            if (!inteiro(v, s.fimNovos))
                return invalido(v);
        } else if (a == "--written") {
            if (!inteiro(v, s.posicoesEscritasForcadas) || s.posicoesEscritasForcadas > 0xFFFF)
                return invalido(v);
        } else if (a == "--wave1" || a == "--wave2") {
            const int k = a == "--wave1" ? 0 : 1;
            // Starts from the model's wave so that omitted fields have sensible values. The model
            // is the one known at this point, so --model has to come before --wave1 and --wave2.
            // An omitted period stays at 1440 whatever the interval, because the step after the
            // loop skips waves that were given.
            s.onda[k] = Simulador::ondaPadrao(c.modelo, k + 1);
            if (!lerOnda(v, s.onda[k]))
                return invalido(v);
            ondaDada[k] = true;
        } else if (a == "--seed") {
            if (!inteiro(v, c.falhas.semente))
                return invalido(v);
        } else if (a == "--drop" || a == "--corrupt" || a == "--garbage" || a == "--wrong-length"
                   || a == "--cut" || a == "--delay-p") {
            // The names here must match the condition above: one added only there would fall
            // through to the delay fault.
            Falha &f = a == "--drop"           ? c.falhas.descartar
                       : a == "--corrupt"      ? c.falhas.corromper
                       : a == "--garbage"      ? c.falhas.lixo
                       : a == "--wrong-length" ? c.falhas.tamanhoErrado
                       : a == "--cut"          ? c.falhas.cortar
                                               : c.falhas.atraso;
            if (!real(v, f.probabilidade) || f.probabilidade < 0 || f.probabilidade > 1)
                return invalido(v);
        } else if (a == "--drop-at" || a == "--corrupt-at" || a == "--garbage-at" || a == "--wrong-length-at"
                   || a == "--cut-at" || a == "--delay-at") {
            Falha &f = a == "--drop-at"           ? c.falhas.descartar
                       : a == "--corrupt-at"      ? c.falhas.corromper
                       : a == "--garbage-at"      ? c.falhas.lixo
                       : a == "--wrong-length-at" ? c.falhas.tamanhoErrado
                       : a == "--cut-at"          ? c.falhas.cortar
                                                  : c.falhas.atraso;
            if (!lista(v, f.mensagens))
                return invalido(v);
        } else if (a == "--delay") {
            if (!inteiro(v, c.falhas.atrasoMs))
                return invalido(v);
            // --delay on its own delays every message. If --delay-p or --delay-at came earlier,
            // their choice stands. After --delay the probability is already 1, and a later
            // --delay-at adds its list without lowering it.
            if (c.falhas.atraso.probabilidade == 0 && c.falhas.atraso.mensagens.empty())
                c.falhas.atraso.probabilidade = 1;
        } else if (a == "--silent-after") {
            if (!inteiro(v, c.falhas.silenciarApos) || c.falhas.silenciarApos < 0)
                return invalido(v);
        } else if (a == "--vanish-after") {
            if (!inteiro(v, c.falhas.desaparecerApos) || c.falhas.desaparecerApos < 0)
                return invalido(v);
        } else {
            // Reached only by an option that comValor lists and no branch above handles.
            erro = "unknown option " + a;
            return false;
        }
    }

    // What was not given follows the model.
    if (!canaisDados)
        s.canais = canaisDoModelo(c.modelo);
    // Has to wait until the loop is over, because --model and --interval may stand anywhere on the
    // line.
    for (int k = 0; k < 2; ++k) {
        if (!ondaDada[k]) {
            s.onda[k] = Simulador::ondaPadrao(c.modelo, k + 1);
            // One cycle a day: 1440 acquisitions at 60 s, 288 at 300 s. The division is in
            // floating point, so intervals that do not divide a day keep their fraction.
            s.onda[k].periodo = 86400.0 / s.intervalo;
        }
    }
    // With --demo, giving --start or --acquisitions replaces both of its runs with a single one.
    if (!demo || aquisicoesDadas || inicioDado) {
        // By default the run ends now: 1440 acquisitions at 60 s start one day ago. The minimum
        // keeps the unsigned subtraction from going below zero.
        if (!inicioDado)
            inicio = agora - std::min<uint32_t>(agora, aquisicoes * s.intervalo);
        s.corridas = {{inicio, aquisicoes}};
    }
    // Added in command-line order, without sorting by time.
    s.corridas.insert(s.corridas.end(), extras.begin(), extras.end());
    std::ostringstream d;
    // Summed in 64 bits so that several long runs do not wrap. For the unchanged demo it is 864 +
    // 1104 = 1968.
    uint64_t total = 0;
    for (const Corrida &r : s.corridas)
        total += r.aquisicoes;
    // Indexed by the numeric value of EstadoMemoria, so the order must follow that enumeration.
    static const char *estados[] = {"normal", "full", "circular", "wrapped"};
    d << (demo ? "demo, " : "") << s.canais << " channel(s), " << s.intervalo << " s, " << total
      << " acquisition(s) in " << s.corridas.size() << " run(s), " << estados[static_cast<int>(s.estado)]
      << " memory";
    o.descricao = d.str();
    return true;
}

} // namespace mirelo::sim
