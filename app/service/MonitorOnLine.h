#pragma once
// The live monitor without its window: the acquisition record used for conversion and
// labels, the last ten values of each channel, the axis limits and the texts the window
// shows after every tick. The window draws what this holds.

#include "app/data/ArquivoColeta.h"
#include "app/logger/CamposConfiguracao.h"
#include "app/data/Coleta.h"
#include "app/service/LeiturasInstantaneas.h"
#include "app/textos/NomesTextos.h"
#include "formula/RegistroFormula.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class SessaoFormulas;

constexpr size_t PontosMonitor = 10;

struct PontoMonitor {
    double x; // time of day, as a fraction of a day
    double y;
};

// The points of one series: at most ten, the oldest dropped first.
class SerieMonitor {
public:
    void Adiciona(double x, double y);
    void Limpa() { pontos_.clear(); }
    const std::deque<PontoMonitor> &Pontos() const { return pontos_; }
    bool Vazia() const { return pontos_.empty(); }
    double Minimo() const;
    double Maximo() const;

private:
    std::deque<PontoMonitor> pontos_;
};

// A fixed axis range around the largest (M) and smallest (m) values shown with d decimals:
// margin 1.5 x 10^-d + |M| / 10, increment (M - m) / 10. Not `Valido` when the range cannot
// be drawn (not finite, or empty); the chart then goes back to automatic limits.
struct LimitesEixo {
    double Minimo = 0;
    double Maximo = 0;
    double Incremento = 0;
    bool Valido = false;
};
LimitesEixo CalculaLimitesEixo(double maior, double menor, int decimais);

// "Memória Ocupada: n" for loggers that start by button or digital input or repeat daily,
// else "Aquisições realizadas: n" (a wrapped circular memory counts 16381 positions).
QString TituloAquisicoes(const CamposConfiguracao &cfg, uint16_t posicoesGravadas, bool circularCompleta);

class MonitorOnLine {
public:
    // Texts, channels, decimals and initial ranges from the logger's record (the formula, when
    // one is used, replaces texts and decimals afterwards through DefineFormula).
    void Prepara(const CamposConfiguracao &cfg);

    // A formula for channel 1: its texts and decimals, and the evaluation of one value.
    struct Formula {
        std::string Titulo, TagCanal1, TagCanal2, UnidadeCanal1, UnidadeCanal2; // Windows-1252
        uint8_t DecimaisCanal1 = 0, DecimaisCanal2 = 0;
        std::function<double(double)> Calcula;
    };
    void DefineFormula(Formula formula);

    // After Prepara, the formula of the opening: the logger's own (channel 1's, else channel
    // 2's); else the formula of the next downloads when `confirma` says yes. Its section of the
    // settings file gives the title and channel 1's texts and decimals (channel 2 keeps the
    // logger's, as the download's formula chart does), and it is applied to channel 1 as a one-node
    // list. Returns none (T14::Nome{}), or the warning that the formula has no coefficients
    // when the section cannot be read: the monitor then goes on with the logger's texts and no
    // formula.
    using Confirmacao = std::function<bool(const RegistroFormula &)>;
    using LeituraSecao = std::function<bool(int indice, RegistroFormula &registro)>;
    using Calculo = std::function<double(const RegistroFormula &, std::vector<NodoFormula> &)>;
    T14::Nome EscolheFormula(const SessaoFormulas &formulas, const Confirmacao &confirma,
                             const LeituraSecao &leSecao, const Calculo &calcula = {});
    bool UsaFormula() const { return bool(formula_); }

    // Number of series drawn (1 or 2) and what each shows.
    int NumeroSeries() const { return ColetaMonitor.CanaisAtivos == 3 ? 2 : 1; }
    int CanalSerie(int serie) const;      // 1 or 2
    QString TituloSerie(int serie) const; // tag, or "Canal n" when empty
    QString TituloEixo(int serie) const;  // series title, a blank and the channel's unit
    int DecimaisSerie(int serie) const;   // the channel's decimals
    bool EscalaUnicaPermitida() const { return ColetaMonitor.CanaisAtivos == 3; }

    // One tick: both counts converted (a formula on channel 1 when in use) and added at
    // `dataHora` (a full day count; the series keep only the time of day).
    void Tique(const LeiturasInstantaneas &leituras, double dataHora);

    // "Title: value" of the series' last value with its channel's decimals; empty before any.
    QString RotuloValor(int serie) const;

    // Limits of the left (0) or right (1) axis, for the common scale or each channel's own.
    LimitesEixo Limites(int eixo, bool escalaUnica) const;

    // Every reading seen, with its full instant, as a new acquisition record (empty readings
    // list when there were none). `momento` is the record's MomentoColeta.
    COLETA ColetaObservada(double momento) const;
    size_t LeiturasObservadas() const { return observadas_.size(); }

    COLETA ColetaMonitor;
    CamposConfiguracao Configuracao;
    SerieMonitor Series[2];
    // Readings kept for the document: a day at one a second fits; beyond it the oldest go.
    static constexpr size_t LimiteObservadas = 65536;

private:
    ValoresLeitura Converte(const ContagensLeitura &contagens) const;
    std::function<double(double)> formula_;
    std::deque<Nodo_leitura> observadas_;
};
