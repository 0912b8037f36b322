/*
 * Turns each live reading of a logger into chart points, extremes, axis limits and labels, and
 * keeps the readings so that they can be saved as an acquisition. Prepara comes first: it clears
 * the state and fills ColetaMonitor from the configuration. A formula is chosen after it, since
 * Prepara drops the formula and sets the names and units again. Tique then converts each reading,
 * adds it to Series and to observadas_, which have separate limits, and updates the extremes in
 * ColetaMonitor that Limites uses.
 */
#include "app/service/MonitorOnLine.h"

#include "app/data/ArquivoColeta.h"
#include "app/data/Auxiliares.h"
#include "app/data/TextoColeta.h"
#include "app/formula/CalculoFormula.h"
#include "app/formula/FormulasPrograma.h"
#include "app/formula/RegrasFormula.h"
#include "app/config/ConversaoColeta.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/Regional.h"
#include "app/textos/Textos.h"

#include <algorithm>
#include <cmath>
#include <optional>

// At the limit the oldest point leaves, so the series is a moving window.
void SerieMonitor::Adiciona(double x, double y)
{
    if (pontos_.size() >= PontosMonitor)
        pontos_.pop_front();
    pontos_.push_back({x, y});
}

// Searched anew at each call: the point that leaves the window may have been the extreme, so a
// running minimum would stay too low. An empty series gives 0.
double SerieMonitor::Minimo() const
{
    double m = pontos_.empty() ? 0 : pontos_.front().y;
    for (const auto &p : pontos_)
        m = std::min(m, p.y);
    return m;
}

double SerieMonitor::Maximo() const
{
    double m = pontos_.empty() ? 0 : pontos_.front().y;
    for (const auto &p : pontos_)
        m = std::max(m, p.y);
    return m;
}

LimitesEixo CalculaLimitesEixo(double maior, double menor, int decimais)
{
    LimitesEixo l;
    // The same margin goes on both ends, and it is above zero, so equal extremes still give an
    // axis. For 25 and 20 with one decimal it is 0.15 + 2.5 = 2.65: the axis runs from 17.35 to
    // 27.65 in steps of 0.5.
    const double margem = 1.5 * std::pow(10.0, -decimais) + std::fabs(maior) / 10.0;
    l.Maximo = maior + margem;
    l.Minimo = menor - margem;
    l.Incremento = (maior - menor) / 10.0;
    // Infinite or undefined extremes make the limits unusable, which the caller learns from
    // Valido.
    l.Valido = std::isfinite(l.Maximo) && std::isfinite(l.Minimo) && l.Minimo < l.Maximo;
    return l;
}

QString TituloAquisicoes(const CamposConfiguracao &cfg, uint16_t posicoesGravadas, bool circularCompleta)
{
    // Zero channels count as one, to keep the divisions below defined.
    const unsigned canais = cfg.NumeroCanais ? cfg.NumeroCanais : 1;
    // These modes show occupied positions instead of readings, so the two of the start mark, which
    // DescontaMarcaMonitor took off, are added back.
    if (cfg.ModoInicio == 2 || cfg.ModoInicio == 4 || cfg.RepeticaoDiaria)
        return Texto(T10::MemoriaOcupada) + QString::number(unsigned(posicoesGravadas) + 2);
    // Once the memory has wrapped, the number shown is constant: 16381 / 2 gives 8190 for two
    // channels.
    if (cfg.ModoFim == 2 && circularCompleta)
        return Texto(T10::AquisicoesRealizadas) + QString::number(16381u / canais);
    // Each reading takes one position per channel; 101 positions on two channels are 50 complete
    // readings.
    return Texto(T10::AquisicoesRealizadas) + QString::number(unsigned(posicoesGravadas) / canais);
}

