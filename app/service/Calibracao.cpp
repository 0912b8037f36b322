/*
 * Reads, decodes, edits and writes the input calibration of a data logger, and keeps it in text
 * files named by serial number. LeCalibracao fetches ranges of 16-bit words into a sparse block,
 * and DecodificaCalibracao spreads them over the fields of CamposConfiguracao, the state all the
 * functions share. ParDaEntrada points a caller at the offset and gain of one input. On the way
 * back, the Escritas functions turn fields into lists of word writes, which Grava sends in order.
 * Word positions must therefore agree between the decoder and both write lists, and the model must
 * be known before anything else is interpreted.
 */
#include "Calibracao.h"

#include "ArquivoIni.h"
#include "Auxiliares.h"
#include "Cp1252Qt.h"
#include "Datalogger.h"
#include "Regional.h"
#include "Textos.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace {

using Campo = int16_t CamposConfiguracao::*;
using C = CamposConfiguracao;

// Section and key names as the file keeps them (Windows-1252).
const char *const SecaoGeral = "Informa\xE7\xF5"
                               "es Gerais";
const char *const SecaoCanal1 = "Canal 1";
const char *const SecaoCanal2 = "Canal 2";

// Ties a key of the file to a field through a member pointer, so a single table serves writing the
// file, reading it and restoring a copy. The section pointer must be one of the constants above,
// because GravaArquivoCalibracao compares it by address.
struct ChaveCalibracao {
    const char *secao;
    const char *chave;
    Campo campo;
};

// Keys of each model in the order they are written.
std::vector<ChaveCalibracao> ChavesModelo(uint8_t modelo)
{
    // Builds the gain and offset keys of one channel of the AA model. The flag only picks the
    // fields; the key texts are the same for both channels, so the section alone tells them apart
    // in the file.
    auto pares = [](const char *secao, bool canal1) {
        std::vector<ChaveCalibracao> v = {
            {secao, "Ganho Termopar", canal1 ? &C::GanhoCalibracao1 : &C::GanhoCalibracao2},
            {secao, "Offset Termopar", canal1 ? &C::OffsetCalibracao1 : &C::OffsetCalibracao2},
            {secao, "Ganho Pt100", canal1 ? &C::GanhoCalibracaoPt1001 : &C::GanhoCalibracaoPt1002},
            {secao, "Offset Pt100", canal1 ? &C::OffsetCalibracaoPt1001 : &C::OffsetCalibracaoPt1002},
            {secao, "Ganho 0-20mA", canal1 ? &C::GanhoCalibracao0a20mA1 : &C::GanhoCalibracao0a20mA2},
            {secao, "Offset 0-20mA", canal1 ? &C::OffsetCalibracao0a20mA1 : &C::OffsetCalibracao0a20mA2},
            {secao, "Ganho 4-20mA", canal1 ? &C::GanhoCalibracao4a20mA1 : &C::GanhoCalibracao4a20mA2},
            {secao, "Offset 4-20mA", canal1 ? &C::OffsetCalibracao4a20mA1 : &C::OffsetCalibracao4a20mA2},
            {secao, "Ganho 0-50mV", canal1 ? &C::GanhoCalibracao0a50mV1 : &C::GanhoCalibracao0a50mV2},
            {secao, "Offset 0-50mV", canal1 ? &C::OffsetCalibracao0a50mV1 : &C::OffsetCalibracao0a50mV2},
            {secao, "Ganho 0-10V", canal1 ? &C::GanhoCalibracao0a10V1 : &C::GanhoCalibracao0a10V2},
            {secao, "Offset 0-10V", canal1 ? &C::OffsetCalibracao0a10V1 : &C::OffsetCalibracao0a10V2},
        };
        return v;
    };
    switch (modelo) {
    case ModeloTeskoT:
    case ModeloBrisel:
        return {{SecaoCanal1, "Offset", &C::OffsetCalibracao1}};
    case ModeloTeskoRHT:
    case ModeloMarloRHT:
    case ModeloMarloRHTLCD:
        return {{SecaoCanal1, "Offset", &C::OffsetCalibracao1},
                {SecaoCanal2, "Offset", &C::OffsetCalibracao2}};
    // Only channel 2 has keys here, and its 4-20mA pair lives in the plain GanhoCalibracao2 and
    // OffsetCalibracao2 fields, the ones ParDaEntrada gives for input 0 of this model.
    case ModeloMarloDA:
        return {{SecaoCanal2, "Ganho 4-20mA", &C::GanhoCalibracao2},
                {SecaoCanal2, "Offset 4-20mA", &C::OffsetCalibracao2},
                {SecaoCanal2, "Ganho 0-20mA", &C::GanhoCalibracao0a20mA2},
                {SecaoCanal2, "Offset 0-20mA", &C::OffsetCalibracao0a20mA2},
                {SecaoCanal2, "Ganho 0-50mV", &C::GanhoCalibracao0a50mV2},
                {SecaoCanal2, "Offset 0-50mV", &C::OffsetCalibracao0a50mV2},
                {SecaoCanal2, "Ganho 0-10V", &C::GanhoCalibracao0a10V2},
                {SecaoCanal2, "Offset 0-10V", &C::OffsetCalibracao0a10V2}};
    case ModeloMarloAA: {
        std::vector<ChaveCalibracao> v = {{SecaoGeral, "JuntaFria", &C::JuntaFria}};
        for (const auto &k : pares(SecaoCanal1, true))
            v.push_back(k);
        for (const auto &k : pares(SecaoCanal2, false))
            v.push_back(k);
        return v;
    }
    // An empty list marks a model without calibration keys; LeArquivoCalibracao then refuses the
    // file as Danificado.
    default:
        return {};
    }
}

