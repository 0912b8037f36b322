#include "app/logger/Datalogger.h"

#include "app/logger/perfis/Perfil.h"

#include "app/data/base/ArquivoIni.h"
#include "app/data/base/ListaConfiguracoes.h"
#include "app/logger/CodificacaoConfiguracao.h"
#include "app/logger/MemoriaDados.h"
#include "app/data/base/PastaPrograma.h"
#include "app/data/PortasSeriais.h"
#include "link/Telvane.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>

#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <functional>

// The link library's exports, typed by its header; bound with dlsym, never linked.
struct TDatalogger::Funcoes {
    decltype(&::bEndNetwork) bEndNetwork = nullptr;
    decltype(&::bGetDllError) bGetDllError = nullptr;
    decltype(&::bInitNetwork) bInitNetwork = nullptr;
    decltype(&::bReceiveMessage) bReceiveMessage = nullptr;
    decltype(&::bSendMessage) bSendMessage = nullptr;
    decltype(&::bBufferToMessage) bBufferToMessage = nullptr;
    // Optional: without it the program simply gets no frame notifications.
    decltype(&::bSetNotification) bSetNotification = nullptr;
    // Optional: without them the wait sleeps in steps and the turnaround is the library's own.
    decltype(&::bWaitMessage) bWaitMessage = nullptr;
    decltype(&::bSetTurnaround) bSetTurnaround = nullptr;
    // Optional: without it the reason a port did not open is found by a trial open.
    decltype(&::bGetPortError) bGetPortError = nullptr;
    // Optional: without it the download cannot tell when an answer may still come late.
    decltype(&::bGetLostAnswers) bGetLostAnswers = nullptr;
};

namespace {

constexpr uint8_t TransacaoOcupada = TELVANE_OCUPADO;
constexpr uint8_t TransacaoSemResposta = TELVANE_SEM_RESPOSTA;
constexpr uint8_t TransacaoResposta = TELVANE_RESPOSTA;
constexpr size_t RegistroQuadroMax = TELVANE_REGISTRO_MAX;
constexpr size_t TextoQuadroMax = TELVANE_TEXTO_QUADRO_MAX;

// Address, command and check value around the data of an answer.
constexpr size_t BytesEnvelope = 7;

// RAM locations by model (its profile says whether RAM is addressed by byte or by word).
const FormaRam &Ram(uint8_t modelo)
{
    return FormaRamDoModelo(modelo);
}

void Dorme2ms()
{
    const timespec t{0, 2'000'000};
    nanosleep(&t, nullptr);
}

// Longest stretch of the wait without processing window messages: the wait itself wakes as
// soon as the exchange ends.
constexpr uint16_t PassoEsperaMs = 10;

// The response time-out given to the link library, and the longest a pause lets an answer
// already on its way arrive (it is then dropped by the next send).
constexpr uint16_t TempoRespostaMs = 250;
constexpr int PausaRespostaAlheiaMs = 2 * TempoRespostaMs;
// Answers of a wrong length one download takes for late ones before it gives up.
constexpr int RespostasAlheiasMaximo = 8;

// The line's turnaround from [COMUNICACAO] PAUSA_MINIMA, in ms.
constexpr int PausaMinimaPadraoMs = 5;
constexpr int PausaMinimaMaximaMs = 1000;

} // namespace

TDatalogger::TDatalogger(QObject *pai)
    : QObject(pai), Amostras(TamanhoAmostras, PalavraApagada), AmostrasTrabalho(TamanhoAmostras, 0),
      f(new Funcoes)
{
    // Sets just the path; loading waits for AbreComunicacao, so CaminhoBiblioteca can still be
    // changed after construction.
    CaminhoBiblioteca = CaminhoNaPastaPrograma("libTelvane.so");
}

TDatalogger::~TDatalogger()
{
    // Must run before f is deleted, because closing calls the library through it. It also takes
    // back the notification callback, which carries this object's address.
    FechaComunicacao(true);
    delete f;
}

// ---------------------------------------------------------------------------------------
// Connection

