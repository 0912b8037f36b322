#include "ArquivoColeta.h"

#include "Auxiliares.h"
#include "TextoColeta.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace TextoColeta;

namespace {

// Far above any real acquisition (a full memory is about 3 MB); a bigger file is refused
// rather than read into memory.
constexpr off_t TamanhoMaximoArquivo = off_t(256) << 20;

// ---------------------------------------------------------------------------------------
// Reading

// Thrown inside a reader when the content leaves the layout; becomes code 24.
struct FormatoInvalido {};

// The lines of a file in memory. Line ends are CR LF, LF or a lone CR, so a file made
// with CR alone is read as it is and never rewritten.
class Linhas {
public:
    explicit Linhas(std::string_view texto) : texto_(texto) {}

    std::string_view Proxima()
    {
        if (pos_ >= texto_.size())
            throw FormatoInvalido{};
        const size_t fim = texto_.find_first_of("\r\n", pos_);
        std::string_view linha;
        if (fim == std::string_view::npos) {
            linha = texto_.substr(pos_);
            pos_ = texto_.size();
        } else {
            linha = texto_.substr(pos_, fim - pos_);
            pos_ = fim + 1;
            if (texto_[fim] == '\r' && pos_ < texto_.size() && texto_[pos_] == '\n')
                ++pos_;
        }
        return linha;
    }

    // Upper bound of the lines left (for never reserving by a count the file merely claims).
    size_t BytesRestantes() const { return texto_.size() - std::min(pos_, texto_.size()); }

    int64_t Inteiro() { return Exige(LeInteiro(Proxima())); }
    double Real() { return Exige(LeReal(Proxima())); }
    std::string Texto() { return std::string(Proxima()); }

    int64_t Inteiro(int64_t minimo, int64_t maximo)
    {
        const int64_t v = Inteiro();
        if (v < minimo || v > maximo)
            throw FormatoInvalido{};
        return v;
    }

    template <typename T>
    static T Exige(std::optional<T> v)
    {
        if (!v)
            throw FormatoInvalido{};
        return *v;
    }

private:
    std::string_view texto_;
    size_t pos_ = 0;
};

constexpr int64_t MinInt32 = INT32_MIN, MaxInt32 = INT32_MAX;

// A day count written as a number must fall within the calendar (years 1 to 9999).
double DiaCorrido(std::string_view texto)
{
    const double dia = Linhas::Exige(LeReal(texto));
    if (dia < -693593.0 || dia >= 2958466.0)
        throw FormatoInvalido{};
    return dia;
}

// The lines from the reserved number to channel 2's unit, alike in every layout.
void LeModosETextos(Linhas &linhas, COLETA &c)
{
    c.Reservado = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    c.ModoAquisicaoCanal1 = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    c.ModoAquisicaoCanal2 = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    c.Titulo = linhas.Texto();
    c.TagCanal1 = linhas.Texto();
    c.TagCanal2 = linhas.Texto();
    c.UnidadeCanal1 = linhas.Texto();
    c.UnidadeCanal2 = linhas.Texto();
}

// A date line; one that is not a date is a day count, and then no time line follows.
double LeDataEHora(Linhas &linhas)
{
    const std::string_view data = linhas.Proxima();
    if (auto d = LeData(data)) {
        const double hora = Linhas::Exige(LeHora(linhas.Proxima()));
        return *d < 0 ? *d - hora : *d + hora;
    }
    return DiaCorrido(data);
}

// An instant "dd/mm/yyyy hh:nn:ss", or a day count.
double LeInstante(std::string_view linha)
{
    if (auto i = LeDataHora(linha))
        return *i;
    return DiaCorrido(linha);
}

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
        v[i] = Linhas::Exige(LeInteiro(numeros[i]));
        if (v[i] < MinInt32 || v[i] > int64_t(UINT32_MAX))
            throw FormatoInvalido{};
    }
    FonteMarcas fonte;
    fonte.Nome = std::string(resto);
    switch (v[0]) {
    case 1:
        fonte.Estilos = FonteMarcas::Negrito;
        break;
    case 2:
        fonte.Estilos = FonteMarcas::Italico;
        break;
    case 3:
        fonte.Estilos = FonteMarcas::Negrito | FonteMarcas::Italico;
        break;
    case 4:
        fonte.Estilos = FonteMarcas::Sublinhado;
        break;
    case 8:
        fonte.Estilos = FonteMarcas::Riscado;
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
    const double valor = Linhas::Exige(LeReal(campos.ProximoCampo(" \"")));
    std::string marca = campos.ProximoCampo(" \"");
    const std::string fonte = campos.ProximoCampo(" \"");
    if (!marca.empty()) {
        nodo.DefineTextoMarca(canal, std::move(marca));
        (canal == 1 ? c.MarcasCanal1 : c.MarcasCanal2) = 1;
    }
    if (!fonte.empty()) {
        int32_t fundo = 0;
        auto f = std::make_shared<const FonteMarcas>(FonteDe(fonte, fundo));
        if (canal == 1) {
            c.FonteMarcas1 = std::move(f);
            c.CorFundoMarcas1 = fundo;
        } else {
            c.FonteMarcas2 = std::move(f);
            c.CorFundoMarcas2 = fundo;
        }
    }
    return valor;
}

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

