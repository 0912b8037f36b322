/*
 * Carries the temperature channel, and the humidity channel where the profile has one, between the
 * record and the edit state, and checks the entries. Limits are stored in 14 bits in a form that
 * depends on the channel's conversion, so one helper reads them and another writes them, and their
 * cases must match. Validation applies the edit to a copy of the record and tests the limits
 * against that copy, because the conversion takes its parameters from the record. The start mode
 * decides whether the check boxes stand for setpoints or alarms.
 */
#include "app/config/CanalTemperatura.h"

#include "app/config/CanalComum.h"
#include "app/config/ConversoesContagem.h"
#include "app/data/Auxiliares.h"
#include "app/data/Cp1252Qt.h"
#include "app/logger/CamposNomeados.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace RegrasCanal;

namespace {

// The unit comes from the edit state and not from the record, so it must be set in e before the
// call; LeTemperatura reads the unit ahead of the limits for this reason. The LCD conversion takes
// no unit.
long double GrausDeContagem(const EdicaoConfiguracao &e, const CamposConfiguracao &cfg, uint16_t contagem)
{
    const uint8_t unidade = uint8_t(e.canal[0].unidade);
    switch (PerfilDe(e).canal[0].conversao) {
    case Conversao::InteiroLCD:
        return ConversaoMarloRHT_LCD::fConverteInteiroParaReal(cfg, contagem, 1);
    case Conversao::Termistor:
        return ConversaoTermistor::fConverteContagensParaGraus(cfg, contagem, unidade);
    default:
        return ConversaoTemperaturaUmidade::fConverteContagensParaGraus(cfg, contagem, 1, unidade);
    }
}

// The stored form of a limit, and whether it fits its 14 bits.
std::optional<uint16_t> LimiteDeGraus(const EdicaoConfiguracao &e, const CamposConfiguracao &cfg, double v)
{
    const uint8_t unidade = uint8_t(e.canal[0].unidade);
    switch (PerfilDe(e).canal[0].conversao) {
    case Conversao::InteiroLCD: {
        const int64_t n = ConversaoMarloRHT_LCD::iConverteRealParaInteiro(cfg, 1, v);
        // The range is tested before the mask, which would otherwise wrap a value that is too
        // large into another valid one.
        if (!CabeEm14BitsComSinal(n))
            return std::nullopt;
        // The low 14 bits hold the sign as well: -100 is stored as 16284.
        return uint16_t(n & 0x3FFF);
    }
    case Conversao::Termistor: {
        const auto n = ConversaoTermistor::ContagensDeGraus(cfg, unidade, v);
        return CabeEmLimite(n) ? std::optional<uint16_t>(uint16_t(*n)) : std::nullopt;
    }
    default: {
        const auto n = ConversaoTemperaturaUmidade::ContagensDeGraus(cfg, 1, unidade, v);
        return CabeEmLimite(n) ? std::optional<uint16_t>(uint16_t(*n)) : std::nullopt;
    }
    }
}

std::optional<FalhaValidacao> ValidaOffset(const QString &texto, int decimais, const QString &campo)
{
    const auto v = ConverteNumero(texto);
    if (!v)
        return Falha(T14::ValorInvalido, campo);
    // The offset is stored as a signed byte at the channel's decimals: with one decimal, 12.7 is
    // 127 and passes, 12.8 is 128 and fails.
    if (const int n = Arredonda(*v * PotenciaDez(decimais)); n < -128 || n > 127)
        return Falha(T14::ValorForaFaixa, campo);
    return std::nullopt;
}

} // namespace

