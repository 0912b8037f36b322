#pragma once
// What each logger family is, as data: its models, channels and input types, capacity,
// minimum intervals, start and stop modes by firmware, configuration record words,
// calibration words, count conversion and the forms of its RAM reads. One file per family in
// this folder fills one `Perfil`; the configuration rules, the record coding, conversions,
// calibration, the monitor, the memory walk and the command-line tool ask it instead of
// comparing model numbers.

#include "app/logger/CamposConfiguracao.h"
#include "app/logger/perfis/Modelos.h"
#include "app/textos/NomesTextos.h"

#include <cstdint>
#include <span>

using CampoCalibracao = int16_t CamposConfiguracao::*;

// One model of a family.
struct ModeloPerfil {
    uint8_t codigo;
    const char *nome;         // as the model list of the interface texts names it
    uint32_t memoriaNominal;  // positions of the data memory the model is built with
    uint16_t versaoRepeticao; // bit 8 of word 10 (daily repetition) counts from this firmware
};

// How one channel's counts become engineering values.
enum class Conversao {
    Nenhuma,     // the family has no such channel
    Termistor,   // thermistor table (Tesko T, Brisel)
    Temperatura, // digital sensor temperature
    Umidade,     // digital sensor humidity, compensated with the same reading's temperature
    InteiroLCD,  // engineering value in 14 bits (Marlo RHT LCD)
    MarloAA,     // thermocouple, Pt100 and linear inputs
    MarloDA,     // Marlo DA's analog channel 2
    Pulsos,      // count x meter factor x scale factor
};

// Decimals of a channel as the record decode sets them.
enum class RegraDecimais {
    Mantem,     // left as they were
    Zero,       // 0, and the offset decimals 0
    Um,         // 1 (channel 1: and the offset decimals 1)
    Registro,   // bits 2-0 of the channel's byte of word 31 (channel 1: offset decimals 0)
    PorEntrada, // thermocouples 0, Pt100 1, linear inputs the record's
};

// An input type of a channel: its code in the record and the interface text naming it.
struct EntradaPerfil {
    uint8_t codigo;
    T3::Nome texto;
};

// Whether a channel's averaging acquisition mode raises the minimum interval.
enum class MediaIntervalo {
    Nao,          // its mode never counts
    Ligado,       // counts while the channel is on
    Sempre,       // counts on or off
    LigadoOuLido, // counts; with no item selected the stored mode counts
};

struct CanalPerfil {
    Conversao conversao = Conversao::Nenhuma;
    MediaIntervalo media = MediaIntervalo::Ligado;
    bool desligavel = false; // the input list has "Desabilitada" (code 0)
    RegraDecimais decimais = RegraDecimais::Mantem;
    // Highest input code whose unit is the temperature unit text; -1 never, 255 always.
    int temperaturaAte = -1;
    bool unidadePercentual = false; // the unit is always "%"
    std::span<const EntradaPerfil> entradas;

    bool Pulsos() const { return conversao == Conversao::Pulsos; }
    // Scale, current and voltage inputs (and on Marlo AA thermocouples and Pt100).
    bool Analogico() const { return conversao == Conversao::MarloAA || conversao == Conversao::MarloDA; }
    // Thermocouples, Pt100 and linear inputs in one list, with a temperature unit per channel.
    bool Termopares() const { return conversao == Conversao::MarloAA; }
    // The record's input code of the dialog's list index: the table's when the list has a
    // choice, else the index itself (a fixed input keeps what was read).
    int CodigoEntrada(int indice) const
    {
        return entradas.size() > 1 ? entradas[size_t(indice)].codigo : indice;
    }
    int ItensEntrada() const { return entradas.size() > 1 ? int(entradas.size()) : 2; }
};

// A firmware rule: from `versaoMinima` on (until a later row) the family offers these.
struct RegraFirmware {
    uint16_t versaoMinima;
    uint32_t modosInicio; // bit (1 << code) per start mode offered
    bool botaoInicio;     // start button enabled
    bool repeticaoDiaria; // daily repetition offered
    bool modoAquisicao1;  // channel 1's acquisition mode list enabled
    bool datas;           // start and stop by date enabled (pulse: from 1.02)
    bool horarios;        // their time pickers enabled
};

// A calibration pair as the calibration dialog lists it per channel: the list index
// (-1: the channel's only pair), its words and fields, and the file keys.
struct ParPerfil {
    uint8_t canal;
    int8_t entrada;
    int8_t entradaAte; // the row serves entrada..entradaAte
    uint8_t palavra;   // offset word; the gain is the next word when `ganho` is set
    CampoCalibracao offset;
    CampoCalibracao ganho; // null: offset only
    bool juntaFria;        // the cold junction word 51 is written before the pair
};

// The calibration dialog's input list of a channel: items `de` to `ate` of the model's input
// names (`ate` -1: to the end of the names). `de` 0: the channel is not calibrated there and
// its controls stay disabled.
struct ListaCalibracao {
    uint8_t de = 0;
    int8_t ate = 0;
};

// One write of the whole factory calibration: words from `palavra`, each a field.
struct EscritaCalibracao {
    uint8_t palavra;
    std::span<const CampoCalibracao> campos;
};