// Unpacks two characters from each word, high byte first: 0x4142 gives "AB", and 4 words give 8
// characters. Zero bytes are kept, so the result is always twice as long as the number of words.
std::string TextoPalavras(const BlocoConfiguracao &b, size_t inicio, size_t palavras)
{
    std::string s;
    for (size_t i = 0; i < palavras; ++i) {
        s.push_back(char(b[inicio + i] >> 8));
        s.push_back(char(b[inicio + i] & 0xFF));
    }
    return s;
}

// Keeps the 16 bits of a signed value as the word to send: -5 becomes 65531, and the int16_t cast
// in DecodificaCalibracao turns it back into -5.
uint16_t W(int16_t v)
{
    return uint16_t(v);
}

// Puts BitCalibracao into bit 0x10 of the state word and keeps the other bits as they were read.
// With PalavraEstado 0x0003, a set flag gives 0x0013 and a clear one 0x0003.
uint16_t PalavraEstadoGravada(const C &c)
{
    return uint16_t(c.BitCalibracao ? (c.PalavraEstado | 0x10) : (c.PalavraEstado & ~0x10));
}

// The models whose channel 2 words are read and decoded. TrechosCalibracao and
// DecodificaCalibracao both rely on this test, so that the decoder doesn't take unread zeros for
// calibration.
bool ModeloDoisCanais(uint8_t modelo)
{
    return modelo == ModeloTeskoRHT || modelo == ModeloMarloDA || modelo == ModeloMarloAA
           || modelo == ModeloMarloRHT || modelo == ModeloMarloRHTLCD;
}

bool ModeloTemperatura(uint8_t modelo)
{
    return modelo == ModeloTeskoT || modelo == ModeloBrisel || modelo == ModeloTeskoRHT
           || modelo == ModeloMarloRHT || modelo == ModeloMarloRHTLCD;
}

// One exchange: a refused send fails at once.
bool Troca(TDatalogger &r, uint8_t envio, size_t bytesDados)
{
    // The order matters: the reply is awaited only after an accepted send, and its length is
    // checked last. The minimum length is what lets LeCalibracao index the reply's data without a
    // check of its own.
    return envio == 0 && r.AguardaTransacao() == 3 && r.TamanhoResposta() >= 7 + bytesDados;
}

} // namespace

bool ModeloTemCalibracao(uint8_t modelo)
{
    return ModeloTemperatura(modelo) || modelo == ModeloMarloDA || modelo == ModeloMarloAA;
}

