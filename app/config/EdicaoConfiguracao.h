#pragma once
// The rules of a configuration dialog over its values (ValoresEdicao.h). The dialogs bind their
// widgets to those values; the command-line tool edits them directly. Reading from the record,
// the handlers of the mode buttons, the estimate, validation and writing back to the record are
// functions over them, so both front ends give the same record for the same edits. The channel
// page is CanaisConfiguracao's, one file per channel kind.
//
// Instants are seconds since the day count's day 0 (30 December 1899), as plain wall-clock
// times; `Agora` of the caller is passed in so the rules never read the computer's clock.

#include "app/config/ValoresEdicao.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The dialog of a model code; nothing for a code no dialog serves (the debug mode opens the
// pulse dialog for those).
std::optional<Familia> FamiliaDoModelo(uint8_t modelo);
const char *NomeClasseDialogo(Familia f);

// Members whose two channel-1 limits double as start thresholds (start mode 4).
bool MembroSetpoint(Familia f);
bool MembroDoisCanais(Familia f);
// Models 1, 2, 4 and 5 stop with EncerraAquisicoes, the others with SolicitaParada.
bool ParaComEncerramento(Familia f);

// --- Plain rules -------------------------------------------------------------------------

// Channels not off (the one-channel dialogs count 1).
int CanaisHabilitados(const EdicaoConfiguracao &e);
// Readings per channel the memory holds; nothing with no channel on.
std::optional<int64_t> CapacidadePorCanal(uint32_t tamanhoMemoria, uint8_t posicoesPorAquisicao, int canais);
std::optional<int64_t> CapacidadePorCanal(const EdicaoConfiguracao &e);
// The capacity cell: "N aquisições", or "Indefinido" with no channel on.
QString TextoCapacidade(const EdicaoConfiguracao &e);

// Minimum interval of the member: the averaging minimum when an enabled channel averages.
int IntervaloMinimo(const EdicaoConfiguracao &e);

QString sCalculaTempoEstimado(const EdicaoConfiguracao &e);

// Enabling of each start and stop control, from the masks, the member and its firmware.
struct HabilitacaoModos {
    bool imediato, remoto, botao, data, setpoint, digital;
    bool dataCampo, horario; // dtpDataInicial; dtpHorarioInicial and its label
    bool memoriaCheia, memoriaCircular, nrAquisicoes, dataFinal;
    bool nrCampo, dataFinalCampo, horarioFinal; // the fields of the selected stop mode
    bool repeticaoDiaria;
    bool modoAquisicao1; // Tesko and Brisel before firmware 1.02 keep their mode list off
};
HabilitacaoModos Habilitacao(const EdicaoConfiguracao &e);
// Start modes a member offers (a stored code it does not offer reads as immediate).
bool OfereceInicio(Familia f, int modo);

// The handlers of the mode buttons and of the daily repetition box.
void SelecionaInicio(EdicaoConfiguracao &e, int modo, int64_t agora);
void SelecionaFim(EdicaoConfiguracao &e, int modo, const CamposConfiguracao *lido = nullptr);
void DefineRepeticaoDiaria(EdicaoConfiguracao &e, bool ligada, int64_t agora);
// A click on a mode button: its handler runs only when the mode changes, so a click on the
// button already selected keeps what the user typed (count, date, time). False when nothing
// changed. The stop-by-date button also puts today at 00:00:00 in its date and time.
bool ClicaInicio(EdicaoConfiguracao &e, int modo, int64_t agora);
bool ClicaFim(EdicaoConfiguracao &e, int modo, const CamposConfiguracao *lido, int64_t agora);

// --- Record <-> edit ---------------------------------------------------------------------

// Everything the dialog shows from the record (RecebeConfiguracoes without the clock).
EdicaoConfiguracao LeEdicao(Familia f, const CamposConfiguracao &cfg, uint32_t tamanhoMemoria,
                            uint8_t posicoesPorAquisicao, int64_t agora);

// The record the writing sequence sends, from a validated edit (EnviaConfiguracoes without
// the logger): fields not edited keep `base`.
CamposConfiguracao AplicaEdicao(const EdicaoConfiguracao &e, const CamposConfiguracao &base, int64_t agora);

// --- Validation --------------------------------------------------------------------------

struct ResultadoValidacao {
    QStringList avisos; // messages shown on the way that let validation go on
    std::optional<FalhaValidacao> falha;
    bool ok() const { return !falha; }
};

// ValidaTudo: channel checks then the shared ones, stopping at the first failure. Fields that
// validation corrects (interval, battery time, reduced factors, truncated alarms, blanks
// removed) are corrected in `e`, as the dialog shows them.
ResultadoValidacao ValidaTudo(EdicaoConfiguracao &e, const CamposConfiguracao &lido, int64_t agora);

// The pulse dialogs ask before writing when the scale factor was not recalculated after the
// unit or the interval changed.
bool PerguntaFatorEscala(const EdicaoConfiguracao &e);
