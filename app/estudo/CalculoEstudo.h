#pragma once
// What a study computes, without widgets, the same for the study window, its report and
// `mirelo-cli study`.
//
// One time axis: the study's interval is the largest interval among its loggers, and its
// instants run from the start of the period in steps of it. A logger's reading belongs to the
// instant it lies within half an interval of (the nearest one when several do), so loggers
// with different intervals or clocks a little apart are compared instant by instant.
//
// The figures of each logger are those of the acquisition's own statistics over the period
// (CalculaEstatistica: the same as `mirelo-cli stats --from --to` of its file), with the
// acceptance range standing for the alarms: time out of range and excursions are the readings
// beyond it, counted as the statistics count time beyond an alarm.

#include "app/data/Coleta.h"
#include "app/data/EstatisticaColeta.h"
#include "app/estudo/Estudo.h"
#include "app/output/relatorio/ExcursoesColeta.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One acquisition of the study as read from its file.
struct ColetaEstudo {
    COLETA Coleta;
    bool Lida = false;     // false: the file could not be read (Problema says why)
    bool Alterada = false; // its bytes are not those the study named
    QString Sha256;        // of the bytes read
};

// Reads every acquisition of the study; a file that cannot be read is kept as not read.
std::vector<ColetaEstudo> CarregaColetas(const Estudo &estudo, QStringList &avisos);

enum class Veredito { NaoAvaliado, Aprovado, Reprovado };

struct LacunaEstudo {
    double Inicio = 0, Fim = 0; // instants of the readings either side
};

struct ResultadoLogger {
    int Indice = 0; // in Estudo::Aquisicoes
    QString Nome;
    bool Referencia = false;
    bool Incluido = false;          // false: left out (see the study's avisos)
    bool Canal[2] = {false, false}; // channels taken into the figures
    EstatisticaColeta Estatistica;  // over the period, alarms = acceptance range
    std::vector<ExcursaoAlarme> Excursoes;
    std::vector<LacunaEstudo> Lacunas;
    double SegundosLacunas = 0;
    double SegundosForaFaixa[2] = {0, 0};
    int ExcursoesFaixa[2] = {0, 0};
    // The channel's figures in Estatistica, or null when the channel is not in the figures.
    const EstatisticaCanal *FigurasCanal(int canal) const;
};

struct PontoExtremo {
    int Logger = -1; // index in ResultadoEstudo::Loggers; -1 = none
    double Valor = 0;
    double Instante = 0; // of the extreme; 0 for a mean
};

struct ResultadoCanal {
    bool Presente = false;
    QString Unidade; // UTF-8 text, as shown
    QString NomeCanal;
    int Decimais = 1;
    bool Temperatura = false;
    PontoExtremo Quente, Frio;           // by the highest maximum and the lowest minimum
    PontoExtremo QuenteMedia, FrioMedia; // by the highest and the lowest mean
    std::vector<double> Dispersao;       // per instant of the axis; NaN where fewer than 2 loggers
    double DispersaoMaxima = 0, InstanteDispersaoMaxima = 0;
    bool TemDispersao = false;
    Veredito VereditoFaixa = Veredito::NaoAvaliado, VereditoDispersao = Veredito::NaoAvaliado;
};

struct RecuperacaoEvento {
    EventoEstudo Evento;
    bool Recuperou = false;
    double Segundos = 0;   // from the event's end until every logger is back within range
    bool Avaliada = false; // false: no acceptance range to be back within
};

struct ResultadoEstudo {
    bool Ok = false;              // false: nothing could be computed (the first aviso says why)
    QStringList Avisos;           // what was left out and why, one sentence each naming the file or line
    double Inicio = 0, Fim = 0;   // the period computed
    double IntervaloSegundos = 0; // of the axis
    int Instantes = 0;            // instants on the axis
    std::vector<ResultadoLogger> Loggers; // one per acquisition, in the study's order
    ResultadoCanal Canais[2];
    std::vector<RecuperacaoEvento> Recuperacoes;
    Veredito VereditoFaixa = Veredito::NaoAvaliado, VereditoDispersao = Veredito::NaoAvaliado,
             VereditoRecuperacao = Veredito::NaoAvaliado, VereditoGeral = Veredito::NaoAvaliado;
    double EnergiaAtivacaoKJ = EnergiaAtivacaoPadrao;
    // The readings of the included loggers on the axis: Valores[logger][instant], NaN = none.
    std::vector<std::vector<double>> Valores[2];
    double InstanteDoEixo(int i) const { return Inicio + i * IntervaloSegundos / 86400.0; }
};

ResultadoEstudo CalculaEstudo(const Estudo &estudo, const std::vector<ColetaEstudo> &coletas,
                              double energiaAtivacaoKJ = EnergiaAtivacaoPadrao);

// Each criterion's verdict from its parts: not evaluated when none was, failed when any failed.
Veredito CombinaVereditos(std::initializer_list<Veredito> partes);

// Which reading of `leituras` (sorted by instant) belongs to each instant inicio + k·passo of
// the axis (k < instantes): its index, or -1. A reading belongs to the instant it lies within
// half a step of, [t − passo/2, t + passo/2), the nearest when several do.
std::vector<int> CasaLeituras(const ListaLeituras &leituras, double inicio, double passoDias, int instantes);
