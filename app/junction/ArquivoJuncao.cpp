#include "app/junction/ArquivoJuncao.h"

#include "app/data/Auxiliares.h"
#include "app/data/CargaArquivo.h"
#include "app/data/GravacaoSegura.h"
#include "app/data/LinhasArquivo.h"
#include "app/data/TextoColeta.h"

#include <algorithm>

using namespace TextoColeta;

namespace {

// A value, then a blank and the mark between double quotes when there is one. A mark is
// written as it stands on one line; the reader cuts it at its first double quote.
std::string LinhaValor(double valor, int decimais, const std::string &marca)
{
    std::string linha = FormataReal(valor, decimais);
    if (!marca.empty())
        linha += " \"" + UmaLinha(marca) + '"';
    return linha;
}

// Decimal places that write a value text back without losing any of it: the digits after the
// decimal separator, less the exponent when the text has one ("1,5e-3" needs 4). At most what
// the smallest double needs in fixed notation.
int32_t Casas(std::string_view texto)
{
    const size_t e = texto.find_first_of("eE");
    if (e == std::string_view::npos)
        return std::min(CasasDecimais(texto), 340);
    const std::optional<double> expoente = LeReal(texto.substr(e + 1));
    if (!expoente || *expoente > 1e4 || *expoente < -1e4)
        return 340;
    const int casas = CasasDecimais(texto.substr(0, e)) - static_cast<int>(*expoente);
    return std::clamp(casas, 0, 340);
}

struct LinhaValorLida {
    std::string_view valor;
    std::string marca;
};

// The mark is the text between the first double quote and the next one (or the end of the
// line); the value is what comes before the first double quote, without the blank before it.
LinhaValorLida PartesLinhaValor(std::string_view linha)
{
    const size_t aspas = linha.find('"');
    if (aspas == std::string_view::npos)
        return {linha, {}};
    std::string_view valor = linha.substr(0, aspas);
    if (!valor.empty() && valor.back() == ' ')
        valor.remove_suffix(1);
    const std::string_view resto = linha.substr(aspas + 1);
    return {valor, std::string(resto.substr(0, resto.find('"')))};
}

// A date line and a time line. Before 30/12/1899 day counts are negative and the time of day
// counts away from zero, as the writer puts it.
double DataMaisHora(CursorLinhas &linhas)
{
    const double data = CursorLinhas::Exige(LeData(linhas.Proxima()));
    const double hora = CursorLinhas::Exige(LeHora(linhas.Proxima()));
    return data < 0 ? data - hora : data + hora;
}

// Header of one acquisition block, up to the count of readings (not included).
Nodo_Juncao LeCabecalhoBloco(CursorLinhas &linhas, std::string_view &textoMinimo,
                             std::string_view &textoMaximo)
{
    Nodo_Juncao n;
    n.NumeroCanais = static_cast<uint8_t>(linhas.Inteiro(1, 2));
    n.TagCanal1 = linhas.Texto();
    n.TagCanal2 = linhas.Texto();
    n.UnidadeCanal1 = linhas.Texto();
    n.UnidadeCanal2 = linhas.Texto();
    n.Intervalo = linhas.Real();
    textoMinimo = linhas.Proxima();
    n.MinimoComum = CursorLinhas::Exige(LeReal(textoMinimo));
    textoMaximo = linhas.Proxima();
    n.MaximoComum = CursorLinhas::Exige(LeReal(textoMaximo));
    n.PrimeiraAquisicao = DataMaisHora(linhas);
    n.UltimaAquisicao = DataMaisHora(linhas);
    return n;
}

struct LeiturasBloco {
    bool algum[2] = {false, false};
};

LeiturasBloco LeLeiturasBloco(CursorLinhas &linhas, Nodo_Juncao &n, std::string_view textoMinimo,
                              std::string_view textoMaximo)
{
    const int64_t m = linhas.Inteiro(0, INT32_MAX);
    auto lista = std::make_shared<ListaLeituras>();
    // Never reserve by what the file merely claims: a reading takes at least six bytes.
    lista->reserve(static_cast<size_t>(std::min<int64_t>(m, int64_t(linhas.BytesRestantes() / 6 + 1))));
    LeiturasBloco r;
    // Each channel keeps the most decimal places any of its value texts has, so that writing
    // the junction back gives every reading as it was read.
    int32_t casas[2] = {0, 0};
    for (int64_t k = 0; k < m; ++k) {
        Nodo_leitura nodo;
        for (int canal = 1; canal <= 2; ++canal) {
            LinhaValorLida partes = PartesLinhaValor(linhas.Proxima());
            const double v = CursorLinhas::Exige(LeReal(partes.valor));
            (canal == 1 ? nodo.ValorCanal1 : nodo.ValorCanal2) = v;
            if (v != 0)
                r.algum[canal - 1] = true;
            if (!partes.marca.empty())
                nodo.DefineTextoMarca(canal, std::move(partes.marca));
            casas[canal - 1] = std::max(casas[canal - 1], Casas(partes.valor));
        }
        nodo.DataHora = CursorLinhas::Exige(LeDataHora(linhas.Proxima()));
        lista->push_back(std::move(nodo));
    }
    if (m > 0) {
        n.DecimaisCanal1 = casas[0];
        n.DecimaisCanal2 = casas[1];
    } else {
        n.DecimaisCanal1 = n.DecimaisCanal2 = std::max(Casas(textoMinimo), Casas(textoMaximo));
    }
    n.NumeroLeituras = static_cast<int32_t>(lista->size());
    n.Leituras = std::move(lista);
    return r;
}

// Failures before the readings are reported as a missing file, those from the readings on as
// a damaged one.
struct FalhaCabecalho {};

void Le(std::string_view conteudo, Juncao &j)
{
    CursorLinhas linhas(conteudo);
    int64_t blocos = 0;
    try {
        j.UnidadeEsquerda = linhas.Texto();
        j.UnidadeDireita = linhas.Texto();
        blocos = linhas.Inteiro(0, INT32_MAX);
    } catch (const FormatoInvalido &) {
        throw FalhaCabecalho{};
    }
    std::vector<bool> algum1, algum2;
    for (int64_t b = 0; b < blocos; ++b) {
        std::string_view minimo, maximo;
        Nodo_Juncao n;
        try {
            n = LeCabecalhoBloco(linhas, minimo, maximo);
        } catch (const FormatoInvalido &) {
            throw FalhaCabecalho{};
        }
        const LeiturasBloco r = LeLeiturasBloco(linhas, n, minimo, maximo);
        algum1.push_back(r.algum[0]);
        algum2.push_back(r.algum[1]);
        j.Nodos.push_back(std::move(n));
        // A junction holds at most eight channels: stop before reading a ninth.
        if (SomaCanais(j.Nodos) > MaximoCanaisJuncao)
            throw FormatoInvalido{};
    }
    if (j.Nodos.empty())
        throw FormatoInvalido{};
    for (size_t i = 0; i < j.Nodos.size(); ++i)
        DefineCanaisPresentes(j.Nodos[i], algum1[i], algum2[i], j.UnidadeEsquerda, j.UnidadeDireita);
    std::string primeira, segunda;
    if (!VerificaExcessoUnidades(j.Nodos, primeira, segunda))
        throw FormatoInvalido{};
}

} // namespace

