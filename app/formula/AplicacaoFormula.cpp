/*
 * Turns a formula record and an acquisition into a new acquisition. AplicaFormula checks the
 * record, copies the covered readings into nodes, keeps a second copy as the source and lets the
 * calculator change the nodes in place; the new document is then built from the nodes that are
 * left. ResultadoVisivel later runs the calculator again on that kept copy, cut to a time span.
 * Nothing is remembered between calls, and the source acquisition is only read.
 */
#include "app/formula/AplicacaoFormula.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/Auxiliares.h"
#include "app/data/TextoColeta.h"
#include "app/formula/CalculoFormula.h"
#include "app/formula/FormulaIni.h"
#include "app/formula/RegrasFormula.h"

#include <algorithm>
#include <limits>

namespace {

double Calcula(const Calculadora &calcula, const RegistroFormula &r, std::vector<NodoFormula> &nodos)
{
    // An empty std::function tests false, so the default argument `{}` ends up in the library's
    // CalculaFormula.
    return calcula ? calcula(r, nodos) : CalculaFormula(r, nodos);
}

uint16_t SegundosIntervalo(double intervalo)
{
    const int32_t s = Arredonda(intervalo);
    // Limited before narrowing: 70000 s is stored as 65535, where a bare cast would wrap it to
    // 4464. A negative interval becomes 0.
    return static_cast<uint16_t>(std::clamp<int32_t>(s, 0, std::numeric_limits<uint16_t>::max()));
}

uint8_t Decimais(int32_t d)
{
    // The same limit for one byte: 300 becomes 255 and -1 becomes 0 instead of wrapping to 255.
    return static_cast<uint8_t>(std::clamp<int32_t>(d, 0, 255));
}

} // namespace

FaixaLeituras ObtemFaixaVisivel(const ListaLeituras &leituras, double minimo, double maximo)
{
    const int n = static_cast<int>(leituras.size());
    FaixaLeituras f;
    int primeira = 0;
    // Both scans stop at the first reading that fails the test, so they count on the readings
    // being in time order.
    while (primeira < n && leituras[size_t(primeira)].DataHora < minimo)
        ++primeira;
    // An empty list also ends here and gives 0 and -1, which Quantidade() counts as 0.
    if (primeira == n) {
        f.primeira = 0;
        f.ultima = n - 1;
        return f;
    }
    // Starts one before `primeira` so that a span between two readings comes out empty. With times
    // 10, 20, 30 and a span of 12 to 18, `primeira` is 1 and `ultima` stays 0.
    int ultima = primeira - 1;
    while (ultima + 1 < n && leituras[size_t(ultima + 1)].DataHora <= maximo)
        ++ultima;
    f.primeira = primeira;
    f.ultima = ultima;
    return f;
}

std::vector<NodoFormula> PreencheValores(const COLETA &coleta, const RegistroFormula &r)
{
    std::vector<NodoFormula> nodos;
    // The signs are tested before the conversions to size_t below, where a negative start would
    // become a huge index.
    if (!coleta.Leituras || r.PrimeiraLeitura < 0 || r.QuantidadeLeituras <= 0)
        return nodos;
    const ListaLeituras &leituras = *coleta.Leituras;
    const size_t inicio = size_t(r.PrimeiraLeitura);
    // With 100 readings, a start of 90 and a count of 50, `fim` is min(100, 140) = 100 and ten
    // nodes are made.
    const size_t fim = std::min(leituras.size(), inicio + size_t(r.QuantidadeLeituras));
    if (inicio >= fim)
        return nodos;
    nodos.reserve(fim - inicio);
    for (size_t i = inicio; i < fim; ++i) {
        const Nodo_leitura &l = leituras[i];
        NodoFormula n{};
        n.DataHora = l.DataHora;
        // 3 means both channels are active. Otherwise only the formula's channel is copied and the
        // other keeps what `NodoFormula n{}` gave it.
        if (coleta.CanaisAtivos == 3) {
            n.ValorCanal1 = l.ValorCanal1;
            n.ValorCanal2 = l.ValorCanal2;
        } else if (r.Canal == 2) {
            n.ValorCanal2 = l.ValorCanal2;
        } else {
            n.ValorCanal1 = l.ValorCanal1;
        }
        nodos.push_back(n);
    }
    return nodos;
}