void MonitorOnLine::Prepara(const CamposConfiguracao &cfg)
{
    Configuracao = cfg;
    // A formula from an earlier logger must not act on the new one's readings.
    formula_ = nullptr;
    observadas_.clear();
    Series[0].Limpa();
    Series[1].Limpa();

    COLETA &c = ColetaMonitor;
    c = COLETA();
    c.Titulo = TrimDelphi(cfg.Titulo);
    c.TagCanal1 = TrimDelphi(cfg.TagCanal1);
    c.TagCanal2 = TrimDelphi(cfg.TagCanal2);
    c.UnidadeCanal1 = TrimDelphi(cfg.UnidadeCanal1);
    c.UnidadeCanal2 = TrimDelphi(cfg.UnidadeCanal2);
    c.DecimaisCanal1 = uint8_t(cfg.DecimaisCanal1 + cfg.FatorPulso);
    c.DecimaisCanal2 = cfg.DecimaisCanal2;
    c.Modelo = cfg.Modelo;
    c.NumeroSerie = int32_t(cfg.NumeroSerie);
    c.VersaoFirmware = cfg.VersaoFirmware;
    c.UnidadeTemperatura1 = cfg.UnidadeTemperatura1;
    c.UnidadeTemperatura2 = cfg.UnidadeTemperatura2;
    DefineCanais(c, cfg);
    // The word is taken as unsigned and scaled by the configured decimals alone, without the
    // FatorPulso added above: 1000 with two decimals gives 10.
    c.FatorEscala = double(uint16_t(cfg.EscalaSuperior1)) * std::pow(10.0, -int(cfg.DecimaisCanal1));
    c.FatorMedidor = FatorMedidorRegistro(cfg);

    // The whole count range as the first extremes of each channel; channel 2's range with
    // channel 1's lowest count beside it (humidity is compensated at that temperature).
    auto faixa = [](double a, double b, double &minimo, double &maximo) {
        // Sorted, because the value at count 16383 may be lower than the value at count 0.
        minimo = std::min(a, b);
        maximo = std::max(a, b);
    };
    // The conversions below read ColetaMonitor through Converte, so its units, factors and
    // channels must be set before this point.
    const bool canal1 = c.CanaisAtivos == 1 || c.CanaisAtivos == 3;
    const std::optional<uint16_t> par1 = canal1 ? std::optional<uint16_t>(0) : std::nullopt;
    if (canal1)
        faixa(Converte({16383, std::nullopt}).Canal1, Converte({0, std::nullopt}).Canal1, c.MinimoCanal1,
              c.MaximoCanal1);
    if (c.CanaisAtivos == 2 || c.CanaisAtivos == 3)
        faixa(Converte({par1, 16383}).Canal2, Converte({par1, 0}).Canal2, c.MinimoCanal2, c.MaximoCanal2);
}

// Replaces what is shown, and the decimals also set how Tique rounds. The function itself runs
// later, on channel 1 values already converted.
void MonitorOnLine::DefineFormula(Formula formula)
{
    COLETA &c = ColetaMonitor;
    c.Titulo = formula.Titulo;
    c.TagCanal1 = formula.TagCanal1;
    c.TagCanal2 = formula.TagCanal2;
    c.UnidadeCanal1 = formula.UnidadeCanal1;
    c.UnidadeCanal2 = formula.UnidadeCanal2;
    c.DecimaisCanal1 = formula.DecimaisCanal1;
    c.DecimaisCanal2 = formula.DecimaisCanal2;
    formula_ = std::move(formula.Calcula);
}

// The logger's own formula goes first and is used without asking; the one chosen for downloads
// needs a yes from `confirma`. The empty name comes back both when a formula was installed and
// when none applies. With FormulaSemCoeficientes, ColetaMonitor and the current formula stay as
// they were.
T14::Nome MonitorOnLine::EscolheFormula(const SessaoFormulas &formulas, const Confirmacao &confirma,
                                        const LeituraSecao &leSecao, const Calculo &calcula)
{
    const CamposConfiguracao &cfg = Configuracao;
    int indice = 0;
    uint8_t destino = 0;
    if (cfg.FormulaCanal1 != 0 || cfg.FormulaCanal2 != 0) {
        // When both channels have an index, channel 1's is taken.
        indice = cfg.FormulaCanal1 != 0 ? cfg.FormulaCanal1 : cfg.FormulaCanal2;
        destino = DestinoRegistrador;
    } else if (formulas.IndiceColetas() != 0 && confirma && confirma(formulas.FormulaColetas())) {
        indice = formulas.FormulaColetas().IndiceFormula;
        destino = DestinoProximasColetas;
    }
    if (indice == 0)
        return T14::Nome{};
    RegistroFormula r{};
    r.Destino = destino; // chooses the section: the logger's formula or the next downloads'
    if (indice > FORMULA_ULTIMO_INDICE || !leSecao || !leSecao(indice, r))
        return T14::FormulaSemCoeficientes;
    // Set again, so that it holds whatever leSecao wrote in the record. The fields that follow
    // describe a single reading of one channel, which is what each call calculates.
    r.Destino = destino;
    r.Canal = 1;
    r.CanaisDisponiveis = 1;
    r.QuantidadeLeituras = 1;
    r.PrimeiraLeitura = 0;
    r.InstanteInicial = 0;
    // Limited before narrowing: 86400 seconds become 65535 instead of wrapping to 20864.
    r.IntervaloSegundos = uint16_t(std::min<uint32_t>(cfg.Intervalo, 65535));
    r.OrigemGrafico = -1;

    Formula f;
    f.Titulo = TrimDelphi(TextoCampo(r.TituloGrafico));
    f.TagCanal1 = TrimDelphi(TextoCampo(r.Tag1));
    f.UnidadeCanal1 = TrimDelphi(TextoCampo(r.Unidade1));
    // Limited before narrowing: -1 gives 0 and not 255.
    f.DecimaisCanal1 = uint8_t(std::clamp(r.Decimais1, 0, 15));
    // The formula works on channel 1 only: channel 2 keeps the logger's name, unit and
    // decimals, as in the chart a download makes with the same formula.
    f.TagCanal2 = ColetaMonitor.TagCanal2;
    f.UnidadeCanal2 = ColetaMonitor.UnidadeCanal2;
    f.DecimaisCanal2 = ColetaMonitor.DecimaisCanal2;
    const Calculo calculo =
        calcula ? calcula : Calculo([](const RegistroFormula &registro, std::vector<NodoFormula> &nodos) {
            return CalculaFormula(registro, nodos);
        });
    // Record and calculation are captured by copy, because the function outlives this call.
    f.Calcula = [r, calculo](double v) {
        std::vector<NodoFormula> nodo(1, NodoFormula{v, 0, 0, 0, 0});
        calculo(r, nodo);
        // Zero suppression drops a zero reading: it is shown as it came.
        return nodo.empty() ? v : nodo.front().ValorCanal1;
    };
    DefineFormula(std::move(f));
    return T14::Nome{};
}

