// Acquisition files: the writer of the current layout and the functions that open and save
// whole files. The readers are in LeituraColeta.cpp.

#include "app/data/ArquivoColeta.h"

#include "app/data/Auxiliares.h"
#include "app/data/CanalColeta.h"
#include "app/data/CargaArquivo.h"
#include "app/data/TextoColeta.h"

#include <algorithm>

using namespace TextoColeta;

namespace {

// `primeira` belongs to the caller, one flag per channel, and is cleared by the first reading that
// has a mark. An unmarked reading returns early and leaves it set, so the font still goes out with
// a later mark.
std::string LinhaValor(double valor, int decimais, const std::string &marca, bool &primeira,
                       const MarcasCanal &marcas)
{
    std::string linha = FormataReal(valor, decimais);
    if (marca.empty())
        return linha;
    linha += ' ';
    linha += Citado(marca);
    if (primeira) {
        primeira = false;
        const FonteMarcas &f = marcas.Fonte;
        linha += ' ';
        // Font and background share one quoted field, separated by commas. The cast writes a
        // negative size as its unsigned 32-bit value, -11 as 4294967285, while the white
        // background of MarcasPadrao comes out as 16777215.
        linha += Citado(UmaLinha(f.Nome) + ',' + std::to_string(f.Estilos) + ','
                        + std::to_string(static_cast<uint32_t>(f.Tamanho)) + ',' + std::to_string(f.Cor) + ','
                        + std::to_string(marcas.CorFundo));
    }
    return linha;
}

std::string LinhaAlarmes(const CamposCanalColeta<const COLETA> &canal)
{
    return "\"" + std::to_string(canal.AlarmeInferior) + "\",\""
           + FormataReal(canal.ValorAlarmeInferior, canal.Decimais) + "\",\""
           + std::to_string(canal.AlarmeSuperior) + "\",\""
           + FormataReal(canal.ValorAlarmeSuperior, canal.Decimais) + "\"";
}

// The opener's code for a file that could not be loaded.
int CodigoCarga(ResultadoCarga carga)
{
    switch (carga) {
    case ResultadoCarga::Carregado:
        return ArquivoLido;
    case ResultadoCarga::Inexistente:
        return ArquivoInexistente;
    case ResultadoCarga::Ilegivel:
        // An unreadable file gets the same code as one with a bad layout; only a nonexistent file
        // has its own.
        break;
    }
    return ArquivoFormatoInvalido;
}

// Loads the file and hands its bytes to `ler`.
template <typename Leitor>
int LeArquivo(const std::string &caminho, Leitor ler)
{
    // Owns the bytes for the whole call: `ler` gets only a view of them, so it must not keep that
    // view after returning.
    std::string conteudo;
    if (const auto carga = CarregaArquivo(caminho, conteudo); carga != ResultadoCarga::Carregado)
        return CodigoCarga(carga);
    return ler(std::string_view(conteudo));
}

} // namespace

int LeArquivoColeta(const std::string &caminho, COLETA &coleta, const ConversorContagem &converte)
{
    return LeArquivo(caminho, [&](std::string_view t) { return LeTextoColeta(t, coleta, converte); });
}

int LeArquivoColetaAntigo(const std::string &caminho, COLETA &coleta)
{
    return LeArquivo(caminho, [&](std::string_view t) { return LeTextoColetaAntigo(t, coleta); });
}

int AbreArquivoColeta(const std::string &caminho, COLETA &coleta, const ConversorContagem &converte)
{
    // Any failure of the current reader leads to the earliest layout's, which can start on the
    // same `coleta` because a failed read leaves it as it was. The int cast gives both returns of
    // the lambda one type.
    return LeArquivo(caminho, [&](std::string_view t) {
        if (LeTextoColeta(t, coleta, converte) == ArquivoLido)
            return int(ArquivoLido);
        return LeTextoColetaAntigo(t, coleta);
    });
}

