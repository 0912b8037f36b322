/*
 * Works out the vertical axis ranges from the channels' limits and alarms. Each range is widened
 * by a margin, then checked by AjustaEscala, whose empty result makes CalculaLimitesEixos reject
 * both axes together. MarcasDesejadas later turns a range's step into a tick count.
 */
#include "app/views/base/EscalaGrafico.h"

#include <algorithm>

double InferiorCanal(const LimitesCanal &c)
{
    // An alarm can only widen the range; one above the minimum changes nothing.
    return c.AlarmesVisiveis && c.AlarmeInferior ? std::min(c.Minimo, c.ValorAlarmeInferior) : c.Minimo;
}

double SuperiorCanal(const LimitesCanal &c)
{
    return c.AlarmesVisiveis && c.AlarmeSuperior ? std::max(c.Maximo, c.ValorAlarmeSuperior) : c.Maximo;
}

double MargemEscala(int decimais, double superior)
{
    // With 1 decimal and a top of 50: 0.15 + 5 = 5.15. The first term keeps the margin above zero
    // when the top is 0.
    return 1.5 * std::pow(10.0, -decimais) + std::fabs(superior / 10.0);
}

std::optional<FaixaEixo> AjustaEscala(double margem, double superior, double inferior)
{
    FaixaEixo faixa;
    faixa.Maximo = superior + margem;
    faixa.Minimo = inferior - margem;
    faixa.MinimoPrimeiro = superior < 0;
    // Taken before the margin, so equal limits give a step of 0, which is still accepted here.
    faixa.Passo = (superior - inferior) / 10.0;
    if (!std::isfinite(faixa.Minimo) || !std::isfinite(faixa.Maximo) || !std::isfinite(faixa.Passo)
        || faixa.Minimo >= faixa.Maximo)
        return std::nullopt;
    return faixa;
}

int MarcasDesejadas(const FaixaEixo &faixa)
{
    constexpr int SemPasso = 10, Maximo = 1000;
    const double tamanho = faixa.Maximo - faixa.Minimo;
    // The negated comparisons also catch NaN.
    if (!(faixa.Passo > 0) || !std::isfinite(faixa.Passo) || !(tamanho > 0) || !std::isfinite(tamanho))
        return SemPasso;
    const double marcas = tamanho / faixa.Passo;
    // For 0 to 50 with margin 5.15, 60.3 / 5 rounds to 12. The cap comes before rounding, as a
    // tiny step could overflow the int.
    return marcas > Maximo ? Maximo : std::max(2, int(std::lround(marcas)));
}

namespace {

std::optional<FaixaEixo> FaixaDoCanal(const LimitesCanal &c)
{
    const double superior = SuperiorCanal(c);
    return AjustaEscala(MargemEscala(c.Decimais, superior), superior, InferiorCanal(c));
}

} // namespace

LimitesEixos CalculaLimitesEixos(int canaisAtivos, const LimitesCanal &canal1, const LimitesCanal &canal2,
                                 bool escalaUnica)
{
    LimitesEixos r;
    // The value selects channels: 1 or 2 is that channel alone, 3 is both.
    switch (canaisAtivos) {
    case 1:
        r.Esquerdo = FaixaDoCanal(canal1);
        break;
    case 2:
        r.Esquerdo = FaixaDoCanal(canal2);
        break;
    case 3:
        if (!escalaUnica) {
            r.Esquerdo = FaixaDoCanal(canal1);
            r.Direito = FaixaDoCanal(canal2);
            r.Rejeitados = !r.Esquerdo || !r.Direito;
            r.Definidos = true;
            // One bad channel clears both axes, so no half-set pair is returned.
            if (r.Rejeitados)
                r.Esquerdo.reset(), r.Direito.reset();
            return r;
        } else {
            // DefineMaxMin: on equal maxima channel 1 gives the decimals.
            const int decimais = canal1.Maximo < canal2.Maximo ? canal2.Decimais : canal1.Decimais;
            const double superior = std::max(SuperiorCanal(canal1), SuperiorCanal(canal2));
            const double inferior = std::min(InferiorCanal(canal1), InferiorCanal(canal2));
            r.Esquerdo = r.Direito = AjustaEscala(MargemEscala(decimais, superior), superior, inferior);
        }
        break;
    default:
        return r;
    }
    r.Definidos = true;
    r.Rejeitados = !r.Esquerdo;
    if (r.Rejeitados)
        r.Direito.reset();
    return r;
}