uint8_t Decimais(int64_t v)
{
    if (v < 0 || v > 255)
        throw FormatoInvalido{};
    return static_cast<uint8_t>(v);
}

int ModeloLido(int64_t modelo)
{
    return modelo < 0 || modelo > 16 ? ModeloColetaIndefinido : static_cast<int>(modelo);
}

// Alarm line: "flag","value","flag","value". One that does not split or convert leaves
// the channel without alarms.
void LeAlarmes(std::string_view linha, uint8_t &inferior, double &valorInferior, uint8_t &superior,
               double &valorSuperior)
{
    TSubString campos(linha);
    std::string texto[4];
    for (auto &t : texto)
        t = campos.ProximoCampo(",\"");
    auto fInf = LeInteiro(texto[0]), fSup = LeInteiro(texto[2]);
    auto vInf = LeReal(texto[1]), vSup = LeReal(texto[3]);
    if (!fInf || !fSup || !vInf || !vSup || *fInf < 0 || *fInf > 255 || *fSup < 0 || *fSup > 255) {
        inferior = superior = 0;
        valorInferior = valorSuperior = 0;
        return;
    }
    inferior = static_cast<uint8_t>(*fInf);
    superior = static_cast<uint8_t>(*fSup);
    valorInferior = *vInf;
    valorSuperior = *vSup;
}

// Capacity worth reserving for `n` claimed blocks of at least `linhasPorBloco` lines.
size_t ReservaSegura(int64_t n, const Linhas &linhas, size_t linhasPorBloco)
{
    const size_t cabem = linhas.BytesRestantes() / (2 * linhasPorBloco) + 1;
    return static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(cabem)));
}

