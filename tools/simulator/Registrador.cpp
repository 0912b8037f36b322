/*
 * Plays the logger behind the link: configuration words, a RAM image, a data memory and a clock
 * derived from the caller's millisecond count. Each command enters through executar, which first
 * lets avancar take the acquisitions that have come due, then refreshes the RAM image and the
 * status bits of word 14, and then reads or writes. RAM writes can have effects: they may set the
 * clock, stop logging or call ativar, which erases the memory and applies the configuration words.
 * Nothing here locks, so the caller has to serialise the calls.
 */
#include "tools/simulator/Registrador.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace mirelo::sim {

namespace {

constexpr uint32_t kSegundos2000 = 946684800; // 2000-01-01 00:00:00 as a Unix time
constexpr int kMaxPalavrasInterna = 16;
constexpr int kMaxPalavrasExterna = 250;
constexpr int kMaxPalavrasRAM = 16;

// RAM locations, models below 16 (byte addresses).
constexpr uint8_t kRamRelogio = 160, kRamContagem1 = 168, kRamContagem2 = 170, kRamEscritas = 175,
                  kRamTamanho = 190, kRamParar = 100, kRamSolicitaParada = 172, kRamAtivar = 173;
// RAM locations, model 16 (word addresses).
constexpr uint8_t kRam16Tamanho = 1, kRam16Escritas = 3, kRam16Estado = 4, kRam16Relogio = 5,
                  kRam16Comando = 7, kRam16Contagem1 = 8, kRam16Contagem2 = 9;
// Stop is the same bit in both families, but start is 0x08 of byte 173 below model 16 and 0x04 of
// the command word on model 16.
constexpr uint8_t kBitParar = 0x02, kBitSolicitaParada = 0x20, kBitAtivar = 0x08, kBit16Ativar = 0x04;

// High byte first, as palavraEm reads it back: 0x1234 goes out as 0x12, 0x34.
void pushPalavra(Bytes &b, uint16_t w)
{
    b.push_back(static_cast<uint8_t>(w >> 8));
    b.push_back(static_cast<uint8_t>(w & 0xFF));
}

// Needs i + 1 inside the buffer; callers check the parameter length first.
uint16_t palavraEm(const Bytes &b, size_t i)
{
    return static_cast<uint16_t>(b[i] << 8 | b[i + 1]);
}

} // namespace

// Adds the zone offset so that the count reads as local wall time. At UTC-3, Unix time 946695600
// gives 946695600 - 10800 - 946684800 = 0, local midnight.
uint32_t segundosLocaisAgora()
{
    const time_t agora = time(nullptr);
    struct tm local {};
    localtime_r(&agora, &local);
    return static_cast<uint32_t>(static_cast<int64_t>(agora) + local.tm_gmtoff - kSegundos2000);
}

