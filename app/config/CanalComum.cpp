/*
 * Supplies the helpers the channel code shares: decimal scaling, lenient number reading, control
 * names, failures tied to a field of the channel page and the mapping of acquisition modes. Values
 * travel as texts in the edit state, so rescaling parses a text, multiplies it and formats it
 * again with the decimals asked for. The mode functions translate between list indices and stored
 * codes, which differ only for thermistor families, and must change together with the list of
 * texts.
 */
#include "app/config/CanalComum.h"

#include "app/textos/Textos.h"

#include <cmath>

namespace RegrasCanal {

// The result holds references into c, so writing through it changes the record and c must outlive
// it. The initialisers are positional and must follow the member order of CanalRegistro.
CanalRegistro Canal(CamposConfiguracao &c, int canal)
{
    if (canal == 0)
        return {c.TagCanal1,           c.UnidadeCanal1,   c.SensorCanal1,    c.ModoAquisicaoCanal1,
                c.UnidadeTemperatura1, c.DecimaisCanal1,  c.DecimaisOffset1, c.OffsetIndicacao1,
                c.EscalaInferior1,     c.EscalaSuperior1, c.LimiteInferior1, c.LimiteSuperior1,
                c.AlarmeInferior1,     c.AlarmeSuperior1, c.LimiarInferior1, c.LimiarSuperior1};
    return {c.TagCanal2,           c.UnidadeCanal2,   c.SensorCanal2,    c.ModoAquisicaoCanal2,
            c.UnidadeTemperatura2, c.DecimaisCanal2,  c.DecimaisOffset2, c.OffsetIndicacao2,
            c.EscalaInferior2,     c.EscalaSuperior2, c.LimiteInferior2, c.LimiteSuperior2,
            c.AlarmeInferior2,     c.AlarmeSuperior2, c.LimiarInferior2, c.LimiarSuperior2};
}

double PotenciaDez(int n)
{
    return std::pow(10.0, n);
}

double Valor(const QString &texto)
{
    return ConverteNumero(texto).value_or(0);
}

QString Nome(const char *base, int canal, bool numerado)
{
    QString n = QString::fromLatin1(base);
    if (numerado)
        n += QString::number(canal + 1);
    return n;
}

FalhaValidacao Falha(const QString &mensagem, const QString &campo)
{
    return {mensagem, campo, Pagina::Canais};
}

FalhaValidacao Falha(T14::Nome mensagem, const QString &campo)
{
    return Falha(Texto(mensagem), campo);
}

// "Para %u casas decimais a faixa de valores válidos vai de %.*f a %.*f."
QString MensagemFaixa(int casas, int minimo, int maximo)
{
    QString m = Texto(T14::CasasDecimaisFaixaValores);
    const double f = PotenciaDez(-casas);
    m.replace(QStringLiteral("%u"), QString::number(casas));
    // Each replacement takes the first marker still left, so the minimum has to go in before the
    // maximum; 4 is the marker's length.
    m.replace(m.indexOf(QStringLiteral("%.*f")), 4, FormataNumero(minimo * f, casas));
    m.replace(m.indexOf(QStringLiteral("%.*f")), 4, FormataNumero(maximo * f, casas));
    return m;
}

// A channel whose input list holds thermocouples and Pt100.
bool Termopares(const EdicaoConfiguracao &e, int c)
{
    return PerfilDe(e).canal[c].Termopares();
}

void ReescreveAlarmes(EdicaoCanal &k, double fator, int casas)
{
    for (QString *t : {&k.valorInferior, &k.valorSuperior})
        if (!t->trimmed().isEmpty()) {
            // A blank text is skipped above and stays as it is.
            const auto v = ConverteNumero(*t);
            *t = v ? FormataNumero(*v * fator, casas) : QString();
        }
}

// What the key filter lets through on the way to a number: "-", "." or "-." alone.
bool NumeroIncompleto(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(".") || t == QLatin1String("-.");
}

} // namespace RegrasCanal

QStringList ModosAquisicao(Familia f)
{
    if (PerfilDaFamilia(f).Termistor())
        return {Texto(T3::Instantaneo), Texto(T3::Minimo), Texto(T3::Maximo)};
    return {Texto(T3::Instantaneo), Texto(T3::Medio), Texto(T3::Minimo), Texto(T3::Maximo)};
}

int CodigoModo(Familia f, int indice)
{
    // Index 1 is code 2 and index 2 is code 3, because code 1, the average, is not in this list.
    if (PerfilDaFamilia(f).Termistor())
        return indice == 0 ? 0 : indice + 1;
    return indice;
}

int IndiceModo(Familia f, int codigo)
{
    // Code 1 has no item here and gives -1, as does any code above 3.
    if (PerfilDaFamilia(f).Termistor())
        return codigo == 0 ? 0 : codigo >= 2 && codigo <= 3 ? codigo - 1 : -1;
    return codigo >= 0 && codigo <= 3 ? codigo : -1;
}
