/*
 * Converts an analog channel between the record, with its scaled integers and counts, and the
 * texts of the edit, and checks those texts. LeAnalogico fills the edit, AplicaAnalogico writes it
 * back, and ValidaAnalogico applies it to a scratch record to test the limits as counts.
 * AjustaEntradaAnalogica and AlteraEscala keep scales and alarm texts in step while editing. Two
 * rules run through all of it: thermocouple inputs take range and decimals from the input, not
 * from the scale texts, and an inverted scale swaps the lower and upper limit slots of the record.
 */
#include "app/config/CanalAnalogico.h"

#include "app/config/CanalComum.h"
#include "app/config/ConversoesContagem.h"
#include "app/data/Auxiliares.h"
#include "app/data/Cp1252Qt.h"
#include "app/logger/CamposNomeados.h"
#include "app/textos/Textos.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace RegrasCanal;

namespace {

// Marlo AA table ranges, tenths of a degree Celsius (first and last point of each row).
constexpr int FaixaAA[9][2] = {{-500, 7600}, {-900, 13700}, {-1000, 4000}, {-400, 7200}, {-900, 13000},
                               {0, 17600},   {0, 17600},    {1500, 18200}, {-2000, 6500}};

// The model decides the converter; the thermocouple one also needs the channel, counted from 1,
// and the unit.
long double ValorDeContagem(const EdicaoConfiguracao &e, const CamposConfiguracao &cfg, int c,
                            uint16_t contagem)
{
    if (Termopares(e, c))
        return ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(cfg, contagem, uint8_t(c + 1),
                                                                         uint8_t(e.canal[c].unidade));
    return ConversaoMarloDA::fConverteContagensParaUnidadeEngenharia(cfg, contagem);
}

// The way back, with the same choice of converter. The result can be empty or beyond a limit's
// range, so callers pass it to CabeEmLimite before storing.
std::optional<int64_t> ContagemDeValor(const EdicaoConfiguracao &e, const CamposConfiguracao &cfg, int c,
                                       double v)
{
    if (Termopares(e, c))
        return ConversaoMarloAA::ContagensDeUnidadeEngenharia(cfg, uint8_t(c + 1),
                                                              uint8_t(e.canal[c].unidade), v);
    return ConversaoMarloDA::ContagensDeUnidadeEngenharia(cfg, v);
}

// True for 100 to 0, false for equal ends.
bool EscalaInvertida(const EdicaoCanal &k)
{
    return Valor(k.escalaInferior) > Valor(k.escalaSuperior);
}

} // namespace

// Channel decimals of an analog channel as the dialog keeps them.
int DecimaisAnalogico(const EdicaoConfiguracao &e, int c)
{
    // Input 9 shows one decimal and inputs 1 to 8 none, whatever the scale texts say. Otherwise
    // the longer scale decides: "0" and "10.25" give 2.
    if (Termopares(e, c) && EntradaTemperaturaAA(e.canal[c].sensor))
        return e.canal[c].sensor == 9 ? 1 : 0;
    return std::max(CasasDecimais(e.canal[c].escalaInferior), CasasDecimais(e.canal[c].escalaSuperior));
}

bool EntradaTemperaturaAA(int sensor)
{
    // The inputs with a row in FaixaAA, found at sensor - 1; widening this range needs more rows.
    return sensor >= 1 && sensor <= 9;
}

bool EntradaLinearAA(int sensor)
{
    return sensor >= 10 && sensor <= 13;
}

// Sets the scale texts for the chosen input: the table's range for a thermocouple, else the scales
// of the record as read. Switched off, the channel keeps its texts.
void AjustaEntradaAnalogica(EdicaoConfiguracao &e, int c, const CamposConfiguracao &lido)
{
    EdicaoCanal &k = e.canal[c];
    if (k.sensor == 0)
        return;
    if (Termopares(e, c) && EntradaTemperaturaAA(k.sensor)) {
        const int casas = k.sensor == 9 ? 1 : 0;
        // Tenths to degrees: input 1 spans -50 to 760 in Celsius, converted below when the unit is
        // 1.
        double lo = FaixaAA[k.sensor - 1][0] / 10.0, hi = FaixaAA[k.sensor - 1][1] / 10.0;
        if (k.unidade == 1) {
            lo = double(fConverteEscalas(1, lo));
            hi = double(fConverteEscalas(1, hi));
        }
        k.escalaInferior = FormataNumero(lo, casas);
        k.escalaSuperior = FormataNumero(hi, casas);
        return;
    }
    CamposConfiguracao copia = lido;
    const CanalRegistro r = Canal(copia, c);
    const int d = r.Decimais;
    // The record holds integers with a count of decimals: 1025 with 2 is 10.25.
    k.escalaInferior = FormataNumero(r.EscalaInferior * PotenciaDez(-d), d);
    k.escalaSuperior = FormataNumero(r.EscalaSuperior * PotenciaDez(-d), d);
}

