#pragma once
// The logger side of the configuration command, shared by the dialogs and the command-line
// tool: reading the record (each read retried once after a reconnection) and the writing
// sequence stop, write, clock, start.

#include "app/config/EdicaoConfiguracao.h"

#include <QString>

#include <functional>

class TDatalogger;

// Identification then configuration, each repeated once after ForcaReconexao.
bool LeConfiguracaoRegistrador(TDatalogger &dl);

// The computer's local time as seconds since the day count's day 0.
int64_t InstanteAgora();

enum class EtapaEnvio { Concluido, Parada, Escrita, Relogio, Ativacao };

// The message of a failed step ("Erro no encerramento das aquisições." ...), or the success text.
QString MensagemEnvio(EtapaEnvio etapa);

// Stops the logger, fills its record from the validated edit (fields not edited keep what
// the logger object holds), writes it, sets the logger clock to `agora()` and starts it.
// Stops at the first step that fails and reports it; the logger object then holds the
// edited record, so a second call repeats the whole sequence.
EtapaEnvio EnviaConfiguracao(TDatalogger &dl, const EdicaoConfiguracao &e,
                             const std::function<int64_t()> &agora = InstanteAgora);
