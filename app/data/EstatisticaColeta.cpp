/*
 * Selects the readings inside a time range and computes one block of statistics per present
 * channel. CalculaEstatistica collects pointers to the readings once, and CalculaCanal runs over
 * that same selection for each channel. A single pass updates the extremes, the running mean and
 * variance and the alarm counters, and gathers kelvin values when the unit is a temperature. The
 * mean kinetic temperature comes last because it needs the coldest value first. The pointers refer
 * into the record's list, which must stay alive and unchanged during the call.
 */
#include "app/data/EstatisticaColeta.h"

#include "app/data/LacunaLeituras.h"
#include <cmath>
#include <vector>

// Accepts exactly two bytes once NULs and spaces are gone: the ordinal sign (BA) or the degree
// sign (B0), then the letter. The same text in UTF-8 has three bytes and is not recognised.
EscalaTemperatura EscalaDaUnidade(const std::string &unidade)
{
    std::string u;
    for (char c : unidade)
        if (c != '\0' && c != ' ')
            u += c;
    if (u.size() != 2 || (u[0] != '\xBA' && u[0] != '\xB0'))
        return EscalaTemperatura::Nenhuma;
    if (u[1] == 'C' || u[1] == 'c')
        return EscalaTemperatura::Celsius;
    if (u[1] == 'F' || u[1] == 'f')
        return EscalaTemperatura::Fahrenheit;
    return EscalaTemperatura::Nenhuma;
}

// Needs at least one value, all above zero. 20 °C and 30 °C (293.15 and 303.15 K) with the default
// energy give about 299.4 K, or 26.3 °C, above the plain mean of 25 °C, because warm readings
// weigh more.
double TemperaturaCineticaMediaKelvin(const double *kelvin, size_t n, double energiaAtivacaoKJ)
{
    const double razao = energiaAtivacaoKJ * 1000.0 / ConstanteGases; // ΔH/R in kelvin
    // Each term scaled by the coldest reading's, so that exp never underflows to zero.
    double menor = kelvin[0];
    for (size_t i = 1; i < n; ++i)
        menor = std::min(menor, kelvin[i]);
    const double referencia = -razao / menor;
    double soma = 0;
    for (size_t i = 0; i < n; ++i)
        soma += std::exp(-razao / kelvin[i] - referencia);
    // The coldest term is exp(0) = 1, so the logarithm's argument stays above zero; adding the
    // reference back undoes the scaling.
    return -razao / (std::log(soma / double(n)) + referencia);
}

namespace {

double ParaKelvin(double v, EscalaTemperatura e)
{
    return e == EscalaTemperatura::Fahrenheit ? (v - 32.0) * 5.0 / 9.0 + 273.15 : v + 273.15;
}

double DeKelvin(double k, EscalaTemperatura e)
{
    return e == EscalaTemperatura::Fahrenheit ? (k - 273.15) * 9.0 / 5.0 + 32.0 : k - 273.15;
}

struct Contador {
    ExcursoesAlarme r;
    int corrente = 0;
    double inicioCorrente = 0;