std::vector<TrechoLeitura> TrechosCalibracao(uint8_t modelo)
{
    // The first range must stay the same for every model, since LeCalibracao reads it before it
    // knows which model is connected. Two-channel models add words 37 to 50 and 51 to 63, making
    // 36 words in four reads.
    std::vector<TrechoLeitura> t = {{0, 4}, {14, 5}};
    if (ModeloDoisCanais(modelo)) {
        t.push_back({37, 14});
        t.push_back({51, 13});
    }
    return t;
}

void DecodificaCalibracao(const BlocoConfiguracao &b, C &c)
{
    // Must come first: it sets c.Modelo, which decides how the words below are interpreted.
    DecodificaIdentificacao(b[0], b[1], c);
    // The high word comes first, and the cast before the shift keeps the arithmetic unsigned:
    // words 1 and 2 give 65538.
    c.NumeroSerie = uint32_t(b[2]) << 16 | b[3];
    c.PalavraEstado = b[14];
    c.BitCalibracao = b[14] & 0x10;
    // One stored pair feeds two sets of fields, because the AA model uses words 17 and 18 for both
    // thermocouple and 0-50mV inputs. Words 37 and 38 do the same for channel 2.
    c.OffsetCalibracao1 = c.OffsetCalibracao0a50mV1 = int16_t(b[17]);
    c.GanhoCalibracao1 = c.GanhoCalibracao0a50mV1 = int16_t(b[18]);
    if (c.Modelo == ModeloTeskoT || c.Modelo == ModeloBrisel)
        c.DecimaisCanal1 = 1;
    if (c.Modelo == ModeloTeskoRHT || c.Modelo == ModeloMarloRHT || c.Modelo == ModeloMarloRHTLCD)
        c.DecimaisCanal1 = c.DecimaisCanal2 = 1;
    c.TagCanal1.clear();
    // One-channel models end here, with TagCanal1 empty and the channel 2 fields left as the
    // caller had them.
    if (!ModeloDoisCanais(c.Modelo))
        return;
    c.OffsetCalibracao2 = c.OffsetCalibracao0a50mV2 = int16_t(b[37]);
    c.GanhoCalibracao2 = c.GanhoCalibracao0a50mV2 = int16_t(b[38]);
    c.TagCanal1 = TextoPalavras(b, 43, 4);
    c.TagCanal2 = TextoPalavras(b, 47, 4);
    // The DA model has a separate 0-50mV pair in words 54 and 55, which replaces the values copied
    // from words 37 and 38 above.
    if (c.Modelo == ModeloMarloDA) {
        c.OffsetCalibracao0a20mA2 = int16_t(b[52]), c.GanhoCalibracao0a20mA2 = int16_t(b[53]);
        c.OffsetCalibracao0a50mV2 = int16_t(b[54]), c.GanhoCalibracao0a50mV2 = int16_t(b[55]);
        c.OffsetCalibracao0a10V2 = int16_t(b[56]), c.GanhoCalibracao0a10V2 = int16_t(b[57]);
    } else if (c.Modelo == ModeloMarloAA) {
        c.JuntaFria = int16_t(b[51]);
        // The 4-20mA and 0-20mA inputs share one stored pair in this model, so both sets of fields
        // receive it.
        c.OffsetCalibracao4a20mA1 = c.OffsetCalibracao0a20mA1 = int16_t(b[52]);
        c.GanhoCalibracao4a20mA1 = c.GanhoCalibracao0a20mA1 = int16_t(b[53]);
        c.OffsetCalibracao0a10V1 = int16_t(b[54]), c.GanhoCalibracao0a10V1 = int16_t(b[55]);
        c.OffsetCalibracaoPt1001 = int16_t(b[56]), c.GanhoCalibracaoPt1001 = int16_t(b[57]);
        c.OffsetCalibracao4a20mA2 = c.OffsetCalibracao0a20mA2 = int16_t(b[58]);
        c.GanhoCalibracao4a20mA2 = c.GanhoCalibracao0a20mA2 = int16_t(b[59]);
        c.OffsetCalibracao0a10V2 = int16_t(b[60]), c.GanhoCalibracao0a10V2 = int16_t(b[61]);
        c.OffsetCalibracaoPt1002 = int16_t(b[62]), c.GanhoCalibracaoPt1002 = int16_t(b[63]);
    }
}

