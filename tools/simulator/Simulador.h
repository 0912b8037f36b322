// Logger simulator: plays one data logger on the far side of a pseudo-terminal.
//
// The simulator sleeps until a wake-up burst arrives, answers discovery in its framing mode
// and on its slot, negotiates the line speed, and answers the ten logger commands from its
// configuration memory, RAM and data memory. Tests run it in-process; the program
// `mirelo-simulador` runs it standalone. Plain C++ and pthreads, no Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/simulator/Protocolo.h"

namespace mirelo::sim {

// ---- Data memory scenario ----------------------------------------------------------------

enum class Forma { Constante, Seno, Rampa, Ruido };

// One channel's readings. Values are raw counts (model 16: engineering value x 10^decimals,
// negative values stored as 14-bit two's complement). `periodo` is in acquisitions.
struct Onda {
    Forma forma = Forma::Seno;
    double media = 8000;
    double amplitude = 500;
    double periodo = 288;
    double ruido = 0;     // extra uniform noise of this amplitude on any form
    uint32_t semente = 1; // noise seed: same seed, same readings
};

// A run of acquisitions started by a time mark. `inicio` in seconds since 2000-01-01 00:00:00.
struct Corrida {
    uint32_t inicio = 0;
    uint32_t aquisicoes = 0; // acquisitions (each one sample per channel)
};

enum class EstadoMemoria {
    Normal,          // the runs as given (stops if the memory fills up)
    Cheia,           // the last run extended until the memory is full; the logger stopped
    Circular,        // circular memory (ends "never"), runs as given, wraps if they overflow
    CircularCompleta // circular memory extended until it has wrapped and its newest data end at `fimNovos`
};

struct Cenario {
    uint32_t tamanhoMemoria = 0; // positions, 3..65536; 0 = the model's default size
    uint16_t intervalo = 60;     // seconds between acquisitions
    int canais = 1;              // 1 or 2 (two channels alternate, channel 1 first)
    Onda onda[2] = {};
    std::vector<Corrida> corridas; // empty: a fresh logger whose memory holds nothing
    EstadoMemoria estado = EstadoMemoria::Normal;
    uint32_t fimNovos = 10; // CircularCompleta: position of the end mark (newest data end just before it)
    int32_t posicoesEscritasForcadas = -1; // >= 0: report this count instead of the real one
};

// ---- Faults ------------------------------------------------------------------------------

// A fault hits a message with `probabilidade` (seeded, reproducible) or when its number is in
// `mensagens`. Messages are numbered from 1 since the faults were set, counting every accepted
// command; discovery and connect count (and can be hit) only with `incluirConexao`.
struct Falha {
    double probabilidade = 0;
    std::vector<uint32_t> mensagens;
};

struct Falhas {
    uint32_t semente = 1;
    bool incluirConexao = false;
    Falha descartar;     // no answer at all
    Falha corromper;     // one bit of the answer flipped (check value then fails)
    Falha lixo;          // garbage bytes before the start marker
    Falha tamanhoErrado; // answer one word short (or one word long when it has no data), valid check value
    Falha cortar;        // answer cut short: the line stops somewhere before its last byte
    Falha atraso;        // answer sent after `atrasoMs`
    uint32_t atrasoMs = 500;
    int32_t silenciarApos = -1;   // answer nothing more (discovery too) after this many, until set again
    int32_t desaparecerApos = -1; // close the device after this many messages
};

// ---- Configuration -----------------------------------------------------------------------

enum class Enquadramento { Enquadrado, Simples, Ambos };

struct Configuracao {
    std::string nome = "simulador"; // name of the published link in the ports folder
    uint8_t modelo = 6;             // 0..7, 16, or any other code
    uint16_t versaoFirmware = 112;  // x100, 10 bits
    uint32_t numeroSerie = 1001;
    uint32_t endereco = 0; // logger address; 0 = derived from the serial number
    Enquadramento enquadramento = Enquadramento::Enquadrado;
    uint8_t slot = 0;               // discovery slot 0..5 it answers on
    uint8_t velocidades = 0x3E;     // speed mask it supports (bit 1 9600 .. bit 5 115200)
    std::vector<uint16_t> palavras; // configuration memory (64 words); empty = the model's default
    std::string titulo;             // replaces the default title when not empty
    int formula[2] = {-1, -1};      // formula index (0-15) of each channel in word 31; -1 = as it is
    // Words set over the configuration memory once it is made (and, by default, kept in line
    // with the data memory): {word, value}, say a pulse logger's meter factor in word 15.
    // The identity (words 1 to 3) stays the logger's own.
    std::vector<std::pair<uint8_t, uint16_t>> palavrasDefinidas;
    Cenario cenario;
    int64_t relogio = -1;         // clock at start, seconds since 2000; -1 = the host's local time
    bool aquisicaoAoVivo = false; // keep logging into the data memory as the clock runs
    bool erroSensor = false;      // status bit 2
    bool ritmar = false;          // pace every byte at the negotiated line speed
    uint32_t vigiliaMs = 15000;   // awake time after the last message before falling asleep
    Falhas falhas;
    std::string arquivoEstado; // loaded at start when it exists, saved after every write
    bool publicar = true;      // publish the device as a link in the ports folder
    std::string pastaPortas;   // empty = the agreed folder (see pastaPortasPadrao)
};

// Counters for tests.
struct Contadores {
    uint64_t bytesRecebidos = 0;
    uint64_t bytesEnviados = 0;
    uint32_t despertares = 0;      // wake-up bursts recognised
    uint32_t quadrosRecebidos = 0; // frames with a good check value
    uint32_t quadrosInvalidos = 0; // frames with a bad check value or too short
    uint32_t quadrosIgnorados = 0; // good frames for another address or slot, or malformed commands
    uint32_t quadrosEnviados = 0;  // answers written to the line
    uint32_t descobertasRespondidas = 0;
    uint32_t conexoes = 0; // speed negotiations answered
    uint32_t comandos = 0; // accepted commands other than discovery and connect
    uint32_t escritas = 0; // memory writes applied
    uint32_t falhasAplicadas = 0;
};

// One frame as seen on the line.
struct Quadro {
    Bytes linha;    // the bytes as they came or went (markers and stuffing included)
    Bytes mensagem; // address, command, data, check value
    bool enquadrado = true;
    bool valido = false;
    int64_t instanteMs = 0; // CLOCK_MONOTONIC ms
};

class Registrador;

class Simulador {
public:
    Simulador();
    explicit Simulador(Configuracao configuracao);
    ~Simulador();
    Simulador(const Simulador &) = delete;
    Simulador &operator=(const Simulador &) = delete;

