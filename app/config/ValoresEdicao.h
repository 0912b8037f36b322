#pragma once
// What a configuration dialog shows and edits, as plain values: the texts of its fields, the
// state of its boxes and lists, its start and stop modes and the enabling masks, with the
// number texts its fields hold. The channel kinds and the dialog's shared rules both build on
// these values; nothing here knows a rule.

#include "app/logger/CamposConfiguracao.h"
#include "app/logger/perfis/Perfil.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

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

enum class Pagina { Aquisicoes, Canais };

struct FalhaValidacao {
    QString mensagem;
    QString campo; // control name to focus
    Pagina pagina = Pagina::Aquisicoes;
};

// "hh:mm:ss" in seconds; nothing when it is not such a text.
std::optional<int> SegundosIntervalo(const QString &hhmmss);
QString TextoIntervalo(int segundos);

// --- Number texts ------------------------------------------------------------------------

// Converts a number typed with a point or a comma; nothing for anything else.
std::optional<double> ConverteNumero(const QString &texto);
// "%.*f" with the computer's decimal separator.
QString FormataNumero(double valor, int casas);
// Decimal places typed (either separator).
int CasasDecimais(const QString &texto);
// A text field of the record: the text trimmed, in Windows-1252, cut or padded with NULs to `largura`.
std::string TextoRegistro(const QString &texto, int largura);