void Le(std::string_view conteudo, COLETA &c, const ConversorContagem &converte)
{
    Linhas linhas(conteudo);
    c.SensorCanal1 = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    double extremos[4];
    extremos[0] = linhas.Real();
    extremos[1] = linhas.Real();
    c.SensorCanal2 = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    extremos[2] = linhas.Real();
    extremos[3] = linhas.Real();
    const int64_t canais = linhas.Inteiro(0, 29);
    c.NumeroCanaisFormula = static_cast<uint8_t>(canais / 10);
    c.NumeroCanais = static_cast<uint8_t>(canais % 10);
    if (c.NumeroCanaisFormula > 2)
        throw FormatoInvalido{};
    c.Intervalo = linhas.Real();
    // A whole-second file cannot hold the undefined interval 0.4; it comes back as 0.
    if (c.Intervalo == 0)
        c.Intervalo = IntervaloIndefinido;
    c.MomentoColeta = LeDataEHora(linhas);
    c.PrimeiraAquisicao = LeDataEHora(linhas);
    c.UltimaAquisicao = LeDataEHora(linhas);
    LeModosETextos(linhas, c);
    const int64_t n = linhas.Inteiro(0, MaxInt32);

    auto leituras = std::make_shared<ListaLeituras>();
    leituras->reserve(ReservaSegura(n, linhas, 3 + c.NumeroCanaisFormula));
    c.MarcasCanal1 = c.MarcasCanal2 = 0;
    Extremos lidos1, lidos2;
    std::string_view textoFormula1, textoFormula2;
    for (int64_t k = 0; k < n; ++k) {
        Nodo_leitura nodo;
        nodo.ValorCanal1 = LeLinhaValor(linhas.Proxima(), nodo, 1, c);
        nodo.ValorCanal2 = LeLinhaValor(linhas.Proxima(), nodo, 2, c);
        if (c.NumeroCanaisFormula >= 1) {
            textoFormula1 = linhas.Proxima();
            nodo.ValorFormula1 = Linhas::Exige(LeReal(textoFormula1));
        }
        if (c.NumeroCanaisFormula == 2) {
            textoFormula2 = linhas.Proxima();
            nodo.ValorFormula2 = Linhas::Exige(LeReal(textoFormula2));
        }
        nodo.DataHora = LeInstante(linhas.Proxima());
        lidos1.Inclui(nodo.ValorCanal1);
        lidos2.Inclui(nodo.ValorCanal2);
        leituras->push_back(std::move(nodo));
    }
    c.DecimaisFormula1 = static_cast<uint8_t>(std::min(CasasDecimais(textoFormula1), 255));
    c.DecimaisFormula2 = static_cast<uint8_t>(std::min(CasasDecimais(textoFormula2), 255));

    c.TotalAquisicoes = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    c.CapacidadeMemoria = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    c.NumeroSerie = static_cast<int32_t>(linhas.Inteiro(MinInt32, int64_t(UINT32_MAX)));
    c.Modelo = ModeloLido(linhas.Inteiro());
    c.VersaoFirmware = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    c.DecimaisCanal1 = Decimais(linhas.Inteiro());
    c.DecimaisCanal2 = Decimais(linhas.Inteiro());
    std::string_view offset = linhas.Proxima();
    c.OffsetIndicacao1 = Linhas::Exige(LeReal(offset));
    c.DecimaisOffset1 = Decimais(CasasDecimais(offset));
    offset = linhas.Proxima();
    c.OffsetIndicacao2 = Linhas::Exige(LeReal(offset));
    c.DecimaisOffset2 = Decimais(CasasDecimais(offset));
    int64_t versao = linhas.Inteiro(0, MaxInt32);
    if (versao > 999)
        versao /= 100;
    c.VersaoArquivo = static_cast<int32_t>(versao);

    c.FatorEscala = linhas.Real();
    if (c.VersaoArquivo < 216) {
        c.OffsetIndicacao1 *= 0.1;
        c.OffsetIndicacao2 *= 0.1;
        c.DecimaisOffset1 = c.DecimaisOffset2 = 1;
    }
    if (c.VersaoArquivo < 205) {
        c.FatorEscala *= std::pow(10.0L, -static_cast<long double>(c.DecimaisCanal1));
        c.FatorMedidor = 1;
        // Extremes were kept as counts; each channel converts by its own rules.
        const uint8_t canalAntes = c.CanalConversao;
        for (int i = 0; i < 4; ++i) {
            c.CanalConversao = i < 2 ? 1 : 2;
            const auto contagem = static_cast<uint16_t>(Arredonda(extremos[i]));
            extremos[i] = converte ? converte(contagem, c)
                                   : static_cast<double>(static_cast<long double>(contagem) * c.FatorMedidor
                                                         * c.FatorEscala);
        }
        c.CanalConversao = canalAntes;
    }
    c.MinimoCanal1 = extremos[0];
    c.MaximoCanal1 = extremos[1];
    c.MinimoCanal2 = extremos[2];
    c.MaximoCanal2 = extremos[3];

    if (c.VersaoArquivo >= 211) {
        c.ModoInicio = static_cast<uint8_t>(linhas.Inteiro(0, 255));
        const std::string_view inicio = linhas.Proxima();
        c.DataInicio = LeInstante(inicio);
        c.ModoFim = static_cast<uint8_t>(linhas.Inteiro(0, 255));
        const std::string_view fim = linhas.Proxima();
        if (c.ModoFim == 4) {
            const int64_t n = Linhas::Exige(LeInteiro(fim));
            if (n < MinInt32 || n > MaxInt32)
                throw FormatoInvalido{};
            c.AquisicoesFim = static_cast<int32_t>(n);
        } else {
            c.DataFim = LeInstante(fim);
        }
    } else {
        c.ModoInicio = c.ModoFim = 255;
    }
    if (c.NumeroCanaisFormula >= 1) {
        c.ResultadoFormula1 = linhas.Real();
        c.TagFormula1 = linhas.Texto();
        c.UnidadeFormula1 = linhas.Texto();
    }
    if (c.NumeroCanaisFormula == 2) {
        c.ResultadoFormula2 = linhas.Real();
        c.TagFormula2 = linhas.Texto();
        c.UnidadeFormula2 = linhas.Texto();
    }
    c.Comentario = c.VersaoArquivo < 226 ? std::string(ComentarioPadrao) : linhas.Texto();
    if (c.VersaoArquivo >= 227) {
        LeAlarmes(linhas.Proxima(), c.AlarmeInferior1, c.ValorAlarmeInferior1, c.AlarmeSuperior1,
                  c.ValorAlarmeSuperior1);
        LeAlarmes(linhas.Proxima(), c.AlarmeInferior2, c.ValorAlarmeInferior2, c.AlarmeSuperior2,
                  c.ValorAlarmeSuperior2);
    }

    if (c.VersaoArquivo >= 215) {
        if (c.Modelo == 0 || c.Modelo == 1 || c.Modelo == 2 || c.Modelo == 7) {
            c.NumeroCanais = 1, c.CanaisAtivos = 1, c.CanalConversao = 1;
        } else if (c.SensorCanal1 != 0 && c.SensorCanal2 != 0) {
            c.NumeroCanais = 2, c.CanaisAtivos = 3, c.CanalConversao = 1;
        } else if (c.SensorCanal1 != 0) {
            c.NumeroCanais = 1, c.CanaisAtivos = 1, c.CanalConversao = 1;
        } else {
            c.NumeroCanais = 1, c.CanaisAtivos = 2, c.CanalConversao = 2;
        }
    } else if (c.NumeroCanais == 1) {
        if (c.SensorCanal1 == -1) {
            c.CanaisAtivos = c.CanalConversao = 2;
            c.SensorCanal1 = 0;
        } else {
            if (c.Modelo != 0)
                ++c.SensorCanal1;
            c.CanaisAtivos = c.CanalConversao = 1;
            c.SensorCanal2 = 0;
        }
    } else {
        if (c.SensorCanal1 == -1)
            c.SensorCanal1 = 0;
        if (c.SensorCanal2 == -1)
            c.SensorCanal2 = 0;
        if (c.SensorCanal1 != 0 && c.SensorCanal2 != 0)
            c.CanaisAtivos = 3, c.CanalConversao = 1, c.NumeroCanais = 2;
        else if (c.SensorCanal1 != 0)
            c.CanaisAtivos = 1, c.CanalConversao = 1, c.NumeroCanais = 1;
        else
            c.CanaisAtivos = 2, c.CanalConversao = 2, c.NumeroCanais = 1;
    }

    if (c.SensorCanal1 != 0) {
        c.MinimoCanal1 = lidos1.minimo;
        c.MaximoCanal1 = lidos1.maximo;
    }
    if (c.SensorCanal2 != 0) {
        c.MinimoCanal2 = lidos2.minimo;
        c.MaximoCanal2 = lidos2.maximo;
    }
    c.NumeroLeituras = static_cast<int32_t>(leituras->size());
    c.Leituras = std::move(leituras);
}