bool TDatalogger::CarregaBiblioteca()
{
    MensagemErro.clear();
    HandleBiblioteca = dlopen(CaminhoBiblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!HandleBiblioteca) {
        MensagemErro = QStringLiteral("Não foi possível carregar a DLL.");
        return false;
    }
    auto liga = [&](auto &ponteiro, const char *nome) {
        ponteiro =
            reinterpret_cast<std::remove_reference_t<decltype(ponteiro)>>(dlsym(HandleBiblioteca, nome));
        if (!ponteiro && MensagemErro.isEmpty())
            MensagemErro =
                QStringLiteral("Não foi possível encontrar a função %1()").arg(QLatin1String(nome));
        return ponteiro != nullptr;
    };
    // Bound in this order: the first missing one names the message.
    const bool ok = liga(f->bEndNetwork, "bEndNetwork") && liga(f->bGetDllError, "bGetDllError")
                    && liga(f->bInitNetwork, "bInitNetwork") && liga(f->bReceiveMessage, "bReceiveMessage")
                    && liga(f->bSendMessage, "bSendMessage") && liga(f->bBufferToMessage, "bBufferToMessage");
    if (!ok) {
        DescarregaBiblioteca();
        return false;
    }
    f->bSetNotification =
        reinterpret_cast<decltype(f->bSetNotification)>(dlsym(HandleBiblioteca, "bSetNotification"));
    f->bWaitMessage = reinterpret_cast<decltype(f->bWaitMessage)>(dlsym(HandleBiblioteca, "bWaitMessage"));
    f->bSetTurnaround =
        reinterpret_cast<decltype(f->bSetTurnaround)>(dlsym(HandleBiblioteca, "bSetTurnaround"));
    f->bGetPortError = reinterpret_cast<decltype(f->bGetPortError)>(dlsym(HandleBiblioteca, "bGetPortError"));
    f->bGetLostAnswers =
        reinterpret_cast<decltype(f->bGetLostAnswers)>(dlsym(HandleBiblioteca, "bGetLostAnswers"));
    BibliotecaDescarregada = false;
    return true;
}

void TDatalogger::DescarregaBiblioteca()
{
    // The handle may be null. The pointers are cleared with it because they would otherwise point
    // into unmapped code, and BibliotecaDescarregada is what the other methods test before calling
    // through f.
    if (HandleBiblioteca)
        dlclose(HandleBiblioteca);
    HandleBiblioteca = nullptr;
    *f = Funcoes{};
    BibliotecaDescarregada = true;
}

bool TDatalogger::AbreComunicacao(const QString &porta)
{
    ErroPorta = 0;
    if (BibliotecaDescarregada && !CarregaBiblioteca())
        return false;
    MensagemErro.clear();
    if (EnlaceIniciado)
        FechaComunicacao(false);

    if (f->bSetNotification)
        f->bSetNotification(&TDatalogger::AoRegistrarQuadro);
    if (f->bSetTurnaround)
        f->bSetTurnaround(PausaMinimaMs());
    // A stored "COMn" or port number names /dev/ttyS(n-1); anything else is a device path.
    const QString caminho = CaminhoPortaSerial(porta);
    const QByteArray nome = (caminho.isEmpty() ? porta : caminho).toLocal8Bit();
    // Our own address stands for the host window: the notifications come back with it.
    const uint8_t r =
        f->bInitNetwork(reinterpret_cast<uintptr_t>(this), nome.constData(), 4, TempoRespostaMs, 0, 0);
    if (r != 0) {
        // The library keeps the system's reason; the message names the port as the user gave it.
        // Without that export (an older library) a trial open finds the reason.
        int32_t erro = -1;
        if (f->bGetPortError && f->bGetPortError(&erro) != 0)
            erro = -1;
        if (erro != 0) {
            ErroPorta = erro;
            // A bare name is one under /dev, as the library reads it.
            const QString mostrado = !caminho.isEmpty() ? caminho
                                     : porta.isEmpty()  ? QStringLiteral("/dev/ttyS1")
                                                        : QStringLiteral("/dev/") + porta;
            MensagemErro = MensagemAberturaPorta(mostrado, ErroPorta);
        }
        return false;
    }
    EnlaceIniciado = true;
    PosicoesPorAquisicao = 1;
    EnderecoRegistrador = 0;
    OpcaoProximaMensagem = 0;
    TamanhoMemoria = 65536;
    return true;
}