void LeTemperatura(EdicaoConfiguracao &e, const CamposConfiguracao &cfg)
{
    EdicaoCanal &k = e.canal[0];
    if (PerfilDe(e).TemperaturaUmidade())
        k.tag = TextoRegistrador(cfg.TagCanal1);
    k.sensor = cfg.SensorCanal1;
    // A code missing from the family's list becomes -1, no selection, and AplicaTemperatura then
    // leaves the stored mode alone.
    k.modo = IndiceModo(e.familia, cfg.ModoAquisicaoCanal1);
    k.unidade = cfg.UnidadeTemperatura1;
    const double offset = cfg.OffsetIndicacao1 * PotenciaDez(-cfg.DecimaisCanal1);
    k.offset = FormataNumero(offset, 1);
    // The record holds the offset in degrees Celsius. Being a difference, it takes the 9/5 without
    // the 32: 1.5 becomes 2.7.
    if (k.unidade == 1)
        k.offset = FormataNumero(Valor(k.offset) * 9 / 5, 1);
    // Setpoints and alarms have separate flags but share the two limit values, so only the flags
    // depend on the start mode.
    const bool setpoint = cfg.ModoInicio == InicioSetpoint;
    k.inferior = setpoint ? cfg.LimiarInferior1 : cfg.AlarmeInferior1;
    k.superior = setpoint ? cfg.LimiarSuperior1 : cfg.AlarmeSuperior1;
    const int casas = cfg.DecimaisCanal1;
    k.valorInferior =
        k.inferior ? FormataNumero(double(GrausDeContagem(e, cfg, cfg.LimiteInferior1)), casas) : QString();
    k.valorSuperior =
        k.superior ? FormataNumero(double(GrausDeContagem(e, cfg, cfg.LimiteSuperior1)), casas) : QString();
    if (!PerfilDe(e).TemperaturaUmidade())
        return;
    EdicaoCanal &u = e.canal[1];
    u.tag = TextoRegistrador(cfg.TagCanal2);
    // The humidity sensor's code sits one bit higher in the record: a stored 2 becomes 1 here, and
    // writing doubles it again.
    u.sensor = cfg.SensorCanal2 >> 1;
    u.modo = cfg.ModoAquisicaoCanal2;
    u.unidade = cfg.UnidadeTemperatura2;
    u.offset = FormataNumero(cfg.OffsetIndicacao2 * PotenciaDez(-cfg.DecimaisCanal2), 1);
}

void AplicaTemperatura(const EdicaoConfiguracao &e, CamposConfiguracao &r)
{
    const EdicaoCanal &k = e.canal[0];
    if (PerfilDe(e).TemperaturaUmidade())
        r.TagCanal1 = TextoRegistro(k.tag, 8);
    r.SensorCanal1 = uint8_t(k.sensor);
    r.FatorPulso = 0;
    if (k.modo >= 0) // no item selected keeps the stored mode
        r.ModoAquisicaoCanal1 = uint8_t(CodigoModo(e.familia, k.modo));
    // The reverse of the reading: a Fahrenheit offset of 2.7 goes back to 1.5 degrees Celsius
    // before it is scaled to the stored decimals.
    const double escala = PotenciaDez(r.DecimaisCanal1) * (k.unidade == 1 ? 5.0 / 9.0 : 1.0);
    r.OffsetIndicacao1 = int8_t(std::clamp(Arredonda(escala * Valor(k.offset)), -128, 127));
    r.UnidadeTemperatura1 = uint8_t(k.unidade);
    // Both pairs are cleared first, so that after a change of start mode the flags of the other
    // mode do not stay set.
    r.LimiarInferior1 = r.LimiarSuperior1 = r.AlarmeInferior1 = r.AlarmeSuperior1 = false;
    const bool setpoint = e.modoInicio == InicioSetpoint;
    (setpoint ? r.LimiarInferior1 : r.AlarmeInferior1) = k.inferior;
    (setpoint ? r.LimiarSuperior1 : r.AlarmeSuperior1) = k.superior;
    // Taken after the offset is written, because the limits must be converted with the new one. A
    // limit that does not convert leaves the stored value in place.
    const CamposConfiguracao atual = r;
    if (k.inferior)
        if (const auto n = LimiteDeGraus(e, atual, Valor(k.valorInferior)))
            r.LimiteInferior1 = *n;
    if (k.superior)
        if (const auto n = LimiteDeGraus(e, atual, Valor(k.valorSuperior)))
            r.LimiteSuperior1 = *n;
    if (!PerfilDe(e).TemperaturaUmidade())
        return;
    const EdicaoCanal &u = e.canal[1];
    // A humidity channel that is off writes only its sensor; tag, mode, offset and unit keep their
    // stored values.
    if (u.sensor == 0) {
        r.SensorCanal2 = 0;
        return;
    }
    r.TagCanal2 = TextoRegistro(u.tag, 8);
    r.SensorCanal2 = uint8_t(u.sensor * 2);
    r.ModoAquisicaoCanal2 = uint8_t(u.modo);
    // ValidaTemperatura calls this function before it has checked the humidity offset, so the
    // clamp is what keeps a large one from wrapping in the byte.
    r.OffsetIndicacao2 =
        int8_t(std::clamp(Arredonda(PotenciaDez(r.DecimaisCanal2) * Valor(u.offset)), -128, 127));
    r.UnidadeTemperatura2 = uint8_t(u.unidade);
}

