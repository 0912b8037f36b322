/*
 * Turns a junction into plain numbers that a chart can draw, with no widget involved.
 * CalculaMontagem walks the acquisitions once, gives each one or two series and gathers the time
 * span, the axis ranges and the decimal places on the way. A channel's axis is chosen by comparing
 * its unit with the junction's two units, so those must be filled in first. PontosDaSerie and
 * PontosLinhaDoTempo supply the points of one series and of the time ruler.
 */
#include "app/junction/GraficoJuncao.h"

#include "app/data/LacunaLeituras.h"
#include <algorithm>
#include <cmath>
#include <limits>

void FaixaValores::Inclui(double v)
{
    // The first value sets both ends; otherwise the initial 0 would stay in the range, and values
    // 20 to 25 would give 0 to 25.
    if (!Definida) {
        Minimo = Maximo = v;
        Definida = true;
        return;
    }
    Minimo = std::min(Minimo, v);
    Maximo = std::max(Maximo, v);
}

EixoSerie EixoPadrao(int serie)
{
    return serie == 4 || serie == 6 || serie == 7 ? EixoSerie::Direito : EixoSerie::Esquerdo;
}

double ValorDaSerie(const Nodo_leitura &leitura, int canal)
{
    return canal == 2 ? leitura.ValorCanal2 : leitura.ValorCanal1;
}

std::vector<PontoSerie> PontosDaSerie(const ListaLeituras &leituras, int canal, double intervalo)
{
    std::vector<PontoSerie> pontos;
    pontos.reserve(leituras.size());
    for (size_t i = 0; i < leituras.size(); ++i) {
        const Nodo_leitura &l = leituras[i];
        // A NaN point makes QCustomPlot lift the pen. With an interval of 60 s, readings 300 s
        // apart get a break at 150 s.
        if (i > 0 && HaLacuna(leituras[i - 1].DataHora, l.DataHora, intervalo))
            pontos.push_back(
                {(l.DataHora + leituras[i - 1].DataHora) / 2, std::numeric_limits<double>::quiet_NaN()});
        pontos.push_back({l.DataHora, ValorDaSerie(l, canal)});
    }
    return pontos;
}

namespace {

EixoSerie EixoDaUnidade(const std::string &unidade, const Juncao &j, int serie)
{
    // The left unit is tested first, so equal units put both channels on the left; a unit that
    // matches neither falls back to the series number.
    if (unidade == j.UnidadeEsquerda)
        return EixoSerie::Esquerdo;
    if (unidade == j.UnidadeDireita)
        return EixoSerie::Direito;
    return EixoPadrao(serie);
}

} // namespace

MontagemJuncao CalculaMontagem(const Juncao &j)
{
    MontagemJuncao m;
    bool primeiro = true;
    for (size_t i = 0; i < j.Nodos.size(); ++i) {
        const Nodo_Juncao &n = j.Nodos[i];
        const int ativos = CanaisAtivosJuncao(n);
        // Decimal places: channel 1 raises the left axis's when its unit is the left one, the
        // right axis's otherwise; channel 2 of a two-channel node likewise.
        auto decimais = [&](const std::string &unidade, int d) {
            // A unit that is not the left one counts for the right axis, even if it is not the
            // right one either.
            int &alvo = unidade == j.UnidadeEsquerda ? m.DecimaisEsquerdo : m.DecimaisDireito;
            alvo = std::max(alvo, d);
        };
        decimais(n.UnidadeCanal1, n.DecimaisCanal1);
        if (n.NumeroCanais == 2)
            decimais(n.UnidadeCanal2, n.DecimaisCanal2);
        // Without the flag the initial 0 would win as the earliest instant.
        if (primeiro || n.PrimeiraAquisicao < m.InicioJuncao)
            m.InicioJuncao = n.PrimeiraAquisicao;
        if (primeiro || n.UltimaAquisicao > m.FimJuncao)
            m.FimJuncao = n.UltimaAquisicao;
        primeiro = false;
        m.MaximoCanais = std::max<int>(m.MaximoCanais, n.NumeroCanais);

        // Two channels give 3 here, so their first series is channel 1. Nodes with two channels,
        // then channel 2 alone, give series 1, 2 and 3 on channels 1, 2 and 2.
        const int canalPrimeira = ativos == 2 ? 2 : 1;
        auto acrescenta = [&](int canal, bool primeira) {
            const int numero = int(m.Series.size()) + 1;
            const std::string &unidade = canal == 1 ? n.UnidadeCanal1 : n.UnidadeCanal2;
            m.Series.push_back({i, canal, primeira, canal == 1 ? n.TagCanal1 : n.TagCanal2,
                                EixoDaUnidade(unidade, j, numero),
                                canal == 1 ? n.DecimaisCanal1 : n.DecimaisCanal2});
        };
        acrescenta(canalPrimeira, true);
        if (n.NumeroCanais == 2)
            acrescenta(2, false);

        // Axis ranges from the channels drawn: an absent channel's stored zeros never widen them.
        for (const Nodo_leitura &l : n.ListaOuVazia()) {
            for (int canal = 1; canal <= 2; ++canal) {
                if (canal != canalPrimeira && !(canal == 2 && n.NumeroCanais == 2))
                    continue;
                const std::string &unidade = canal == 1 ? n.UnidadeCanal1 : n.UnidadeCanal2;
                // Values whose unit is neither of the junction's widen no range, although their
                // series is still created.
                if (unidade == j.UnidadeEsquerda)
                    m.Esquerda.Inclui(ValorDaSerie(l, canal));
                else if (unidade == j.UnidadeDireita)
                    m.Direita.Inclui(ValorDaSerie(l, canal));
            }
        }
    }
    if (!j.Nodos.empty()) {
        const Nodo_Juncao &n0 = j.Nodos.front();
        const int canal = CanaisAtivosJuncao(n0) == 2 ? 2 : 1;
        const std::string &unidade = canal == 1 ? n0.UnidadeCanal1 : n0.UnidadeCanal2;
        // The ruler goes left unless the first drawn channel's unit is the right one and differs
        // from the left.
        m.EixoRegua = unidade == j.UnidadeEsquerda || unidade != j.UnidadeDireita ? EixoSerie::Esquerdo
                                                                                  : EixoSerie::Direito;
        if (!n0.ListaOuVazia().empty())
            m.ValorRegua = ValorDaSerie(n0.ListaOuVazia().front(), canal);
    }
    return m;
}

std::vector<double> PontosLinhaDoTempo(double inicio, double fim)
{
    // Instants are in days. From 100 to 145.5 the step is one day and the points run from 100 to
    // 145, 46 in all.
    const double duracao = fim - inicio;
    double passo = 1.0; // a day
    if (duracao < 1.0)
        passo = 1.0 / 86400.0;
    else if (duracao <= 30.0)
        passo = 1.0 / 24.0;
    std::vector<double> pontos{inicio, inicio + passo};
    for (long k = 2;; ++k) {
        // Multiplying from the start, not adding step after step, keeps rounding errors from
        // piling up over thousands of points.
        const double x = inicio + double(k) * passo;
        if (!(x <= fim))
            break;
        pontos.push_back(x);
    }
    return pontos;
}
