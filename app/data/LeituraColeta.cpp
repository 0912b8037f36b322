// Readers of acquisition files: the current layout (with every earlier version of it) and
// the earliest layout. Both share the header, the texts, the readings and the trailer
// blocks; each channel's lines are read by one step over both channels.

#include "app/data/ArquivoColeta.h"
#include "app/data/Auxiliares.h"
#include "app/data/CanalColeta.h"
#include "app/data/LinhasArquivo.h"
#include "app/data/TextoColeta.h"

#include <algorithm>
#include <cmath>

using namespace TextoColeta;

namespace {

constexpr int64_t MinInt32 = INT32_MIN, MaxInt32 = INT32_MAX;

// Splits from the right, four commas back, so that whatever remains is the name: `Foo,
// Bar,0,10,255,65535` gives size 10, colour 255, background 65535 and the name `Foo, Bar`. Fewer
// than four commas make the file invalid.
FonteMarcas FonteDe(std::string_view parte, int32_t &corFundo)
{
    // name,style,size,colour,background; the name may hold commas, the numbers never do.
    std::string_view numeros[4];
    std::string_view resto = parte;
    for (int i = 3; i >= 0; --i) {
        const size_t p = resto.rfind(',');
        if (p == std::string_view::npos)
            throw FormatoInvalido{};
        numeros[i] = resto.substr(p + 1);
        resto = resto.substr(0, p);
    }
    int64_t v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = CursorLinhas::Exige(LeInteiro(numeros[i]));
        // Signed and unsigned spellings of the same 32 bits are both accepted: a background of -1
        // and one of 4294967295 both become -1 in `corFundo`.
        if (v[i] < MinInt32 || v[i] > int64_t(UINT32_MAX))
            throw FormatoInvalido{};
    }
    FonteMarcas fonte;
    fonte.Nome = std::string(resto);
    // The style codes a file knows are one FonteMarcas::Estilo bit alone, or bold with
    // italic; any other code reads as plain.
    switch (v[0]) {
    case FonteMarcas::Negrito:
    case FonteMarcas::Italico:
    case FonteMarcas::Negrito | FonteMarcas::Italico:
    case FonteMarcas::Sublinhado:
    case FonteMarcas::Riscado:
        fonte.Estilos = static_cast<uint8_t>(v[0]);
        break;
    default:
        fonte.Estilos = 0;
        break;
    }
    fonte.Tamanho = static_cast<int32_t>(static_cast<uint32_t>(v[1]));
    fonte.Cor = static_cast<uint32_t>(v[2]);
    corFundo = static_cast<int32_t>(static_cast<uint32_t>(v[3]));
    return fonte;
}

// One value line: the value, then an optional mark and an optional font part.
double LeLinhaValor(std::string_view linha, Nodo_leitura &nodo, int canal, COLETA &c)
{
    TSubString campos(linha);
    const double valor = CursorLinhas::Exige(LeReal(campos.ProximoCampo(" \"")));
    std::string marca = campos.ProximoCampo(" \"");
    const std::string fonte = campos.ProximoCampo(" \"");
    if (!marca.empty()) {
        nodo.DefineTextoMarca(canal, std::move(marca));
        CanalColeta(c, canal).Marcas = 1;
    }
    if (!fonte.empty()) {
        int32_t fundo = 0;
        // The font belongs to the channel, not the reading, so the last line that carries one
        // wins. FonteDe fills `fundo` and may throw, so it runs before the channel's font is
        // changed.
        auto f = std::make_shared<const FonteMarcas>(FonteDe(fonte, fundo));
        const auto vista = CanalColeta(c, canal);
        vista.Fonte = std::move(f);
        vista.CorFundoMarcas = fundo;
    }
    return valor;
}

// Starts inverted so that the first value replaces both ends, which is why the two tests are
// separate. With no readings the minimum stays at 1e20 and the maximum at -1e20.
struct Extremos {
    double minimo = 1e20, maximo = -1e20;
    void Inclui(double v)
    {
        if (v < minimo)
            minimo = v;
        if (v > maximo)
            maximo = v;
    }
};

