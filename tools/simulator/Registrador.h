// The logger itself: its memories and its answers to the commands, with no line or thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tools/simulator/Memoria.h"
#include "tools/simulator/Protocolo.h"
#include "tools/simulator/Simulador.h"

namespace mirelo::sim {

// Command codes.
enum Comando : uint8_t {
    kLeStatusExterna = 'I',
    kLeExterna = 'J',
    kLeRAM = 'R',
    kEscreveRAM = 'S',
    kLeInterna = 'P',
    kEscreveInterna = 'Q',
    kEscreveBitRAM = 'B',
    kDescoberta = 'D',
    kConexao = 'C',
    kSondagem = 'E',
};

inline constexpr size_t kPalavrasInterna = 256; // internal E2PROM; words 0..63 are the configuration

// Host local time as seconds since 2000-01-01 00:00:00.
uint32_t segundosLocaisAgora();

class Registrador {
public:
    // `agoraMs` is a monotonic millisecond count; every operation takes the current one.
    Registrador(const Configuracao &configuracao, int64_t agoraMs);

    uint8_t modelo() const { return modelo_; }
    bool modeloComPalavras() const { return modelo_ >= 16; } // RAM addressed by word

    // Answer data for one command (the bytes after the command code), or nothing when the
    // command is unknown or its parameters are malformed (the logger then stays silent).
    // Discovery and connect belong to the link side and are not handled here.
    std::optional<Bytes> executar(uint8_t comando, const Bytes &parametros, int64_t agoraMs);
    bool ultimaFoiEscrita() const { return ultimaEscrita_; }

    // Runs the clock-driven part: live logging and delayed starts.
    void avancar(int64_t agoraMs);

    uint32_t relogio(int64_t agoraMs) const;
    void acertarRelogio(uint32_t segundos, int64_t agoraMs);

    const std::array<uint16_t, kPalavrasInterna> &interna() const { return interna_; }
    void definirInterna(size_t palavra, uint16_t valor) { interna_[palavra % kPalavrasInterna] = valor; }
    const MemoriaDados &memoria() const { return memoria_; }
    MemoriaDados &memoria() { return memoria_; }
    uint16_t palavraEstado() const; // bits 0 full, 1 wrapped, 2 sensor error
    uint16_t posicoesEscritas() const;
    bool registrando() const { return registrando_; }
    uint16_t contagemAoVivo(int canal, int64_t agoraMs) const;

    // State file: a simple "key=value" text with [sections].
    std::string serializar(int64_t agoraMs) const;
    bool carregar(const std::string &texto, int64_t agoraMs, std::string *erro);

private:
    void atualizarRAM(int64_t agoraMs);
    void aplicarEscritaRAM(uint8_t endereco, int64_t agoraMs);
    void aplicarBits(uint8_t endereco, uint8_t mascara, bool valor, int64_t agoraMs);
    void encerrar();
    void ativar(int64_t agoraMs);
    void comecarRegistro(uint32_t instante);
    uint16_t lerRAM(uint8_t endereco) const;
    void escreverRAM(uint8_t endereco, uint16_t valor);
    uint8_t canaisConfigurados() const;
    void sincronizarPalavra14();

    uint8_t modelo_;
    bool aoVivo_;
    bool erroSensor_;
    std::array<uint16_t, kPalavrasInterna> interna_{};
    std::array<uint8_t, 512> ram_{}; // bytes (models below 16) or 256 words high byte first (model 16)
    MemoriaDados memoria_;
    std::array<Onda, 2> ondas_{};
    uint32_t origemOndas_ = 0;
    uint16_t intervalo_ = 60;
    int64_t relogioBase_ = 0; // clock value at relogioRef_
    int64_t relogioRefMs_ = 0;
    bool registrando_ = false;
    bool aguardandoInicio_ = false;
    uint32_t proximaAquisicao_ = 0;
    uint32_t aquisicoesFeitas_ = 0;
    int32_t forcadas_ = -1;
    bool recuperar_ = false; // next advance fills the time since the state was saved
    bool ultimaEscrita_ = false;
};

} // namespace mirelo::sim