void AlteraEscala(EdicaoConfiguracao &e, int canal, bool inferior, const QString &texto)
{
    EdicaoCanal &k = e.canal[canal];
    (inferior ? k.escalaInferior : k.escalaSuperior) = texto;
    // A number still being typed is kept and the alarms wait; other text that is no number clears
    // the field.
    if (NumeroIncompleto(texto))
        return;
    if (!ConverteNumero(texto)) {
        (inferior ? k.escalaInferior : k.escalaSuperior).clear();
        return;
    }
    ReescreveAlarmes(k, 1, DecimaisAnalogico(e, canal));
}

void LeAnalogico(EdicaoConfiguracao &e, CamposConfiguracao cfg, int c)
{
    EdicaoCanal &k = e.canal[c];
    const CanalRegistro r = Canal(cfg, c);
    const bool aa = Termopares(e, c);
    k.tag = TextoRegistrador(r.Tag);
    // Without thermocouples, record codes 4 to 7 are list items 1 to 4 and other codes read as
    // off.
    k.sensor = aa ? r.Sensor : (r.Sensor >= 4 && r.Sensor <= 7 ? r.Sensor - 3 : 0);
    k.unidadeTexto = TextoRegistrador(r.Unidade);
    k.unidade = aa ? r.UnidadeTemperatura : 0;
    k.modo = r.Modo;
    const int od = r.DecimaisOffset;
    const double offset = r.Offset * PotenciaDez(-od);
    k.offset = FormataNumero(offset, od);
    // The record's offset is in Celsius. It is a difference, so it takes the factor 9/5 but not
    // the 32: 1.0 shows as 1.8.
    if (aa && k.sensor <= 9 && k.unidade == 1)
        k.offset = FormataNumero(offset * 9 / 5, 1);
    // Must come before the inversion test and the decimals below, which read the scale texts it
    // sets.
    AjustaEntradaAnalogica(e, c, cfg);
    if (k.sensor == 0)
        return;
    const bool invertida = EscalaInvertida(k);
    const int casas = DecimaisAnalogico(e, c);
    // With an inverted scale a high engineering value is a low count: the slots swap.
    const bool flagInf = invertida ? r.AlarmeSuperior : r.AlarmeInferior;
    const bool flagSup = invertida ? r.AlarmeInferior : r.AlarmeSuperior;
    const uint16_t limInf = invertida ? r.LimiteSuperior : r.LimiteInferior;
    const uint16_t limSup = invertida ? r.LimiteInferior : r.LimiteSuperior;
    k.inferior = flagInf;
    k.superior = flagSup;
    // An unmarked limit shows an empty text, not its stored count.
    k.valorInferior = flagInf ? FormataNumero(double(ValorDeContagem(e, cfg, c, limInf)), casas) : QString();
    k.valorSuperior = flagSup ? FormataNumero(double(ValorDeContagem(e, cfg, c, limSup)), casas) : QString();
}

void AplicaAnalogico(const EdicaoConfiguracao &e, CamposConfiguracao &cfg, int c)
{
    const EdicaoCanal &k = e.canal[c];
    CanalRegistro r = Canal(cfg, c);
    const bool aa = Termopares(e, c);
    // Undoes the shift made on reading: item 2 is stored as code 5.
    r.Sensor = uint8_t(aa ? k.sensor : (k.sensor == 0 ? 0 : k.sensor + 3));
    // An off channel changes nothing else in the record.
    if (k.sensor == 0)
        return;
    r.Tag = TextoRegistro(k.tag, 8);
    if (c == 0)
        cfg.FatorPulso = 0;
    if (aa)
        r.UnidadeTemperatura = uint8_t(k.unidade);
    r.Unidade = TextoRegistro(k.unidadeTexto, 8);
    // A mode outside the list (negative index) is written as 0.
    r.Modo = uint8_t(std::max(0, k.modo));
    const int od = std::min(3, CasasDecimais(k.offset));
    int offset = Arredonda(Valor(k.offset) * PotenciaDez(od));
    // Thermocouple inputs leave the record's scales and decimals alone.
    const bool linear = !aa || EntradaLinearAA(k.sensor);
    if (linear) {
        const int d = DecimaisAnalogico(e, c);
        r.Decimais = uint8_t(d);
        r.EscalaInferior = int16_t(Arredonda(Valor(k.escalaInferior) * PotenciaDez(d)));
        r.EscalaSuperior = int16_t(Arredonda(Valor(k.escalaSuperior) * PotenciaDez(d)));
    } else if (k.unidade == 1) {
        // With unit 1, "1.8" is 18 tenths and becomes 10, stored as 1.0.
        offset = Arredonda(offset * 5.0 / 9.0); // always kept in Celsius terms
    }
    r.Offset = int8_t(std::clamp(offset, -128, 127));
    r.DecimaisOffset = uint8_t(od);
    r.LimiarInferior = r.LimiarSuperior = false;
    const bool invertida = EscalaInvertida(k);
    // References into the record, so the assignments below land in the swapped slots when the
    // scale is inverted, matching LeAnalogico.
    bool &flagInf = invertida ? r.AlarmeSuperior : r.AlarmeInferior;
    bool &flagSup = invertida ? r.AlarmeInferior : r.AlarmeSuperior;
    uint16_t &limInf = invertida ? r.LimiteSuperior : r.LimiteInferior;
    uint16_t &limSup = invertida ? r.LimiteInferior : r.LimiteSuperior;
    flagInf = k.inferior;
    flagSup = k.superior;
    // Copied after the new scales are in, so the limits are converted with them.
    const CamposConfiguracao atual = cfg;
    // A limit that does not fit leaves the record's former count in place.
    if (k.inferior)
        if (const auto n = ContagemDeValor(e, atual, c, Valor(k.valorInferior)); CabeEmLimite(n))
            limInf = uint16_t(*n);
    if (k.superior)
        if (const auto n = ContagemDeValor(e, atual, c, Valor(k.valorSuperior)); CabeEmLimite(n))
            limSup = uint16_t(*n);
}