// A factory calibration file key.
struct ChavePerfil {
    const char *secao; // null: the general section
    const char *chave;
    CampoCalibracao campo;
};

// The logger's RAM: where its counters, clock and commands live and how its status word is
// read with them. Older loggers address RAM by byte, model 16 and later by word.
struct FormaRam {
    bool porPalavra;
    uint8_t tamanhoMemoria, posicoesEscritas, relogio, relogioBaixo, parada, ativacao, bitAtivacao;
    uint8_t leituras;               // the instant readings' block (10 words)
    bool estadoNaRam;               // the status word follows the positions written (else word 14)
    uint16_t bitCheia, bitCircular; // status bits of a full and of a wrapped memory
};

struct Perfil {
    Familia familia;
    const char *nome; // the family, as the configuration dialog's unit is named
    const char *classeDialogo;
    std::span<const ModeloPerfil> modelos;

    uint8_t canais; // channels the logger has
    CanalPerfil canal[2];
    bool setpoint;            // channel 1 limits double as start thresholds
    bool paraComEncerramento; // stopped by EncerraAquisicoes (else SolicitaParada)

    // Configuration record.
    uint8_t trechosLeitura;     // reads of LeConfiguracao: 2 (words 0-31), 4 (to 57), 5 (to 63)
    bool fatorMaisUm;           // the pulse factor is stored plus one (0 = never set)
    bool sinalExternoPalavra14; // written with word 14
    bool sinalExternoPalavra51;

    // Minimum interval in seconds: plain and with an averaging acquisition mode.
    int intervaloMinimo, intervaloMinimoMedia;
    std::span<const RegraFirmware> firmware; // ascending versaoMinima, first row 0
    uint16_t versaoErroSensor;               // the sensor-error warning from this firmware (0xFFFF never)

    // Factory calibration (empty: the family has none).
    std::span<const ParPerfil> calibracao;
    std::span<const EscritaCalibracao> calibracaoToda;
    std::span<const ChavePerfil> chavesCalibracao;
    bool pingCalibracao; // the calibration dialog keeps the link awake with clock reads

    const FormaRam *ram;

    // Help contexts of the configuration dialog: its form (groups count on from it) and its
    // general information group.
    int contextoAjuda = 400;
    int contextoInformacoes = 202;

    // The calibration dialog: each channel's input list, and whether offsets and gains are
    // edited as raw words (the analog inputs) or the offset alone in the channel's unit.
    ListaCalibracao listaCalibracao[2] = {};
    bool calibracaoGanho = false;

    // Channel 2's alarms as the memory walk keeps them (the humidity loggers before the LCD
    // one, and the one-channel loggers, have none).
    bool alarmeCanal2 = true;
    // Data files before version 215 hold channel 1's input code itself (others one less).
    bool arquivoAntigoCodigoEntrada = false;
    // The chart offers channel 1's mean value: each count spread over the readings it closes.
    bool valorMedio = false;

    const RegraFirmware &Firmware(uint16_t versao) const;
    const ModeloPerfil *Modelo(uint8_t codigo) const;
    bool TemCanal2() const { return canais == 2; }
    bool TemSinalExterno() const { return sinalExternoPalavra14 || sinalExternoPalavra51; }
    bool CanalPulsos() const { return canal[0].conversao == Conversao::Pulsos; }
    // One pulse channel and nothing else.
    bool SoPulsos() const { return CanalPulsos() && !TemCanal2(); }
    bool Termistor() const { return canal[0].conversao == Conversao::Termistor; }
    // Temperature on channel 1 and relative humidity on channel 2 from one digital sensor.
    bool TemperaturaUmidade() const
    {
        return canal[1].conversao == Conversao::Umidade || canal[0].conversao == Conversao::InteiroLCD;
    }
    // Channel 1 is a fixed temperature input (no input list to choose from).
    bool Canal1Fixo() const { return Termistor() || TemperaturaUmidade(); }
    // Daily repetition in some firmware.
    bool RepeticaoDiaria() const;
    bool OfereceInicio(int modo) const;
    bool AvisaErroSensor(uint16_t versao) const { return versao >= versaoErroSensor; }
    const ParPerfil *Par(int canal, int entrada) const;
    // A pair that writes the cold junction word (thermocouples).
    bool JuntaFria() const;
    bool ParComJuntaFria(int canal, int entrada) const
    {
        const ParPerfil *p = Par(canal, entrada);
        return p && p->juntaFria;
    }
};

// The family a model no profile knows is configured as in debug mode.
inline constexpr Familia FamiliaDepuracao = Familia::Pulso;

// The profile of a model code; null for a code no family has.
const Perfil *PerfilDoModelo(uint8_t modelo);
// The same for a code as a record keeps it (any int).
const Perfil *PerfilDoCodigo(int codigo);
const Perfil &PerfilDaFamilia(Familia f);
// Every profile, in the order the families are listed.
std::span<const Perfil *const> Perfis();

// The RAM of a model code, known to a profile or not.
const FormaRam &FormaRamDoModelo(uint8_t modelo);
// The two RAM forms.
extern const FormaRam RamPorByte, RamPorPalavra;