FalhaAplicacao VerificaAplicacao(const COLETA &coleta, const RegistroFormula &r)
{
    // Index 0 is refused here, although the catalogue lists a record 0. The order of the tests
    // decides which reason is reported when several apply.
    if (r.IndiceFormula < 1 || r.IndiceFormula > FORMULA_ULTIMO_INDICE)
        return FalhaAplicacao::FormulaInvalida;
    // A channel the acquisition does not hold would give a chart of zeros under its name.
    if (!CanalDisponivel(coleta.CanaisAtivos, r.Canal))
        return FalhaAplicacao::CanalAusente;
    // A missing list counts as 0 readings, so the range test below refuses it too. AplicaFormula
    // dereferences the list without another test because of this.
    const size_t n = coleta.Leituras ? coleta.Leituras->size() : 0;
    if (r.QuantidadeLeituras <= 0 || r.PrimeiraLeitura < 0 || size_t(r.PrimeiraLeitura) >= n)
        return FalhaAplicacao::SemLeituras;
    return FalhaAplicacao::Nenhuma;
}

std::string TituloGraficoFormula(const std::string &tituloOrigem, const RegistroFormula &r)
{
    const std::string origem = TrimDelphi(tituloOrigem);
    // The first of the formula's names that tells the new document from its source.
    std::string formula;
    using Campo = const char(*)[FORMULA_TAMANHO_TEXTO];
    // The pointer-to-array type lets three different fields share one loop while their length
    // stays part of the type.
    for (Campo nome :
         {Campo(&r.TituloGrafico), Campo(r.Canal == 2 ? &r.Tag2 : &r.Tag1), Campo(&r.NomeFormula)}) {
        formula = TrimDelphi(TextoCampo(*nome));
        // A name equal to the source's title is passed over: source "Vol", typed title "Vol" and
        // result name "Soma" give "Vol - Soma".
        if (!formula.empty() && formula != origem)
            break;
        // Without this, a last name equal to the source's title would survive the loop and be
        // repeated in the result.
        formula.clear();
    }
    // The separator is used only between two texts; with one of them empty the other stands alone.
    if (origem.empty() || formula.empty())
        return origem.empty() ? formula : origem;
    return origem + " - " + formula;
}

