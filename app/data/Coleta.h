#pragma once
// One acquisition in memory: the `COLETA` record and its readings.
//
// Texts hold Windows-1252 bytes, as the logger's fields and the acquisition files do, so a
// file read and written again keeps every byte; windows convert them when they show them.
//
// Readings are kept compact (a full 65,536-reading memory costs about 3 MB): a node is five
// doubles and one pointer, and the rare text marks live out of line. The list is shared,
// never copied, by every copy of the record (a chart window and the junctions built from
// it), and is released with the last holder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One reading.
class Nodo_leitura {
public:
    double ValorCanal1 = 0;
    double ValorCanal2 = 0;
    double ValorFormula1 = 0;
    double ValorFormula2 = 0;
    double DataHora = 0; // day count, 0 = 30/12/1899, time of day as fraction

    Nodo_leitura() = default;
    Nodo_leitura(const Nodo_leitura &outro);
    Nodo_leitura &operator=(const Nodo_leitura &outro);
    Nodo_leitura(Nodo_leitura &&) noexcept = default;
    Nodo_leitura &operator=(Nodo_leitura &&) noexcept = default;

    // Text marks of channel 1 and 2; empty = none.
    const std::string &TextoMarca1() const;
    const std::string &TextoMarca2() const;
    void DefineTextoMarca1(std::string texto);
    void DefineTextoMarca2(std::string texto);
    const std::string &TextoMarca(int canal) const { return canal == 2 ? TextoMarca2() : TextoMarca1(); }
    void DefineTextoMarca(int canal, std::string texto);

private:
    struct Marcas {
        std::string Canal1, Canal2;
    };
    std::unique_ptr<Marcas> marcas_; // null while the reading has no mark
};

using ListaLeituras = std::vector<Nodo_leitura>;

// Font of the text marks of one channel, as a file keeps it.
struct FonteMarcas {
    enum Estilo : uint8_t { Negrito = 1, Italico = 2, Sublinhado = 4, Riscado = 8 };
    std::string Nome;    // family name as written in the file (Windows-1252)
    uint8_t Estilos = 0; // bit set of Estilo
    int Tamanho = 0;     // points
    uint32_t Cor = 0;    // 0x00BBGGRR
    bool operator==(const FonteMarcas &) const = default;
};

constexpr int ModeloColetaIndefinido = 17;
// Layout version written to acquisition files: it moves with the layout, not with every program version.
constexpr int VersaoArquivoAtual = 227; // layout 2.27
constexpr double IntervaloIndefinido = 0.4;
// Windows-1252 bytes of the comment that a new acquisition starts with.
extern const char *const ComentarioPadrao;

struct COLETA {
    int32_t SensorCanal1 = 0;
    int32_t SensorCanal2 = 0;
    uint8_t NumeroCanais = 0;
    uint8_t NumeroCanaisFormula = 0;
    uint8_t CanaisAtivos = 0; // 1 channel 1 only, 2 channel 2 only, 3 both
    double Intervalo = 0;     // seconds; IntervaloIndefinido = undefined
    int32_t Reservado = 0;
    int32_t ModoAquisicaoCanal1 = 0;
    int32_t ModoAquisicaoCanal2 = 0;
    uint8_t DecimaisCanal1 = 0;
    uint8_t DecimaisCanal2 = 0;
    uint8_t DecimaisFormula1 = 0;
    uint8_t DecimaisFormula2 = 0;
    double OffsetIndicacao1 = 0;
    double OffsetIndicacao2 = 0;
    uint8_t DecimaisOffset1 = 0;
    uint8_t DecimaisOffset2 = 0;
    double FatorMedidor = 0;
    double FatorEscala = 0;
    double ResultadoFormula1 = 0;
    double ResultadoFormula2 = 0;
    uint8_t MarcasCanal1 = 0;
    uint8_t MarcasCanal2 = 0;
    uint8_t AlarmeInferior1 = 0;
    uint8_t AlarmeSuperior1 = 0;
    uint8_t AlarmeInferior2 = 0;
    uint8_t AlarmeSuperior2 = 0;
    double ValorAlarmeInferior1 = 0;
    double ValorAlarmeSuperior1 = 0;
    double ValorAlarmeInferior2 = 0;
    double ValorAlarmeSuperior2 = 0;
    double PrimeiraAquisicao = 0;
    double UltimaAquisicao = 0;
    double MomentoColeta = 0;
    double MinimoCanal1 = 0;
    double MaximoCanal1 = 0;
    double MinimoCanal2 = 0;
    double MaximoCanal2 = 0;
    int32_t TotalAquisicoes = 0;
    int32_t CapacidadeMemoria = 0;
    int32_t NumeroLeituras = 0;
    int32_t NumeroSerie = 0;
    int32_t Modelo = 0;
    int32_t VersaoFirmware = 0;
    int32_t VersaoArquivo = 0;
    std::string Titulo;
    std::string Comentario;
    std::string TagCanal1;
    std::string TagCanal2;
    std::string TagFormula1;
    std::string TagFormula2;
    std::string UnidadeCanal1;
    std::string UnidadeCanal2;
    std::string UnidadeFormula1;
    std::string UnidadeFormula2;
    uint8_t UnidadeTemperatura1 = 0;
    uint8_t UnidadeTemperatura2 = 0;
    uint8_t ModoInicio = 0;
    uint8_t ModoFim = 0;
    double DataInicio = 0;
    double DataFim = 0;
    int32_t AquisicoesFim = 0;
    uint8_t MinMaxTrocados1 = 0;
    uint8_t MinMaxTrocados2 = 0;
    // Shared by every copy of the record; null until a reader or a download creates it.
    std::shared_ptr<ListaLeituras> Leituras;
    // Null = the chart's default marks font.
    std::shared_ptr<const FonteMarcas> FonteMarcas1;
    std::shared_ptr<const FonteMarcas> FonteMarcas2;
    int32_t CorFundoMarcas1 = 0;
    int32_t CorFundoMarcas2 = 0;
};

// Puts each present channel's minimum not above its maximum, noting the exchange.
void OrdenaMinMax(COLETA &coleta);

// A channel's extremes as what the document shows: those of its readings, as a reader of its file
// gives them back, when the channel has a sensor and there are readings; else the record's.
// A download's record keeps the extremes of the logger's raw counts, which its file's header
// writes, and the humidity compensated with another temperature can put those outside the
// readings: the chart and the junction scale by the readings, so a document looks the same
// before it is saved and after it is reopened.
struct ExtremosCanal {
    double Minimo = 0, Maximo = 0;
};
ExtremosCanal ExtremosMostrados(const COLETA &coleta, int canal);
