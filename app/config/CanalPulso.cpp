/*
 * Moves the pulse channel between the record, where a factor is an integer with a count of
 * decimals and a limit is a number of pulses, and the edit state, where both are texts. One pulse
 * is worth the product of the meter and scale factors, so reading multiplies limits by it and
 * writing divides. The change handlers keep the alarm texts in step with the factors, and the
 * scale handler relies on the previous factor text. Validation may rewrite the texts, so it has to
 * run before writing, which narrows the factors without checking them.
 */
#include "app/config/CanalPulso.h"

#include "app/config/CanalComum.h"
#include "app/data/Auxiliares.h"
#include "app/logger/CamposNomeados.h"
#include "app/data/Cp1252Qt.h"
#include "app/textos/Textos.h"

#include <algorithm>
#include <cmath>

using namespace RegrasCanal;

namespace {

// Both factors as numbers, with the decimals of their texts: a factor typed with two decimals as
// 0.25 gives 0.25 and 2, from which the stored integer 25 follows.
struct FatoresPulso {
    double M = 0, S = 0;
    int dm = 0, ds = 0;
};

FatoresPulso Fatores(const EdicaoCanal &k)
{
    FatoresPulso f;
    f.dm = CasasDecimais(k.fatorMedidor);
    f.ds = CasasDecimais(k.fatorEscala);
    // A text that holds no number counts as 0 here, which makes the product of the factors 0 as
    // well.
    f.M = Valor(k.fatorMedidor);
    f.S = Valor(k.fatorEscala);
    return f;
}

// The largest meter factor as an integer: its word is read unsigned.
constexpr int64_t MaximoFatorMedidor = 65535;

// The largest scale factor as an integer: the download reads its word as a signed one.
constexpr int64_t MaximoFatorEscala = 32767;

// Meter or scale factor: decimals at most `maxCasas`, an integer from 1 to `maximo`.
std::optional<FalhaValidacao> ValidaFator(QString &texto, int maxCasas, int64_t maximo, const QString &campo,
                                          QStringList &avisos)
{
    const auto v = ConverteNumero(texto);
    if (!v)
        return Falha(T14::ValorInvalido, campo);
    int d = CasasDecimais(texto);
    if (d > maxCasas) {
        avisos << Texto(T14::ValorEscolhidoParametroSera);
        d = maxCasas;
    }
    const int64_t inteiro = Arredonda(*v * PotenciaDez(d));
    // Refusing 0 and negative results means a validated factor can be used as a divisor in the
    // alarm checks.
    if (inteiro < 1)
        return Falha(T14::ValorForaFaixa, campo);
    if (inteiro > maximo) {
        // With no decimals to drop, the integer part itself is too large.
        if (d == 0)
            return Falha(T14::ValorForaFaixa, campo);
        avisos << Texto(T14::ValorEscolhidoParametroSera);
        // Drop the fewest decimals that make it fit.
        int e = 0;
        // Digits are cut, not rounded. A scale factor of 3.27685 is 327685; one step gives 32768,
        // still above 32767, and the second gives 3276, so the text becomes 3.276 with three
        // decimals.
        int64_t reduzido = inteiro;
        while (reduzido > maximo) {
            reduzido /= 10;
            ++e;
        }
        if (e > d) // would need fewer than 0 decimals: the value itself does not fit
            return Falha(T14::ValorForaFaixa, campo);
        texto = FormataNumero(double(reduzido) * PotenciaDez(-(d - e)), d - e);
    } else {
        // The text is rewritten even when nothing was cut, so it leaves here in the form
        // FormataNumero gives it.
        texto = FormataNumero(double(inteiro) * PotenciaDez(-d), d);
    }
    return std::nullopt;
}

std::optional<FalhaValidacao> ValidaAlarmePulso(QString &texto, const FatoresPulso &f, const QString &campo,
                                                QStringList &avisos)
{
    texto = RemoveEspacos(texto);
    const auto v = ConverteNumero(texto);
    if (!v)
        return Falha(T14::ValorInvalido, campo);
    // The alarm in pulses: 50 with factors 0.5 and 10 is 10 pulses.
    const double c = *v / (f.M * f.S);
    const int64_t d = Arredonda(c);
    // A limit is stored in 14 bits, hence 16383 as the highest count.
    if (!std::isfinite(c) || d < 0 || d > 16383)
        return Falha(T14::ValorForaFaixa, campo);
    // Only whole pulses are stored: any other value is shown as the one that will be kept.
    if (std::fabs(double(d) - c) > 1e-9 * std::max(1.0, std::fabs(c))) {
        // The tolerance grows with the count, so division noise alone raises no notice. With a
        // pulse worth 5, a typed 52 is 10.4 pulses and is shown as 50.
        avisos << Texto(T14::ValorAlarmeSeraTruncado);
        texto = FormataNumero(double(d) * f.S * f.M, std::max(f.ds, f.dm));
    }
    return std::nullopt;
}

} // namespace