MarcasCanal MarcasDoCanal(const COLETA &coleta, int canal, const MarcasCanal &padrao)
{
    const auto vista = CanalColeta(coleta, canal);
    // Font and background are taken together: without a font from the file, `padrao` also supplies
    // the background.
    if (!vista.Fonte)
        return padrao;
    return {*vista.Fonte, static_cast<uint32_t>(vista.CorFundoMarcas)};
}

MarcasCanal MarcasPadrao()
{
    MarcasCanal m;
    m.Fonte.Nome = "Arial";
    m.Fonte.Tamanho = 8;
    m.Fonte.Cor = 0;         // black
    m.CorFundo = 0x00FFFFFF; // white
    return m;
}

// The decimals and conditions here must match those TextoArquivoColeta writes with; otherwise the
// record in memory would differ from the one read back after a save.
void ValoresComoGravados(COLETA &c)
{
    const auto canais = CanaisColeta(c);
    const auto formulas = FormulasColeta(c);
    const int f = std::clamp<int>(c.NumeroCanaisFormula, 0, 2);
    // The views refer into `c`, so assigning through them changes the record even though the loop
    // variable is const.
    for (const auto &canal : canais) {
        for (double *v :
             {&canal.Minimo, &canal.Maximo, &canal.ValorAlarmeInferior, &canal.ValorAlarmeSuperior})
            *v = ValorGravado(*v, canal.Decimais);
        canal.OffsetIndicacao = ValorGravado(canal.OffsetIndicacao, canal.DecimaisOffset);
    }
    c.FatorEscala = ValorGravado(c.FatorEscala, c.DecimaisCanal1);
    for (int i = 0; i < f; ++i)
        formulas[i].Resultado = ValorGravado(formulas[i].Resultado, formulas[i].Decimais);
    for (double *instante : {&c.MomentoColeta, &c.PrimeiraAquisicao, &c.UltimaAquisicao})
        *instante = InstanteGravado(*instante);
    // The start and end dates reach the file only in mode 8, so in other modes they keep their
    // value.
    if (c.ModoInicio == 8)
        c.DataInicio = InstanteGravado(c.DataInicio);
    if (c.ModoFim == 8)
        c.DataFim = InstanteGravado(c.DataFim);
    // A record without a reading list still has its header values rounded above.
    if (!c.Leituras)
        return;
    for (Nodo_leitura &nodo : *c.Leituras) {
        for (int i = 0; i < 2; ++i)
            ValorDoCanal(nodo, i + 1) = ValorGravado(ValorDoCanal(nodo, i + 1), canais[i].Decimais);
        for (int i = 0; i < f; ++i)
            ValorDaFormula(nodo, i + 1) = ValorGravado(ValorDaFormula(nodo, i + 1), formulas[i].Decimais);
        nodo.DataHora = InstanteGravado(nodo.DataHora);
    }
}

