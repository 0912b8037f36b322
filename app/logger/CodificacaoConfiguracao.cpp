/*
 * Converts between the logger's configuration words 0 to 63 and the named fields. Decoding goes
 * run by run through a table; the first run yields the model code, whose profile then decides how
 * many runs follow and how units, decimals and calibration pairs are read. Later runs rely on
 * fields set by earlier ones, so they must be decoded in table order. Encoding produces runs of
 * words with their start address, leaving out words 1 to 3, 17, 18, 37, 38 and 52 to 63, and
 * AplicaEscritas lays such runs over a block.
 */
#include "app/logger/CodificacaoConfiguracao.h"

#include "app/logger/CanalConfiguracao.h"
#include "app/logger/perfis/Perfil.h"

namespace {

uint8_t ByteAlto(uint16_t w)
{
    return uint8_t(w >> 8);
}
uint8_t ByteBaixo(uint16_t w)
{
    return uint8_t(w & 0xFF);
}
uint32_t Longo(const BlocoConfiguracao &b, size_t i)
{
    // The high word comes first: words 1 and 2 give 65538. The cast widens before the shift so
    // that the upper half is kept.
    return uint32_t(b[i]) << 16 | b[i + 1];
}

// `palavras` words from `inicio`, two characters each, first in the high byte.
std::string Texto(const BlocoConfiguracao &b, size_t inicio, size_t palavras)
{
    std::string s;
    for (size_t i = inicio; i < inicio + palavras; ++i) {
        s.push_back(char(ByteAlto(b[i])));
        s.push_back(char(ByteBaixo(b[i])));
    }
    // Padding is kept, so four words always give eight characters, NULs included.
    return s;
}

// The first 2 x `palavras` characters of a text, NUL-padded when shorter.
void PoeTexto(std::vector<uint16_t> &p, const std::string &s, size_t palavras)
{
    // The cast to uint8_t matters for characters such as 0xBA: as a negative char in the low
    // position, its sign bits would overwrite the high byte.
    auto c = [&](size_t i) { return i < s.size() ? uint8_t(s[i]) : uint8_t(0); };
    for (size_t i = 0; i < palavras; ++i)
        p.push_back(uint16_t(c(2 * i) << 8 | c(2 * i + 1)));
}

using Canal = CamposCanalConfiguracao<CamposConfiguracao>;
using CanalLido = CamposCanalConfiguracao<const CamposConfiguracao>;

// A limit word: 14-bit count, alarm flag, threshold flag.
void LeLimite(uint16_t w, uint16_t &valor, bool &alarme, bool &limiar)
{
    // 0xC064 gives a count of 100 with both flags set.
    valor = uint16_t(w & 0x3FFF);
    alarme = (w & 0x4000) != 0;
    limiar = (w & 0x8000) != 0;
}

uint16_t Limite(uint16_t valor, bool alarme, bool limiar)
{
    // The inverse of LeLimite; the mask keeps a count above 16383 from switching the flags on.
    return uint16_t((valor & 0x3FFF) | (alarme ? 0x4000 : 0) | (limiar ? 0x8000 : 0));
}

// A channel's upper limit word, then its lower limit word.
void LeLimites(uint16_t superior, uint16_t inferior, const Canal &canal)
{
    LeLimite(superior, canal.LimiteSuperior, canal.AlarmeSuperior, canal.LimiarSuperior);
    LeLimite(inferior, canal.LimiteInferior, canal.AlarmeInferior, canal.LimiarInferior);
}

uint16_t LimiteSuperior(const CanalLido &canal)
{
    return Limite(canal.LimiteSuperior, canal.AlarmeSuperior, canal.LimiarSuperior);
}

uint16_t LimiteInferior(const CanalLido &canal)
{
    return Limite(canal.LimiteInferior, canal.AlarmeInferior, canal.LimiarInferior);
}

// A channel's offset word: offset decimals in bits 8-9, temperature unit in bit 15, the
// indication offset in the low byte (channel 1 keeps the pulse factor in bits 10-12).
void LeOffset(uint16_t w, const Canal &canal)
{
    // 0x81FB gives one decimal, ºF and an offset of -5, which stands for -0.5.
    canal.DecimaisOffset = ByteAlto(w) & 3;
    canal.UnidadeTemperatura = ByteAlto(w) >> 7;
    canal.OffsetIndicacao = int8_t(ByteBaixo(w));
}

uint16_t PalavraOffset(const CanalLido &canal)
{
    // The offset passes through uint8_t so that a negative one, -5 as 0xFB, does not fill the
    // upper byte with ones. Bits 10 to 12 stay zero for the caller to add channel 1's pulse
    // factor.
    return uint16_t((canal.DecimaisOffset & 3) << 8 | uint8_t(canal.OffsetIndicacao)
                    | (canal.UnidadeTemperatura == 1 ? 0x8000 : 0));
}

// Offset and gain of a channel's main calibration, which is also its 0-50 mV one.
void LeCalibracao(const BlocoConfiguracao &b, size_t i, const Canal &canal)
{
    canal.OffsetCalibracao = canal.OffsetCalibracao0a50mV = int16_t(b[i]);
    canal.GanhoCalibracao = canal.GanhoCalibracao0a50mV = int16_t(b[i + 1]);
}

// Formula (bits 3-6) and decimals (bits 0-2) of a channel, one byte of word 31.
uint8_t ByteFormula(const CanalLido &canal)
{
    // Formula 2 with one decimal gives 0x11; bit 7 stays zero.
    return uint8_t((canal.Formula & 15) << 3 | (canal.Decimais & 7));
}

const Perfil *PerfilDe(const CamposConfiguracao &c)
{
    return PerfilDoModelo(c.Modelo);
}

bool FatorMaisUm(const CamposConfiguracao &c)
{
    const Perfil *p = PerfilDe(c);
    return p && p->fatorMaisUm;
}

// Decimals by input: thermocouples 1 to 8 show none, Pt100 (9) one, linear inputs what the
// logger keeps.
uint8_t DecimaisPorEntrada(uint8_t sensor, uint8_t armazenado)
{
    if (sensor >= 1 && sensor <= 8)
        return 0;
    if (sensor == 9)
        return 1;
    return armazenado & 7;
}

// The unit text of a channel whose input is a temperature.
bool UnidadeTemperatura(const CanalPerfil &k, uint8_t sensor)
{
    // A negative temperaturaAte means that no input of the channel is a temperature. Otherwise the
    // codes from 0 up to it count, 0 included.
    return k.temperaturaAte >= 0 && sensor <= k.temperaturaAte;
}

// The calibration pairs kept in words `de` to `ate` of the channel-2 blocks.
void LeParesEntradas(const BlocoConfiguracao &b, const Perfil &p, size_t de, size_t ate,
                     CamposConfiguracao &c)
{
    for (const ParPerfil &par : p.calibracao) {
        // One profile table serves two runs, so each call takes only the pairs whose first word
        // lies in its own range.
        if (par.palavra < de || par.palavra > ate)
            continue;
        c.*par.offset = int16_t(b[par.palavra]);
        // A pair may have no gain field, and then only its offset is read.
        if (par.ganho)
            c.*par.ganho = int16_t(b[par.palavra + 1]);
    }
}

std::string TextoFixo(const char *texto)
{
    std::string s(texto);
    // Fills up to the eight characters of a unit field, so "%" is followed by seven NULs just like
    // a text read from the logger.
    s.resize(8, '\0');
    return s;
}

void DecodificaPalavras0a15(const BlocoConfiguracao &b, CamposConfiguracao &c)
{
    // Must come first: the profile lookup and the firmware test below use the model and version it
    // sets.
    DecodificaIdentificacao(b[0], b[1], c);
    c.NumeroSerie = Longo(b, 2);
    c.InicioAquisicoes = Longo(b, 4);
    // Zero becomes 60 seconds and anything above 64800 is cut to 64800, so later code gets an
    // interval within range.
    c.Intervalo = b[6] > 64800 ? 64800 : b[6] == 0 ? 60 : b[6];
    c.FimAquisicoes = Longo(b, 7);

    // Channel 1 is in the low byte and channel 2 in the high one; a code above 3 falls back to 0,
    // instantaneous.
    c.ModoAquisicaoCanal1 = ByteBaixo(b[9]) > 3 ? 0 : ByteBaixo(b[9]);
    c.ModoAquisicaoCanal2 = ByteAlto(b[9]) > 3 ? 0 : ByteAlto(b[9]);

    const uint8_t b20 = ByteAlto(b[10]), b21 = ByteBaixo(b[10]);
    c.ModoInicio = b21 & 15;
    // Digital input start is stored as button start plus a bit in the high byte, since 18 does not
    // fit the four mode bits.
    if (c.ModoInicio == 2 && (b20 & 2))
        c.ModoInicio = 18;
    // The stop mode is the upper half of the byte; values 9 to 15 there are all read as 8.
    c.ModoFim = b21 >= 144 ? 8 : b21 >> 4;
    // Early firmware of some models kept another meaning in that bit.
    const Perfil *perfil = PerfilDe(c);
    const ModeloPerfil *modelo = perfil ? perfil->Modelo(c.Modelo) : nullptr;
    c.RepeticaoDiaria = (b20 & 1) && !(modelo && c.VersaoFirmware < modelo->versaoRepeticao);

    LeLimites(b[11], b[12], CanalConfiguracao(c, 1));

    LeOffset(b[13], CanalConfiguracao(c, 1));
    // Bits 10 to 12 of the word are bits 2 to 4 of its high byte.
    c.FatorPulso = (ByteAlto(b[13]) >> 2) & 7;
    if (perfil && perfil->fatorMaisUm) {
        // Pulse loggers store the factor plus one; 0 means it was never set.
        c.FatorPulsoIndefinido = c.FatorPulso == 0;
        // A stored 3 means factor 2, and the encoder adds the one back. A stored 0 stays 0 here,
        // with the flag to tell it from a real factor 0, which is stored as 1.
        if (c.FatorPulso != 0)
            --c.FatorPulso;
    }

    // The whole word is kept because the encoder writes its low byte back for the families that
    // have the external signal in word 14.
    c.PalavraEstado = b[14];
    c.SinalExterno = ByteAlto(b[14]);
    c.MemoriaCheia = b[14] & 1;
    c.MemoriaCircularCompleta = b[14] & 2;
    c.ErroSensor = b[14] & 4;

    c.EscalaInferior1 = int16_t(b[15]);
}

void DecodificaPalavras16a31(const BlocoConfiguracao &b, CamposConfiguracao &c)
{
    c.EscalaSuperior1 = int16_t(b[16]);
    LeCalibracao(b, 17, CanalConfiguracao(c, 1));

    const Perfil *p = PerfilDe(c);
    // Needs the input and temperature unit from the first run. For a temperature the text is built
    // from the unit flag and the stored words are ignored.
    if (p && UnidadeTemperatura(p->canal[0], c.SensorCanal1))
        c.UnidadeCanal1 = TextoUnidadeTemperatura(c.UnidadeTemperatura1);
    else
        c.UnidadeCanal1 = Texto(b, 19, 4);
    c.Titulo = Texto(b, 23, 8);

    const uint8_t b62 = ByteAlto(b[31]), b63 = ByteBaixo(b[31]);
    // Both channels have their formula in this one word, so channel 2's is set here even for a
    // model whose channel 2 runs are not read.
    for (int canal = 1; canal <= 2; ++canal)
        CanalConfiguracao(c, canal).Formula = ((canal == 2 ? b62 : b63) >> 3) & 15;

    if (p) {
        // Um and Registro also replace the offset decimals that the first run took from word 13,
        // while PorEntrada leaves them alone.
        switch (p->canal[0].decimais) {
        case RegraDecimais::Um:
            c.DecimaisCanal1 = 1;
            c.DecimaisOffset1 = 1;
            break;
        case RegraDecimais::Registro:
            c.DecimaisCanal1 = b63 & 7;
            c.DecimaisOffset1 = 0;
            break;
        case RegraDecimais::PorEntrada:
            c.DecimaisCanal1 = DecimaisPorEntrada(c.SensorCanal1, b63);
            break;
        default:
            break;
        }
        switch (p->canal[1].decimais) {
        case RegraDecimais::Zero:
            c.DecimaisCanal2 = 0;
            c.DecimaisOffset2 = 0;
            break;
        case RegraDecimais::Um:
            c.DecimaisCanal2 = 1;
            break;
        case RegraDecimais::Registro:
            c.DecimaisCanal2 = b62 & 7;
            break;
        case RegraDecimais::PorEntrada:
            c.DecimaisCanal2 = DecimaisPorEntrada(c.SensorCanal2, b62);
            break;
        default:
            break;
        }
    }
    // The tag lies in words 43 to 46, which shorter records do not read. Clearing it here drops an
    // old value, and the later run fills it in where it exists.
    c.TagCanal1.clear();
}

void DecodificaPalavras32a42(const BlocoConfiguracao &b, CamposConfiguracao &c)
{
    const Canal canal2 = CanalConfiguracao(c, 2);
    LeLimites(b[32], b[33], canal2);
    LeOffset(b[34], canal2);
    const Perfil *p = PerfilDe(c);
    const bool percentual = p && p->canal[1].unidadePercentual;
    // Must follow LeOffset, which has just set the offset decimals from the word.
    if (percentual)
        c.DecimaisOffset2 = 1;
    c.EscalaInferior2 = int16_t(b[35]);
    c.EscalaSuperior2 = int16_t(b[36]);
    LeCalibracao(b, 37, canal2);

    if (percentual)
        c.UnidadeCanal2 = TextoFixo("%");
    else if (p && UnidadeTemperatura(p->canal[1], c.SensorCanal2))
        c.UnidadeCanal2 = TextoUnidadeTemperatura(c.UnidadeTemperatura2);
    else
        c.UnidadeCanal2 = Texto(b, 39, 4);
}

void DecodificaPalavras43a57(const BlocoConfiguracao &b, CamposConfiguracao &c)
{
    c.TagCanal1 = Texto(b, 43, 4);
    c.TagCanal2 = Texto(b, 47, 4);
    const Perfil *p = PerfilDe(c);
    if (!p)
        return;
    // Replaces the value the first run took from the high byte of word 14.
    if (p->sinalExternoPalavra51)
        c.SinalExterno = ByteBaixo(b[51]);
    LeParesEntradas(b, *p, 52, 57, c);
}

void DecodificaPalavras58a63(const BlocoConfiguracao &b, CamposConfiguracao &c)
{
    if (const Perfil *p = PerfilDe(c))
        LeParesEntradas(b, *p, 58, 63, c);
}

using Decodificador = void (*)(const BlocoConfiguracao &, CamposConfiguracao &);

// Ties a stretch of words to the function that decodes it, so that reading and decoding share one
// index.
struct Trecho {
    TrechoLeitura leitura;
    Decodificador decodifica;
};

// The runs follow one another without gaps up to word 63. A model uses the first few of them, so a
// new run cannot be put in the middle without changing each profile's trechosLeitura.
const Trecho kTrechos[] = {
    {{0, 16}, DecodificaPalavras0a15},   {{16, 16}, DecodificaPalavras16a31},
    {{32, 11}, DecodificaPalavras32a42}, {{43, 15}, DecodificaPalavras43a57},
    {{58, 6}, DecodificaPalavras58a63},
};

size_t NumeroTrechos(uint8_t modelo)
{
    const Perfil *p = PerfilDoModelo(modelo);
    // An unknown model gets the first two runs, words 0 to 31. A profile's count must not exceed
    // the table, since TrechosLeitura indexes it without a check.
    return p ? p->trechosLeitura : 2;
}

} // namespace

