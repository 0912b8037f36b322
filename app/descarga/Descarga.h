#pragma once
// A logger's download with no window: the configuration read, the new acquisition record,
// the memory read and its walk into readings, extremes and alarms. The main window's
// download and the command-line tool both run it; the window adds its messages, cursor and
// progress window around the steps.

#include "app/data/Coleta.h"
#include "app/data/PercorreMemoria.h"

#include <functional>

class TDatalogger;

enum class ResultadoDescarga {
    Sucesso,
    FalhaConfiguracao, // configuration, clock or stored count could not be read
    FalhaMemoria,      // the memory could not be read, or it holds nothing
};

struct EtapasDescarga {
    // Called once the memory read is about to start, with the number of 500-byte blocks
    // it will take (the progress bar's maximum).
    std::function<void(int blocos)> AoIniciarMemoria;
    // The computer's clock as a day count (the record's MomentoColeta).
    std::function<double()> Agora;
};

// Fills a cleared record from the logger's configuration fields (identity, texts trimmed,
// comment, offsets, interval, channels, modes, decimals, pulse factors, start and stop).
void PreencheColeta(const TDatalogger &registrador, COLETA &coleta);

// Walks the memory the logger object holds after ColetaMemoria into `coleta`, every value as
// its file keeps it (ValoresComoGravados).
void MontaLeituras(const TDatalogger &registrador, COLETA &coleta);

// The whole download into `coleta` (which is cleared first).
ResultadoDescarga DescarregaRegistrador(TDatalogger &registrador, COLETA &coleta,
                                        const EtapasDescarga &etapas = {});

// Progress bar maximum: the bytes the memory read will take in 500-byte blocks, plus one.
int BlocosDescarga(const TDatalogger &registrador);

// The channels' extremes from the raw ones and the alarms from the logger's settings, each
// count converted by the channel's rules (humidity with a channel 1 temperature).
// Channel 2 alarms are kept as the model's profile says (codes no profile knows keep them).
void DefineExtremosAlarmes(COLETA &coleta, const ResultadoPercurso &percurso,
                           const AlarmesRegistrador &alarmes, const ConversorContagem &converte);
