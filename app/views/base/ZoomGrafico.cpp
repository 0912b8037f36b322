/*
 * Computes the views of a chart as it is zoomed and keeps the history needed to go back. Steps and
 * typed ranges become a rectangle of fractions through RetanguloDeValores, and ZoomRetangulo
 * applies those fractions to all three axes. The functions return new states and change nothing;
 * HistoricoZoom is the only holder of state, and it knows just the views handed to Inicia and
 * Registra.
 */
#include "app/views/base/ZoomGrafico.h"

#include <cmath>

namespace {

// Fractions 0.25 and 0.5 of the range 0 to 200 give 50 to 100. Fractions below 0 or above 1 widen
// the range, which is how zooming out works.
Faixa Recorta(const Faixa &f, double a, double b)
{
    return {f.Min + a * f.Tamanho(), f.Min + b * f.Tamanho()};
}

double Fracao(const Faixa &f, double v)
{
    // A range of zero size would divide by zero. Giving 0 for both ends makes the rectangle empty,
    // and ZoomRetangulo then refuses it.
    return f.Tamanho() != 0 ? (v - f.Min) / f.Tamanho() : 0.0;
}

bool Finito(const RetanguloZoom &r)
{
    return std::isfinite(r.X0) && std::isfinite(r.X1) && std::isfinite(r.Y0) && std::isfinite(r.Y1);
}

} // namespace

std::optional<EstadoZoom> ZoomRetangulo(const EstadoZoom &estado, const RetanguloZoom &r)
{
    if (!Finito(r) || !(r.X0 < r.X1) || !(r.Y0 < r.Y1))
        return std::nullopt;
    EstadoZoom novo{Recorta(estado.X, r.X0, r.X1), Recorta(estado.Esquerdo, r.Y0, r.Y1),
                    Recorta(estado.Direito, r.Y0, r.Y1)};
    // A very thin rectangle can pass the first test and still round to a time range with equal
    // ends, so the result is tested again.
    if (!(novo.X.Min < novo.X.Max))
        return std::nullopt;
    return novo;
}

RetanguloZoom RetanguloDeValores(const EstadoZoom &estado, Faixa tempo, Faixa valores, bool eixoDireito)
{
    const Faixa &eixo = eixoDireito ? estado.Direito : estado.Esquerdo;
    return {Fracao(estado.X, tempo.Min), Fracao(estado.X, tempo.Max), Fracao(eixo, valores.Min),
            Fracao(eixo, valores.Max)};
}

EstadoZoom PassoZoom(const EstadoZoom &estado, const PassosZoom &passos, int canaisAtivos, bool entrando)
{
    const double sinal = entrando ? 1.0 : -1.0;
    auto passo = [&](const EstadoZoom &e, bool direito, double passoY) {
        // With a step of 5, the range 0 to 100 becomes 5 to 95 going in and -5 to 105 going out.
        // Going in from 0 to 8 would give 5 to 3; that rectangle is refused and value_or keeps the
        // state as it was.
        const Faixa tempo{e.X.Min + sinal * passos.X, e.X.Max - sinal * passos.X};
        const Faixa &eixo = direito ? e.Direito : e.Esquerdo;
        const Faixa valores{eixo.Min + sinal * passoY, eixo.Max - sinal * passoY};
        return ZoomRetangulo(e, RetanguloDeValores(e, tempo, valores, direito)).value_or(e);
    };
    EstadoZoom novo = passo(estado, false, passos.Esquerdo);
    if (canaisAtivos == 3)
        novo = passo(novo, true, passos.Direito);
    return novo;
}

std::optional<DecisaoFaixaZoom> DecideFaixaZoom(const EstadoZoom &antes, const PedidoFaixaZoom &pedido,
                                                int decimais1, int decimais2, int canaisAtivos)
{
    auto mudou = [](const Faixa &a, const Faixa &b, int decimais) {
        // One unit of the last shown decimal: with one decimal the limit is 0.1, so an end moved
        // from 4.0 to 4.05 does not count as changed.
        const double limite = std::pow(10.0, -decimais);
        return std::fabs(a.Min - b.Min) > limite || std::fabs(a.Max - b.Max) > limite;
    };
    if (mudou(antes.Esquerdo, pedido.Esquerdo, decimais1))
        return DecisaoFaixaZoom{false, pedido.Tempo, pedido.Esquerdo};
    if (canaisAtivos == 3 && mudou(antes.Direito, pedido.Direito, decimais2))
        return DecisaoFaixaZoom{true, pedido.Tempo, pedido.Direito};
    // With both value ranges as they were, nothing is zoomed, even when the time range changed.
    return std::nullopt;
}

void HistoricoZoom::Inicia(const EstadoZoom &inicial)
{
    inicial_ = inicial;
    pilha_.clear();
}

void HistoricoZoom::Registra(const EstadoZoom &anterior)
{
    pilha_.push_back(anterior);
}

void HistoricoZoom::DefineValoresIniciais(const Faixa &esquerdo, const Faixa &direito)
{
    // Only the first view changes; views already in the history keep the value ranges they were
    // stored with.
    inicial_.Esquerdo = esquerdo;
    inicial_.Direito = direito;
}

EstadoZoom HistoricoZoom::Inicial()
{
    pilha_.clear();
    return inicial_;
}

std::optional<EstadoZoom> HistoricoZoom::Volta()
{
    if (pilha_.empty())
        return std::nullopt;
    EstadoZoom e = pilha_.back();
    pilha_.pop_back();
    return e;
}