void DefineCanaisPresentes(Nodo_Juncao &n, bool algumCanal1, bool algumCanal2, const std::string &esquerda,
                           const std::string &direita)
{
    auto daJuncao = [&](const std::string &u) { return u == esquerda || u == direita; };
    if (n.NumeroCanais == 2) {
        n.TemCanal1 = n.TemCanal2 = 1;
    } else if (algumCanal1) {
        n.TemCanal1 = 1, n.TemCanal2 = 0;
    } else if (algumCanal2) {
        n.TemCanal1 = 0, n.TemCanal2 = 1;
    } else if (!daJuncao(n.UnidadeCanal1) && daJuncao(n.UnidadeCanal2)) {
        n.TemCanal1 = 0, n.TemCanal2 = 1;
    } else {
        n.TemCanal1 = 1, n.TemCanal2 = 0;
    }
    n.CanaisAtivos = CanaisAtivosJuncao(n);
}

std::string TextoArquivoJuncao(const Juncao &j)
{
    EscritorLinhas e;
    e.Texto(j.UnidadeEsquerda);
    e.Texto(j.UnidadeDireita);
    e.Inteiro(static_cast<int64_t>(j.Nodos.size()));
    for (const Nodo_Juncao &n : j.Nodos) {
        e.Inteiro(n.NumeroCanais);
        e.Texto(n.TagCanal1);
        e.Texto(n.TagCanal2);
        e.Texto(n.UnidadeCanal1);
        e.Texto(n.UnidadeCanal2);
        e.Inteiro(Arredonda(n.Intervalo));
        const int comum = std::max(n.DecimaisCanal1, n.DecimaisCanal2);
        e.Real(n.MinimoComum, comum);
        e.Real(n.MaximoComum, comum);
        e.Linha(FormataData(n.PrimeiraAquisicao));
        e.Linha(FormataHora(n.PrimeiraAquisicao));
        e.Linha(FormataData(n.UltimaAquisicao));
        e.Linha(FormataHora(n.UltimaAquisicao));
        const ListaLeituras &leituras = n.ListaOuVazia();
        e.Inteiro(static_cast<int64_t>(leituras.size()));
        for (const Nodo_leitura &l : leituras) {
            e.Linha(LinhaValor(l.ValorCanal1, n.DecimaisCanal1, l.TextoMarca1()));
            e.Linha(LinhaValor(l.ValorCanal2, n.DecimaisCanal2, l.TextoMarca2()));
            e.Linha(FormataDataHora(l.DataHora));
        }
    }
    return std::move(e.Conteudo());
}

bool GravaArquivoJuncao(const std::string &caminho, const Juncao &juncao, std::string *motivo)
{
    return GravaArquivoGerado(
        caminho, [&] { return TextoArquivoJuncao(juncao); }, motivo);
}

int LeTextoJuncao(std::string_view conteudo, Juncao &juncao)
{
    Juncao nova;
    try {
        Le(conteudo, nova);
    } catch (const FalhaCabecalho &) {
        return JuncaoInexistente;
    } catch (const FormatoInvalido &) {
        return JuncaoFormatoInvalido;
    } catch (const std::bad_alloc &) {
        return JuncaoFormatoInvalido;
    }
    juncao = std::move(nova);
    return JuncaoLida;
}

int LeArquivoJuncao(const std::string &caminho, Juncao &juncao)
{
    std::string conteudo;
    switch (CarregaArquivo(caminho, conteudo)) {
    case ResultadoCarga::Carregado:
        return LeTextoJuncao(conteudo, juncao);
    case ResultadoCarga::Inexistente:
        return JuncaoInexistente;
    case ResultadoCarga::Ilegivel:
        break;
    }
    return JuncaoFormatoInvalido;
}