void LeAntigo(std::string_view conteudo, COLETA &c)
{
    Linhas linhas(conteudo);
    c.SensorCanal1 = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    linhas.Real(); // the extremes come from the readings
    linhas.Real();
    c.SensorCanal2 = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    linhas.Real();
    linhas.Real();
    const int64_t canais = linhas.Inteiro(0, 29);
    c.NumeroCanaisFormula = static_cast<uint8_t>(canais / 10);
    c.NumeroCanais = static_cast<uint8_t>(canais % 10);
    if (c.NumeroCanaisFormula > 2)
        throw FormatoInvalido{};
    c.Intervalo = linhas.Real();
    if (c.Intervalo == 0)
        c.Intervalo = 0.5;
    c.PrimeiraAquisicao = Linhas::Exige(LeData(linhas.Proxima()));
    c.PrimeiraAquisicao += Linhas::Exige(LeHora(linhas.Proxima()));
    c.UltimaAquisicao = Linhas::Exige(LeData(linhas.Proxima()));
    c.UltimaAquisicao += Linhas::Exige(LeHora(linhas.Proxima()));
    c.MomentoColeta = 0;
    LeModosETextos(linhas, c);
    const int64_t n = linhas.Inteiro(0, MaxInt32);

    auto leituras = std::make_shared<ListaLeituras>();
    leituras->reserve(ReservaSegura(n, linhas, 2 + c.NumeroCanaisFormula));
    Extremos lidos1, lidos2;
    std::string_view textoFormula1, textoFormula2;
    for (int64_t k = 0; k < n; ++k) {
        Nodo_leitura nodo;
        nodo.ValorCanal1 = linhas.Real();
        nodo.ValorCanal2 = linhas.Real();
        if (c.NumeroCanaisFormula >= 1) {
            textoFormula1 = linhas.Proxima();
            nodo.ValorFormula1 = Linhas::Exige(LeReal(textoFormula1));
        }
        if (c.NumeroCanaisFormula == 2) {
            textoFormula2 = linhas.Proxima();
            nodo.ValorFormula2 = Linhas::Exige(LeReal(textoFormula2));
        }
        nodo.DataHora = static_cast<double>(static_cast<long double>(c.PrimeiraAquisicao)
                                            + static_cast<long double>(c.Intervalo) * k / 86400.0L);
        lidos1.Inclui(nodo.ValorCanal1);
        lidos2.Inclui(nodo.ValorCanal2);
        leituras->push_back(std::move(nodo));
    }
    c.DecimaisFormula1 = static_cast<uint8_t>(std::min(CasasDecimais(textoFormula1), 255));
    c.DecimaisFormula2 = static_cast<uint8_t>(std::min(CasasDecimais(textoFormula2), 255));
    c.MinimoCanal1 = lidos1.minimo;
    c.MaximoCanal1 = lidos1.maximo;
    c.MinimoCanal2 = lidos2.minimo;
    c.MaximoCanal2 = lidos2.maximo;

    c.TotalAquisicoes = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    c.CapacidadeMemoria = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    c.NumeroSerie = static_cast<int32_t>(linhas.Inteiro(MinInt32, int64_t(UINT32_MAX)));
    c.Modelo = ModeloLido(linhas.Inteiro());
    c.VersaoFirmware = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    c.DecimaisCanal1 = Decimais(linhas.Inteiro());
    c.DecimaisCanal2 = Decimais(linhas.Inteiro());
    c.OffsetIndicacao1 = linhas.Real();
    c.OffsetIndicacao2 = linhas.Real();
    c.DecimaisOffset1 = c.DecimaisCanal1;
    c.DecimaisOffset2 = c.DecimaisCanal2;
    c.VersaoArquivo = static_cast<int32_t>(linhas.Inteiro(MinInt32, MaxInt32));
    if (c.NumeroCanaisFormula >= 1) {
        c.ResultadoFormula1 = linhas.Real();
        c.TagFormula1 = linhas.Texto();
        c.UnidadeFormula1 = linhas.Texto();
    }
    if (c.NumeroCanaisFormula == 2) {
        c.ResultadoFormula2 = linhas.Real();
        c.TagFormula2 = linhas.Texto();
        c.UnidadeFormula2 = linhas.Texto();
    }
    // This layout has no comment; the record gets the text a new acquisition starts with.
    c.Comentario = ComentarioPadrao;
    c.ModoInicio = c.ModoFim = 255;
    if (c.NumeroCanais != 1) {
        c.CanaisAtivos = 3;
    } else if (c.SensorCanal1 == -1) {
        c.CanaisAtivos = 2;
        c.SensorCanal1 = 0;
    } else {
        c.CanaisAtivos = 1;
        c.SensorCanal2 = 0;
    }
    c.CanalConversao = c.CanaisAtivos == 2 ? 2 : 1;
    c.NumeroLeituras = static_cast<int32_t>(leituras->size());
    c.Leituras = std::move(leituras);
}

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

