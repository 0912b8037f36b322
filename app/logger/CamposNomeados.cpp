/*
 * Turns a configuration record into a list of name and value pairs. Each entry takes its key from
 * the spelling of the field and its value from the Valor overload that matches the field's type,
 * so a listing needs no table of types. Texts go through TextoRegistrador, which other code can
 * also call on a single raw text.
 */
#include "app/logger/CamposNomeados.h"

#include "app/data/Auxiliares.h"
#include "app/data/Cp1252Qt.h"

namespace {

QVariant Valor(bool v)
{
    return v;
}
QVariant Valor(uint8_t v)
{
    // Widened to int so that the variant holds a number and not a character type.
    return int(v);
}
QVariant Valor(int8_t v)
{
    return int(v);
}
QVariant Valor(uint16_t v)
{
    return int(v);
}
QVariant Valor(int16_t v)
{
    return int(v);
}
QVariant Valor(uint32_t v)
{
    // A 32-bit unsigned value can pass the top of int, as a date in seconds above 2147483647
    // would, so it goes out as 64 bits.
    return qint64(v);
}
QVariant Valor(const std::string &v)
{
    return TextoRegistrador(v);
}

} // namespace

QString TextoRegistrador(std::string_view bruto)
{
    // The trim comes before the decoding because it works on the logger's raw bytes, where the NUL
    // padding is still one byte per character.
    const std::string aparado = TrimDelphi(std::string(bruto));
    return Cp1252ParaQString(QByteArrayView(aparado.data(), qsizetype(aparado.size())));
}

std::vector<std::pair<QString, QVariant>> CamposNomeados(const CamposConfiguracao &c)
{
    std::vector<std::pair<QString, QVariant>> r;
// Renaming a field in the struct also renames its key in the output, since the key is the
// stringised identifier.
#define CAMPO(nome) r.emplace_back(QStringLiteral(#nome), Valor(c.nome))
    CAMPO(ReservadoPalavra0);
    CAMPO(Modelo);
    CAMPO(VersaoFirmware);
    CAMPO(NumeroSerie);
    CAMPO(InicioAquisicoes);
    CAMPO(Intervalo);
    CAMPO(FimAquisicoes);
    CAMPO(ModoInicio);
    CAMPO(ModoFim);
    CAMPO(RepeticaoDiaria);
    CAMPO(PalavraEstado);
    CAMPO(Titulo);
    CAMPO(SinalExterno);
    CAMPO(JuntaFria);
    CAMPO(BitCalibracao);
    CAMPO(SensorCanal1);
    CAMPO(ModoAquisicaoCanal1);
    CAMPO(LimiteSuperior1);
    CAMPO(LimiteInferior1);
    CAMPO(AlarmeSuperior1);
    CAMPO(AlarmeInferior1);
    CAMPO(LimiarSuperior1);
    CAMPO(LimiarInferior1);
    CAMPO(OffsetIndicacao1);
    CAMPO(DecimaisOffset1);
    CAMPO(FatorPulso);
    CAMPO(UnidadeTemperatura1);
    // The key stays the same in both branches and only the reading of the sign differs: a stored
    // -1 is listed as 65535 for a pulse model and as -1 for the others.
    if (Canal1Pulsos(c.Modelo)) // the meter factor's word, unsigned
        r.emplace_back(QStringLiteral("EscalaInferior1"), Valor(PalavraFatorMedidor(c)));
    else
        CAMPO(EscalaInferior1);
    CAMPO(EscalaSuperior1);
    CAMPO(OffsetCalibracao1);
    CAMPO(GanhoCalibracao1);
    CAMPO(UnidadeCanal1);
    CAMPO(TagCanal1);
    CAMPO(DecimaisCanal1);
    CAMPO(FormulaCanal1);
    CAMPO(OffsetCalibracao4a20mA1);
    CAMPO(GanhoCalibracao4a20mA1);
    CAMPO(OffsetCalibracao0a10V1);
    CAMPO(GanhoCalibracao0a10V1);
    CAMPO(OffsetCalibracaoPt1001);
    CAMPO(GanhoCalibracaoPt1001);
    CAMPO(OffsetCalibracao0a20mA1);
    CAMPO(GanhoCalibracao0a20mA1);
    CAMPO(OffsetCalibracao0a50mV1);
    CAMPO(GanhoCalibracao0a50mV1);
    CAMPO(SensorCanal2);
    CAMPO(ModoAquisicaoCanal2);
    CAMPO(LimiteSuperior2);
    CAMPO(AlarmeSuperior2);
    CAMPO(LimiarSuperior2);
    CAMPO(LimiteInferior2);
    CAMPO(AlarmeInferior2);
    CAMPO(LimiarInferior2);
    CAMPO(OffsetIndicacao2);
    CAMPO(DecimaisOffset2);
    CAMPO(UnidadeTemperatura2);
    CAMPO(EscalaInferior2);
    CAMPO(EscalaSuperior2);
    CAMPO(OffsetCalibracao2);
    CAMPO(GanhoCalibracao2);
    CAMPO(UnidadeCanal2);
    CAMPO(TagCanal2);
    CAMPO(DecimaisCanal2);
    CAMPO(FormulaCanal2);
    CAMPO(OffsetCalibracao0a20mA2);
    CAMPO(GanhoCalibracao0a20mA2);
    CAMPO(OffsetCalibracao0a50mV2);
    CAMPO(GanhoCalibracao0a50mV2);
    CAMPO(OffsetCalibracao0a10V2);
    CAMPO(GanhoCalibracao0a10V2);
    CAMPO(OffsetCalibracao4a20mA2);
    CAMPO(GanhoCalibracao4a20mA2);
    CAMPO(OffsetCalibracaoPt1002);
    CAMPO(GanhoCalibracaoPt1002);
    CAMPO(FatorPulsoIndefinido);
    CAMPO(MemoriaCheia);
    CAMPO(MemoriaCircularCompleta);
    CAMPO(ErroSensor);
    CAMPO(NumeroCanais);
#undef CAMPO
    return r;
}