std::optional<FalhaValidacao> ValidaTemperatura(EdicaoConfiguracao &e, const CamposConfiguracao &lido)
{
    EdicaoCanal &k = e.canal[0];
    if (PerfilDe(e).TemperaturaUmidade()) {
        if (k.tag.trimmed().size() > 8)
            return Falha(T14::ValorInvalido, QStringLiteral("edtTag1"));
        if (e.canal[1].tag.trimmed().size() > 8)
            return Falha(T14::ValorInvalido, QStringLiteral("edtTag2"));
    }
    if (auto f = ValidaOffset(k.offset, lido.DecimaisCanal1, QStringLiteral("medOffsetInd1")))
        return f;
    CamposConfiguracao provisorio = lido;
    // Limits that do not fit are passed over silently here; the loop below is what reports them.
    AplicaTemperatura(e, provisorio);
    // Whole degrees Celsius: -40..120 (digital sensor), the thermistor table's -50..116.
    const int minimo = PerfilDe(e).Termistor() ? -50 : -40;
    const int maximo = PerfilDe(e).Termistor() ? 116 : 120;
    // The tuples hold pointers to the texts, so removing the spaces changes the edit state itself.
    for (auto [marcado, texto, nome] : {std::tuple{k.inferior, &k.valorInferior, "medLimiarInferior1"},
                                        std::tuple{k.superior, &k.valorSuperior, "medLimiarSuperior1"}}) {
        // An unchecked limit may hold any text, since it is not written.
        if (!marcado)
            continue;
        *texto = RemoveEspacos(*texto);
        const auto v = ConverteNumero(*texto);
        if (!v)
            return Falha(T14::ValorInvalido, QString::fromLatin1(nome));
        // The range is in Celsius, so a Fahrenheit entry is converted for this test only: 212
        // counts as 100 and passes.
        const double celsius = k.unidade == 1 ? double(fConverteEscalas(0, *v)) : *v;
        if (const int g = Arredonda(celsius); g < minimo || g > maximo)
            return Falha(T14::ValorForaFaixa, QString::fromLatin1(nome));
        // With the offsets and calibration a temperature in range can still miss the 14 bits.
        if (!LimiteDeGraus(e, provisorio, *v))
            return Falha(T14::ValorForaFaixa, QString::fromLatin1(nome));
    }
    // Equal limits are refused too, and the failure points at the lower field.
    if (k.inferior && k.superior && !(Valor(k.valorSuperior) > Valor(k.valorInferior)))
        return Falha(e.modoInicio == InicioSetpoint ? T14::ValorSetpointSuperiorDeve
                                                    : T14::ValorAlarmeSuperiorDeve,
                     QStringLiteral("medLimiarInferior1"));
    // The offset of a channel that is off is not written, so it is not checked either.
    if (PerfilDe(e).TemperaturaUmidade() && e.canal[1].sensor != 0)
        if (auto f = ValidaOffset(e.canal[1].offset, lido.DecimaisCanal2, QStringLiteral("medOffsetInd2")))
            return f;
    return std::nullopt;
}

void MarcaLimite(EdicaoConfiguracao &e, const CamposConfiguracao &lido, bool inferior, bool marcado)
{
    EdicaoCanal &k = e.canal[0];
    (inferior ? k.inferior : k.superior) = marcado;
    // Clearing the box leaves the text in its field.
    if (!marcado || !(PerfilDe(e).TemperaturaUmidade() || PerfilDe(e).Termistor()))
        return;
    QString &campo = inferior ? k.valorInferior : k.valorSuperior;
    // The count comes from the record as read, but it is shown in the unit now selected in the
    // edit state.
    campo = FormataNumero(
        double(GrausDeContagem(e, lido, inferior ? lido.LimiteInferior1 : lido.LimiteSuperior1)),
        lido.DecimaisCanal1);
}
