#include "app/config/CanaisConfiguracao.h"

#include "app/data/Auxiliares.h"
#include "app/logger/CamposNomeados.h"
#include "app/config/ConversoesContagem.h"
#include "app/data/Cp1252Qt.h"
#include "app/textos/Textos.h"

#include <algorithm>
#include <cmath>

namespace {

// The record's per-channel fields, so one code serves both channels.
struct CanalRegistro {
    std::string &Tag, &Unidade;
    uint8_t &Sensor, &Modo, &UnidadeTemperatura, &Decimais, &DecimaisOffset;
    int8_t &Offset;
    int16_t &EscalaInferior, &EscalaSuperior;
    uint16_t &LimiteInferior, &LimiteSuperior;
    bool &AlarmeInferior, &AlarmeSuperior, &LimiarInferior, &LimiarSuperior;
};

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

QString Nome(const char *base, int canal, bool numerado = true)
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

FalhaValidacao Falha(int numero, const QString &campo)
{
    return Falha(Texto(14, numero), campo);
}

// "Para %u casas decimais a faixa de valores válidos vai de %.*f a %.*f."
QString MensagemFaixa(int casas, int minimo, int maximo)
{
    QString m = Texto(14, 55);
    const double f = PotenciaDez(-casas);
    m.replace(QStringLiteral("%u"), QString::number(casas));
    m.replace(m.indexOf(QStringLiteral("%.*f")), 4, FormataNumero(minimo * f, casas));
    m.replace(m.indexOf(QStringLiteral("%.*f")), 4, FormataNumero(maximo * f, casas));
    return m;
}

// A channel whose input list holds thermocouples and Pt100.
bool Termopares(const EdicaoConfiguracao &e, int c)
{
    return PerfilDe(e).canal[c].Termopares();
}

// Marlo AA table ranges, tenths of a degree Celsius (first and last point of each row).
constexpr int FaixaAA[9][2] = {{-500, 7600}, {-900, 13700}, {-1000, 4000}, {-400, 7200}, {-900, 13000},
                               {0, 17600},   {0, 17600},    {1500, 18200}, {-2000, 6500}};

// Channel decimals of an analog channel as the dialog keeps them.
int DecimaisAnalogico(const EdicaoConfiguracao &e, int c)
{
    if (Termopares(e, c) && EntradaTemperaturaAA(e.canal[c].sensor))
        return e.canal[c].sensor == 9 ? 1 : 0;
    return std::max(CasasDecimais(e.canal[c].escalaInferior), CasasDecimais(e.canal[c].escalaSuperior));
}

// --- Pulse channel -------------------------------------------------------------------------

struct FatoresPulso {
    double M = 0, S = 0;
    int dm = 0, ds = 0;
};

FatoresPulso Fatores(const EdicaoCanal &k)
{
    FatoresPulso f;
    f.dm = CasasDecimais(k.fatorMedidor);
    f.ds = CasasDecimais(k.fatorEscala);
    f.M = Valor(k.fatorMedidor);
    f.S = Valor(k.fatorEscala);
    return f;
}

void ReescreveAlarmes(EdicaoCanal &k, double fator, int casas)
{
    for (QString *t : {&k.valorInferior, &k.valorSuperior})
        if (!t->trimmed().isEmpty()) {
            const auto v = ConverteNumero(*t);
            *t = v ? FormataNumero(*v * fator, casas) : QString();
        }
}

void LePulso(EdicaoConfiguracao &e, const CamposConfiguracao &cfg)
{
    EdicaoCanal &k = e.canal[0];
    k.sensor = cfg.SensorCanal1;
    // The meter factor's word is unsigned; 0 is an unconfigured logger.
    const int mInt = std::max<int>(PalavraFatorMedidor(cfg), 1);
    const int dm = cfg.FatorPulso;
    const int sInt = cfg.EscalaSuperior1;
    int ds = cfg.DecimaisCanal1;
    if (PerfilDe(e).fatorMaisUm && cfg.FatorPulsoIndefinido)
        ds += Arredonda(std::log10(double(mInt)));
    k.fatorEscala = FormataNumero(sInt * PotenciaDez(-ds), ds);
    k.fatorMedidor = FormataNumero(mInt * PotenciaDez(-dm), dm);
    k.unidadeTexto = TextoRegistrador(cfg.UnidadeCanal1);
    e.unidadePulso = IndiceUnidadePulso(k.unidadeTexto);
    const int casas = std::max(ds, dm);
    const double passo = sInt * PotenciaDez(-ds) * mInt * PotenciaDez(-dm);
    k.inferior = cfg.AlarmeInferior1;
    k.superior = cfg.AlarmeSuperior1;
    const bool todos = !PerfilDe(e).TemCanal2(); // the lone pulse channel shows its limits unset too
    k.valorInferior = todos || k.inferior ? FormataNumero(cfg.LimiteInferior1 * passo, casas) : QString();
    k.valorSuperior = todos || k.superior ? FormataNumero(cfg.LimiteSuperior1 * passo, casas) : QString();
    if (PerfilDe(e).TemCanal2())
        k.tag = TextoRegistrador(cfg.TagCanal1);
    e.unidadeRegistrada = e.unidadePulso;
    e.intervaloRegistrado = e.intervalo;
    e.fatorEscalaAnterior = k.fatorEscala;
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
        return Falha(16, campo);
    int d = CasasDecimais(texto);
    if (d > maxCasas) {
        avisos << Texto(14, 45);
        d = maxCasas;
    }
    const int64_t inteiro = Arredonda(*v * PotenciaDez(d));
    if (inteiro < 1)
        return Falha(17, campo);
    if (inteiro > maximo) {
        if (d == 0)
            return Falha(17, campo);
        avisos << Texto(14, 45);
        // Drop the fewest decimals that make it fit.
        int e = 0;
        int64_t reduzido = inteiro;
        while (reduzido > maximo) {
            reduzido /= 10;
            ++e;
        }
        if (e > d) // would need fewer than 0 decimals: the value itself does not fit
            return Falha(17, campo);
        texto = FormataNumero(double(reduzido) * PotenciaDez(-(d - e)), d - e);
    } else {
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
        return Falha(16, campo);
    const double c = *v / (f.M * f.S);
    const int64_t d = Arredonda(c);
    if (!std::isfinite(c) || d < 0 || d > 16383)
        return Falha(17, campo);
    // Only whole pulses are stored: any other value is shown as the one that will be kept.
    if (std::fabs(double(d) - c) > 1e-9 * std::max(1.0, std::fabs(c))) {
        avisos << Texto(14, 52);
        texto = FormataNumero(double(d) * f.S * f.M, std::max(f.ds, f.dm));
    }
    return std::nullopt;
}

std::optional<FalhaValidacao> ValidaPulso(EdicaoConfiguracao &e, QStringList &avisos)
{
    EdicaoCanal &k = e.canal[0];
    const bool dois = PerfilDe(e).TemCanal2();
    if (dois && k.tag.trimmed().size() > 8)
        return Falha(16, QStringLiteral("edtTag1"));
    if (k.unidadeTexto.trimmed().size() > 8)
        return Falha(16, QStringLiteral("cbbUnidade1"));
    if (auto f = ValidaFator(k.fatorMedidor, 6, MaximoFatorMedidor, Nome("cbbFatorMedidor", 0, dois), avisos))
        return f;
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
    if (k.inferior && k.superior && !(Valor(k.valorInferior) < Valor(k.valorSuperior)))
        return Falha(46, inf);
    return std::nullopt;
}

void AplicaPulso(const EdicaoConfiguracao &e, CamposConfiguracao &r)
{
    const EdicaoCanal &k = e.canal[0];
    r.SensorCanal1 = uint8_t(k.sensor);
    const bool dois = PerfilDe(e).TemCanal2();
    if (dois && k.sensor == 0)
        return;
    if (dois)
        r.TagCanal1 = TextoRegistro(k.tag, 8);
    r.UnidadeCanal1 = TextoRegistro(k.unidadeTexto, 8);
    const FatoresPulso f = Fatores(k);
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
        limite(k.valorInferior, r.LimiteInferior1);
        limite(k.valorSuperior, r.LimiteSuperior1);
    }
    r.AlarmeInferior1 = k.inferior;
    r.AlarmeSuperior1 = k.superior;
}

// --- Analog channels (Marlo AA, Marlo DA channel 2) ----------------------------------------

long double ValorDeContagem(const EdicaoConfiguracao &e, const CamposConfiguracao &cfg, int c,
                            uint16_t contagem)
{
    if (Termopares(e, c))
        return ConversaoMarloAA::fConverteContagensParaUnidadeEngenharia(cfg, contagem, uint8_t(c + 1),
                                                                         uint8_t(e.canal[c].unidade));
    return ConversaoMarloDA::fConverteContagensParaUnidadeEngenharia(cfg, contagem);
}

std::optional<int64_t> ContagemDeValor(const EdicaoConfiguracao &e, const CamposConfiguracao &cfg, int c,
                                       double v)
{
    if (Termopares(e, c))
        return ConversaoMarloAA::ContagensDeUnidadeEngenharia(cfg, uint8_t(c + 1),
                                                              uint8_t(e.canal[c].unidade), v);
    return ConversaoMarloDA::ContagensDeUnidadeEngenharia(cfg, v);
}

bool EscalaInvertida(const EdicaoCanal &k)
{
    return Valor(k.escalaInferior) > Valor(k.escalaSuperior);
}

void LeAnalogico(EdicaoConfiguracao &e, CamposConfiguracao cfg, int c)
{
    EdicaoCanal &k = e.canal[c];
    const CanalRegistro r = Canal(cfg, c);
    const bool aa = Termopares(e, c);
    k.tag = TextoRegistrador(r.Tag);
    k.sensor = aa ? r.Sensor : (r.Sensor >= 4 && r.Sensor <= 7 ? r.Sensor - 3 : 0);
    k.unidadeTexto = TextoRegistrador(r.Unidade);
    k.unidade = aa ? r.UnidadeTemperatura : 0;
    k.modo = r.Modo;
    const int od = r.DecimaisOffset;
    const double offset = r.Offset * PotenciaDez(-od);
    k.offset = FormataNumero(offset, od);
    if (aa && k.sensor <= 9 && k.unidade == 1)
        k.offset = FormataNumero(offset * 9 / 5, 1);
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
    k.valorInferior = flagInf ? FormataNumero(double(ValorDeContagem(e, cfg, c, limInf)), casas) : QString();
    k.valorSuperior = flagSup ? FormataNumero(double(ValorDeContagem(e, cfg, c, limSup)), casas) : QString();
}

void AplicaAnalogico(const EdicaoConfiguracao &e, CamposConfiguracao &cfg, int c)
{
    const EdicaoCanal &k = e.canal[c];
    CanalRegistro r = Canal(cfg, c);
    const bool aa = Termopares(e, c);
    r.Sensor = uint8_t(aa ? k.sensor : (k.sensor == 0 ? 0 : k.sensor + 3));
    if (k.sensor == 0)
        return;
    r.Tag = TextoRegistro(k.tag, 8);
    if (c == 0)
        cfg.FatorPulso = 0;
    if (aa)
        r.UnidadeTemperatura = uint8_t(k.unidade);
    r.Unidade = TextoRegistro(k.unidadeTexto, 8);
    r.Modo = uint8_t(std::max(0, k.modo));
    const int od = std::min(3, CasasDecimais(k.offset));
    int offset = Arredonda(Valor(k.offset) * PotenciaDez(od));
    const bool linear = !aa || EntradaLinearAA(k.sensor);
    if (linear) {
        const int d = DecimaisAnalogico(e, c);
        r.Decimais = uint8_t(d);
        r.EscalaInferior = int16_t(Arredonda(Valor(k.escalaInferior) * PotenciaDez(d)));
        r.EscalaSuperior = int16_t(Arredonda(Valor(k.escalaSuperior) * PotenciaDez(d)));
    } else if (k.unidade == 1) {
        offset = Arredonda(offset * 5.0 / 9.0); // always kept in Celsius terms
    }
    r.Offset = int8_t(std::clamp(offset, -128, 127));
    r.DecimaisOffset = uint8_t(od);
    r.LimiarInferior = r.LimiarSuperior = false;
    const bool invertida = EscalaInvertida(k);
    bool &flagInf = invertida ? r.AlarmeSuperior : r.AlarmeInferior;
    bool &flagSup = invertida ? r.AlarmeInferior : r.AlarmeSuperior;
    uint16_t &limInf = invertida ? r.LimiteSuperior : r.LimiteInferior;
    uint16_t &limSup = invertida ? r.LimiteInferior : r.LimiteSuperior;
    flagInf = k.inferior;
    flagSup = k.superior;
    const CamposConfiguracao atual = cfg;
    if (k.inferior)
        if (const auto n = ContagemDeValor(e, atual, c, Valor(k.valorInferior)); CabeEmLimite(n))
            limInf = uint16_t(*n);
    if (k.superior)
        if (const auto n = ContagemDeValor(e, atual, c, Valor(k.valorSuperior)); CabeEmLimite(n))
            limSup = uint16_t(*n);
}

std::optional<FalhaValidacao> ValidaAnalogico(EdicaoConfiguracao &e, const CamposConfiguracao &lido, int c)
{
    EdicaoCanal &k = e.canal[c];
    if (k.tag.trimmed().size() > 8)
        return Falha(16, Nome("edtTag", c));
    if (k.unidadeTexto.trimmed().size() > 8)
        return Falha(16, Nome("edtUnidade", c));
    const QString campoOffset = Nome("medOffsetInd", c);
    const auto offset = ConverteNumero(k.offset);
    if (!offset)
        return Falha(16, campoOffset);
    const int od = CasasDecimais(k.offset);
    if (od > 3)
        return Falha(17, campoOffset);
    if (const int n = Arredonda(*offset * PotenciaDez(od)); n < -128 || n > 127)
        return Falha(MensagemFaixa(od, -128, 127), campoOffset);

    // The record keeps at most 7 decimals; the fields take 6.
    const int d = DecimaisAnalogico(e, c);
    for (auto [texto, nome] : {std::pair{&k.escalaInferior, "medEscalaInferior"},
                               std::pair{&k.escalaSuperior, "medEscalaSuperior"}}) {
        *texto = RemoveEspacos(*texto);
        const auto v = ConverteNumero(*texto);
        if (!v)
            return Falha(16, Nome(nome, c));
        if (d > 6)
            return Falha(17, Nome(nome, c));
        if (const int n = Arredonda(*v * PotenciaDez(d)); n < -32768 || n > 32767)
            return Falha(MensagemFaixa(d, -32768, 32767), Nome(nome, c));
    }
    const double a = Valor(k.escalaInferior), b = Valor(k.escalaSuperior);
    const double lo = std::min(a, b), hi = std::max(a, b);
    CamposConfiguracao provisorio = lido;
    AplicaAnalogico(e, provisorio, c);
    for (auto [marcado, texto, nome] : {std::tuple{k.inferior, &k.valorInferior, "medAlarmeInferior"},
                                        std::tuple{k.superior, &k.valorSuperior, "medAlarmeSuperior"}}) {
        if (!marcado)
            continue;
        *texto = RemoveEspacos(*texto);
        const auto v = ConverteNumero(*texto);
        if (!v)
            return Falha(16, Nome(nome, c));
        if (*v < lo || *v > hi)
            return Falha(17, Nome(nome, c));
        // A limit is a 14-bit count: one beyond it would be stored wrapped.
        if (!CabeEmLimite(ContagemDeValor(e, provisorio, c, *v)))
            return Falha(17, Nome(nome, c));
    }
    return std::nullopt;
}

// --- Temperature limits (temperature and humidity, thermistor) ------------------------------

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
        if (!CabeEm14BitsComSinal(n))
            return std::nullopt;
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

void LeTemperatura(EdicaoConfiguracao &e, const CamposConfiguracao &cfg)
{
    EdicaoCanal &k = e.canal[0];
    if (PerfilDe(e).TemperaturaUmidade())
        k.tag = TextoRegistrador(cfg.TagCanal1);
    k.sensor = cfg.SensorCanal1;
    k.modo = IndiceModo(e.familia, cfg.ModoAquisicaoCanal1);
    k.unidade = cfg.UnidadeTemperatura1;
    const double offset = cfg.OffsetIndicacao1 * PotenciaDez(-cfg.DecimaisCanal1);
    k.offset = FormataNumero(offset, 1);
    if (k.unidade == 1)
        k.offset = FormataNumero(Valor(k.offset) * 9 / 5, 1);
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
    const double escala = PotenciaDez(r.DecimaisCanal1) * (k.unidade == 1 ? 5.0 / 9.0 : 1.0);
    r.OffsetIndicacao1 = int8_t(std::clamp(Arredonda(escala * Valor(k.offset)), -128, 127));
    r.UnidadeTemperatura1 = uint8_t(k.unidade);
    r.LimiarInferior1 = r.LimiarSuperior1 = r.AlarmeInferior1 = r.AlarmeSuperior1 = false;
    const bool setpoint = e.modoInicio == InicioSetpoint;
    (setpoint ? r.LimiarInferior1 : r.AlarmeInferior1) = k.inferior;
    (setpoint ? r.LimiarSuperior1 : r.AlarmeSuperior1) = k.superior;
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
    if (u.sensor == 0) {
        r.SensorCanal2 = 0;
        return;
    }
    r.TagCanal2 = TextoRegistro(u.tag, 8);
    r.SensorCanal2 = uint8_t(u.sensor * 2);
    r.ModoAquisicaoCanal2 = uint8_t(u.modo);
    r.OffsetIndicacao2 =
        int8_t(std::clamp(Arredonda(PotenciaDez(r.DecimaisCanal2) * Valor(u.offset)), -128, 127));
    r.UnidadeTemperatura2 = uint8_t(u.unidade);
}

std::optional<FalhaValidacao> ValidaOffset(const QString &texto, int decimais, const QString &campo)
{
    const auto v = ConverteNumero(texto);
    if (!v)
        return Falha(16, campo);
    if (const int n = Arredonda(*v * PotenciaDez(decimais)); n < -128 || n > 127)
        return Falha(17, campo);
    return std::nullopt;
}

std::optional<FalhaValidacao> ValidaTemperatura(EdicaoConfiguracao &e, const CamposConfiguracao &lido)
{
    EdicaoCanal &k = e.canal[0];
    if (PerfilDe(e).TemperaturaUmidade()) {
        if (k.tag.trimmed().size() > 8)
            return Falha(16, QStringLiteral("edtTag1"));
        if (e.canal[1].tag.trimmed().size() > 8)
            return Falha(16, QStringLiteral("edtTag2"));
    }
    if (auto f = ValidaOffset(k.offset, lido.DecimaisCanal1, QStringLiteral("medOffsetInd1")))
        return f;
    CamposConfiguracao provisorio = lido;
    AplicaTemperatura(e, provisorio);
    // Whole degrees Celsius: -40..120 (digital sensor), the thermistor table's -50..116.
    const int minimo = PerfilDe(e).Termistor() ? -50 : -40;
    const int maximo = PerfilDe(e).Termistor() ? 116 : 120;
    for (auto [marcado, texto, nome] : {std::tuple{k.inferior, &k.valorInferior, "medLimiarInferior1"},
                                        std::tuple{k.superior, &k.valorSuperior, "medLimiarSuperior1"}}) {
        if (!marcado)
            continue;
        *texto = RemoveEspacos(*texto);
        const auto v = ConverteNumero(*texto);
        if (!v)
            return Falha(16, QString::fromLatin1(nome));
        const double celsius = k.unidade == 1 ? double(fConverteEscalas(0, *v)) : *v;
        if (const int g = Arredonda(celsius); g < minimo || g > maximo)
            return Falha(17, QString::fromLatin1(nome));
        // With the offsets and calibration a temperature in range can still miss the 14 bits.
        if (!LimiteDeGraus(e, provisorio, *v))
            return Falha(17, QString::fromLatin1(nome));
    }
    if (k.inferior && k.superior && !(Valor(k.valorSuperior) > Valor(k.valorInferior)))
        return Falha(e.modoInicio == InicioSetpoint ? 47 : 46, QStringLiteral("medLimiarInferior1"));
    if (PerfilDe(e).TemperaturaUmidade() && e.canal[1].sensor != 0)
        if (auto f = ValidaOffset(e.canal[1].offset, lido.DecimaisCanal2, QStringLiteral("medOffsetInd2")))
            return f;
    return std::nullopt;
}

} // namespace

