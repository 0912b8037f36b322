#pragma once
// A mapping study: many loggers placed in one space (a cold room, a warehouse, a chamber, a
// truck) over one period, judged together against an acceptance range, the greatest spread
// allowed between them and the time the space takes to recover after an event (a door opened,
// a power cut). This is the study as the user sets it up and as its `.mre` file keeps it; what
// it computes is in CalculoEstudo.h.

#include "app/data/EstatisticaColeta.h"

#include <QString>

#include <optional>
#include <vector>

constexpr int MinimoAquisicoesEstudo = 2;
constexpr int MaximoAquisicoesEstudo = 200;

enum class NivelPosicao { Nenhum, Baixo, Medio, Alto };

// Where a logger stood: a name, and optionally its place on the plan in metres and its height.
struct PosicaoEstudo {
    QString Nome; // empty: the file's name stands for it
    std::optional<double> X, Y;
    NivelPosicao Nivel = NivelPosicao::Nenhum;
};

struct AquisicaoEstudo {
    QString Caminho; // the acquisition file
    QString Sha256;  // of its bytes when it joined the study (64 lower-case hex digits)
    PosicaoEstudo Posicao;
    bool Referencia = false; // outside the space: shown, left out of the figures
};

struct FaixaAceitacao {
    double Inferior = 0, Superior = 0; // both included
};

struct EventoEstudo {
    double Instante = 0;        // day count
    double DuracaoSegundos = 0; // 0: an instant
    QString Descricao;
};

struct Estudo {
    QString Titulo;
    std::vector<AquisicaoEstudo> Aquisicoes;
    FaixaEstatistica Periodo;                 // day counts; open ends: the common period
    std::optional<FaixaAceitacao> Faixa[2];   // per channel
    std::optional<double> DispersaoMaxima[2]; // per channel, in its unit
    std::optional<double> RecuperacaoMaxima;  // seconds allowed to recover after an event
    std::vector<EventoEstudo> Eventos;
    QString PalavraMarcas; // text marks containing it (any case) are events too; empty: none
};

// The name a logger goes by in the study: its position's, else its file's base name.
QString NomeAquisicao(const AquisicaoEstudo &a);

// "low", "middle", "high" (the file's words) and back; an unknown word gives nothing.
QString PalavraNivel(NivelPosicao nivel);
std::optional<NivelPosicao> NivelDaPalavra(const QString &palavra);