void LePulso(EdicaoConfiguracao &e, const CamposConfiguracao &cfg)
{
    EdicaoCanal &k = e.canal[0];
    k.sensor = cfg.SensorCanal1;
    // The meter factor's word is unsigned; 0 is an unconfigured logger.
    const int mInt = std::max<int>(PalavraFatorMedidor(cfg), 1);
    const int dm = cfg.FatorPulso;
    const int sInt = cfg.EscalaSuperior1;
    int ds = cfg.DecimaisCanal1;
    // When the record flags the pulse factor as undefined, these families add the magnitude of the
    // meter word to the scale's decimals: a word of 100 adds 2. The word is at least 1 by now, so
    // the logarithm is defined.
    if (PerfilDe(e).fatorMaisUm && cfg.FatorPulsoIndefinido)
        ds += Arredonda(std::log10(double(mInt)));
    k.fatorEscala = FormataNumero(sInt * PotenciaDez(-ds), ds);
    k.fatorMedidor = FormataNumero(mInt * PotenciaDez(-dm), dm);
    k.unidadeTexto = TextoRegistrador(cfg.UnidadeCanal1);
    e.unidadePulso = IndiceUnidadePulso(k.unidadeTexto);
    const int casas = std::max(ds, dm);
    // The worth of one pulse. A meter word of 25 at one decimal and a scale word of 2 at none give
    // 2.5 * 2 = 5, so a stored limit of 10 shows as 50 with one decimal.
    const double passo = sInt * PotenciaDez(-ds) * mInt * PotenciaDez(-dm);
    k.inferior = cfg.AlarmeInferior1;
    k.superior = cfg.AlarmeSuperior1;
    const bool todos = !PerfilDe(e).TemCanal2(); // the lone pulse channel shows its limits unset too
    k.valorInferior = todos || k.inferior ? FormataNumero(cfg.LimiteInferior1 * passo, casas) : QString();
    k.valorSuperior = todos || k.superior ? FormataNumero(cfg.LimiteSuperior1 * passo, casas) : QString();
    if (PerfilDe(e).TemCanal2())
        k.tag = TextoRegistrador(cfg.TagCanal1);
    // The starting point for later changes: CalculaFatorEscala stores the unit and interval again,
    // and the factor text is what the next scale change is measured against.
    e.unidadeRegistrada = e.unidadePulso;
    e.intervaloRegistrado = e.intervalo;
    e.fatorEscalaAnterior = k.fatorEscala;
}

QStringList UnidadesPulso()
{
    return {QString(),        Texto(T3::LS), Texto(T3::M3S), Texto(T3::LMin),
            Texto(T3::M3Min), Texto(T3::LH), Texto(T3::M3H)};
}