// Lines carry no labels and are known by position alone, so adding, dropping or moving one shifts
// everything after it for the readers.
std::string TextoArquivoColeta(const COLETA &c, const MarcasCanal &marcas1, const MarcasCanal &marcas2)
{
    EscritorLinhas e;
    const auto canais = CanaisColeta(c);
    const auto formulas = FormulasColeta(c);
    const int f = c.NumeroCanaisFormula;
    for (const auto &canal : canais) {
        e.Inteiro(canal.Sensor);
        // With MinMaxTrocados set the larger line comes first: Minimo 5 and Maximo 20 are written
        // as 20, then 5.
        e.Real(canal.MinMaxTrocados ? canal.Maximo : canal.Minimo, canal.Decimais);
        e.Real(canal.MinMaxTrocados ? canal.Minimo : canal.Maximo, canal.Decimais);
    }
    // One number holds both counts, formulas in the tens and channels in the units: 1 formula and
    // 2 channels give 12.
    e.Inteiro(f * 10 + c.NumeroCanais);
    // Whole seconds: the undefined interval 0.4 is written as 0 (the reader takes 0 back
    // as undefined).
    e.Inteiro(Arredonda(c.Intervalo));
    for (double instante : {c.MomentoColeta, c.PrimeiraAquisicao, c.UltimaAquisicao}) {
        e.Linha(FormataData(instante));
        e.Linha(FormataHora(instante));
    }
    e.Inteiro(c.Reservado);
    for (const auto &canal : canais)
        e.Inteiro(canal.ModoAquisicao);
    e.Texto(c.Titulo);
    for (const auto &canal : canais)
        e.Texto(canal.Tag);
    for (const auto &canal : canais)
        e.Texto(canal.Unidade);
    const size_t n = c.Leituras ? c.Leituras->size() : 0;
    e.Inteiro(static_cast<int64_t>(n));
    // 48 bytes per reading is only an estimate to spare reallocations; longer marks still fit, as
    // the string grows.
    e.Conteudo().reserve(e.Conteudo().size() + n * 48);
    const MarcasCanal *marcas[2] = {&marcas1, &marcas2};
    // Separate flags, since the first marked reading of channel 1 need not be that of channel 2.
    bool primeira[2] = {true, true};
    for (size_t k = 0; k < n; ++k) {
        const Nodo_leitura &nodo = (*c.Leituras)[k];
        // Both channels get a line in each reading whatever NumeroCanais says, whereas formula
        // lines depend on `f`.
        for (int i = 0; i < 2; ++i)
            e.Linha(LinhaValor(ValorDoCanal(nodo, i + 1), canais[i].Decimais, nodo.TextoMarca(i + 1),
                               primeira[i], *marcas[i]));
        for (int i = 0; i < f; ++i)
            e.Real(ValorDaFormula(nodo, i + 1), formulas[i].Decimais);
        e.Linha(FormataDataHora(nodo.DataHora));
    }
    e.Inteiro(c.TotalAquisicoes);
    e.Inteiro(c.CapacidadeMemoria);
    e.Inteiro(c.NumeroSerie);
    e.Inteiro(c.Modelo == ModeloColetaIndefinido ? -1 : c.Modelo);
    e.Inteiro(c.VersaoFirmware);
    for (const auto &canal : canais)
        e.Inteiro(canal.Decimais);
    for (const auto &canal : canais)
        e.Real(canal.OffsetIndicacao, canal.DecimaisOffset);
    e.Inteiro(VersaoArquivoAtual);
    e.Real(c.FatorEscala, c.DecimaisCanal1);
    e.Inteiro(c.ModoInicio);
    // The "0" holds the line's place when there is no start date, so the lines below keep their
    // position.
    e.Linha(c.ModoInicio == 8 ? FormataDataHora(c.DataInicio) : "0");
    e.Inteiro(c.ModoFim);
    // One line whose meaning depends on the mode just written: date and time for 8, the
    // acquisition count for 4, otherwise a "0" that keeps the place.
    if (c.ModoFim == 8)
        e.Linha(FormataDataHora(c.DataFim));
    else if (c.ModoFim == 4)
        e.Inteiro(c.AquisicoesFim);
    else
        e.Linha("0");
    // Three lines per formula and none when `f` is 0; the tens of the combined count near the top
    // tell how many to expect.
    for (int i = 0; i < f; ++i) {
        e.Real(formulas[i].Resultado, formulas[i].Decimais);
        e.Texto(formulas[i].Tag);
        e.Texto(formulas[i].Unidade);
    }
    e.Texto(c.Comentario);
    for (const auto &canal : canais)
        e.Linha(LinhaAlarmes(canal));
    // Conteudo() gives a reference into the local writer, so without the move the whole text would
    // be copied on return.
    return std::move(e.Conteudo());
}

bool GravaArquivoColeta(const std::string &caminho, const COLETA &coleta, const MarcasCanal &marcas1,
                        const MarcasCanal &marcas2, std::string *motivo)
{
    return GravaArquivoGerado(
        caminho, [&] { return TextoArquivoColeta(coleta, marcas1, marcas2); }, motivo);
}