// Reads a regular file whole; 25 when it cannot be opened, 24 when reading fails or the
// file is far beyond any acquisition.
int CarregaArquivo(const std::string &caminho, std::string &conteudo)
{
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ArquivoInexistente;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ArquivoInexistente;
    }
    if (st.st_size > TamanhoMaximoArquivo) {
        ::close(fd);
        return ArquivoFormatoInvalido;
    }
    conteudo.clear();
    conteudo.reserve(static_cast<size_t>(st.st_size));
    char bloco[65536];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || conteudo.size() + static_cast<size_t>(n) > static_cast<size_t>(TamanhoMaximoArquivo)) {
            ::close(fd);
            return ArquivoFormatoInvalido;
        }
        if (n == 0)
            break;
        conteudo.append(bloco, static_cast<size_t>(n));
    }
    ::close(fd);
    return ArquivoLido;
}

// ---------------------------------------------------------------------------------------
// Writing

// A text field stays on its one line: line breaks become blanks.
std::string UmaLinha(std::string texto)
{
    std::replace(texto.begin(), texto.end(), '\r', ' ');
    std::replace(texto.begin(), texto.end(), '\n', ' ');
    return texto;
}

// Between double quotes, a quote inside written doubled.
std::string Citado(const std::string &texto)
{
    std::string s = "\"";
    for (char ch : UmaLinha(texto)) {
        s += ch;
        if (ch == '"')
            s += '"';
    }
    s += '"';
    return s;
}