std::string TextoUnidadeTemperatura(uint8_t unidadeTemperatura)
{
    return TextoFixo(unidadeTemperatura == 1 ? "\xBA"
                                               "F"
                                             : "\xBA"
                                               "C");
}

void DecodificaIdentificacao(uint16_t palavra0, uint16_t palavra1, CamposConfiguracao &c)
{
    const uint8_t b0 = ByteAlto(palavra0), b1 = ByteBaixo(palavra0);
    // An erased byte 0 (0xFF) must not pass for an input type.
    c.SensorCanal1 = b0 > 55 ? 0 : b0 >> 2;
    // Channel 2's six bits straddle the two bytes: the low two of the first and the high four of
    // the second. Codes above 13 become 0, the same limit that 55 sets for channel 1, as 55 >> 2
    // is 13.
    const uint8_t sensor2 = uint8_t((b0 & 3) * 16 + (b1 >> 4));
    c.SensorCanal2 = sensor2 > 13 ? 0 : sensor2;
    c.ReservadoPalavra0 = b1 & 15;
    // 0x1470 is model 5 with firmware 112, that is 1.12.
    c.Modelo = uint8_t(palavra1 >> 10);
    c.VersaoFirmware = palavra1 & 0x3FF;
}

std::vector<TrechoLeitura> TrechosLeitura(uint8_t modelo)
{
    std::vector<TrechoLeitura> r;
    for (size_t i = 0; i < NumeroTrechos(modelo); ++i)
        r.push_back(kTrechos[i].leitura);
    return r;
}