// Rejects what a byte cannot hold; 256 would otherwise wrap to 0.
uint8_t Decimais(int64_t v)
{
    if (v < 0 || v > 255)
        throw FormatoInvalido{};
    return static_cast<uint8_t>(v);
}

// An unknown model number does not reject the file: 0 to 16 are kept and the rest become
// ModeloColetaIndefinido.
int ModeloLido(int64_t modelo)
{
    return modelo < 0 || modelo > 16 ? ModeloColetaIndefinido : static_cast<int>(modelo);
}

// Alarm line: "flag","value","flag","value". One that does not split or convert leaves
// the channel without alarms.
void LeAlarmes(std::string_view linha, const CamposCanalColeta<COLETA> &canal)
{
    TSubString campos(linha);
    std::string texto[4];
    for (auto &t : texto)
        t = campos.ProximoCampo(",\"");
    auto fInf = LeInteiro(texto[0]), fSup = LeInteiro(texto[2]);
    auto vInf = LeReal(texto[1]), vSup = LeReal(texto[3]);
    // All four parts must hold or both alarms go off: a flag of 256 for the high alarm clears a
    // well-formed low alarm too. Nothing is thrown here, so a bad alarm line does not reject the
    // file.
    if (!fInf || !fSup || !vInf || !vSup || *fInf < 0 || *fInf > 255 || *fSup < 0 || *fSup > 255) {
        canal.AlarmeInferior = canal.AlarmeSuperior = 0;
        canal.ValorAlarmeInferior = canal.ValorAlarmeSuperior = 0;
        return;
    }
    canal.AlarmeInferior = static_cast<uint8_t>(*fInf);
    canal.AlarmeSuperior = static_cast<uint8_t>(*fSup);
    canal.ValorAlarmeInferior = *vInf;
    canal.ValorAlarmeSuperior = *vSup;
}

// Capacity worth reserving for `n` claimed blocks of at least `linhasPorBloco` lines.
size_t ReservaSegura(int64_t n, const CursorLinhas &linhas, size_t linhasPorBloco)
{
    // Counts at least two bytes per line, so 600 bytes left and 3 lines per block allow 101
    // entries. This keeps a huge claimed count from reserving memory the file cannot fill; the
    // reading loop still goes by the claimed count.
    const size_t cabem = linhas.BytesRestantes() / (2 * linhasPorBloco) + 1;
    return static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(cabem)));
}

// The first lines, alike in every layout: per channel its input and the extremes as
// written (minimum, maximum), then the channel counts and the interval as written.
void LeCabecalho(CursorLinhas &linhas, COLETA &c, double (&extremos)[2][2])
{
    for (int canal = 1; canal <= 2; ++canal) {
        CanalColeta(c, canal).Sensor = linhas.Inteiro32();
        extremos[canal - 1][0] = linhas.Real();
        extremos[canal - 1][1] = linhas.Real();
    }
    // Two counts packed in one number: 12 is one formula channel (tens) and two channels (units).
    const int64_t canais = linhas.Inteiro(0, 29);
    c.NumeroCanaisFormula = static_cast<uint8_t>(canais / 10);
    c.NumeroCanais = static_cast<uint8_t>(canais % 10);
    // LeLeituras indexes a two-element array by formula channel, so a larger count must not get
    // through.
    if (c.NumeroCanaisFormula > 2)
        throw FormatoInvalido{};
    c.Intervalo = linhas.Real();
}