// With `libera` false just the link ends and the library stays bound for a reopening; with true it
// is unloaded too. EnlaceIniciado keeps bEndNetwork from being called for a link that was not
// started. Calling this again after unloading does nothing.
void TDatalogger::FechaComunicacao(bool libera)
{
    if (BibliotecaDescarregada)
        return;
    uint8_t fim = 0;
    if (EnlaceIniciado) {
        fim = f->bEndNetwork();
        EnlaceIniciado = false;
    }
    if (libera) {
        if (f->bSetNotification)
            f->bSetNotification(nullptr);
        // Unloading stops the library's tick thread and closes the port even when the engine
        // did not reach idle within bEndNetwork's wait.
        (void)fim;
        DescarregaBiblioteca();
    }
}

uint16_t TDatalogger::PausaMinimaMs()
{
    const int ms = cfg::LeInteiro(ArquivoIniPrograma(), cfg::PausaMinima, PausaMinimaPadraoMs);
    return uint16_t(std::clamp(ms, 0, PausaMinimaMaximaMs));
}

uint8_t TDatalogger::AguardaTransacao()
{
    if (BibliotecaDescarregada)
        return TransacaoSemResposta;
    // Remembers which message this wait belongs to. Envia raises the counter for accepted
    // messages, so a change seen after processEvents means a nested operation took over the link.
    const uint32_t envio = EnviosAceitos;
    QElapsedTimer relogio;
    relogio.start();
    uint8_t r;
    for (;;) {
        uint16_t n = 0;
        r = f->bReceiveMessage(BufferRecepcao, &n);
        // The length is zero unless an answer arrived, and is cut to the buffer's size so that
        // later checks against it stay within BufferRecepcao.
        TamanhoRecepcao = r == TransacaoResposta ? std::min<uint16_t>(n, TamanhoBuffer) : 0;
        if (r != TransacaoOcupada)
            break;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        // Events run during the wait may have closed the port under us.
        if (BibliotecaDescarregada)
            return TransacaoSemResposta;
        // An operation run by those events had its own message accepted: the library's
        // transaction, and the answer it reports, are no longer the one awaited here.
        if (EnviosAceitos != envio)
            return TransacaoSemResposta;
        if (relogio.elapsed() > LimiteTransacaoMs) {
            // The next message rebuilds the link from the start.
            OpcaoProximaMensagem = 1;
            return TransacaoSemResposta;
        }
        if (f->bWaitMessage)
            f->bWaitMessage(PassoEsperaMs);
        else
            Dorme2ms();
    }
    return r;
}

bool TDatalogger::DescreveQuadro(const QByteArray &registro, uint8_t &tipo, QString &texto,
                                 uint32_t &tempo) const
{
    if (BibliotecaDescarregada || registro.size() < 7)
        return false;
    std::vector<char> t(TextoQuadroMax, 0);
    if (f->bBufferToMessage(reinterpret_cast<const uint8_t *>(registro.constData()), &tipo, t.data(), &tempo)
        != 0)
        return false;
    // Guarantees a terminator for fromLatin1 even if the text filled the whole buffer.
    t.back() = 0;
    texto = QString::fromLatin1(t.data());
    return true;
}