Registrador::Registrador(const Configuracao &c, int64_t agoraMs)
    : modelo_(c.modelo), aoVivo_(c.aquisicaoAoVivo), erroSensor_(c.erroSensor),
      memoria_(c.cenario.tamanhoMemoria ? c.cenario.tamanhoMemoria
                                        : Simulador::tamanhoMemoriaPadrao(c.modelo))
{
    // Words that nothing below fills in read as 0xFFFF.
    interna_.fill(0xFFFF);
    const bool padrao = c.palavras.empty();
    const std::vector<uint16_t> palavras =
        padrao ? Simulador::palavrasPadrao(c.modelo, c.versaoFirmware, c.numeroSerie) : c.palavras;
    for (size_t i = 0; i < palavras.size() && i < 64; ++i)
        interna_[i] = palavras[i];
    // The identity always matches the logger being played.
    interna_[1] = static_cast<uint16_t>((c.modelo & 0x3F) << 10 | (c.versaoFirmware & 0x3FF));
    // The serial number is split high word first: 0x00012345 becomes 0x0001 and 0x2345.
    interna_[2] = static_cast<uint16_t>(c.numeroSerie >> 16);
    interna_[3] = static_cast<uint16_t>(c.numeroSerie & 0xFFFF);
    if (!c.titulo.empty()) {
        // Sixteen characters go two to a word into words 23 to 30, the first in the high byte, so
        // "AB" gives 0x4142. A shorter title is padded with zeros and a longer one is cut.
        for (size_t i = 0; i < 16; i += 2) {
            const uint8_t a = i < c.titulo.size() ? static_cast<uint8_t>(c.titulo[i]) : 0;
            const uint8_t b = i + 1 < c.titulo.size() ? static_cast<uint8_t>(c.titulo[i + 1]) : 0;
            interna_[23 + i / 2] = static_cast<uint16_t>(a << 8 | b);
        }
    }
    // Word 31 keeps each channel's formula in bits 6-3 of its byte (channel 2 the high byte).
    for (int k = 0; k < 2; ++k)
        if (c.formula[k] >= 0) {
            // Shift 3 covers bits 6-3 and shift 11 covers bits 14-11. The old four bits are
            // cleared before the new ones go in, and a negative formula leaves the word as it was.
            const int deslocamento = k == 0 ? 3 : 11;
            interna_[31] = static_cast<uint16_t>((interna_[31] & ~(0xF << deslocamento))
                                                 | (c.formula[k] & 0xF) << deslocamento);
        }

    // Zero is a valid clock setting; a negative one asks for the host's local time.
    relogioBase_ = c.relogio >= 0 ? c.relogio : segundosLocaisAgora();
    relogioRefMs_ = agoraMs;

    const Cenario &cen = c.cenario;
    intervalo_ = cen.intervalo ? cen.intervalo : 60;
    ondas_ = {cen.onda[0], cen.onda[1]};
    // Waveforms count their intervals from here, so position 0 falls on the start of the first
    // run, or on the initial clock when there are no runs.
    origemOndas_ = cen.corridas.empty() ? static_cast<uint32_t>(relogioBase_) : cen.corridas.front().inicio;
    proximaAquisicao_ = preencherCenario(memoria_, cen, modelo_);
    // A forced count replaces the real one in every answer until ativar drops it.
    forcadas_ = cen.posicoesEscritasForcadas;
    // Logging resumes only on a memory that holds data and still has room.
    registrando_ = !memoria_.vazia() && !memoria_.cheia();
    if (padrao) { // keep the default record in line with the memory it comes with
        interna_[6] = intervalo_;
        if (!cen.corridas.empty()) {
            interna_[4] = static_cast<uint16_t>(cen.corridas.front().inicio >> 16);
            interna_[5] = static_cast<uint16_t>(cen.corridas.front().inicio & 0xFFFF);
        }
        // Bits 7-4 hold the end mode, and ativar takes mode 2 as circular. A word of 0x0011 on a
        // circular memory becomes 0x0021.
        interna_[10] = static_cast<uint16_t>((interna_[10] & 0xFF0F) | (memoria_.circular() ? 0x20 : 0x10));
        // The mask clears bits 9-4, the sensor 2 field from which canaisConfigurados tells one
        // channel from two on these models.
        if (memoria_.canais() == 1 && (modelo_ == 3 || modelo_ == 6 || modelo_ == 16))
            interna_[0] &= 0xFC0F; // channel 2 off
    }
    // Applied last so that single words win over the defaults. Words 1 to 3 are skipped to keep
    // the identity, and so are indexes from 64 up.
    for (const auto &[palavra, valor] : c.palavrasDefinidas)
        if (palavra < 64 && (palavra == 0 || palavra > 3))
            interna_[palavra] = valor;
    // Has to follow the overrides, since one of them may have replaced word 14 and its status
    // bits.
    sincronizarPalavra14();
    atualizarRAM(agoraMs);
}

// Counts whole seconds from the reference instant: base 1000 set at 5000 ms reads 1002 at 7999 ms.
uint32_t Registrador::relogio(int64_t agoraMs) const
{
    return static_cast<uint32_t>(relogioBase_ + (agoraMs - relogioRefMs_) / 1000);
}

// Moves only the reference; the next acquisition stays where it was. After a forward jump avancar
// starts a new run, after a backward one it waits until the clock reaches that instant again.
void Registrador::acertarRelogio(uint32_t segundos, int64_t agoraMs)
{
    relogioBase_ = segundos;
    relogioRefMs_ = agoraMs;
}

uint16_t Registrador::palavraEstado() const
{
    return static_cast<uint16_t>((memoria_.cheia() ? 1 : 0) | (memoria_.completa() ? 2 : 0)
                                 | (erroSensor_ ? 4 : 0));
}

// Zero is a possible forced value, so a negative number marks that none is set.
uint16_t Registrador::posicoesEscritas() const
{
    return forcadas_ >= 0 ? static_cast<uint16_t>(forcadas_) : memoria_.posicoesEscritas();
}