ValoresLeitura MonitorOnLine::Converte(const ContagensLeitura &contagens) const
{
    return ConverteLeitura(contagens, ColetaMonitor, Configuracao);
}

// Series 0 shows channel 2 when that is the only active one; otherwise it shows channel 1.
int MonitorOnLine::CanalSerie(int serie) const
{
    if (serie == 1)
        return 2;
    return ColetaMonitor.CanaisAtivos == 2 ? 2 : 1;
}

QString MonitorOnLine::TituloSerie(int serie) const
{
    const int canal = CanalSerie(serie);
    const std::string &tag = canal == 1 ? ColetaMonitor.TagCanal1 : ColetaMonitor.TagCanal2;
    if (tag.empty())
        return Texto(canal == 1 ? T3::Canal1 : T3::Canal2);
    return Cp1252ParaQString(QByteArray::fromStdString(tag));
}

QString MonitorOnLine::TituloEixo(int serie) const
{
    const int canal = CanalSerie(serie);
    const std::string &unidade = canal == 1 ? ColetaMonitor.UnidadeCanal1 : ColetaMonitor.UnidadeCanal2;
    return TituloSerie(serie) + QLatin1Char(' ') + Cp1252ParaQString(QByteArray::fromStdString(unidade));
}

int MonitorOnLine::DecimaisSerie(int serie) const
{
    return CanalSerie(serie) == 1 ? ColetaMonitor.DecimaisCanal1 : ColetaMonitor.DecimaisCanal2;
}

void MonitorOnLine::Tique(const LeiturasInstantaneas &leituras, double dataHora)
{
    // The fraction of the day, 0.75 at 18:00. It starts again at 0 after midnight, while the node
    // keeps the full instant.
    const double x = dataHora - std::floor(dataHora);
    Nodo_leitura nodo;
    nodo.DataHora = dataHora;
    COLETA &c = ColetaMonitor;

    // Both channels of the reading at once: humidity needs the same reading's temperature.
    ContagensLeitura k;
    // A channel that is not active stays without a count, so Converte can tell it from a count of
    // 0.
    if (c.CanaisAtivos != 2)
        k.Canal1 = leituras.LeituraCanal1;
    if (c.CanaisAtivos == 2 || c.CanaisAtivos == 3)
        k.Canal2 = leituras.LeituraCanal2;
    const ValoresLeitura valores = Converte(k);
    // Shown and kept as a file keeps them, so a kept document saved and reopened reads the same.
    double v;
    if (c.CanaisAtivos == 2) {
        v = TextoColeta::ValorGravado(valores.Canal2, c.DecimaisCanal2);
        nodo.ValorCanal2 = v;
    } else {
        v = valores.Canal1;
        // The formula gets the unrounded value; rounding to the stored decimals comes after it.
        if (formula_)
            v = formula_(v);
        v = TextoColeta::ValorGravado(v, c.DecimaisCanal1);
        nodo.ValorCanal1 = v;
    }
    Series[0].Adiciona(x, v);
    // Series 0 updates the extremes of the channel it shows. From the first reading on, they are
    // those of the chart's window and no longer the whole range that Prepara set.
    double &minimo0 = c.CanaisAtivos == 2 ? c.MinimoCanal2 : c.MinimoCanal1;
    double &maximo0 = c.CanaisAtivos == 2 ? c.MaximoCanal2 : c.MaximoCanal1;
    minimo0 = Series[0].Minimo();
    maximo0 = Series[0].Maximo();

    if (c.CanaisAtivos == 3) {
        const double v2 = TextoColeta::ValorGravado(valores.Canal2, c.DecimaisCanal2);
        nodo.ValorCanal2 = v2;
        Series[1].Adiciona(x, v2);
        c.MinimoCanal2 = Series[1].Minimo();
        c.MaximoCanal2 = Series[1].Maximo();
    }

    if (observadas_.size() >= LimiteObservadas)
        observadas_.pop_front();
    observadas_.push_back(std::move(nodo));
}