class Escritor {
public:
    void Linha(std::string_view texto)
    {
        s_.append(texto);
        s_ += "\r\n";
    }
    void Inteiro(int64_t v) { Linha(std::to_string(v)); }
    void Real(double v, int decimais) { Linha(FormataReal(v, decimais)); }
    void Texto(const std::string &t) { Linha(UmaLinha(t)); }
    std::string &Conteudo() { return s_; }

private:
    std::string s_;
};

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
        linha += Citado(UmaLinha(f.Nome) + ',' + std::to_string(f.Estilos) + ','
                        + std::to_string(static_cast<uint32_t>(f.Tamanho)) + ',' + std::to_string(f.Cor) + ','
                        + std::to_string(marcas.CorFundo));
    }
    return linha;
}

std::string LinhaAlarmes(uint8_t inferior, double valorInferior, uint8_t superior, double valorSuperior,
                         int decimais)
{
    return "\"" + std::to_string(inferior) + "\",\"" + FormataReal(valorInferior, decimais) + "\",\""
           + std::to_string(superior) + "\",\"" + FormataReal(valorSuperior, decimais) + "\"";
}

std::string MensagemErro(const char *passo, int erro)
{
    return std::string(passo) + ": " + std::strerror(erro);
}

} // namespace

std::string TSubString::ProximoCampo(std::string_view separador)
{
    if (posicao_ >= linha_.size())
        return {};
    std::string campo;
    if (linha_[posicao_] == '"') {
        size_t i = posicao_ + 1;
        bool fechado = false;
        while (i < linha_.size()) {
            if (linha_[i] == '"') {
                if (i + 1 < linha_.size() && linha_[i + 1] == '"') {
                    campo += '"';
                    i += 2;
                    continue;
                }
                fechado = true;
                break;
            }
            campo += linha_[i++];
        }
        if (!fechado) {
            posicao_ = linha_.size();
            return campo;
        }
        const size_t sep = linha_.find(separador, i + 1);
        posicao_ = sep == std::string_view::npos ? linha_.size() : sep + 1;
        return campo;
    }
    const size_t sep = linha_.find(separador, posicao_);
    if (sep != std::string_view::npos && sep > posicao_) {
        campo = std::string(linha_.substr(posicao_, sep + 1 - posicao_));
        posicao_ = sep + 1;
    } else {
        campo = std::string(linha_.substr(posicao_));
        posicao_ = linha_.size();
    }
    return campo;
}

int LeTextoColeta(std::string_view conteudo, COLETA &coleta, const ConversorContagem &converte)
{
    return LeConteudo(conteudo, coleta, [&](std::string_view t, COLETA &c) { Le(t, c, converte); });
}

int LeTextoColetaAntigo(std::string_view conteudo, COLETA &coleta)
{
    return LeConteudo(conteudo, coleta, LeAntigo);
}