void DecodificaTrecho(size_t indice, const BlocoConfiguracao &bloco, CamposConfiguracao &c)
{
    // An index past the table is ignored and the fields stay as they were.
    if (indice < std::size(kTrechos))
        kTrechos[indice].decodifica(bloco, c);
}

void DecodificaConfiguracao(const BlocoConfiguracao &bloco, CamposConfiguracao &c)
{
    // The model code is in this run, so the number of runs can be asked for only after it.
    DecodificaTrecho(0, bloco, c);
    const size_t n = NumeroTrechos(c.Modelo);
    for (size_t i = 1; i < n; ++i)
        DecodificaTrecho(i, bloco, c);
    // Comes last because it depends on the model and both inputs; an unknown model keeps the count
    // it had.
    c.NumeroCanais = CalculaNumeroCanais(c, c.NumeroCanais);
}

uint16_t CodificaPalavraFormulas(const CamposConfiguracao &c)
{
    return uint16_t(ByteFormula(CanalConfiguracao(c, 2)) << 8 | ByteFormula(CanalConfiguracao(c, 1)));
}

std::vector<TrechoEscrita> CodificaConfiguracao(const CamposConfiguracao &c)
{
    // Every field is masked to its width so a bad value never spills into its neighbours.
    std::vector<TrechoEscrita> r;
    // Word 0 is a run by itself because words 1 to 3, with the model, firmware and serial number,
    // are not rewritten.
    r.push_back(
        {0,
         {uint16_t((c.SensorCanal1 & 63) << 10 | (c.SensorCanal2 & 63) << 4 | (c.ReservadoPalavra0 & 15))}});

    std::vector<uint16_t> p;
    p.push_back(uint16_t(c.InicioAquisicoes >> 16));
    p.push_back(uint16_t(c.InicioAquisicoes));
    p.push_back(c.Intervalo);
    p.push_back(uint16_t(c.FimAquisicoes >> 16));
    p.push_back(uint16_t(c.FimAquisicoes));
    p.push_back(uint16_t(c.ModoAquisicaoCanal2 << 8 | c.ModoAquisicaoCanal1));
    // Mode 18 is split again into 2 plus bit 9. With stop mode 4 and daily repetition the word is
    // 0x0342.
    p.push_back(uint16_t((c.ModoInicio & 15) | (c.ModoFim & 15) << 4 | (c.ModoInicio == 18 ? 0x200 : 0)
                         | (c.RepeticaoDiaria ? 0x100 : 0)));
    const CanalLido canal1 = CanalConfiguracao(c, 1);
    p.push_back(LimiteSuperior(canal1));
    p.push_back(LimiteInferior(canal1));
    // In the families that store the factor plus one, 6 is the largest factor that fits the three
    // bits.
    const uint8_t fator = uint8_t(c.FatorPulso + (FatorMaisUm(c) ? 1 : 0));
    const Perfil *perfil = PerfilDe(c);
    p.push_back(uint16_t((fator & 7) << 10 | PalavraOffset(canal1)));
    // Words get their address from their position in the run, so this optional one can only stand
    // at the end, right after word 13.
    if (perfil && perfil->sinalExternoPalavra14)
        p.push_back(uint16_t(c.SinalExterno << 8 | ByteBaixo(c.PalavraEstado)));
    r.push_back({4, std::move(p)});

    // Stops at word 16 because 17 and 18 hold channel 1's calibration.
    r.push_back({15, {uint16_t(c.EscalaInferior1), uint16_t(c.EscalaSuperior1)}});

    // The vector was moved from, and clear() brings it back to a known empty state before it is
    // filled again.
    p.clear();
    PoeTexto(p, c.UnidadeCanal1, 4);
    PoeTexto(p, c.Titulo, 8);
    p.push_back(CodificaPalavraFormulas(c));
    r.push_back({19, std::move(p)});

    // Models without channel 2 end here, so TagCanal1, which lies among the channel 2 blocks, is
    // not written for them.
    if (!ModeloTemCanal2(c.Modelo))
        return r;

    const CanalLido canal2 = CanalConfiguracao(c, 2);
    r.push_back({32,
                 {LimiteSuperior(canal2), LimiteInferior(canal2), PalavraOffset(canal2),
                  uint16_t(c.EscalaInferior2), uint16_t(c.EscalaSuperior2)}});

    p.clear();
    PoeTexto(p, c.UnidadeCanal2, 4);
    PoeTexto(p, c.TagCanal1, 4);
    PoeTexto(p, c.TagCanal2, 4);
    if (perfil && perfil->sinalExternoPalavra51)
        p.push_back(c.SinalExterno);
    r.push_back({39, std::move(p)});
    return r;
}

void AplicaEscritas(const std::vector<TrechoEscrita> &escritas, BlocoConfiguracao &bloco)
{
    // Words that no run covers keep their value, and words that would fall past the end of the
    // block are dropped.
    for (const auto &e : escritas)
        for (size_t i = 0; i < e.Palavras.size() && e.Inicio + i < bloco.size(); ++i)
            bloco[e.Inicio + i] = e.Palavras[i];
}