QString MonitorOnLine::RotuloValor(int serie) const
{
    // The index is tested before Series is accessed, and an empty series has no last point to
    // show.
    if (serie < 0 || serie >= NumeroSeries() || Series[serie].Vazia())
        return QString();
    // The value with the user's decimal separator, like every other window.
    QString valor = QString::number(Series[serie].Pontos().back().y, 'f', DecimaisSerie(serie));
    valor.replace(QLatin1Char('.'), Regional().separadorDecimal);
    return TituloSerie(serie) + QStringLiteral(": ") + valor;
}

LimitesEixo MonitorOnLine::Limites(int eixo, bool escalaUnica) const
{
    const COLETA &c = ColetaMonitor;
    auto doCanal = [&c](int canal) {
        return canal == 1 ? CalculaLimitesEixo(c.MaximoCanal1, c.MinimoCanal1, c.DecimaisCanal1)
                          : CalculaLimitesEixo(c.MaximoCanal2, c.MinimoCanal2, c.DecimaisCanal2);
    };
    // With a single channel there is one scale, and `eixo` is ignored.
    if (c.CanaisAtivos != 3)
        return doCanal(CanalSerie(0));
    if (escalaUnica) {
        // The decimals come from the channel with the larger maximum, which also sets the margin:
        // maxima of 80 with no decimals and 25 with one give 1.5 + 8 = 9.5.
        const bool primeiro = c.MaximoCanal1 >= c.MaximoCanal2;
        return CalculaLimitesEixo(std::max(c.MaximoCanal1, c.MaximoCanal2),
                                  std::min(c.MinimoCanal1, c.MinimoCanal2),
                                  primeiro ? c.DecimaisCanal1 : c.DecimaisCanal2);
    }
    return doCanal(eixo == 0 ? 1 : 2);
}

COLETA MonitorOnLine::ColetaObservada(double momento) const
{
    COLETA c = ColetaMonitor;
    c.Comentario = ComentarioPadrao;
    c.VersaoArquivo = VersaoArquivoAtual;
    c.Intervalo = 1;
    c.MomentoColeta = momento;
    // A new list, so later readings do not change an acquisition already handed out.
    c.Leituras = std::make_shared<ListaLeituras>(observadas_.begin(), observadas_.end());
    c.NumeroLeituras = int32_t(observadas_.size());
    c.TotalAquisicoes = c.NumeroLeituras * c.NumeroCanais;
    if (!observadas_.empty()) {
        c.PrimeiraAquisicao = observadas_.front().DataHora;
        c.UltimaAquisicao = observadas_.back().DataHora;
        // Starts beyond any reading and searches all the kept readings, since the extremes in
        // ColetaMonitor cover only the chart's window. With nothing kept, those copied extremes
        // remain.
        c.MinimoCanal1 = c.MinimoCanal2 = HUGE_VAL;
        c.MaximoCanal1 = c.MaximoCanal2 = -HUGE_VAL;
        for (const Nodo_leitura &n : observadas_) {
            c.MinimoCanal1 = std::min(c.MinimoCanal1, n.ValorCanal1);
            c.MaximoCanal1 = std::max(c.MaximoCanal1, n.ValorCanal1);
            c.MinimoCanal2 = std::min(c.MinimoCanal2, n.ValorCanal2);
            c.MaximoCanal2 = std::max(c.MaximoCanal2, n.ValorCanal2);
        }
    }
    ValoresComoGravados(c); // the instants to the second, as a save keeps them
    return c;
}