void TDatalogger::AoRegistrarQuadro(uintptr_t host, uint32_t mensagem, uintptr_t, intptr_t lParam)
{
    // Runs on the library's tick thread: copy the record now (the ring slot is reused) and
    // hand it to the owner's thread.
    auto *dl = reinterpret_cast<TDatalogger *>(host);
    const auto *registro = reinterpret_cast<const uint8_t *>(lParam);
    if (!dl || !registro)
        return;
    // The record opens with a big-endian count. For a 10-byte frame it reads 11, and 11 + 6 = 17
    // bytes are copied, limited to the largest record the library defines.
    const size_t n = size_t(registro[0]) << 8 | registro[1]; // frame bytes + 1
    const size_t tamanho = std::min(n + 6, RegistroQuadroMax);
    QByteArray copia(reinterpret_cast<const char *>(registro), qsizetype(tamanho));
    QMetaObject::invokeMethod(
        dl, [dl, mensagem, copia] { emit dl->QuadroRegistrado(mensagem, copia); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------
// The ten commands

void TDatalogger::Cabecalho(uint32_t DevAdd, char comando)
{
    // The address goes out most significant byte first: 0x01020304 becomes 01 02 03 04. The
    // command letter takes byte 4, so the arguments written by the command methods start at byte
    // 5.
    BufferEnvio[0] = uint8_t(DevAdd >> 24);
    BufferEnvio[1] = uint8_t(DevAdd >> 16);
    BufferEnvio[2] = uint8_t(DevAdd >> 8);
    BufferEnvio[3] = uint8_t(DevAdd);
    BufferEnvio[4] = uint8_t(comando);
}

uint8_t TDatalogger::Envia(uint16_t comprimento)
{
    if (BibliotecaDescarregada)
        return TELVANE_NAO_PRONTA;
    const uint8_t opcao = OpcaoProximaMensagem;
    OpcaoProximaMensagem = 0;
    // Taken before the library writes the check value and the stuffing into the buffer.
    UltimaMensagem.assign(BufferEnvio, BufferEnvio + std::min<size_t>(comprimento, TamanhoBuffer));
    PerdidasAntesDoEnvio = RespostasPerdidas();
    const uint8_t r = f->bSendMessage(BufferEnvio, comprimento, opcao);
    if (r == 0)
        ++EnviosAceitos;
    return r;
}

namespace {
// Zero asks for the maximum, not for nothing: with a maximum of 16, both 0 and 20 give 16, while 5
// stays 5.
uint8_t Limita(uint8_t nrWords, uint8_t maximo)
{
    return nrWords == 0 || nrWords > maximo ? maximo : nrWords;
}
} // namespace

// The answer carries two status words followed by the first samples; ColetaMemoria relies on that
// layout.
uint8_t TDatalogger::bReadE2PROMStatus(uint32_t DevAdd, uint16_t MemAdd)
{
    Cabecalho(DevAdd, 'I');
    BufferEnvio[5] = uint8_t(MemAdd >> 8);
    BufferEnvio[6] = uint8_t(MemAdd);
    BufferEnvio[7] = 0;
    return Envia(8);
}

uint8_t TDatalogger::bReadExtE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords)
{
    Cabecalho(DevAdd, 'J');
    BufferEnvio[5] = uint8_t(MemAdd >> 8);
    BufferEnvio[6] = uint8_t(MemAdd);
    // 250 words are the 500 bytes that ColetaMemoria takes as one block.
    BufferEnvio[7] = Limita(NrWords, 250);
    return Envia(8);
}

uint8_t TDatalogger::bReadRAM(uint32_t DevAdd, uint8_t LowAdd, uint8_t NrWords)
{
    Cabecalho(DevAdd, 'R');
    BufferEnvio[5] = 0;
    BufferEnvio[6] = LowAdd;
    BufferEnvio[7] = Limita(NrWords, 16);
    return Envia(8);
}

uint8_t TDatalogger::bWriteRAM(uint32_t DevAdd, uint8_t LowAdd, uint16_t Value)
{
    Cabecalho(DevAdd, 'S');
    BufferEnvio[5] = 0;
    BufferEnvio[6] = LowAdd;
    BufferEnvio[7] = 1;
    BufferEnvio[8] = uint8_t(Value >> 8);
    BufferEnvio[9] = uint8_t(Value);
    return Envia(10);
}

uint8_t TDatalogger::bReadIntE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords)
{
    Cabecalho(DevAdd, 'P');
    BufferEnvio[5] = uint8_t(MemAdd >> 8);
    BufferEnvio[6] = uint8_t(MemAdd);
    BufferEnvio[7] = Limita(NrWords, 16);
    return Envia(8);
}

// `Val` must hold as many words as Limita yields, so NrWords 0 reads 16 of them. A null `Val`
// writes zeros. Three words make a message of 8 + 6 = 14 bytes.
uint8_t TDatalogger::bWriteIntE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords, const uint16_t *Val)
{
    const uint8_t n = Limita(NrWords, 16);
    Cabecalho(DevAdd, 'Q');
    BufferEnvio[5] = uint8_t(MemAdd >> 8);
    BufferEnvio[6] = uint8_t(MemAdd);
    BufferEnvio[7] = n;
    for (size_t i = 0; i < n; ++i) {
        const uint16_t w = Val ? Val[i] : 0;
        BufferEnvio[8 + 2 * i] = uint8_t(w >> 8);
        BufferEnvio[9 + 2 * i] = uint8_t(w);
    }
    return Envia(uint16_t(8 + 2 * n));
}