QStringList UnidadesPulso()
{
    return {QString(), Texto(3, 50), Texto(3, 51), Texto(3, 52), Texto(3, 53), Texto(3, 42), Texto(3, 43)};
}

int IndiceUnidadePulso(const QString &texto)
{
    const int i = int(UnidadesPulso().indexOf(texto.trimmed()));
    return i >= 1 ? i : 0;
}

bool EntradaTemperaturaAA(int sensor)
{
    return sensor >= 1 && sensor <= 9;
}

bool EntradaLinearAA(int sensor)
{
    return sensor >= 10 && sensor <= 13;
}

void AjustaEntradaAnalogica(EdicaoConfiguracao &e, int c, const CamposConfiguracao &lido)
{
    EdicaoCanal &k = e.canal[c];
    if (k.sensor == 0)
        return;
    if (Termopares(e, c) && EntradaTemperaturaAA(k.sensor)) {
        const int casas = k.sensor == 9 ? 1 : 0;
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
    k.escalaInferior = FormataNumero(r.EscalaInferior * PotenciaDez(-d), d);
    k.escalaSuperior = FormataNumero(r.EscalaSuperior * PotenciaDez(-d), d);
}

QStringList ModosAquisicao(Familia f)
{
    if (PerfilDaFamilia(f).Termistor())
        return {Texto(3, 46), Texto(3, 48), Texto(3, 49)};
    return {Texto(3, 46), Texto(3, 47), Texto(3, 48), Texto(3, 49)};
}

int CodigoModo(Familia f, int indice)
{
    if (PerfilDaFamilia(f).Termistor())
        return indice == 0 ? 0 : indice + 1;
    return indice;
}

int IndiceModo(Familia f, int codigo)
{
    if (PerfilDaFamilia(f).Termistor())
        return codigo == 0 ? 0 : codigo >= 2 && codigo <= 3 ? codigo - 1 : -1;
    return codigo >= 0 && codigo <= 3 ? codigo : -1;
}

void AlteraFatorMedidor(EdicaoConfiguracao &e, const QString &texto)
{
    EdicaoCanal &k = e.canal[0];
    if (!ConverteNumero(texto)) {
        k.fatorMedidor = texto.trimmed().isEmpty() ? texto : QString();
        return;
    }
    k.fatorMedidor = texto;
    const FatoresPulso f = Fatores(k);
    ReescreveAlarmes(k, 1, std::max(f.ds, f.dm));
}

namespace {

// What the key filter lets through on the way to a number: "-", "." or "-." alone.
bool NumeroIncompleto(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(".") || t == QLatin1String("-.");
}

} // namespace

void AlteraFatorEscala(EdicaoConfiguracao &e, const QString &texto)
{
    EdicaoCanal &k = e.canal[0];
    k.fatorEscala = texto;
    const auto novo = ConverteNumero(texto);
    if (!novo) {
        if (!NumeroIncompleto(texto))
            k.fatorEscala.clear();
        return;
    }
    const QString &anterior = e.fatorEscalaAnterior;
    if (*novo == 0 || texto == anterior || anterior.isEmpty())
        return;
    const auto antes = ConverteNumero(anterior);
    // From a factor of 0 (an unconfigured logger) there is no ratio: the alarms stay as typed.
    if (antes && *antes != 0) {
        const FatoresPulso f = Fatores(k);
        ReescreveAlarmes(k, *novo / *antes, std::max(f.ds, f.dm));
    }
    e.fatorEscalaAnterior = texto;
}

void AlteraEscala(EdicaoConfiguracao &e, int canal, bool inferior, const QString &texto)
{
    EdicaoCanal &k = e.canal[canal];
    (inferior ? k.escalaInferior : k.escalaSuperior) = texto;
    if (NumeroIncompleto(texto))
        return;
    if (!ConverteNumero(texto)) {
        (inferior ? k.escalaInferior : k.escalaSuperior).clear();
        return;
    }
    ReescreveAlarmes(k, 1, DecimaisAnalogico(e, canal));
}

int CasasAlarme(const EdicaoConfiguracao &e, int canal)
{
    const CanalPerfil &perfil = PerfilDe(e).canal[canal];
    if (canal == 0 && perfil.Pulsos()) {
        const FatoresPulso f = Fatores(e.canal[0]);
        return std::min(7, std::max(f.ds, f.dm));
    }
    if (perfil.Analogico())
        return std::min(6, DecimaisAnalogico(e, canal));
    return 1;
}

bool CalculaFatorEscala(EdicaoConfiguracao &e)
{
    static constexpr double k[] = {0, 1, 0.001, 60, 0.06, 3600, 3.6};
    const auto I = SegundosIntervalo(e.intervalo);
    if (e.unidadePulso < 1 || e.unidadePulso > 6 || !I || *I == 0)
        return false;
    const double S = k[e.unidadePulso] / *I;
    QString texto = QString::number(S, 'f', 15);
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    texto.replace(QLatin1Char('.'), FormataNumero(0.5, 1).at(1));
    AlteraFatorEscala(e, texto);
    e.unidadeRegistrada = e.unidadePulso;
    e.intervaloRegistrado = e.intervalo;
    return true;
}

void LeCanais(EdicaoConfiguracao &e, const CamposConfiguracao &cfg)
{
    const Perfil &p = PerfilDe(e);
    if (p.Canal1Fixo()) {
        LeTemperatura(e, cfg);
        return;
    }
    if (p.CanalPulsos())
        LePulso(e, cfg);
    else
        LeAnalogico(e, cfg, 0);
    if (p.TemCanal2())
        LeAnalogico(e, cfg, 1);
    if (p.TemSinalExterno())
        e.sinalExterno = std::min<int>(cfg.SinalExterno, 20);
}

void AplicaCanais(const EdicaoConfiguracao &e, CamposConfiguracao &r)
{
    const Perfil &p = PerfilDe(e);
    if (p.Canal1Fixo()) {
        AplicaTemperatura(e, r);
        return;
    }
    if (p.CanalPulsos())
        AplicaPulso(e, r);
    else
        AplicaAnalogico(e, r, 0);
    if (p.TemCanal2())
        AplicaAnalogico(e, r, 1);
}

std::optional<FalhaValidacao> ValidaCanais(EdicaoConfiguracao &e, const CamposConfiguracao &lido,
                                           QStringList &avisos)
{
    const Perfil &p = PerfilDe(e);
    if (p.Canal1Fixo())
        return ValidaTemperatura(e, lido);
    if (p.SoPulsos())
        return ValidaPulso(e, avisos);
    // Two channels that can each be off: one of them must be on.
    if (e.canal[0].sensor == 0 && e.canal[1].sensor == 0)
        return Falha(51, QStringLiteral("cbbSensor1"));
    if (e.canal[0].sensor != 0) {
        auto f = p.CanalPulsos() ? ValidaPulso(e, avisos) : ValidaAnalogico(e, lido, 0);
        if (f)
            return f;
    }
    if (e.canal[1].sensor != 0)
        return ValidaAnalogico(e, lido, 1);
    return std::nullopt;
}

void MarcaLimite(EdicaoConfiguracao &e, const CamposConfiguracao &lido, bool inferior, bool marcado)
{
    EdicaoCanal &k = e.canal[0];
    (inferior ? k.inferior : k.superior) = marcado;
    if (!marcado || !(PerfilDe(e).TemperaturaUmidade() || PerfilDe(e).Termistor()))
        return;
    QString &campo = inferior ? k.valorInferior : k.valorSuperior;
    campo = FormataNumero(
        double(GrausDeContagem(e, lido, inferior ? lido.LimiteInferior1 : lido.LimiteSuperior1)),
        lido.DecimaisCanal1);
}