// Returns pointers into c, so they are valid only while c lives, and writing through them changes
// it. A null Ganho means the input has an offset only; both null means there is nothing to
// calibrate for that model, channel and input. The input number matters only for the DA and AA
// models.
ParCalibracao ParDaEntrada(C &c, int canal, int entrada)
{
    switch (c.Modelo) {
    case ModeloTeskoT:
    case ModeloBrisel:
        return canal == 1 ? ParCalibracao{&c.OffsetCalibracao1, nullptr} : ParCalibracao{};
    case ModeloTeskoRHT:
    case ModeloMarloRHT:
    case ModeloMarloRHTLCD:
        return canal == 1 ? ParCalibracao{&c.OffsetCalibracao1, nullptr}
                          : ParCalibracao{&c.OffsetCalibracao2, nullptr};
    case ModeloMarloDA:
        if (canal != 2)
            return {};
        switch (entrada) {
        case 0:
            return {&c.OffsetCalibracao2, &c.GanhoCalibracao2};
        case 1:
            return {&c.OffsetCalibracao0a20mA2, &c.GanhoCalibracao0a20mA2};
        case 2:
            return {&c.OffsetCalibracao0a50mV2, &c.GanhoCalibracao0a50mV2};
        case 3:
            return {&c.OffsetCalibracao0a10V2, &c.GanhoCalibracao0a10V2};
        default:
            return {};
        }
    case ModeloMarloAA: {
        const bool um = canal == 1;
        if (EntradaTermopar(entrada))
            return um ? ParCalibracao{&c.OffsetCalibracao1, &c.GanhoCalibracao1}
                      : ParCalibracao{&c.OffsetCalibracao2, &c.GanhoCalibracao2};
        switch (entrada) {
        case 8:
            return um ? ParCalibracao{&c.OffsetCalibracaoPt1001, &c.GanhoCalibracaoPt1001}
                      : ParCalibracao{&c.OffsetCalibracaoPt1002, &c.GanhoCalibracaoPt1002};
        case 9:
            return um ? ParCalibracao{&c.OffsetCalibracao0a20mA1, &c.GanhoCalibracao0a20mA1}
                      : ParCalibracao{&c.OffsetCalibracao0a20mA2, &c.GanhoCalibracao0a20mA2};
        case 10:
            return um ? ParCalibracao{&c.OffsetCalibracao4a20mA1, &c.GanhoCalibracao4a20mA1}
                      : ParCalibracao{&c.OffsetCalibracao4a20mA2, &c.GanhoCalibracao4a20mA2};
        case 11:
            return um ? ParCalibracao{&c.OffsetCalibracao0a50mV1, &c.GanhoCalibracao0a50mV1}
                      : ParCalibracao{&c.OffsetCalibracao0a50mV2, &c.GanhoCalibracao0a50mV2};
        case 12:
            return um ? ParCalibracao{&c.OffsetCalibracao0a10V1, &c.GanhoCalibracao0a10V1}
                      : ParCalibracao{&c.OffsetCalibracao0a10V2, &c.GanhoCalibracao0a10V2};
        default:
            return {};
        }
    }
    default:
        return {};
    }
}