int IndiceUnidadePulso(const QString &texto)
{
    // An unlisted unit gives -1 and the empty item 0; both become 0, which CalculaFatorEscala
    // refuses.
    const int i = int(UnidadesPulso().indexOf(texto.trimmed()));
    return i >= 1 ? i : 0;
}

void AlteraFatorMedidor(EdicaoConfiguracao &e, const QString &texto)
{
    EdicaoCanal &k = e.canal[0];
    if (!ConverteNumero(texto)) {
        // The alarms are left alone whether the field is blank or its text is cleared.
        k.fatorMedidor = texto.trimmed().isEmpty() ? texto : QString();
        return;
    }
    k.fatorMedidor = texto;
    const FatoresPulso f = Fatores(k);
    // A multiplier of 1 keeps the alarm values and only gives them the new decimals; the meter
    // factor, unlike the scale factor, does not rescale them.
    ReescreveAlarmes(k, 1, std::max(f.ds, f.dm));
}

void AlteraFatorEscala(EdicaoConfiguracao &e, const QString &texto)
{
    EdicaoCanal &k = e.canal[0];
    k.fatorEscala = texto;
    const auto novo = ConverteNumero(texto);
    if (!novo) {
        // An unfinished entry stays in the field while typing goes on. The previous factor is not
        // touched, so the next ratio still starts from the last usable one.
        if (!NumeroIncompleto(texto))
            k.fatorEscala.clear();
        return;
    }
    const QString &anterior = e.fatorEscalaAnterior;
    // A factor of 0 would turn the alarms into 0 and leave no ratio to bring them back.
    if (*novo == 0 || texto == anterior || anterior.isEmpty())
        return;
    const auto antes = ConverteNumero(anterior);
    // From a factor of 0 (an unconfigured logger) there is no ratio: the alarms stay as typed.
    if (antes && *antes != 0) {
        const FatoresPulso f = Fatores(k);
        // Going from 2 to 3 multiplies by 1.5: an alarm of 100 becomes 150 and still stands for
        // the same number of pulses.
        ReescreveAlarmes(k, *novo / *antes, std::max(f.ds, f.dm));
    }
    e.fatorEscalaAnterior = texto;
}

bool CalculaFatorEscala(EdicaoConfiguracao &e)
{
    // One litre per second in each unit, in the order of UnidadesPulso, which must stay the same.
    // Index 0 is the empty unit and is refused below.
    static constexpr double k[] = {0, 1, 0.001, 60, 0.06, 3600, 3.6};
    const auto I = SegundosIntervalo(e.intervalo);
    if (e.unidadePulso < 1 || e.unidadePulso > 6 || !I || *I == 0)
        return false;
    // For m³/h and an interval of 10 seconds this is 3.6 / 10 = 0.36.
    const double S = k[e.unidadePulso] / *I;
    // Fixed notation avoids an exponent, and the trailing zeros are cut because the decimals of
    // the text are counted later and stored.
    QString texto = QString::number(S, 'f', 15);
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    // QString::number writes a point; the separator used by FormataNumero is read from the second
    // character of a formatted 0.5. The trimming above looks for the point, so it has to come
    // first.
    texto.replace(QLatin1Char('.'), FormataNumero(0.5, 1).at(1));
    AlteraFatorEscala(e, texto);
    e.unidadeRegistrada = e.unidadePulso;
    e.intervaloRegistrado = e.intervalo;
    return true;
}