// The address travels in byte 5 and the bit in byte 6, unlike bReadRAM and bWriteRAM, which put
// the address in byte 6. BitPos is sent as given; the callers here with fixed values pass powers
// of two such as 2, 8 and 32.
uint8_t TDatalogger::bWriteBitRAM(uint32_t DevAdd, uint8_t LowAdd, uint8_t BitPos, bool BitVal)
{
    Cabecalho(DevAdd, 'B');
    BufferEnvio[5] = LowAdd;
    BufferEnvio[6] = BitPos;
    BufferEnvio[7] = 1;
    BufferEnvio[8] = 0;
    BufferEnvio[9] = BitVal ? 1 : 0;
    return Envia(10);
}

uint8_t TDatalogger::bDiscovery(uint32_t DevAdd, uint8_t SlotNum)
{
    Cabecalho(DevAdd, 'D');
    BufferEnvio[5] = 0;
    BufferEnvio[6] = SlotNum;
    BufferEnvio[7] = 0;
    return Envia(8);
}

uint8_t TDatalogger::bConnect(uint32_t DevAdd, uint8_t BaudRate)
{
    Cabecalho(DevAdd, 'C');
    BufferEnvio[5] = 0;
    // The mask keeps bits 1 to 5 and drops the rest: 0x7F is sent as 0x3E.
    BufferEnvio[6] = BaudRate & 0x3E;
    BufferEnvio[7] = 0;
    return Envia(8);
}

uint8_t TDatalogger::bPolling(uint32_t DevAdd)
{
    Cabecalho(DevAdd, 'E');
    BufferEnvio[5] = BufferEnvio[6] = BufferEnvio[7] = 0;
    return Envia(8);
}

// ---------------------------------------------------------------------------------------
// Exchanges and small operations

bool TDatalogger::Troca(uint8_t resultadoEnvio, size_t bytesDados)
{
    // A refused send fails at once: waiting would return the previous exchange's outcome.
    if (resultadoEnvio != 0)
        return false;
    if (AguardaTransacao() != TransacaoResposta)
        return false;
    // A read's answer has exactly the words asked for: one of another length answers
    // another message (a late one) and is never taken.
    if (bytesDados == 0)
        return TamanhoRecepcao >= BytesEnvelope;
    if (TamanhoRecepcao != BytesEnvelope + bytesDados)
        return false;
    if (RespostasPerdidas() == PerdidasAntesDoEnvio)
        return true;
    // The link gave up waiting for an answer as this read went out: that answer may be the
    // one taken. The read is made again and taken only when both answers agree.
    const std::vector<uint8_t> primeira(BufferRecepcao, BufferRecepcao + TamanhoRecepcao);
    const std::vector<uint8_t> mensagem = UltimaMensagem;
    std::copy(mensagem.begin(), mensagem.end(), BufferEnvio);
    if (Envia(uint16_t(mensagem.size())) != 0 || AguardaTransacao() != TransacaoResposta)
        return false;
    return TamanhoRecepcao == primeira.size() && std::equal(primeira.begin(), primeira.end(), BufferRecepcao);
}

void TDatalogger::PausaLinha(int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < ms && !BibliotecaDescarregada) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        Dorme2ms();
    }
}

uint32_t TDatalogger::RespostasPerdidas() const
{
    uint32_t n = 0;
    if (!BibliotecaDescarregada && f->bGetLostAnswers)
        f->bGetLostAnswers(&n);
    return n;
}