std::optional<FormulaAplicada> AplicaFormula(const COLETA &coleta, const RegistroFormula &registro,
                                             const Calculadora &calcula)
{
    if (VerificaAplicacao(coleta, registro) != FalhaAplicacao::Nenhuma)
        return std::nullopt;
    FormulaAplicada a;
    RegistroFormula &p = a.parametros;
    p = registro;
    // The interval is taken from the acquisition, whatever the record held.
    p.IntervaloSegundos = SegundosIntervalo(coleta.Intervalo);
    std::vector<NodoFormula> nodos = PreencheValores(coleta, p);
    // Never more readings than are there: the list may be shorter than a stale count.
    p.QuantidadeLeituras = static_cast<int32_t>(nodos.size());
    // Copied before the calculation, which overwrites the nodes and may shorten the list;
    // ResultadoVisivel needs the values from before it.
    a.origem = nodos;
    a.resultado = Calcula(calcula, p, nodos);

    const int canal = p.Canal;
    COLETA &r = a.coleta;
    r = coleta;
    r.Titulo = p.Destino == DestinoGraficoAtual ? TituloGraficoFormula(coleta.Titulo, p)
                                                : TrimDelphi(TextoCampo(p.TituloGrafico));
    // This is the count from before the calculation; zero suppression replaces it below.
    r.NumeroLeituras = p.QuantidadeLeituras;
    r.NumeroCanaisFormula = 0;
    // The new readings carry no text marks.
    r.MarcasCanal1 = r.MarcasCanal2 = 0;
    if (canal == 1) {
        r.TagCanal1 = TrimDelphi(TextoCampo(p.Tag1));
        r.UnidadeCanal1 = TrimDelphi(TextoCampo(p.Unidade1));
        r.DecimaisCanal1 = Decimais(p.Decimais1);
    } else {
        r.TagCanal2 = TrimDelphi(TextoCampo(p.Tag2));
        r.UnidadeCanal2 = TrimDelphi(TextoCampo(p.Unidade2));
        r.DecimaisCanal2 = Decimais(p.Decimais2);
    }
    // Zero suppression drops nodes, so one fixed interval no longer describes the readings and
    // both counts come from the nodes left.
    if (p.IndiceFormula == FormulaZeros) {
        r.Intervalo = IntervaloIndefinido;
        r.TotalAquisicoes = r.NumeroLeituras = static_cast<int32_t>(nodos.size());
    }
    if (p.IndiceFormula == FormulaPasteurizacao) {
        a.canalFormulaOrigem = true;
        a.tagOrigem = TrimDelphi(TextoCampo(canal == 1 ? p.Tag1 : p.Tag2));
        a.unidadeOrigem = TrimDelphi(TextoCampo(canal == 1 ? p.Unidade1 : p.Unidade2));
        a.decimaisOrigem = Decimais(canal == 1 ? p.Decimais1 : p.Decimais2);
        // One value per reading of the source, on the reading it was computed from; the
        // readings outside the range stay 0.
        a.valoresOrigem.assign(coleta.Leituras->size(), 0.0);
        // Node 0 belongs to reading PrimeiraLeitura: with a start of 5, its value goes to
        // valoresOrigem[5]. The second bound keeps the write inside the source's length.
        const size_t primeira = size_t(p.PrimeiraLeitura);
        for (size_t i = 0; i < nodos.size() && primeira + i < a.valoresOrigem.size(); ++i)
            a.valoresOrigem[primeira + i] =
                TextoColeta::ValorGravado(nodos[i].ValorFormula1, a.decimaisOrigem);
        // The source's formula channel and result, as its file will keep them.
        a.resultado = TextoColeta::ValorGravado(a.resultado, a.decimaisOrigem);
    }

    // A new list is needed because the copied COLETA still refers to the source's readings.
    auto lista = std::make_shared<ListaLeituras>();
    lista->reserve(nodos.size());
    double minimo = 0, maximo = 0;
    for (size_t i = 0; i < nodos.size(); ++i) {
        Nodo_leitura l;
        l.ValorCanal1 = nodos[i].ValorCanal1;
        l.ValorCanal2 = nodos[i].ValorCanal2;
        l.DataHora = nodos[i].DataHora;
        const double v = canal == 2 ? l.ValorCanal2 : l.ValorCanal1;
        // The first value seeds both limits, so values 5 and 7 give 5 and 7 and not a minimum of
        // 0. If no node is left, both stay 0.
        minimo = i == 0 ? v : std::min(minimo, v);
        maximo = i == 0 ? v : std::max(maximo, v);
        lista->push_back(std::move(l));
    }
    (canal == 1 ? r.MinimoCanal1 : r.MinimoCanal2) = minimo;
    (canal == 1 ? r.MaximoCanal1 : r.MaximoCanal2) = maximo;
    // The new list has to be in place before the next call, which works on `r` and its readings.
    r.Leituras = std::move(lista);
    // A new acquisition: what its windows show is what its file will hold.
    ValoresComoGravados(r);
    return a;
}

bool FormulaTemResultado(int indice)
{
    return (indice >= 1 && indice <= UltimaFormulaSemCoeficientes) || indice == FormulaPasteurizacao;
}

bool ResultadoRecalculado(int indice)
{
    // Pasteurisation has a result on the axis but is left out here, which is the one difference
    // from FormulaTemResultado.
    return indice >= 1 && indice <= UltimaFormulaSemCoeficientes;
}

std::string LegendaResultado(const RegistroFormula &r, double resultado)
{
    const bool dois = r.Canal == 2;
    // "%8.*f " with the computer's decimal separator.
    std::string numero = TextoReal(resultado, dois ? r.Decimais2 : r.Decimais1, SeparadorDecimalSistema());
    // Padded on the left to eight places: "12.5" gets four spaces before it. A longer number is
    // kept whole.
    if (numero.size() < 8)
        numero.insert(0, 8 - numero.size(), ' ');
    numero += ' ';
    return TextoCampo(dois ? r.Tag2 : r.Tag1) + ": " + numero + TextoCampo(dois ? r.Unidade2 : r.Unidade1);
}

double ResultadoVisivel(const RegistroFormula &registro, const std::vector<NodoFormula> &origem,
                        double minimo, double maximo, const Calculadora &calcula)
{
    std::vector<NodoFormula> nodos;
    for (const NodoFormula &n : origem)
        if (n.DataHora >= minimo && n.DataHora <= maximo)
            nodos.push_back(n);
    // The calculator is not called for fewer than two readings. Both ends of the span count as
    // inside.
    if (nodos.size() < 2)
        return 0;
    RegistroFormula r = registro;
    // The count and the starting instant are changed on a copy to match the filtered nodes. The
    // start is the edge of the span, not the time of the first reading kept.
    r.QuantidadeLeituras = static_cast<int32_t>(nodos.size());
    r.InstanteInicial = minimo;
    return Calcula(calcula, r, nodos);
}