// The lines from the reserved number to channel 2's unit, alike in every layout.
void LeModosETextos(CursorLinhas &linhas, COLETA &c)
{
    // Lines are grouped by kind, not by channel: both modes, the title, both tags, both units.
    // Merging the loops would put lines into the wrong fields.
    const auto canais = CanaisColeta(c);
    c.Reservado = linhas.Inteiro32();
    for (const auto &canal : canais)
        canal.ModoAquisicao = linhas.Inteiro32();
    c.Titulo = linhas.Texto();
    for (const auto &canal : canais)
        canal.Tag = linhas.Texto();
    for (const auto &canal : canais)
        canal.Unidade = linhas.Texto();
}

// The extremes are gathered while reading but applied by the caller, since Le chooses by sensor
// codes that are settled only later.
struct LeiturasLidas {
    std::shared_ptr<ListaLeituras> lista = std::make_shared<ListaLeituras>();
    Extremos lidos[2]; // of the values of channel 1 and 2
};

// The count of readings and the readings. A reading is the lines `leCanais(nodo)` reads,
// a line per formula channel, then what `leInstante(linhas, k)` reads: `linhasFixas` lines
// besides the formula lines. The formula channels' decimals are those of their last value.
template <typename LeCanais, typename LeInstante>
LeiturasLidas LeLeituras(CursorLinhas &linhas, COLETA &c, size_t linhasFixas, LeCanais leCanais,
                         LeInstante leInstante)
{
    const int64_t n = linhas.Inteiro(0, MaxInt32);
    LeiturasLidas r;
    const int formulas = c.NumeroCanaisFormula;
    r.lista->reserve(ReservaSegura(n, linhas, linhasFixas + formulas));
    // Overwritten at each reading, so the last reading's text remains for counting decimals. An
    // entry stays empty for an unused formula channel or when there are no readings.
    std::string_view textoFormula[2];
    for (int64_t k = 0; k < n; ++k) {
        Nodo_leitura nodo;
        leCanais(nodo);
        for (int f = 0; f < formulas; ++f) {
            textoFormula[f] = linhas.Proxima();
            ValorDaFormula(nodo, f + 1) = CursorLinhas::Exige(LeReal(textoFormula[f]));
        }
        nodo.DataHora = leInstante(linhas, k);
        r.lidos[0].Inclui(nodo.ValorCanal1);
        r.lidos[1].Inclui(nodo.ValorCanal2);
        r.lista->push_back(std::move(nodo));
    }
    for (int f = 0; f < 2; ++f)
        FormulaColeta(c, f + 1).Decimais =
            static_cast<uint8_t>(std::min(CasasDecimais(textoFormula[f]), 255));
    return r;
}

// After the readings, alike in every layout: counts, capacity, serial number, model,
// firmware and both channels' decimals.
void LeDadosRegistrador(CursorLinhas &linhas, COLETA &c)
{
    c.TotalAquisicoes = linhas.Inteiro32();
    c.CapacidadeMemoria = linhas.Inteiro32();
    // Takes signed or unsigned 32-bit spellings; 4294967295 is kept as -1, the same bits.
    c.NumeroSerie = static_cast<int32_t>(linhas.Inteiro(MinInt32, int64_t(UINT32_MAX)));
    c.Modelo = ModeloLido(linhas.Inteiro());
    c.VersaoFirmware = linhas.Inteiro32();
    for (const auto &canal : CanaisColeta(c))
        canal.Decimais = Decimais(linhas.Inteiro());
}

// Result, tag and unit of each formula channel in use.
void LeResultadosFormulas(CursorLinhas &linhas, COLETA &c)
{
    for (int f = 1; f <= c.NumeroCanaisFormula; ++f) {
        const auto formula = FormulaColeta(c, f);
        formula.Resultado = linhas.Real();
        formula.Tag = linhas.Texto();
        formula.Unidade = linhas.Texto();
    }
}

void TerminaLeituras(COLETA &c, LeiturasLidas &&leituras)
{
    // Counted before the move, which leaves `lista` null.
    c.NumeroLeituras = static_cast<int32_t>(leituras.lista->size());
    c.Leituras = std::move(leituras.lista);
}