// Lists the writes for the inputs in use only, leaving the pairs of the other inputs alone. For
// the AA model with inputs 9 and 12, the list is the channel 1 pair at word 52, the channel 2 pair
// at word 60, then the state word at 14.
std::vector<TrechoEscrita> EscritasCalibracao(const C &c, int entrada1, int entrada2)
{
    std::vector<TrechoEscrita> e;
    C copia = c; // ParDaEntrada hands out fields to change; here they are only read
    auto par = [&](uint8_t palavra, int canal, int entrada) {
        const ParCalibracao p = ParDaEntrada(copia, canal, entrada);
        // Models with an offset only would give a null gain here; their offsets are pushed
        // directly in the switches below.
        if (p.Offset && p.Ganho)
            e.push_back({palavra, {W(*p.Offset), W(*p.Ganho)}});
    };
    // Model 5: where each input's pair lives, by channel.
    auto palavraAA = [](int canal, int entrada) -> uint8_t {
        // Input 11 shares its words with the thermocouples, so calibrating either one replaces the
        // stored pair of the other. Zero stands for an input without a pair, and the callers then
        // write nothing.
        if (EntradaTermopar(entrada) || entrada == 11)
            return canal == 1 ? 17 : 37;
        switch (entrada) {
        case 8:
            return canal == 1 ? 56 : 62;
        case 9:
        case 10:
            return canal == 1 ? 52 : 58;
        case 12:
            return canal == 1 ? 54 : 60;
        default:
            return 0;
        }
    };

    switch (c.Modelo) {
    case ModeloTeskoT:
    case ModeloBrisel:
    case ModeloTeskoRHT:
    case ModeloMarloRHT:
    case ModeloMarloRHTLCD:
        // Only word 17 is sent, so the gain in word 18 keeps its stored value.
        e.push_back({17, {W(c.OffsetCalibracao1)}});
        break;
    case ModeloMarloAA:
        // The JuntaFria word is common to both channels, so a thermocouple on either one sends it.
        // With thermocouples on both, the same value is sent twice.
        if (EntradaTermopar(entrada1))
            e.push_back({51, {W(c.JuntaFria)}});
        if (const uint8_t p = palavraAA(1, entrada1))
            par(p, 1, entrada1);
        break;
    default:
        break;
    }

    switch (c.Modelo) {
    case ModeloTeskoRHT:
    case ModeloMarloRHT:
    case ModeloMarloRHTLCD:
        e.push_back({37, {W(c.OffsetCalibracao2)}});
        break;
    case ModeloMarloDA: {
        static const uint8_t palavras[] = {37, 52, 54, 56};
        // The input indexes the table of word positions, so the range check must come before it.
        if (entrada2 >= 0 && entrada2 <= 3)
            par(palavras[entrada2], 2, entrada2);
        break;
    }
    case ModeloMarloAA:
        if (EntradaTermopar(entrada2))
            e.push_back({51, {W(c.JuntaFria)}});
        if (const uint8_t p = palavraAA(2, entrada2))
            par(p, 2, entrada2);
        break;
    default:
        break;
    }
    // The state word goes last. Since Grava stops at the first failure, the calibration bit
    // changes in the logger only once the values before it were accepted.
    e.push_back({14, {PalavraEstadoGravada(c)}});
    return e;
}

// Lists the writes for all stored pairs of the model, whichever inputs are in use. Adjacent words
// go in one write, so the order of values inside each must match the positions in
// DecodificaCalibracao. Where two inputs share a pair in the AA model, the words come from the
// thermocouple and 0-20mA fields.
std::vector<TrechoEscrita> EscritasTodaCalibracao(const C &c)
{
    std::vector<TrechoEscrita> e;
    switch (c.Modelo) {
    case ModeloTeskoT:
    case ModeloBrisel:
        e.push_back({17, {W(c.OffsetCalibracao1)}});
        break;
    case ModeloTeskoRHT:
    case ModeloMarloRHT:
    case ModeloMarloRHTLCD:
        e.push_back({17, {W(c.OffsetCalibracao1)}});
        e.push_back({37, {W(c.OffsetCalibracao2)}});
        break;
    case ModeloMarloDA:
        e.push_back({37, {W(c.OffsetCalibracao2), W(c.GanhoCalibracao2)}});
        // Six words in a row, 52 to 57: offset then gain for 0-20mA, 0-50mV and 0-10V.
        e.push_back({52,
                     {W(c.OffsetCalibracao0a20mA2), W(c.GanhoCalibracao0a20mA2), W(c.OffsetCalibracao0a50mV2),
                      W(c.GanhoCalibracao0a50mV2), W(c.OffsetCalibracao0a10V2), W(c.GanhoCalibracao0a10V2)}});
        break;
    case ModeloMarloAA:
        e.push_back({17, {W(c.OffsetCalibracao1), W(c.GanhoCalibracao1)}});
        e.push_back({51,
                     {W(c.JuntaFria), W(c.OffsetCalibracao0a20mA1), W(c.GanhoCalibracao0a20mA1),
                      W(c.OffsetCalibracao0a10V1), W(c.GanhoCalibracao0a10V1), W(c.OffsetCalibracaoPt1001),
                      W(c.GanhoCalibracaoPt1001)}});
        e.push_back({51, {W(c.JuntaFria)}});
        e.push_back({37, {W(c.OffsetCalibracao2), W(c.GanhoCalibracao2)}});
        e.push_back({58,
                     {W(c.OffsetCalibracao0a20mA2), W(c.GanhoCalibracao0a20mA2), W(c.OffsetCalibracao0a10V2),
                      W(c.GanhoCalibracao0a10V2), W(c.OffsetCalibracaoPt1002), W(c.GanhoCalibracaoPt1002)}});
        break;
    default:
        break;
    }
    e.push_back({14, {PalavraEstadoGravada(c)}});
    return e;
}