bool TDatalogger::TrocaBloco(const std::function<uint8_t()> &envia)
{
    // One try plus RepeticoesBloco more, four in all. `envia` builds the message anew each time,
    // which matters because events run during the wait may have overwritten BufferEnvio.
    for (int vez = 0; vez <= RepeticoesBloco; ++vez) {
        // A refused send is no fault of the line: asking again cannot help.
        if (envia() != 0)
            return false;
        if (AguardaTransacao() == TransacaoResposta)
            return true;
        if (BibliotecaDescarregada)
            return false;
    }
    return false;
}

uint16_t TDatalogger::PalavraResposta(size_t indice) const
{
    // Big-endian words after the five leading bytes: index 1 joins bytes 7 and 8. The index is not
    // checked against TamanhoRecepcao; callers do that first, through Troca's bytesDados or a
    // length test of their own.
    return uint16_t(BufferRecepcao[5 + 2 * indice] << 8 | BufferRecepcao[6 + 2 * indice]);
}

bool TDatalogger::LePalavrasRAM(uint8_t endereco, uint8_t palavras)
{
    // `palavras` has to lie between 1 and 16: bReadRAM limits its request to that range, while the
    // length check uses the value as given.
    return Troca(bReadRAM(EnderecoRegistrador, endereco, palavras), 2u * palavras);
}

bool TDatalogger::EscreveBitRAM(uint8_t endereco, uint8_t bit)
{
    return Troca(bWriteBitRAM(EnderecoRegistrador, endereco, bit, true));
}

bool TDatalogger::LeRelogio(uint32_t DevAdd)
{
    if (!Troca(bReadRAM(DevAdd, Ram(Modelo).relogio, 2), 4))
        return false;
    // High word first: 0x0001 and 0x5180 give 0x15180, or 86400 seconds. The field is left
    // untouched when the exchange fails.
    RelogioRegistrador = uint32_t(PalavraResposta(0)) << 16 | PalavraResposta(1);
    return true;
}

bool TDatalogger::AcertaRelogio(uint32_t DevAdd, uint32_t segundos)
{
    const auto &ram = Ram(Modelo);
    // Two exchanges, high word then low, since bWriteRAM carries a single word. A false result can
    // therefore mean that the high word was already written.
    return Troca(bWriteRAM(DevAdd, ram.relogio, uint16_t(segundos >> 16)))
           && Troca(bWriteRAM(DevAdd, ram.relogioBaixo, uint16_t(segundos)));
}

bool TDatalogger::EncerraAquisicoes(uint32_t DevAdd)
{
    return Troca(bWriteBitRAM(DevAdd, Ram(Modelo).parada, 2, true));
}

bool TDatalogger::SolicitaParada(uint32_t DevAdd)
{
    return Troca(bWriteBitRAM(DevAdd, 172, 32, true));
}

bool TDatalogger::AtivaConfiguracao(uint32_t DevAdd)
{
    const auto &ram = Ram(Modelo);
    return Troca(bWriteBitRAM(DevAdd, ram.ativacao, ram.bitAtivacao, true));
}

bool TDatalogger::GravaFormulas(uint32_t DevAdd)
{
    // Word 31 is shared by both channels and written whole, so the record must hold current values
    // for the two of them, even when just one was edited.
    const uint16_t palavra = CodificaPalavraFormulas(*this);
    return Troca(bWriteIntE2PROM(DevAdd, 31, 1, &palavra));
}

double TDatalogger::SegundosParaDataHora(uint32_t segundos)
{
    // Dates are counted in days, with second 0 at 36526.0; 43200 seconds give 36526.5.
    return segundos / 86400.0 + 36526.0;
}

uint32_t TDatalogger::DataHoraParaSegundos(double dataHora)
{
    const double s = (dataHora - 36526.0) * 86400.0;
    // Written as a negation so that NaN also gives 0, as do dates up to 36526.0. The upper test
    // keeps the cast within 32 bits, and rounding recovers the whole second that the division into
    // days may have left slightly short.
    if (!(s > 0))
        return 0;
    if (s >= 4294967295.0)
        return 0xFFFFFFFFu;
    return uint32_t(std::floor(s + 0.5)); // half away from zero (s is positive)
}

