#pragma once
// A junction in memory: the acquisitions drawn together on one time axis, and the rules that
// decide whether a set of acquisitions can be joined (at most eight channels, at most two
// units). Plain, so the window, the file reader and the command-line tool share them.

#include "app/data/Coleta.h"
#include "app/textos/NomesTextos.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int MaximoCanaisJuncao = 8;

// One acquisition of a junction. The readings are shared with whoever else holds them (the
// chart window the junction was built from).
struct Nodo_Juncao {
    std::string TagCanal1, TagCanal2;
    std::string UnidadeCanal1, UnidadeCanal2;
    double Intervalo = 0; // seconds
    uint8_t NumeroCanais = 1;
    uint8_t CanaisAtivos = 1; // 1 channel 1 only, 2 channel 2 only, 3 both
    int32_t TemCanal1 = 0, TemCanal2 = 0;
    double PrimeiraAquisicao = 0, UltimaAquisicao = 0;
    int32_t DecimaisCanal1 = 0, DecimaisCanal2 = 0;
    double MinimoComum = 0, MaximoComum = 0;
    int32_t NumeroLeituras = 0;
    std::shared_ptr<ListaLeituras> Leituras;
    // The document the acquisition comes from, as the legend names it (UTF-8; not in the file).
    std::string Documento;

    const ListaLeituras &ListaOuVazia() const;
};

struct Juncao {
    std::string UnidadeEsquerda, UnidadeDireita;
    std::vector<Nodo_Juncao> Nodos;
};

// The node of one acquisition as a chart window fills it: channels present by their inputs,
// extremes of both channels together, the readings shared.
Nodo_Juncao NodoDaColeta(const COLETA &coleta);

// CanaisAtivos as the junction recomputes it: 3 for two channels, else 1 when channel 1 is
// present and 2 when not.
uint8_t CanaisAtivosJuncao(const Nodo_Juncao &nodo);

// The units of a set of nodes, first and second, as the junction counts them. False when they
// are more than two (compared as exact texts).
bool VerificaExcessoUnidades(const std::vector<Nodo_Juncao> &nodos, std::string &primeira,
                             std::string &segunda);

int SomaCanais(const std::vector<Nodo_Juncao> &nodos);

// Why a set of nodes cannot be joined, each reason its message's number.
enum class RecusaJuncao : int {
    Nenhuma = 0,
    Unidades = T14::UnidadesEngenhariaExcedemLimite,       // "As unidades de engenharia excedem o limite..."
    Canais = T14::NumeroCanaisExcedeLimite,                // "O número de canais excede o limite..."
    Insuficiente = T14::NumeroInsuficienteGraficosAbertos, // "Número insuficiente de gráficos abertos."
};

// The message of a refusal other than Nenhuma.
constexpr T14::Nome MensagemRecusa(RecusaJuncao recusa)
{
    return T14::Nome(recusa);
}

// Builds the junction of `nodos` (units first, then channels, as the window checks them).
RecusaJuncao MontaJuncao(std::vector<Nodo_Juncao> nodos, Juncao &juncao);