void CopiaCalibracao::Guarda(const C &c)
{
    copia_ = c;
}

// Needs an earlier Guarda. The AA and DA tables are walked whatever the model of c, and they
// include the two plain offsets that the other models use, so one loop serves them all. Fields
// outside calibration keep their current values.
void CopiaCalibracao::Restaura(C &c) const
{
    for (uint8_t modelo : {ModeloMarloAA, ModeloMarloDA})
        for (const ChaveCalibracao &k : ChavesModelo(modelo))
            c.*k.campo = copia_.*k.campo;
    c.BitCalibracao = copia_.BitCalibracao;
    c.PalavraEstado = copia_.PalavraEstado;
}

// Works on a copy and assigns it to the logger object only after every read succeeded, so a
// failure halfway leaves the previous configuration fields in place.
bool LeCalibracao(TDatalogger &r, uint32_t DevAdd)
{
    BlocoConfiguracao bloco{};
    C lida = r;
    // The first read tells the model, and the model which further reads there are.
    for (size_t i = 0; i < TrechosCalibracao(lida.Modelo).size(); ++i) {
        // On the first turn lida still holds the model known before the read, which does no harm
        // because the first range is common to all. From the second turn on, the list follows the
        // model just read, and the loop's limit changes with it.
        const TrechoLeitura t = TrechosCalibracao(lida.Modelo)[i];
        if (!Troca(r, r.bReadIntE2PROM(DevAdd, t.Inicio, t.Palavras), 2u * t.Palavras))
            return false;
        const uint8_t *d = r.DadosResposta();
        // Each word arrives high byte first: bytes 0x01 and 0x02 give 0x0102, stored at its own
        // word number. Words never read stay zero.
        for (size_t k = 0; k < t.Palavras; ++k)
            bloco[t.Inicio + k] = uint16_t(d[2 * k] << 8 | d[2 * k + 1]);
        if (i == 0)
            DecodificaIdentificacao(bloco[0], bloco[1], lida);
    }
    DecodificaCalibracao(bloco, lida);
    static_cast<C &>(r) = lida;
    return true;
}

namespace {
// Sends the writes in list order and stops at the first one that fails. Writes already accepted
// are not undone, so after a false result the logger may hold a mix of old and new values.
bool Grava(TDatalogger &r, uint32_t DevAdd, const std::vector<TrechoEscrita> &escritas)
{
    for (const TrechoEscrita &e : escritas)
        if (!Troca(r, r.bWriteIntE2PROM(DevAdd, e.Inicio, uint8_t(e.Palavras.size()), e.Palavras.data()), 0))
            return false;
    return true;
}
} // namespace

bool GravaCalibracao(TDatalogger &r, uint32_t DevAdd, int entrada1, int entrada2)
{
    return Grava(r, DevAdd, EscritasCalibracao(r, entrada1, entrada2));
}

bool GravaTodaCalibracao(TDatalogger &r, uint32_t DevAdd)
{
    return Grava(r, DevAdd, EscritasTodaCalibracao(r));
}

// Scales the stored integer down and always shows one decimal place: 25 with 1 decimal becomes
// 2.5, or 2,5 where the separator is a comma.
QString TextoOffset(int16_t offset, int decimais)
{
    // Shown with the user's decimal separator, as every other dialog; OffsetDoTexto takes either.
    QString texto = QString::number(offset * std::pow(10.0, -decimais), 'f', 1);
    texto.replace(QLatin1Char('.'), Regional().separadorDecimal);
    return texto;
}