std::optional<FalhaValidacao> ValidaPulso(EdicaoConfiguracao &e, QStringList &avisos)
{
    EdicaoCanal &k = e.canal[0];
    const bool dois = PerfilDe(e).TemCanal2();
    if (dois && k.tag.trimmed().size() > 8)
        return Falha(T14::ValorInvalido, QStringLiteral("edtTag1"));
    if (k.unidadeTexto.trimmed().size() > 8)
        return Falha(T14::ValorInvalido, QStringLiteral("cbbUnidade1"));
    if (auto f = ValidaFator(k.fatorMedidor, 6, MaximoFatorMedidor, Nome("cbbFatorMedidor", 0, dois), avisos))
        return f;
    // Kept to tell whether validation rewrote the factor. If so, the alarms are rescaled before
    // they are checked, since their check uses the final factors.
    const QString escalaDigitada = k.fatorEscala;
    if (auto f = ValidaFator(k.fatorEscala, 7, MaximoFatorEscala, Nome("medFatorEscala", 0, dois), avisos))
        return f;
    if (k.fatorEscala != escalaDigitada) {
        // A reduced factor is a change like any other: the alarms keep their pulse counts.
        const QString reduzido = k.fatorEscala;
        k.fatorEscala = escalaDigitada;
        AlteraFatorEscala(e, reduzido);
    }
    const FatoresPulso fat = Fatores(k);
    const QString inf = Nome("medAlarmeInferior", 0, dois), sup = Nome("medAlarmeSuperior", 0, dois);
    if (k.inferior)
        if (auto f = ValidaAlarmePulso(k.valorInferior, fat, inf, avisos))
            return f;
    if (k.superior)
        if (auto f = ValidaAlarmePulso(k.valorSuperior, fat, sup, avisos))
            return f;
    // The comparison comes after the alarms were brought to whole pulses: with a pulse worth 5, 51
    // and 52 both become 50 and are refused as equal.
    if (k.inferior && k.superior && !(Valor(k.valorInferior) < Valor(k.valorSuperior)))
        return Falha(T14::ValorAlarmeSuperiorDeve, inf);
    return std::nullopt;
}

void AplicaPulso(const EdicaoConfiguracao &e, CamposConfiguracao &r)
{
    const EdicaoCanal &k = e.canal[0];
    r.SensorCanal1 = uint8_t(k.sensor);
    const bool dois = PerfilDe(e).TemCanal2();
    // A pulse channel that is off writes only its sensor; its other fields in the record keep
    // their values.
    if (dois && k.sensor == 0)
        return;
    if (dois)
        r.TagCanal1 = TextoRegistro(k.tag, 8);
    r.UnidadeCanal1 = TextoRegistro(k.unidadeTexto, 8);
    const FatoresPulso f = Fatores(k);
    // The word goes up to 65535 but the field is signed: 40000 is kept as -25536 with the same
    // bits.
    r.EscalaInferior1 = int16_t(uint16_t(Arredonda(f.M * PotenciaDez(f.dm)))); // the word's bits
    r.FatorPulso = uint8_t(f.dm);
    r.EscalaSuperior1 = int16_t(Arredonda(f.S * PotenciaDez(f.ds)));
    r.DecimaisCanal1 = uint8_t(f.ds);
    // A limit whose field holds no pulse count that fits keeps the value read.
    auto limite = [&](const QString &texto, uint16_t &destino) {
        const auto v = ConverteNumero(texto);
        if (!v)
            return;
        const int64_t n = Arredonda(*v / (f.S * f.M));
        if (n >= 0 && n <= 16383)
            destino = uint16_t(n);
    };
    if (dois) {
        r.LimiarInferior1 = r.LimiarSuperior1 = false;
        if (k.inferior)
            limite(k.valorInferior, r.LimiteInferior1);
        if (k.superior)
            limite(k.valorSuperior, r.LimiteSuperior1);
    } else {
        // Both limits are written whatever the check boxes say, matching LePulso, which fills both
        // fields for a lone pulse channel.
        limite(k.valorInferior, r.LimiteInferior1);
        limite(k.valorSuperior, r.LimiteSuperior1);
    }
    r.AlarmeInferior1 = k.inferior;
    r.AlarmeSuperior1 = k.superior;
}

int CasasAlarmePulso(const EdicaoConfiguracao &e)
{
    const FatoresPulso f = Fatores(e.canal[0]);
    return std::min(7, std::max(f.ds, f.dm));
}