// ---------------------------------------------------------------------------------------
// Configuration record

bool TDatalogger::LeIdentificacao(uint32_t DevAdd)
{
    if (!Troca(bReadIntE2PROM(DevAdd, 0, 2), 4))
        return false;
    DecodificaIdentificacao(PalavraResposta(0), PalavraResposta(1), *this);
    return true;
}

bool TDatalogger::LeConfiguracao(uint32_t DevAdd)
{
    BlocoConfiguracao bloco{};
    // The first read tells the model, and the model which further reads there are.
    for (size_t i = 0; i < TrechosLeitura(Modelo).size(); ++i) {
        // Fetched again on each turn because decoding the first read sets Modelo; a list kept from
        // before the loop would belong to the model held until then.
        const auto t = TrechosLeitura(Modelo)[i];
        // Reads already decoded stay in the record when a later one fails, so after false the
        // fields can mix new and old values.
        if (!Troca(bReadIntE2PROM(DevAdd, t.Inicio, t.Palavras), 2u * t.Palavras))
            return false;
        for (size_t k = 0; k < t.Palavras; ++k)
            bloco[t.Inicio + k] = PalavraResposta(k);
        DecodificaTrecho(i, bloco, *this);
    }
    (void)LeTamanhoMemoria(DevAdd);
    // Comes last because it works on the decoded fields. The memory size read just above does not
    // decide the result: if it fails, TamanhoMemoria keeps its previous value.
    NumeroCanais = CalculaNumeroCanais(*this, NumeroCanais);
    return true;
}