// Replaces the three low bits and keeps the other thirteen. Run it after anything that changes the
// memory's state or writes word 14.
void Registrador::sincronizarPalavra14()
{
    interna_[14] = static_cast<uint16_t>((interna_[14] & ~0x0007u) | palavraEstado());
}

// Places the present instant on the waveform in fractional intervals. The clock is turned into a
// double before the subtraction, so a time before the origin gives a negative position and not a
// huge unsigned one.
uint16_t Registrador::contagemAoVivo(int canal, int64_t agoraMs) const
{
    const uint32_t t = relogio(agoraMs);
    const double n = (static_cast<double>(t) - origemOndas_) / intervalo_;
    const Onda &onda = ondas_[canal == 2 ? 1 : 0];
    // A waveform spans many acquisitions; a monitor reading once a second would see it stand
    // still, so the live count also wobbles by a tenth of its amplitude over half a minute.
    const double oscilacao = onda.amplitude / 10 * std::sin(2 * 3.14159265358979 * (t % 30) / 30.0);
    return contagemArmazenada(valorOnda(onda, n) + oscilacao, modelo_);
}

// Model 16 addresses words, so address 5 means bytes 10 and 11. Other models address bytes: 160
// means bytes 160 and 161, and 255 takes its low byte from address 0.
uint16_t Registrador::lerRAM(uint8_t a) const
{
    if (modeloComPalavras())
        return static_cast<uint16_t>(ram_[2 * a] << 8 | ram_[2 * a + 1]);
    return static_cast<uint16_t>(ram_[a] << 8 | ram_[static_cast<uint8_t>(a + 1)]);
}

void Registrador::escreverRAM(uint8_t a, uint16_t v)
{
    if (modeloComPalavras()) {
        ram_[2 * a] = static_cast<uint8_t>(v >> 8);
        ram_[2 * a + 1] = static_cast<uint8_t>(v & 0xFF);
    } else {
        ram_[a] = static_cast<uint8_t>(v >> 8);
        ram_[static_cast<uint8_t>(a + 1)] = static_cast<uint8_t>(v & 0xFF);
    }
}

// Overwrites the live locations before each command, so a value written there by the other side
// does not last. The clock survives because aplicarEscritaRAM first moves it into the time
// reference.
void Registrador::atualizarRAM(int64_t agoraMs)
{
    const uint32_t t = relogio(agoraMs);
    // Holds the last address and not the size: 65536 words would give 65535, which still fits.
    const uint16_t tamanho = static_cast<uint16_t>(memoria_.tamanho() - 1);
    if (modeloComPalavras()) {
        escreverRAM(kRam16Tamanho, tamanho);
        escreverRAM(kRam16Escritas, posicoesEscritas());
        // The flags sit elsewhere than in word 14: full is 0x04 and wrapped is 0x10. The other
        // bits of the word are kept.
        escreverRAM(kRam16Estado,
                    static_cast<uint16_t>((lerRAM(kRam16Estado) & ~0x0014u) | (memoria_.cheia() ? 0x04 : 0)
                                          | (memoria_.completa() ? 0x10 : 0)));
        escreverRAM(kRam16Relogio, static_cast<uint16_t>(t >> 16));
        escreverRAM(kRam16Relogio + 1, static_cast<uint16_t>(t & 0xFFFF));
        escreverRAM(kRam16Contagem1, contagemAoVivo(1, agoraMs));
        escreverRAM(kRam16Contagem2, contagemAoVivo(2, agoraMs));
    } else {
        escreverRAM(kRamTamanho, tamanho);
        escreverRAM(kRamEscritas, posicoesEscritas());
        escreverRAM(kRamRelogio, static_cast<uint16_t>(t >> 16));
        escreverRAM(kRamRelogio + 2, static_cast<uint16_t>(t & 0xFFFF));
        escreverRAM(kRamContagem1, contagemAoVivo(1, agoraMs));
        escreverRAM(kRamContagem2, contagemAoVivo(2, agoraMs));
    }
}