// Reads strictly in line order, so each read must stay in its place even where its value is later
// replaced. The version arrives only after the readings, hence the header extremes wait in
// `extremos` until it is known whether they are counts. A bad line throws and leaves `c` half
// filled; LeConteudo discards it.
void Le(std::string_view conteudo, COLETA &c, const ConversorContagem &converte)
{
    CursorLinhas linhas(conteudo);
    double extremos[2][2];
    LeCabecalho(linhas, c, extremos);
    // A whole-second file cannot hold the undefined interval 0.4; it comes back as 0.
    if (c.Intervalo == 0)
        c.Intervalo = IntervaloIndefinido;
    c.MomentoColeta = LeDataEHora(linhas);
    c.PrimeiraAquisicao = LeDataEHora(linhas);
    c.UltimaAquisicao = LeDataEHora(linhas);
    LeModosETextos(linhas, c);

    c.MarcasCanal1 = c.MarcasCanal2 = 0;
    // Three fixed lines per reading: one for each channel and one for the instant.
    LeiturasLidas leituras = LeLeituras(
        linhas, c, 3,
        [&](Nodo_leitura &nodo) {
            for (int canal = 1; canal <= 2; ++canal)
                ValorDoCanal(nodo, canal) = LeLinhaValor(linhas.Proxima(), nodo, canal, c);
        },
        [](CursorLinhas &l, int64_t) { return LeInstante(l.Proxima()); });

    LeDadosRegistrador(linhas, c);
    const auto canais = CanaisColeta(c);
    for (const auto &canal : canais) {
        // The text is kept because the number of decimals comes from how the offset was written.
        const std::string_view offset = linhas.Proxima();
        canal.OffsetIndicacao = CursorLinhas::Exige(LeReal(offset));
        canal.DecimaisOffset = Decimais(CasasDecimais(offset));
    }
    // Larger version numbers carry two extra digits: 21600 becomes 216, the form the comparisons
    // below use.
    int64_t versao = linhas.Inteiro(0, MaxInt32);
    if (versao > 999)
        versao /= 100;
    c.VersaoArquivo = static_cast<int32_t>(versao);

    c.FatorEscala = linhas.Real();
    // Files before 216 hold the offset in tenths: 15 becomes 1.5, with one decimal.
    if (c.VersaoArquivo < 216) {
        for (const auto &canal : canais) {
            canal.OffsetIndicacao *= 0.1;
            canal.DecimaisOffset = 1;
        }
    }
    if (c.VersaoArquivo < 205) {
        // The scale must be final before the extremes are converted with it. With one decimal in
        // channel 1 a factor of 1 becomes 0.1, and without a converter a count of 253 then gives
        // 25.3.
        c.FatorEscala *= std::pow(10.0L, -static_cast<long double>(c.DecimaisCanal1));
        c.FatorMedidor = 1;
        // Extremes were kept as counts; each channel converts by its own rules, channel 2
        // paired with channel 1's maximum (humidity is compensated with that temperature).
        uint16_t contagens[2][2];
        // All counts are taken first: converting channel 1 overwrites `extremos[0]`, while channel
        // 2 still needs channel 1's maximum as a count.
        for (int canal = 0; canal < 2; ++canal)
            for (int k = 0; k < 2; ++k)
                contagens[canal][k] = static_cast<uint16_t>(Arredonda(extremos[canal][k]));
        for (int canal = 0; canal < 2; ++canal) {
            for (int k = 0; k < 2; ++k) {
                const uint16_t contagem = contagens[canal][k];
                if (!converte)
                    extremos[canal][k] = static_cast<double>(static_cast<long double>(contagem)
                                                             * c.FatorMedidor * c.FatorEscala);
                else if (canal == 0)
                    extremos[0][k] = converte({contagem, std::nullopt}, c).Canal1;
                else
                    extremos[1][k] = converte({contagens[0][1], contagem}, c).Canal2;
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        canais[i].Minimo = extremos[i][0];
        canais[i].Maximo = extremos[i][1];
    }

    // Files before 211 lack these four lines, and reading them anyway would shift all that
    // follows; 255 in both modes marks their absence.
    if (c.VersaoArquivo >= 211) {
        c.ModoInicio = static_cast<uint8_t>(linhas.Inteiro(0, 255));
        const std::string_view inicio = linhas.Proxima();
        c.DataInicio = LeInstante(inicio);
        c.ModoFim = static_cast<uint8_t>(linhas.Inteiro(0, 255));
        const std::string_view fim = linhas.Proxima();
        // In mode 4 the line holds a number of acquisitions instead of an instant.
        if (c.ModoFim == 4) {
            const int64_t n = CursorLinhas::Exige(LeInteiro(fim));
            if (n < MinInt32 || n > MaxInt32)
                throw FormatoInvalido{};
            c.AquisicoesFim = static_cast<int32_t>(n);
        } else {
            c.DataFim = LeInstante(fim);
        }
    } else {
        c.ModoInicio = c.ModoFim = 255;
    }
    LeResultadosFormulas(linhas, c);
    c.Comentario = c.VersaoArquivo < 226 ? std::string(ComentarioPadrao) : linhas.Texto();
    if (c.VersaoArquivo >= 227) {
        for (const auto &canal : canais)
            LeAlarmes(linhas.Proxima(), canal);
    }

    // CanaisAtivos becomes 1 for channel 1, 2 for channel 2 and 3 for both, and NumeroCanais is
    // set again to agree. From 215 on, models 0, 1, 2 and 7 count as channel 1 alone whatever the
    // sensor codes say.
    if (c.VersaoArquivo >= 215) {
        if (c.Modelo == 0 || c.Modelo == 1 || c.Modelo == 2 || c.Modelo == 7) {
            c.NumeroCanais = 1, c.CanaisAtivos = 1;
        } else if (c.SensorCanal1 != 0 && c.SensorCanal2 != 0) {
            c.NumeroCanais = 2, c.CanaisAtivos = 3;
        } else if (c.SensorCanal1 != 0) {
            c.NumeroCanais = 1, c.CanaisAtivos = 1;
        } else {
            c.NumeroCanais = 1, c.CanaisAtivos = 2;
        }
    } else if (c.NumeroCanais == 1) {
        // Before 215 a code of -1 marks the unused channel; it is turned into 0, which the
        // extremes loop below takes as no sensor.
        if (c.SensorCanal1 == -1) {
            c.CanaisAtivos = 2;
            c.SensorCanal1 = 0;
        } else {
            // Shifts the code up by one for models other than 0: code 0 becomes 1 and so counts as
            // a sensor in the extremes loop.
            if (c.Modelo != 0)
                ++c.SensorCanal1;
            c.CanaisAtivos = 1;
            c.SensorCanal2 = 0;
        }
    } else {
        // The header's channel count is not final here: a channel marked -1 drops out and the
        // count falls to 1.
        if (c.SensorCanal1 == -1)
            c.SensorCanal1 = 0;
        if (c.SensorCanal2 == -1)
            c.SensorCanal2 = 0;
        if (c.SensorCanal1 != 0 && c.SensorCanal2 != 0)
            c.CanaisAtivos = 3, c.NumeroCanais = 2;
        else if (c.SensorCanal1 != 0)
            c.CanaisAtivos = 1, c.NumeroCanais = 1;
        else
            c.CanaisAtivos = 2, c.NumeroCanais = 1;
    }

    // Must run after the sensor codes are settled. A channel with a sensor takes its extremes from
    // the readings; one with code 0 keeps those of the header.
    for (int i = 0; i < 2; ++i) {
        if (canais[i].Sensor != 0) {
            canais[i].Minimo = leituras.lidos[i].minimo;
            canais[i].Maximo = leituras.lidos[i].maximo;
        }
    }
    TerminaLeituras(c, std::move(leituras));
}

// This layout stores no instant per reading, so the first acquisition and the interval must be
// known before the readings are read. Date and time sit on separate lines and are added together,
// as days and a fraction of a day.
void LeAntigo(std::string_view conteudo, COLETA &c)
{
    CursorLinhas linhas(conteudo);
    double extremos[2][2]; // the extremes come from the readings
    LeCabecalho(linhas, c, extremos);
    // The instants are computed from the interval; at 0 all readings would share one instant.
    if (c.Intervalo == 0)
        c.Intervalo = 0.5;
    c.PrimeiraAquisicao = CursorLinhas::Exige(LeData(linhas.Proxima()));
    c.PrimeiraAquisicao += CursorLinhas::Exige(LeHora(linhas.Proxima()));
    c.UltimaAquisicao = CursorLinhas::Exige(LeData(linhas.Proxima()));
    c.UltimaAquisicao += CursorLinhas::Exige(LeHora(linhas.Proxima()));
    c.MomentoColeta = 0;
    LeModosETextos(linhas, c);

    LeiturasLidas leituras = LeLeituras(
        linhas, c, 2,
        [&](Nodo_leitura &nodo) {
            for (int canal = 1; canal <= 2; ++canal)
                ValorDoCanal(nodo, canal) = linhas.Real();
        },
        [&c](CursorLinhas &, int64_t k) {
            // Seconds become days: with an interval of 60, reading 1440 falls one day after
            // reading 0.
            return static_cast<double>(static_cast<long double>(c.PrimeiraAquisicao)
                                       + static_cast<long double>(c.Intervalo) * k / 86400.0L);
        });
    const auto canais = CanaisColeta(c);
    for (int i = 0; i < 2; ++i) {
        canais[i].Minimo = leituras.lidos[i].minimo;
        canais[i].Maximo = leituras.lidos[i].maximo;
    }

    LeDadosRegistrador(linhas, c);
    // The offset's decimals are copied from the channel, so LeDadosRegistrador must have run
    // before.
    for (const auto &canal : canais) {
        canal.OffsetIndicacao = linhas.Real();
        canal.DecimaisOffset = canal.Decimais;
    }
    c.VersaoArquivo = linhas.Inteiro32();
    LeResultadosFormulas(linhas, c);
    // This layout has no comment line, and the comment stays empty.
    c.ModoInicio = c.ModoFim = 255;
    // A count other than 1 means both channels, without a look at the sensor codes as in Le.
    if (c.NumeroCanais != 1) {
        c.CanaisAtivos = 3;
    } else if (c.SensorCanal1 == -1) {
        c.CanaisAtivos = 2;
        c.SensorCanal1 = 0;
    } else {
        c.CanaisAtivos = 1;
        c.SensorCanal2 = 0;
    }
    TerminaLeituras(c, std::move(leituras));
}

// Reads into a fresh record and moves it over `coleta` only on success, so a failure leaves the
// caller's record unchanged. Running out of memory returns the same code as a bad format.
template <typename Leitor>
int LeConteudo(std::string_view conteudo, COLETA &coleta, Leitor ler)
{
    COLETA nova;
    try {
        ler(conteudo, nova);
    } catch (const FormatoInvalido &) {
        return ArquivoFormatoInvalido;
    } catch (const std::bad_alloc &) {
        return ArquivoFormatoInvalido;
    }
    coleta = std::move(nova);
    return ArquivoLido;
}

} // namespace

// An empty `converte` is allowed: Le then scales old counts by the factors alone.
int LeTextoColeta(std::string_view conteudo, COLETA &coleta, const ConversorContagem &converte)
{
    return LeConteudo(conteudo, coleta, [&](std::string_view t, COLETA &c) { Le(t, c, converte); });
}

int LeTextoColetaAntigo(std::string_view conteudo, COLETA &coleta)
{
    return LeConteudo(conteudo, coleta, LeAntigo);
}
