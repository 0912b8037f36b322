#pragma once
// The walk of a downloaded data memory into timed readings: time marks start runs, samples
// become reading nodes (channel 1 and 2 alternating when both are on), words that are not
// samples are skipped. Plain logic over the unpacked words, shared by the main window's
// download and the command-line tool.

#include "app/data/ArquivoColeta.h"
#include "app/data/Coleta.h"
#include "app/data/VistaCanal.h"

#include <cstdint>
#include <span>

// What the walk needs of the logger after its memory was read and unpacked.
struct MemoriaDescarregada {
    std::span<const uint16_t> Amostras; // position k of the memory in element k
    uint32_t PosicoesGravadas = 0;      // positions after the first time mark holding data
    uint32_t PosicoesAposFim = 0;       // wrapped memory: oldest words moved to the front
    bool MemoriaCircularCompleta = false;
    uint32_t InicioAquisicoes = 0; // logger's start, seconds since 2000
    uint32_t TamanhoMemoria = 65536;
    uint8_t PosicoesPorAquisicao = 1;
    uint8_t NumeroCanaisRegistrador = 1; // the logger's own channel count
};

// The logger's alarm settings, in raw counts.
struct AlarmesRegistrador {
    bool AlarmeInferior1 = false, AlarmeSuperior1 = false;
    bool AlarmeInferior2 = false, AlarmeSuperior2 = false;
    uint16_t LimiteInferior1 = 0, LimiteSuperior1 = 0;
    uint16_t LimiteInferior2 = 0, LimiteSuperior2 = 0;
};

// One channel of the alarm settings by reference: channel 2 for `canal` 2, channel 1 for
// any other number.
template <typename Alarmes>
struct AlarmesCanal {
    template <typename T>
    using Campo = CampoCanal<Alarmes, T>;
    Campo<bool> Inferior, Superior;
    Campo<uint16_t> LimiteInferior, LimiteSuperior;
};

template <typename Alarmes>
AlarmesCanal<Alarmes> AlarmesDoCanal(Alarmes &a, int canal)
{
    const EscolheCanal de{canal};
    return {de(a.AlarmeInferior1, a.AlarmeInferior2), de(a.AlarmeSuperior1, a.AlarmeSuperior2),
            de(a.LimiteInferior1, a.LimiteInferior2), de(a.LimiteSuperior1, a.LimiteSuperior2)};
}

struct ResultadoPercurso {
    uint32_t PosicaoInicial = 2;
    int Segmentos = 1; // runs of acquisitions
    int Ignoradas = 0; // positions skipped as non-samples
    uint16_t MinimoBruto1 = 16383, MaximoBruto1 = 0;
    uint16_t MinimoBruto2 = 16383, MaximoBruto2 = 0;
};

// Seconds since 2000-01-01 00:00:00 as a day count.
double SegundosDesde2000ParaDias(int64_t segundos);

// Fills `coleta.Leituras`, `PrimeiraAquisicao`, `UltimaAquisicao`, `TotalAquisicoes`,
// `NumeroLeituras` and `CapacidadeMemoria`. `coleta` must already carry the channels
// (CanaisAtivos, NumeroCanais) and the interval. Positions beyond the words
// actually read are never touched.
ResultadoPercurso PercorreMemoria(const MemoriaDescarregada &memoria, COLETA &coleta,
                                  const ConversorContagem &converte);