// A write into the clock sets it; command bits run their command and clear themselves.
void Registrador::aplicarEscritaRAM(uint8_t a, int64_t agoraMs)
{
    if (modeloComPalavras()) {
        // Either half sets the whole clock, joined with the other half as last refreshed. That
        // lets the clock be set in two commands, with a mixed value in between.
        if (a == kRam16Relogio || a == kRam16Relogio + 1)
            acertarRelogio(static_cast<uint32_t>(lerRAM(kRam16Relogio)) << 16 | lerRAM(kRam16Relogio + 1),
                           agoraMs);
        uint16_t comando = lerRAM(kRam16Comando);
        if (comando & (kBitParar | kBit16Ativar)) {
            // The bits are cleared before they are acted on, and stop runs before start, so a
            // write with both ends in a fresh start.
            escreverRAM(kRam16Comando, static_cast<uint16_t>(comando & ~(kBitParar | kBit16Ativar)));
            if (comando & kBitParar)
                encerrar();
            if (comando & kBit16Ativar)
                ativar(agoraMs);
        }
        // Here 172 is a word address, so the request lives in bytes 344 and 345.
        const uint16_t pedido = lerRAM(kRamSolicitaParada);
        if (pedido & kBitSolicitaParada) {
            escreverRAM(kRamSolicitaParada, static_cast<uint16_t>(pedido & ~kBitSolicitaParada));
            encerrar();
        }
        return;
    }
    // The range starts at 159 because a write covers two bytes, and one at 159 also changes the
    // first clock byte.
    if (a >= kRamRelogio - 1 && a <= kRamRelogio + 3)
        acertarRelogio(static_cast<uint32_t>(lerRAM(kRamRelogio)) << 16 | lerRAM(kRamRelogio + 2), agoraMs);
    // All command bytes are checked whatever the address, as a two-byte write at 172 also reaches
    // 173. Stops come before the start, so a combined write restarts logging.
    if (ram_[kRamParar] & kBitParar) {
        ram_[kRamParar] &= static_cast<uint8_t>(~kBitParar);
        encerrar();
    }
    if (ram_[kRamSolicitaParada] & kBitSolicitaParada) {
        ram_[kRamSolicitaParada] &= static_cast<uint8_t>(~kBitSolicitaParada);
        encerrar();
    }
    if (ram_[kRamAtivar] & kBitAtivar) {
        ram_[kRamAtivar] &= static_cast<uint8_t>(~kBitAtivar);
        ativar(agoraMs);
    }
}

// Changes bits in one byte, or in the low byte of a model 16 word, then runs the same side effects
// as a full write. Without that last call, a command bit set this way would do nothing.
void Registrador::aplicarBits(uint8_t a, uint8_t mascara, bool valor, int64_t agoraMs)
{
    if (modeloComPalavras()) {
        const uint16_t w = lerRAM(a);
        escreverRAM(a, static_cast<uint16_t>(valor ? (w | mascara) : (w & ~mascara)));
    } else {
        ram_[a] = static_cast<uint8_t>(valor ? (ram_[a] | mascara) : (ram_[a] & ~mascara));
    }
    aplicarEscritaRAM(a, agoraMs);
}

// Also cancels a delayed start that is still pending; the recorded data stays.
void Registrador::encerrar()
{
    registrando_ = false;
    aguardandoInicio_ = false;
}

// Reads the sensor codes from word 0: bits 15-10 for channel 1, bits 9-4 for channel 2, so 0x0410
// holds 1 and 1. Models 4 and 5 need both codes for two channels, while 3, 6 and 16 look at the
// second alone.
uint8_t Registrador::canaisConfigurados() const
{
    const uint8_t sensor1 = static_cast<uint8_t>(interna_[0] >> 10);
    const uint8_t sensor2 = static_cast<uint8_t>((interna_[0] >> 4) & 0x3F);
    switch (modelo_) {
    case 3:
    case 6:
    case 16:
        return sensor2 ? 2 : 1;
    case 4:
    case 5:
        return sensor1 && sensor2 ? 2 : 1;
    default:
        return 1;
    }
}

// The new configuration takes over: the data memory is erased and logging starts as the
// start mode says (at once, or at the programmed instant; other modes wait for an event
// this simulator never sees).
void Registrador::ativar(int64_t agoraMs)
{
    // The interval is latched here, so writing word 6 has no effect until the next activation.
    // Zero becomes 60 and 65000 becomes 64800.
    intervalo_ = interna_[6] == 0 ? 60 : std::min<uint16_t>(interna_[6], 64800);
    const uint8_t modoFim = static_cast<uint8_t>((interna_[10] >> 4) & 0x0F);
    memoria_.apagar(canaisConfigurados(), modoFim == 2);
    forcadas_ = -1;
    aquisicoesFeitas_ = 0;
    registrando_ = false;
    aguardandoInicio_ = false;
    const uint8_t modoInicio = static_cast<uint8_t>(interna_[10] & 0x0F);
    if (modoInicio == 1) {
        // Sets the next acquisition to the present clock, which makes it due in the call that
        // follows. With live logging off, that call records nothing.
        comecarRegistro(relogio(agoraMs));
        avancar(agoraMs); // the first acquisition is taken at once
    } else if (modoInicio == 8) {
        aguardandoInicio_ = true;
    }
    // Erasing may have changed the full and wrapped flags.
    sincronizarPalavra14();
}

