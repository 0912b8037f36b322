#pragma once
// What a configuration dialog shows and edits, as plain values: the texts of its fields, the
// state of its boxes and lists, its start and stop modes and the enabling masks. The dialogs
// bind their widgets to one of these; the command-line tool edits one directly. Reading from
// the record, the handlers of the mode buttons, the estimate, validation and writing back to
// the record are functions over it, so both front ends give the same record for the same edits.
//
// Instants are seconds since the day count's day 0 (30 December 1899), as plain wall-clock
// times; `Agora` of the caller is passed in so the rules never read the computer's clock.

#include "app/logger/CamposConfiguracao.h"
#include "app/logger/perfis/Perfil.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

// The dialog of a model code; nothing for a code no dialog serves (the debug mode opens the
// pulse dialog for those).
std::optional<Familia> FamiliaDoModelo(uint8_t modelo);
const char *NomeClasseDialogo(Familia f);

// Members whose two channel-1 limits double as start thresholds (start mode 4).
bool MembroSetpoint(Familia f);
bool MembroDoisCanais(Familia f);
// Models 1, 2, 4 and 5 stop with EncerraAquisicoes, the others with SolicitaParada.
bool ParaComEncerramento(Familia f);

// Start and stop mode codes.
enum : int {
    InicioRemoto = 0,
    InicioImediato = 1,
    InicioBotao = 2,
    InicioSetpoint = 4,
    InicioData = 8,
    InicioEntradaDigital = 18,
    FimMemoriaCheia = 1,
    FimMemoriaCircular = 2,
    FimNrAquisicoes = 4,
    FimData = 8,
};

constexpr int64_t SegundosPorDia = 86400;
// Day 36526 of the day count is 2000-01-01, the logger clock's origin.
constexpr int64_t OrigemRegistrador = int64_t(36526) * SegundosPorDia;

struct EdicaoCanal {
    QString tag;
    int sensor = 0;         // list index (what the list shows, not always the stored code)
    int unidade = 0;        // temperature unit list index: 0 ºC, 1 ºF
    QString unidadeTexto;   // free-text unit (linear inputs, pulse unit list)
    int modo = 0;           // acquisition mode list index; -1 = no item selected
    QString offset;         // indication offset
    QString escalaInferior; // scale ends (Marlo AA, Marlo DA channel 2)
    QString escalaSuperior;
    bool inferior = false; // lower alarm or threshold box
    bool superior = false;
    QString valorInferior; // lower alarm or threshold field
    QString valorSuperior;
    QString fatorMedidor; // pulse channel: meter factor and scale factor
    QString fatorEscala;
};

struct EdicaoConfiguracao {
    Familia familia = Familia::MarloRHT;
    uint8_t modelo = 0;
    uint16_t versao = 0;

    QString titulo;
    QString intervalo = QStringLiteral("00:00:00"); // hh:mm:ss
    bool repeticaoDiaria = false;
    int horarioInicialDiario = 0; // seconds of the day
    int horarioFinalDiario = 0;
    int modoInicio = InicioImediato; // ModoInicioSelecionado
    int modoFim = FimMemoriaCheia;   // ModoFimSelecionado (0 = none selected)
    int64_t dataInicial = 0;         // midnight of dtpDataInicial, seconds
    int horarioInicial = 0;          // seconds of the day
    int64_t dataFinal = 0;
    int horarioFinal = 0;
    QString nrAquisicoes = QStringLiteral("0");
    int64_t momentoImediato = 0;
    int sinalExterno = 0; // external battery list index (Marlo AA, Marlo DA)
    EdicaoCanal canal[2];

    // Enabling masks of the start and stop groups (bits of HabilitaInicioAquisicoes and
    // HabilitaFinalAquisicoes).
    uint8_t mascaraInicio = 255;
    uint8_t mascaraFim = 255;

    // Pulse channel working state, recorded when read or when the scale factor was calculated.
    int unidadeRegistrada = 0;
    QString intervaloRegistrado;
    int unidadePulso = 0; // index in the pulse unit list (0 = a free text)
    // The scale factor as it stood after the last change that rescaled the alarms (or as read):
    // the alarms follow S_new / S_previous, so a transient text ("0", "0.", "") never moves it.
    QString fatorEscalaAnterior;

    // From the record, for the estimate and capacity.
    uint32_t tamanhoMemoria = 65536;
    uint8_t posicoesPorAquisicao = 1;
    int modoAquisicaoLido[2] = {0, 0}; // the stored modes, for a list that has no item for them
};

// The profile of the family the dialog edits.
inline const Perfil &PerfilDe(const EdicaoConfiguracao &e)
{
    return PerfilDaFamilia(e.familia);
}

// --- Plain rules -------------------------------------------------------------------------

// Channels not off (the one-channel dialogs count 1).
int CanaisHabilitados(const EdicaoConfiguracao &e);
// Readings per channel the memory holds; nothing with no channel on.
std::optional<int64_t> CapacidadePorCanal(uint32_t tamanhoMemoria, uint8_t posicoesPorAquisicao, int canais);
std::optional<int64_t> CapacidadePorCanal(const EdicaoConfiguracao &e);
// The capacity cell: "N aquisições", or "Indefinido" with no channel on.
QString TextoCapacidade(const EdicaoConfiguracao &e);

// "hh:mm:ss" in seconds; nothing when it is not such a text.
std::optional<int> SegundosIntervalo(const QString &hhmmss);
QString TextoIntervalo(int segundos);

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

enum class Pagina { Aquisicoes, Canais };

struct FalhaValidacao {
    QString mensagem;
    QString campo; // control name to focus
    Pagina pagina = Pagina::Aquisicoes;
};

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

// --- Number texts ------------------------------------------------------------------------

// Converts a number typed with a point or a comma; nothing for anything else.
std::optional<double> ConverteNumero(const QString &texto);
// "%.*f" with the computer's decimal separator.
QString FormataNumero(double valor, int casas);
// Decimal places typed (either separator).
int CasasDecimais(const QString &texto);
// A text field of the record: the text trimmed, in Windows-1252, cut or padded with NULs to `largura`.
std::string TextoRegistro(const QString &texto, int largura);