int LeArquivoColeta(const std::string &caminho, COLETA &coleta, const ConversorContagem &converte)
{
    std::string conteudo;
    if (const int codigo = CarregaArquivo(caminho, conteudo); codigo != ArquivoLido)
        return codigo;
    return LeTextoColeta(conteudo, coleta, converte);
}

int LeArquivoColetaAntigo(const std::string &caminho, COLETA &coleta)
{
    std::string conteudo;
    if (const int codigo = CarregaArquivo(caminho, conteudo); codigo != ArquivoLido)
        return codigo;
    return LeTextoColetaAntigo(conteudo, coleta);
}

int AbreArquivoColeta(const std::string &caminho, COLETA &coleta, const ConversorContagem &converte)
{
    std::string conteudo;
    if (const int codigo = CarregaArquivo(caminho, conteudo); codigo != ArquivoLido)
        return codigo;
    if (LeTextoColeta(conteudo, coleta, converte) == ArquivoLido)
        return ArquivoLido;
    return LeTextoColetaAntigo(conteudo, coleta);
}

MarcasCanal MarcasDoCanal(const COLETA &coleta, int canal, const MarcasCanal &padrao)
{
    const auto &fonte = canal == 2 ? coleta.FonteMarcas2 : coleta.FonteMarcas1;
    if (!fonte)
        return padrao;
    return {*fonte, static_cast<uint32_t>(canal == 2 ? coleta.CorFundoMarcas2 : coleta.CorFundoMarcas1)};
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

std::string TextoArquivoColeta(const COLETA &c, const MarcasCanal &marcas1, const MarcasCanal &marcas2)
{
    Escritor e;
    const int d1 = c.DecimaisCanal1, d2 = c.DecimaisCanal2;
    const int f = c.NumeroCanaisFormula;
    e.Inteiro(c.SensorCanal1);
    e.Real(c.MinMaxTrocados1 ? c.MaximoCanal1 : c.MinimoCanal1, d1);
    e.Real(c.MinMaxTrocados1 ? c.MinimoCanal1 : c.MaximoCanal1, d1);
    e.Inteiro(c.SensorCanal2);
    e.Real(c.MinMaxTrocados2 ? c.MaximoCanal2 : c.MinimoCanal2, d2);
    e.Real(c.MinMaxTrocados2 ? c.MinimoCanal2 : c.MaximoCanal2, d2);
    e.Inteiro(f * 10 + c.NumeroCanais);
    // Whole seconds: the undefined interval 0.4 is written as 0 (the reader takes 0 back
    // as undefined).
    e.Inteiro(Arredonda(c.Intervalo));
    for (double instante : {c.MomentoColeta, c.PrimeiraAquisicao, c.UltimaAquisicao}) {
        e.Linha(FormataData(instante));
        e.Linha(FormataHora(instante));
    }
    e.Inteiro(c.Reservado);
    e.Inteiro(c.ModoAquisicaoCanal1);
    e.Inteiro(c.ModoAquisicaoCanal2);
    e.Texto(c.Titulo);
    e.Texto(c.TagCanal1);
    e.Texto(c.TagCanal2);
    e.Texto(c.UnidadeCanal1);
    e.Texto(c.UnidadeCanal2);
    const size_t n = c.Leituras ? c.Leituras->size() : 0;
    e.Inteiro(static_cast<int64_t>(n));
    e.Conteudo().reserve(e.Conteudo().size() + n * 48);
    bool primeira1 = true, primeira2 = true;
    for (size_t k = 0; k < n; ++k) {
        const Nodo_leitura &nodo = (*c.Leituras)[k];
        e.Linha(LinhaValor(nodo.ValorCanal1, d1, nodo.TextoMarca1(), primeira1, marcas1));
        e.Linha(LinhaValor(nodo.ValorCanal2, d2, nodo.TextoMarca2(), primeira2, marcas2));
        if (f >= 1)
            e.Real(nodo.ValorFormula1, c.DecimaisFormula1);
        if (f == 2)
            e.Real(nodo.ValorFormula2, c.DecimaisFormula2);
        e.Linha(FormataDataHora(nodo.DataHora));
    }
    e.Inteiro(c.TotalAquisicoes);
    e.Inteiro(c.CapacidadeMemoria);
    e.Inteiro(c.NumeroSerie);
    e.Inteiro(c.Modelo == ModeloColetaIndefinido ? -1 : c.Modelo);
    e.Inteiro(c.VersaoFirmware);
    e.Inteiro(d1);
    e.Inteiro(d2);
    e.Real(c.OffsetIndicacao1, c.DecimaisOffset1);
    e.Real(c.OffsetIndicacao2, c.DecimaisOffset2);
    e.Inteiro(VersaoArquivoAtual);
    e.Real(c.FatorEscala, d1);
    e.Inteiro(c.ModoInicio);
    e.Linha(c.ModoInicio == 8 ? FormataDataHora(c.DataInicio) : "0");
    e.Inteiro(c.ModoFim);
    if (c.ModoFim == 8)
        e.Linha(FormataDataHora(c.DataFim));
    else if (c.ModoFim == 4)
        e.Inteiro(c.AquisicoesFim);
    else
        e.Linha("0");
    if (f >= 1) {
        e.Real(c.ResultadoFormula1, c.DecimaisFormula1);
        e.Texto(c.TagFormula1);
        e.Texto(c.UnidadeFormula1);
    }
    if (f == 2) {
        e.Real(c.ResultadoFormula2, c.DecimaisFormula2);
        e.Texto(c.TagFormula2);
        e.Texto(c.UnidadeFormula2);
    }
    e.Texto(c.Comentario);
    e.Linha(LinhaAlarmes(c.AlarmeInferior1, c.ValorAlarmeInferior1, c.AlarmeSuperior1, c.ValorAlarmeSuperior1,
                         d1));
    e.Linha(LinhaAlarmes(c.AlarmeInferior2, c.ValorAlarmeInferior2, c.AlarmeSuperior2, c.ValorAlarmeSuperior2,
                         d2));
    return std::move(e.Conteudo());
}

bool GravaArquivoSeguro(const std::string &caminho, std::string_view bytes, std::string *motivo)
{
    auto falha = [&](const char *passo, int erro) {
        if (motivo)
            *motivo = MensagemErro(passo, erro);
        return false;
    };
    // Replace the file a link points to, not the link.
    std::string alvo = caminho;
    if (char *real = ::realpath(caminho.c_str(), nullptr)) {
        alvo = real;
        std::free(real);
    }
    struct stat antes {};
    const bool existia = ::stat(alvo.c_str(), &antes) == 0;
    if (existia && !S_ISREG(antes.st_mode))
        return falha("destino", EISDIR);

    static unsigned contador = 0;
    std::string temporario;
    int fd = -1;
    for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
        temporario = alvo + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++contador);
        fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return falha("criar", errno);
    }
    if (fd < 0)
        return falha("criar", EEXIST);
    auto desiste = [&](const char *passo) {
        const int erro = errno;
        ::close(fd);
        ::unlink(temporario.c_str());
        return falha(passo, erro);
    };
    if (existia)
        ::fchmod(fd, antes.st_mode & 07777);
    size_t escrito = 0;
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return desiste("gravar");
        escrito += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0)
        return desiste("descarregar");
    if (::close(fd) != 0) {
        const int erro = errno;
        ::unlink(temporario.c_str());
        return falha("fechar", erro);
    }
    if (::rename(temporario.c_str(), alvo.c_str()) != 0) {
        const int erro = errno;
        ::unlink(temporario.c_str());
        return falha("renomear", erro);
    }
    // Make the rename itself durable.
    const std::string pasta = alvo.find('/') == std::string::npos ? "." : alvo.substr(0, alvo.rfind('/') + 1);
    const int fdPasta = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdPasta >= 0) {
        ::fsync(fdPasta);
        ::close(fdPasta);
    }
    return true;
}

bool GravaArquivoColeta(const std::string &caminho, const COLETA &coleta, const MarcasCanal &marcas1,
                        const MarcasCanal &marcas2, std::string *motivo)
{
    std::string bytes;
    try {
        bytes = TextoArquivoColeta(coleta, marcas1, marcas2);
    } catch (const std::bad_alloc &) {
        if (motivo)
            *motivo = MensagemErro("memoria", ENOMEM);
        return false;
    }
    return GravaArquivoSeguro(caminho, bytes, motivo);
}