void Registrador::comecarRegistro(uint32_t instante)
{
    memoria_.iniciar(instante);
    registrando_ = true;
    aguardandoInicio_ = false;
    proximaAquisicao_ = instante;
}

// Safe to call repeatedly at any pace, since each recorded acquisition moves proximaAquisicao_ on.
// Start, end mode and end value are read from the words on each call, unlike the interval.
void Registrador::avancar(int64_t agoraMs)
{
    const uint32_t agora = relogio(agoraMs);
    const uint32_t inicio = static_cast<uint32_t>(interna_[4]) << 16 | interna_[5];
    // The run begins at the programmed instant and not at the present one, so samples keep to the
    // programmed times even when this call comes late.
    if (aguardandoInicio_ && agora >= inicio)
        comecarRegistro(inicio);
    if (!aoVivo_ || !registrando_)
        return;

    const uint8_t modoFim = static_cast<uint8_t>((interna_[10] >> 4) & 0x0F);
    const uint32_t fim = static_cast<uint32_t>(interna_[7]) << 16 | interna_[8];
    // A single channel on models 4 and 5 may be channel 2; its samples then have to come from the
    // second waveform.
    const bool umSoCanal2 =
        memoria_.canais() == 1 && (modelo_ == 4 || modelo_ == 5) && (interna_[0] >> 10) == 0;
    // Catching up after a restart from the state file fills the time the logger was away, as
    // its battery clock kept it logging; otherwise a big jump means the clock was set.
    const int limite = recuperar_ ? static_cast<int>(4 * memoria_.tamanho() + 16) : 1000;
    // The flag serves one catch-up and is lowered at once. That pass may take 4 * size + 16 steps,
    // 4016 for 1000 words, against 1000 normally.
    const bool recuperando = recuperar_;
    recuperar_ = false;
    for (int passos = 0; registrando_ && proximaAquisicao_ <= agora && passos < limite; ++passos) {
        bool novaCorrida = false;
        // With a 60 s interval, being more than 600 s late counts as a jump. The subtraction
        // cannot wrap, because the loop condition keeps the next acquisition at or before now.
        if (!recuperando
            && agora - proximaAquisicao_ > 10u * intervalo_) { // the clock jumped: a new run from now
            proximaAquisicao_ = agora;
            novaCorrida = true;
        }
        // Words 7 and 8 are an instant in mode 8 and a number of acquisitions in mode 4. The test
        // comes before recording, so a count of 5 keeps five.
        if ((modoFim == 8 && proximaAquisicao_ >= fim) || (modoFim == 4 && aquisicoesFeitas_ >= fim)) {
            encerrar();
            break;
        }
        // Uses the acquisition's own time, so samples caught up late get the values they would
        // have had on time.
        const double n = (static_cast<double>(proximaAquisicao_) - origemOndas_) / intervalo_;
        uint16_t amostras[2] = {contagemArmazenada(valorOnda(ondas_[umSoCanal2 ? 1 : 0], n), modelo_),
                                contagemArmazenada(valorOnda(ondas_[1], n), modelo_)};
        if (!memoria_.gravar(std::span<const uint16_t>(amostras, memoria_.canais()), proximaAquisicao_,
                             novaCorrida)) {
            registrando_ = false; // memory full
            break;
        }
        ++aquisicoesFeitas_;
        proximaAquisicao_ += intervalo_;
        // Checked straight after recording, so logging shows as stopped without waiting for
        // another acquisition to fall due.
        if (memoria_.cheia())
            registrando_ = false;
    }
    sincronizarPalavra14();
}