// Returns the first failure with the name of its control. It also edits `e`: blanks are removed
// from the scales and from marked limits.
std::optional<FalhaValidacao> ValidaAnalogico(EdicaoConfiguracao &e, const CamposConfiguracao &lido, int c)
{
    EdicaoCanal &k = e.canal[c];
    if (k.tag.trimmed().size() > 8)
        return Falha(T14::ValorInvalido, Nome("edtTag", c));
    if (k.unidadeTexto.trimmed().size() > 8)
        return Falha(T14::ValorInvalido, Nome("edtUnidade", c));
    const QString campoOffset = Nome("medOffsetInd", c);
    const auto offset = ConverteNumero(k.offset);
    if (!offset)
        return Falha(T14::ValorInvalido, campoOffset);
    const int od = CasasDecimais(k.offset);
    if (od > 3)
        return Falha(T14::ValorForaFaixa, campoOffset);
    // The offset is kept in a signed byte: 12.7 gives 127 and passes, 12.8 gives 128 and fails.
    if (const int n = Arredonda(*offset * PotenciaDez(od)); n < -128 || n > 127)
        return Falha(MensagemFaixa(od, -128, 127), campoOffset);

    // The record keeps at most 7 decimals; the fields take 6.
    const int d = DecimaisAnalogico(e, c);
    for (auto [texto, nome] : {std::pair{&k.escalaInferior, "medEscalaInferior"},
                               std::pair{&k.escalaSuperior, "medEscalaSuperior"}}) {
        *texto = RemoveEspacos(*texto);
        const auto v = ConverteNumero(*texto);
        if (!v)
            return Falha(T14::ValorInvalido, Nome(nome, c));
        if (d > 6)
            return Falha(T14::ValorForaFaixa, Nome(nome, c));
        // Both ends share the larger number of decimals. With 2, 327.67 fits the 16-bit field and
        // 327.68 does not.
        if (const int n = Arredonda(*v * PotenciaDez(d)); n < -32768 || n > 32767)
            return Falha(MensagemFaixa(d, -32768, 32767), Nome(nome, c));
    }
    const double a = Valor(k.escalaInferior), b = Valor(k.escalaSuperior);
    const double lo = std::min(a, b), hi = std::max(a, b);
    // A scratch copy with the edit applied, so counts follow the new scales and `lido` stays as
    // read. It comes after the scale checks because AplicaAnalogico narrows the values without
    // testing them.
    CamposConfiguracao provisorio = lido;
    AplicaAnalogico(e, provisorio, c);
    for (auto [marcado, texto, nome] : {std::tuple{k.inferior, &k.valorInferior, "medAlarmeInferior"},
                                        std::tuple{k.superior, &k.valorSuperior, "medAlarmeSuperior"}}) {
        if (!marcado)
            continue;
        *texto = RemoveEspacos(*texto);
        const auto v = ConverteNumero(*texto);
        if (!v)
            return Falha(T14::ValorInvalido, Nome(nome, c));
        if (*v < lo || *v > hi)
            return Falha(T14::ValorForaFaixa, Nome(nome, c));
        // A limit is a 14-bit count: one beyond it would be stored wrapped.
        if (!CabeEmLimite(ContagemDeValor(e, provisorio, c, *v)))
            return Falha(T14::ValorForaFaixa, Nome(nome, c));
    }
    return std::nullopt;
}