    void Fecha(double intervalo)
    {
        // Strictly longer, so the earliest of equally long runs keeps its place.
        if (corrente > 0 && corrente * intervalo > r.MaisLongaSegundos) {
            r.MaisLongaSegundos = corrente * intervalo;
            r.InicioMaisLonga = inicioCorrente;
        }
        corrente = 0;
    }
    void Leitura(bool alem, bool lacunaAntes, double instante, double intervalo)
    {
        // The gap closes the run before this reading is judged, so a reading beyond the alarm
        // after a gap counts as a new excursion.
        if (lacunaAntes)
            Fecha(intervalo);
        if (!alem) {
            Fecha(intervalo);
            return;
        }
        if (corrente == 0) {
            ++r.Excursoes;
            inicioCorrente = instante;
        }
        ++corrente;
        ++r.Leituras;
        r.Segundos += intervalo;
    }
};

EstatisticaCanal CalculaCanal(const COLETA &c, int canal, const std::vector<const Nodo_leitura *> &nodos,
                              double energia)
{
    EstatisticaCanal e;
    e.Canal = canal;
    e.Leituras = int(nodos.size());
    const bool um = canal == 1;
    const double intervalo = c.Intervalo;
    std::optional<Contador> acima, abaixo;
    if (um ? c.AlarmeSuperior1 : c.AlarmeSuperior2) {
        acima.emplace();
        acima->r.Limite = um ? c.ValorAlarmeSuperior1 : c.ValorAlarmeSuperior2;
    }
    if (um ? c.AlarmeInferior1 : c.AlarmeInferior2) {
        abaixo.emplace();
        abaixo->r.Limite = um ? c.ValorAlarmeInferior1 : c.ValorAlarmeInferior2;
    }
    e.Escala = EscalaDaUnidade(um ? c.UnidadeCanal1 : c.UnidadeCanal2);
    // An enabled alarm still reports its limit, with zero counts, when the range holds no reading.
    if (nodos.empty()) {
        if (acima)
            e.AcimaAlarme = acima->r;
        if (abaixo)
            e.AbaixoAlarme = abaixo->r;
        return e;
    }
    // Welford's running mean and variance: stable for long series of close values.
    double media = 0, m2 = 0;
    std::vector<double> kelvin;
    if (e.Escala != EscalaTemperatura::Nenhuma)
        kelvin.reserve(nodos.size());
    for (size_t i = 0; i < nodos.size(); ++i) {
        const Nodo_leitura &n = *nodos[i];
        const double v = um ? n.ValorCanal1 : n.ValorCanal2;
        if (i == 0 || v < e.Minimo)
            e.Minimo = v, e.InstanteMinimo = n.DataHora;
        if (i == 0 || v > e.Maximo)
            e.Maximo = v, e.InstanteMaximo = n.DataHora;
        const double delta = v - media;
        media += delta / double(i + 1);
        // One factor uses the mean before this value and the other the mean after it, so the
        // update of `media` must stay between them.
        m2 += delta * (v - media);
        const bool lacuna = i > 0 && HaLacuna(nodos[i - 1]->DataHora, n.DataHora, intervalo);
        if (acima)
            acima->Leitura(v > acima->r.Limite, lacuna, n.DataHora, intervalo);
        if (abaixo)
            abaixo->Leitura(v < abaixo->r.Limite, lacuna, n.DataHora, intervalo);
        if (e.Escala != EscalaTemperatura::Nenhuma)
            kelvin.push_back(ParaKelvin(v, e.Escala));
    }
    e.Media = media;
    e.DesvioPadrao = nodos.size() > 1 ? std::sqrt(m2 / double(nodos.size() - 1)) : 0.0;
    // A run still open at the last reading is compared with the longest only here.
    if (acima) {
        acima->Fecha(intervalo);
        e.AcimaAlarme = acima->r;
    }
    if (abaixo) {
        abaixo->Fecha(intervalo);
        e.AbaixoAlarme = abaixo->r;
    }
    bool kelvinValidos = !kelvin.empty();
    // One value at or below absolute zero, or NaN, drops the result for the whole channel.
    for (double k : kelvin)
        if (!(k > 0))
            kelvinValidos = false;
    if (kelvinValidos && energia > 0)
        e.TemperaturaCineticaMedia =
            DeKelvin(TemperaturaCineticaMediaKelvin(kelvin.data(), kelvin.size(), energia), e.Escala);
    return e;
}

} // namespace

EstatisticaColeta CalculaEstatistica(const COLETA &coleta, FaixaEstatistica faixa, double energiaAtivacaoKJ)
{
    EstatisticaColeta r;
    r.IntervaloSegundos = coleta.Intervalo;
    std::vector<const Nodo_leitura *> nodos;
    if (coleta.Leituras) {
        nodos.reserve(coleta.Leituras->size());
        for (const Nodo_leitura &n : *coleta.Leituras)
            if (n.DataHora >= faixa.Inicio && n.DataHora <= faixa.Fim)
                nodos.push_back(&n);
    }
    r.Leituras = int(nodos.size());
    if (!nodos.empty()) {
        r.Inicio = nodos.front()->DataHora;
        r.Fim = nodos.back()->DataHora;
    }
    // CanaisAtivos 1, 2 and 3 mean channel 1, channel 2 and both. Channel 2 alone lands in
    // Canais[0], so `Canal` tells the channel, not the index.
    if (coleta.CanaisAtivos == 1 || coleta.CanaisAtivos == 3)
        r.Canais[r.NumeroCanais++] = CalculaCanal(coleta, 1, nodos, energiaAtivacaoKJ);
    if (coleta.CanaisAtivos == 2 || coleta.CanaisAtivos == 3)
        r.Canais[r.NumeroCanais++] = CalculaCanal(coleta, 2, nodos, energiaAtivacaoKJ);
    return r;
}