std::optional<Bytes> Registrador::executar(uint8_t comando, const Bytes &p, int64_t agoraMs)
{
    // Cleared first, so a read or a rejected command does not leave an earlier write reported.
    ultimaEscrita_ = false;
    avancar(agoraMs);
    atualizarRAM(agoraMs);
    sincronizarPalavra14();
    Bytes r;
    switch (comando) {
    case kLeInterna: {
        if (p.size() != 3)
            return std::nullopt;
        const uint16_t a = palavraEm(p, 0);
        const int n = p[2] == 0 || p[2] > kMaxPalavrasInterna ? kMaxPalavrasInterna : p[2];
        // Addresses wrap at 256: four words from 254 are 254, 255, 0 and 1.
        for (int i = 0; i < n; ++i)
            pushPalavra(r, interna_[(a + i) % kPalavrasInterna]);
        return r;
    }
    case kEscreveInterna: {
        // A count of 0 stands for the maximum, as it does for the reads.
        const size_t n = p.size() >= 3 && p[2] == 0 ? kMaxPalavrasInterna : (p.size() >= 3 ? p[2] : 0);
        // The length has to match the count exactly: a count of 0 needs 3 + 32 = 35 bytes.
        if (n == 0 || p.size() != 3 + 2 * n)
            return std::nullopt;
        const uint16_t a = palavraEm(p, 0);
        for (size_t i = 0; i < n; ++i)
            interna_[(a + i) % kPalavrasInterna] = palavraEm(p, 3 + 2 * i);
        sincronizarPalavra14(); // the status bits stay the logger's own
        ultimaEscrita_ = true;
        return r;
    }
    case kLeRAM: {
        if (p.size() != 3)
            return std::nullopt;
        const int n = p[2] == 0 || p[2] > kMaxPalavrasRAM ? kMaxPalavrasRAM : p[2];
        // The step covers one word in either addressing, so consecutive words do not overlap.
        const int passo = modeloComPalavras() ? 1 : 2;
        for (int i = 0; i < n; ++i)
            pushPalavra(r, lerRAM(static_cast<uint8_t>(p[1] + passo * i)));
        return r;
    }
    case kEscreveRAM: {
        if (p.size() != 5)
            return std::nullopt;
        // The address is byte 1 and the value bytes 3 and 4; bytes 0 and 2 are not looked at.
        escreverRAM(p[1], palavraEm(p, 3));
        aplicarEscritaRAM(p[1], agoraMs);
        ultimaEscrita_ = true;
        return r;
    }
    case kEscreveBitRAM: {
        if (p.size() != 5)
            return std::nullopt;
        // Here the address is byte 0 and the mask byte 1. Any non-zero value sets the masked bits
        // and zero clears them.
        aplicarBits(p[0], p[1], palavraEm(p, 3) != 0, agoraMs);
        ultimaEscrita_ = true;
        return r;
    }
    case kLeStatusExterna: {
        if (p.size() != 3)
            return std::nullopt;
        const uint32_t a = palavraEm(p, 0);
        // Before the memory fills or wraps, reading stops at the written positions. With 1000
        // written, a read at 990 returns 10 words, and one at 1000 returns just the two leading
        // words.
        const uint32_t total =
            memoria_.cheia() || memoria_.completa() ? memoria_.tamanho() : posicoesEscritas();
        const uint32_t n = a < total ? std::min<uint32_t>(kMaxPalavrasExterna, total - a) : 0;
        pushPalavra(r, interna_[14]);
        pushPalavra(r, posicoesEscritas());
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t pos = a + i;
            // A forced count can exceed the memory, and positions beyond its end read 0xFFFF.
            pushPalavra(r, pos < memoria_.tamanho() ? memoria_.palavras()[pos] : 0xFFFF);
        }
        return r;
    }
    case kLeExterna: {
        if (p.size() != 3)
            return std::nullopt;
        const uint32_t a = palavraEm(p, 0);
        const int n = p[2] == 0 || p[2] > kMaxPalavrasExterna ? kMaxPalavrasExterna : p[2];
        for (int i = 0; i < n; ++i) {
            // Unlike the status read, this one returns the full count whatever has been written;
            // the address wraps at 65536.
            const uint32_t pos = (a + i) & 0xFFFF;
            pushPalavra(r, pos < memoria_.tamanho() ? memoria_.palavras()[pos] : 0xFFFF);
        }
        return r;
    }
    // Has no data to return, but the steps ahead of the switch have already brought the logger up
    // to date.
    case kSondagem:
        return r;
    default:
        return std::nullopt;
    }
}

} // namespace mirelo::sim