    // Creates the pseudo-terminal, publishes it and starts the logger thread.
    bool iniciar(std::string *erro = nullptr);
    // Stops the thread, closes the device and removes the published link. Saves the state file.
    void parar();
    bool ativo() const;

    std::string caminhoDispositivo() const; // the pty slave, /dev/pts/N
    std::string caminhoLink() const;        // the published link, empty when not published
    // The agreed ports folder: MIRELO_PORTS_DIR, else $XDG_RUNTIME_DIR/mirelo-ii-ports,
    // else /tmp/mirelo-ii-ports-<uid>.
    static std::string pastaPortasPadrao();
    // The model's default 64-word configuration memory and data memory size.
    static std::vector<uint16_t> palavrasPadrao(uint8_t modelo, uint16_t versao, uint32_t serie);
    static uint32_t tamanhoMemoriaPadrao(uint8_t modelo);
    // A plausible reading for the model's default inputs (channel 1 or 2).
    static Onda ondaPadrao(uint8_t modelo, int canal);

    // Run-time control (safe from any thread).
    void definirFalhas(const Falhas &falhas);
    void definirEnquadramento(Enquadramento modo);
    void definirSlot(uint8_t slot);
    void definirRitmo(bool ritmar);
    void desaparecer(); // the device disappears: master closed, link removed

    Contadores contadores() const;
    void zerarContadores();
    std::vector<Quadro> quadrosRecebidos() const; // the last 256 frames received
    std::vector<Quadro> quadrosEnviados() const;  // the last 256 answers sent
    void limparQuadros();

    // The logger's state.
    uint32_t endereco() const;
    bool acordado() const;
    uint32_t velocidade() const;                        // the logger's line speed in baud
    uint32_t velocidadeTermios() const;                 // the speed the pty's settings hold now
    std::vector<uint16_t> palavrasConfiguracao() const; // words 0..63
    void definirPalavrasConfiguracao(const std::vector<uint16_t> &palavras);
    std::vector<uint16_t> memoriaDados() const;
    uint16_t posicoesEscritas() const;
    uint16_t palavraEstado() const; // status bits 0 full, 1 wrapped, 2 sensor error
    bool registrando() const;
    uint32_t relogio() const; // seconds since 2000-01-01
    void acertarRelogio(uint32_t segundos);

    bool salvarEstado(const std::string &arquivo, std::string *erro = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace mirelo::sim