bool TDatalogger::GravaConfiguracao(uint32_t DevAdd)
{
    // The whole list is encoded before the first send, so field changes made by events during the
    // waits do not get into it. A failure stops the sequence and leaves the earlier writes stored
    // in the logger.
    for (const auto &e : CodificaConfiguracao(*this))
        if (!Troca(bWriteIntE2PROM(DevAdd, e.Inicio, uint8_t(e.Palavras.size()), e.Palavras.data())))
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------
// Data memory

bool TDatalogger::LeTamanhoMemoria(uint32_t DevAdd)
{
    if (!Troca(bReadRAM(DevAdd, Ram(Modelo).tamanhoMemoria, 1), 2))
        return false;
    // The logger answers with the last position, not the count: 0xFFFF means 65536 words, which is
    // why the field is wider than 16 bits.
    TamanhoMemoria = uint32_t(PalavraResposta(0)) + 1;
    return true;
}

bool TDatalogger::LeNumeroAquisicoes(uint32_t DevAdd)
{
    const FormaRam &ram = Ram(Modelo);
    if (!ram.estadoNaRam) {
        if (!Troca(bReadRAM(DevAdd, ram.posicoesEscritas, 1), 2))
            return false;
        PosicoesEscritas = PalavraResposta(0);
        if (!Troca(bReadIntE2PROM(DevAdd, 14, 1), 2))
            return false;
        PalavraEstado = PalavraResposta(0);
    } else {
        if (!Troca(bReadRAM(DevAdd, ram.posicoesEscritas, 2), 4))
            return false;
        PosicoesEscritas = PalavraResposta(0);
        PalavraEstado = PalavraResposta(1);
    }
    MemoriaCheia = PalavraEstado & ram.bitCheia;
    MemoriaCircularCompleta = PalavraEstado & ram.bitCircular;
    PosicoesGravadas = DescontaMarcaInicial(MemoriaCircularCompleta ? TamanhoMemoria - 1 : PosicoesEscritas);
    return true;
}

bool TDatalogger::ColetaMemoria(uint32_t DevAdd)
{
    BlocosTotal = BlocosLidos = 0;
    BytesTotal = BytesLidos = 0;
    if (!TrocaBloco([&] { return bReadE2PROMStatus(DevAdd, 0); }) || TamanhoRecepcao < BytesEnvelope + 4)
        return false;
    const size_t n = TamanhoRecepcao;
    PalavraEstado = PalavraResposta(0);
    MemoriaCheia = PalavraEstado & 1;
    MemoriaCircularCompleta = PalavraEstado & 2;
    ErroSensor = PalavraEstado & 4;
    PosicoesEscritas = PalavraResposta(1);

    const uint32_t tamanho = std::min<uint32_t>(TamanhoMemoria, TamanhoAmostras);
    size_t esperado;
    if (MemoriaCheia || MemoriaCircularCompleta) {
        BytesTotal = tamanho * 2;
        esperado = 511;
    } else {
        BytesTotal = uint32_t(PosicoesEscritas) * 2;
        if (BytesTotal == 0)
            return false;
        esperado = BytesTotal > 500 ? 511 : BytesTotal + 11;
    }
    if (n != esperado)
        return false;
    BlocosTotal = uint16_t(BytesTotal / 500 + 1);

    // The status answer brings the first samples; never count more than the memory holds.
    std::fill(Amostras.begin(), Amostras.end(), PalavraApagada);
    BlocosLidos = 1;
    BytesLidos = std::min<uint32_t>(uint32_t(n - 11), BytesTotal) & ~1u;
    for (size_t i = 0; i < BytesLidos / 2; ++i)
        Amostras[i] = PalavraResposta(2 + i);
    if (Amostras[0] == PalavraApagada && Amostras[1] == PalavraApagada)
        return false;

    // A block answer carries no address, only its length tells it apart. Once the link has
    // given up waiting for an answer, that answer may still come, at any time, and would
    // pass for a later block of its size: from then on blocks are asked one word shorter,
    // so that no size that may still be answered late is asked for again.
    uint32_t palavrasBloco = 250;
    uint32_t perdidas = RespostasPerdidas();
    int alheias = 0;
    while (BytesLidos < BytesTotal) {
        const uint32_t m = std::min<uint32_t>(BytesTotal - BytesLidos, 2 * palavrasBloco);
        const size_t palavras = m / 2;
        if (palavras == 0)
            break;
        // Asked again from where it stopped when the line failed it; an answer of the wrong
        // length is never taken: it ends the download, unless it may be a late one.
        const bool respondido =
            TrocaBloco([&] { return bReadExtE2PROM(DevAdd, uint16_t(BytesLidos / 2), uint8_t(palavras)); });
        if (!respondido)
            return false;
        const uint32_t agora = RespostasPerdidas();
        const bool tamanhoCerto = TamanhoRecepcao == BytesEnvelope + 2 * palavras;
        // With no answer ever given up, a wrong length is the logger's fault; else it may be
        // a late answer, and this block's own is still to come.
        if (!tamanhoCerto && (agora == 0 || ++alheias > RespostasAlheiasMaximo))
            return false;
        if (agora != perdidas || !tamanhoCerto) {
            // This answer may be a late one: the block is asked again, at a new size.
            perdidas = agora;
            if (!tamanhoCerto)
                PausaLinha(PausaRespostaAlheiaMs);
            if (--palavrasBloco == 0)
                return false;
            const uint32_t resto = (BytesTotal - BytesLidos + 2 * palavrasBloco - 1) / (2 * palavrasBloco);
            BlocosTotal = uint16_t(std::max<uint32_t>(BlocosTotal, BlocosLidos + resto));
            continue;
        }
        for (size_t i = 0; i < palavras; ++i)
            Amostras[BytesLidos / 2 + i] = PalavraResposta(i);
        ++BlocosLidos;
        BytesLidos += m & ~1u;
    }

    EstadoMemoria estado;
    estado.MemoriaCheia = MemoriaCheia;
    estado.MemoriaCircularCompleta = MemoriaCircularCompleta;
    estado.DoisCanais = ModeloTemCanal2(Modelo) && SensorCanal2 != 0;
    estado.PosicoesEscritas = PosicoesEscritas;
    const auto r = DesempacotaMemoria(Amostras, AmostrasTrabalho, BytesLidos / 2, estado);
    PosicoesGravadas = r.PosicoesGravadas;
    PosicoesAposFim = r.PosicoesAposFim;
    return true;
}
