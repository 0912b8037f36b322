#pragma once
// What a junction window draws, worked out without widgets: which channel each series shows
// and on which axis, the value ranges and decimal places of both axes, the time span and the
// time ruler's points.

#include "app/junction/Juncao.h"

#include <string>
#include <vector>

enum class EixoSerie { Esquerdo, Direito };

struct SerieJuncao {
    size_t Nodo = 0;      // index in Juncao::Nodos
    int Canal = 1;        // channel of the node it draws
    bool Primeira = true; // the node's first series (a two-channel node has two)
    std::string Tag;      // the channel's name (Windows-1252); empty: "Canal " and the series number
    EixoSerie Eixo = EixoSerie::Esquerdo;
    int Decimais = 0;
};

struct FaixaValores {
    bool Definida = false;
    double Minimo = 0, Maximo = 0;
    void Inclui(double v);
};

struct MontagemJuncao {
    std::vector<SerieJuncao> Series; // series 1 to 8 in order
    FaixaValores Esquerda, Direita;
    int DecimaisEsquerdo = 0, DecimaisDireito = 0;
    double InicioJuncao = 0, FimJuncao = 0;
    int MaximoCanais = 0;
    EixoSerie EixoRegua = EixoSerie::Esquerdo;
    double ValorRegua = 0;
};

// Series 4, 6 and 7 sit on the right axis unless their unit says otherwise.
EixoSerie EixoPadrao(int serie);

MontagemJuncao CalculaMontagem(const Juncao &juncao);

// The time ruler: InicioJuncao + k × step, k = 0 and 1 always, further points up to
// FimJuncao. The step is a second below one day, an hour up to 30 days, a day beyond.
std::vector<double> PontosLinhaDoTempo(double inicio, double fim);

// The value a series shows for a reading.
double ValorDaSerie(const Nodo_leitura &leitura, int canal);

// One point of a series as drawn: a reading's instant and value, or a break (value NaN).
struct PontoSerie {
    double X, Y;
};

// The points of a series: one per reading, and between two readings further apart than twice
// `intervalo` (seconds) a break halfway, so the line does not cross a hole as if readings were
// there. The break carries no value; the readings' own points are all there, unchanged.
std::vector<PontoSerie> PontosDaSerie(const ListaLeituras &leituras, int canal, double intervalo);