std::optional<int16_t> OffsetDoTexto(const QString &texto, int decimais)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double escalado = v * std::pow(10.0, decimais);
    // A coarse limit before rounding, so the value surely fits in 32 bits; the exact 16-bit range
    // is tested afterwards. With 1 decimal, "4001" stops here, while "4000" gives 40000, passes
    // and is refused by the second test.
    if (std::fabs(escalado) > 40000)
        return std::nullopt;
    const int32_t palavra = Arredonda(escalado);
    if (palavra < std::numeric_limits<int16_t>::min() || palavra > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(palavra);
}

QString PastaCalibracao()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/mirelo-ii/Calibração");
}

QString ArquivoCalibracao(uint32_t numeroSerie)
{
    return PastaCalibracao() + QLatin1Char('/') + QString::number(numeroSerie) + QStringLiteral(".txt");
}

ResultadoArquivoCalibracao GravaArquivoCalibracao(const QString &caminho, const C &c)
{
    // An existing file is never overwritten; the caller gets JaExiste and must decide what to do
    // with the old one.
    if (QFileInfo::exists(caminho))
        return ResultadoArquivoCalibracao::JaExiste;
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath()))
        return ResultadoArquivoCalibracao::ErroEscrita;
    QByteArray texto;
    std::string secao;
    // Opens a section header only when the section changes, with a blank line before every header
    // but the first. Keys of one section must therefore be written together, or its header would
    // appear twice.
    auto linha = [&](const char *s, const QByteArray &chave, const QByteArray &valor) {
        if (secao != s) {
            if (!secao.empty())
                texto += "\r\n";
            texto += '[' + QByteArray(s) + "]\r\n";
            secao = s;
        }
        texto += chave + '=' + valor + "\r\n";
    };
    linha(SecaoGeral, "Modelo", QStringParaCp1252(Texto(16, c.Modelo)));
    linha(SecaoGeral, "NumeroSerie", QByteArray::number(c.NumeroSerie));
    // Two passes over the table keep the general keys directly after Modelo and NumeroSerie, under
    // the same header, before any channel section.
    for (const ChaveCalibracao &k : ChavesModelo(c.Modelo))
        if (k.secao == SecaoGeral)
            linha(k.secao, k.chave, QByteArray::number(c.*k.campo));
    for (const ChaveCalibracao &k : ChavesModelo(c.Modelo))
        if (k.secao != SecaoGeral)
            linha(k.secao, k.chave, QByteArray::number(c.*k.campo));
    // QSaveFile writes to a temporary and puts it in place at commit, so a failed write leaves no
    // partial file under the final name.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto) != texto.size() || !arquivo.commit())
        return ResultadoArquivoCalibracao::ErroEscrita;
    return ResultadoArquivoCalibracao::Ok;
}

ResultadoArquivoCalibracao LeArquivoCalibracao(const QString &caminho, C &c)
{
    if (!QFileInfo::exists(caminho))
        return ResultadoArquivoCalibracao::Ausente;
    const ArquivoIni ini(QFile::encodeName(caminho).toStdString());
    bool valido = false;
    const int serie = ini.LeInteiro(SecaoGeral, "NumeroSerie", 0, &valido);
    // A serial number that can't be read means a damaged file, and a readable one that differs
    // means a file of another logger. A file without the key is accepted.
    if (ini.ExisteChave(SecaoGeral, "NumeroSerie") && (!valido || uint32_t(serie) != c.NumeroSerie))
        return valido ? ResultadoArquivoCalibracao::OutroNumeroSerie : ResultadoArquivoCalibracao::Danificado;
    C lida = c;
    const auto chaves = ChavesModelo(c.Modelo);
    if (chaves.empty())
        return ResultadoArquivoCalibracao::Danificado;
    // Every key of the model must be present, be an integer and fit in 16 bits. One bad key
    // rejects the whole file, and c stays unchanged because the values gather in lida until the
    // end.
    for (const ChaveCalibracao &k : chaves) {
        const int v = ini.LeInteiro(k.secao, k.chave, 0, &valido);
        if (!valido || !ini.ExisteChave(k.secao, k.chave) || v < std::numeric_limits<int16_t>::min()
            || v > std::numeric_limits<int16_t>::max())
            return ResultadoArquivoCalibracao::Danificado;
        lida.*k.campo = int16_t(v);
    }
    c = lida;
    return ResultadoArquivoCalibracao::Ok;
}
