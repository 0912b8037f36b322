/* Exported call interface of the link library. */
#define _GNU_SOURCE
#include <errno.h>
#include <stdatomic.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "link/Estado.h"
#include "link/Maqcom.h"
#include "link/Serial.h"
#include "link/Timer.h"

/* Hands the host's calls over to the tick thread through the shared state Tv. A send only stores
   the message and raises a request flag; the link engine takes it up when idle, and the outcome
   comes back through the transaction state, which the host polls or waits on. Messages are refused
   until a start has set MOTOR_PRONTA. Starting, joining and unloading also take the life-cycle
   lock, which comes before Tv.trava wherever both are held. */
#define EXPORTA __attribute__((visibility("default")))

enum { ESPERA_FIM_MS = 1000, VERSAO = 100 };

EstadoTelvane Tv = {
    .trava = PTHREAD_MUTEX_INITIALIZER,
    .fd = -1,
    .modoEnquadrado = 1,
    .mascaraVelocidade = 0x02,
    .pausaMinimaMs = PAUSA_PADRAO_MS,
    .fimTransacao = PTHREAD_COND_INITIALIZER,
};

_Atomic(TelvaneNotificacao) NotificacaoHost;

/* Ends whatever link still runs (a bEndNetwork that gave up): the tick thread
 * is stopped and joined, the port closed. Life-cycle lock held. */
static void EncerraAForca(void)
{
    /* Joined before Tv.trava is taken: the tick needs that lock to finish its step, so joining
       with it held could wait forever. */
    JoinTimer();
    pthread_mutex_lock(&Tv.trava);
    Tv.estadoEnlace = ENLACE_INATIVO;
    Tv.motor = 0;
    ClosePort();
    pthread_mutex_unlock(&Tv.trava);
}

/* Unloading the library must never leave its thread running in unmapped code. */
__attribute__((destructor)) static void Descarrega(void)
{
    TravaCicloDeVida();
    EncerraAForca();
    LiberaCicloDeVida();
}

EXPORTA uint8_t bInitNetwork(uintptr_t host, const char *porta, uint8_t tentativas, uint16_t tempoRespostaMs,
                             uint8_t periodoTickMs, uint8_t mascaraDesativa)
{
    TravaCicloDeVida();
    /* An earlier link is ended first, so no tick runs on the configuration while it is rewritten
       below. */
    EncerraAForca();
    pthread_mutex_lock(&Tv.trava);

    uint8_t periodo = periodoTickMs < 10 ? 10 : periodoTickMs;
    /* Whole ticks, rounded down and capped to fit a byte: 250 ms at a 20 ms period gives 12 ticks,
       3000 ms at 10 ms gives 300, kept as 255. */
    unsigned ticks = tempoRespostaMs / periodo;
    Tv.host = host;
    snprintf(Tv.porta, sizeof Tv.porta, "%s", porta ? porta : "");
    Tv.tentativas = tentativas;
    Tv.tempoResposta = (uint8_t)(ticks > 255 ? 255 : ticks);
    Tv.periodoTick = periodo;
    /* The mask names the engine flags to leave off. With 8 in it the start can still return 0, but
       MOTOR_PRONTA is not set here. */
    Tv.opcoes = (uint8_t)~mascaraDesativa;
    Tv.motor = 0;

    uint8_t resultado = 0;
    uint8_t causa = OpenPort();
    if (causa != 0) {
        /* The cause is a bit number, not a mask: cause 3 sets bit value 8. */
        Tv.erro |= 1u << causa;
        resultado = 2;
    } else if (LinkInit() != 0) {
        /* No ClosePort here, unlike the timer branch: LinkInit closes the port itself before it
           fails. */
        resultado = 2;
    } else if (StartTimer() != 0) {
        Tv.erro |= TELVANE_ERRO_TIMER;
        ClosePort();
        Tv.estadoEnlace = ENLACE_INATIVO;
        Tv.motor = 0;
        resultado = 2;
    } else if (Tv.opcoes & MOTOR_PRONTA) {
        Tv.motor |= MOTOR_PRONTA;
    }
    pthread_mutex_unlock(&Tv.trava);
    LiberaCicloDeVida();
    return resultado;
}

EXPORTA uint8_t bEndNetwork(void)
{
    pthread_mutex_lock(&Tv.trava);
    if (Tv.controle & CONTROLE_FIM_PEDIDO) {
        pthread_mutex_unlock(&Tv.trava);
        return 3;
    }
    Tv.controle |= CONTROLE_FIM_PEDIDO;
    AcordaTick();
    pthread_mutex_unlock(&Tv.trava);

    /* The tick closes the port once it is idle; wait for it without holding
     * the lock the tick needs. */
    uint32_t inicio = AgoraMs();
    for (;;) {
        pthread_mutex_lock(&Tv.trava);
        /* Set by the engine only from its idle state and once the port has closed, so a
           transaction under way is finished first. */
        int encerrado = (Tv.controle & CONTROLE_ENCERRADO) != 0;
        pthread_mutex_unlock(&Tv.trava);
        if (encerrado) {
            TravaCicloDeVida();
            JoinTimer();
            LiberaCicloDeVida();
            return 0;
        }
        /* The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 is
           32 ms. */
        if (AgoraMs() - inicio > ESPERA_FIM_MS) {
            pthread_mutex_lock(&Tv.trava);
            /* Withdraws the request, so the engine does not close the link later on and another
               call can ask again. */
            Tv.controle &= (uint8_t)~CONTROLE_FIM_PEDIDO;
            pthread_mutex_unlock(&Tv.trava);
            return 3;
        }
        struct timespec passo = {0, 1000000};
        nanosleep(&passo, NULL);
    }
}

/* In framed mode each byte may become two, so the caller's buffer needs room for 2 * (comprimento
   + 2) bytes. It holds the line image after a result of 0 or 5, so a repeat must start from the
   plain message again. */
EXPORTA uint8_t bSendMessage(uint8_t *mensagem, uint16_t comprimento, uint8_t opcao)
{
    pthread_mutex_lock(&Tv.trava);
    uint8_t resultado;
    if (!(Tv.motor & MOTOR_PRONTA)) {
        resultado = 4;
    } else if (mensagem == NULL || comprimento < 5 || comprimento > TELVANE_MENSAGEM_MAX) {
        resultado = 1;
    } else {
        /* An all-zero address stands for the last logger discovered, high byte first. It is filled
           in before the check value, which covers it. */
        if ((mensagem[0] | mensagem[1] | mensagem[2] | mensagem[3]) == 0) {
            mensagem[0] = (uint8_t)(Tv.enderecoRegistrador >> 24);
            mensagem[1] = (uint8_t)(Tv.enderecoRegistrador >> 16);
            mensagem[2] = (uint8_t)(Tv.enderecoRegistrador >> 8);
            mensagem[3] = (uint8_t)Tv.enderecoRegistrador;
        }
        /* The engine keeps the plain message and builds the line image when it
         * sends; the caller's buffer gets the image of the mode in force now. */
        uint8_t simples[TAM_PENDENTE];
        memcpy(simples, mensagem, comprimento);
        uint16_t crc = ComputeCheck(mensagem, comprimento, Tv.modoEnquadrado);
        /* Low byte first: a check value of 0x1234 is stored as 34 12. */
        simples[comprimento] = (uint8_t)crc;
        simples[comprimento + 1] = (uint8_t)(crc >> 8);
        if (Tv.modoEnquadrado)
            StuffMessage(simples, (uint16_t)(comprimento + 2), mensagem);
        else
            memcpy(mensagem, simples, (size_t)comprimento + 2);

        Tv.opcaoMensagem = opcao;
        if (Tv.estadoTransacao == TELVANE_OCUPADO) {
            Tv.erro |= TELVANE_ERRO_OCUPADO;
            resultado = 5;
        } else {
            Tv.estadoTransacao = TELVANE_OCUPADO;
            /* Copied only when no transaction is busy, since the engine sends retries from this
               same buffer. The check value is left out because the framing mode may change before
               the send. */
            memcpy(Tv.mensagemPendente, simples, comprimento);
            Tv.comprimentoPendente = comprimento;
            Tv.controle |= CONTROLE_ENVIO_PEDIDO;
            AcordaTick(); /* written now, not at the next tick */
            resultado = 0;
        }
    }
    pthread_mutex_unlock(&Tv.trava);
    return resultado;
}

/* Reading does not use up the answer: the state and bytes stay until another transaction replaces
   them. The buffer must hold up to TAM_RECEPCAO bytes, and the length includes the two check
   bytes. */
EXPORTA uint8_t bReceiveMessage(uint8_t *buffer, uint16_t *comprimento)
{
    pthread_mutex_lock(&Tv.trava);
    uint8_t resultado;
    if (!(Tv.motor & MOTOR_PRONTA)) {
        resultado = 4;
    } else if (buffer == NULL) {
        resultado = 1;
    } else {
        resultado = Tv.estadoTransacao;
        if (resultado == TELVANE_RESPOSTA) {
            memcpy(buffer, Tv.resposta, Tv.comprimentoResposta);
            if (comprimento)
                *comprimento = Tv.comprimentoResposta;
        }
    }
    pthread_mutex_unlock(&Tv.trava);
    return resultado;
}

EXPORTA uint8_t bWaitMessage(uint16_t esperaMs)
{
    struct timespec ate;
    clock_gettime(CLOCK_MONOTONIC, &ate);
    ate.tv_sec += esperaMs / 1000u;
    ate.tv_nsec += (long)(esperaMs % 1000u) * 1000000L;
    /* tv_nsec must stay below one second: 700 ms on the clock plus 500 ms of wait becomes one
       second more and 200 ms. */
    if (ate.tv_nsec >= 1000000000L) {
        ate.tv_nsec -= 1000000000L;
        ate.tv_sec++;
    }
    pthread_mutex_lock(&Tv.trava);
    /* The deadline is absolute, so waking early does not lengthen the wait. The wait releases the
       lock for the tick; on time-out the result is still TELVANE_OCUPADO. */
    while ((Tv.motor & MOTOR_PRONTA) && Tv.estadoTransacao == TELVANE_OCUPADO) {
        if (pthread_cond_clockwait(&Tv.fimTransacao, &Tv.trava, CLOCK_MONOTONIC, &ate) == ETIMEDOUT)
            break;
    }
    uint8_t resultado = (Tv.motor & MOTOR_PRONTA) ? Tv.estadoTransacao : TELVANE_NAO_PRONTA;
    pthread_mutex_unlock(&Tv.trava);
    return resultado;
}

EXPORTA uint8_t bSetTurnaround(uint16_t pausaMs)
{
    pthread_mutex_lock(&Tv.trava);
    /* Zero turns the pause off altogether. */
    Tv.pausaMinimaMs = pausaMs > PAUSA_MAXIMA_MS ? PAUSA_MAXIMA_MS : pausaMs;
    pthread_mutex_unlock(&Tv.trava);
    return 0;
}

EXPORTA uint8_t bGetLostAnswers(uint32_t *total)
{
    if (total == NULL)
        return 1;
    pthread_mutex_lock(&Tv.trava);
    *total = Tv.respostasPerdidas;
    pthread_mutex_unlock(&Tv.trava);
    return 0;
}

EXPORTA uint8_t bBufferToMessage(const uint8_t *registro, uint8_t *tipo, char *texto, uint32_t *tempo)
{
    if (registro == NULL || texto == NULL || tempo == NULL)
        return 1;
    /* The length field is high byte first and counts the kind byte too. 00 03 01 AA BB gives n =
       2, the text "  2 AA BB " and the time in the four bytes from offset 5, low byte first. The 7
       in the limit is length, kind and time. */
    unsigned campo = (unsigned)(registro[0] << 8 | registro[1]);
    uint8_t especie = registro[2];
    /* Only what the log can hold, so the text fits TELVANE_TEXTO_QUADRO_MAX. */
    if (especie > 3 || campo == 0 || campo - 1 > TELVANE_REGISTRO_MAX - 7)
        return 6;
    unsigned n = campo - 1;
    if (tipo)
        *tipo = especie;
    char *p = texto + sprintf(texto, "%3u ", n);
    for (unsigned i = 0; i < n; i++)
        p += sprintf(p, "%02X ", registro[3 + i]);
    const uint8_t *t = registro + 3 + n;
    *tempo = (uint32_t)t[0] | (uint32_t)t[1] << 8 | (uint32_t)t[2] << 16 | (uint32_t)t[3] << 24;
    return 0;
}

EXPORTA uint8_t bGetDllError(uint32_t *erro)
{
    if (erro == NULL)
        return 1;
    pthread_mutex_lock(&Tv.trava);
    *erro = Tv.erro;
    /* Reading clears the collected bits, so each call reports what was added since the last one;
       bGetPortError leaves its value in place. */
    Tv.erro = 0;
    pthread_mutex_unlock(&Tv.trava);
    return 0;
}

EXPORTA uint8_t bGetPortError(int32_t *erro)
{
    if (erro == NULL)
        return 1;
    pthread_mutex_lock(&Tv.trava);
    *erro = Tv.erroAbertura;
    pthread_mutex_unlock(&Tv.trava);
    return 0;
}

EXPORTA uint8_t bGetDllVersion(uint16_t *versao, char *texto, char *fabricante)
{
    if (versao == NULL || texto == NULL)
        return 1;
    *versao = VERSAO;
    snprintf(texto, TELVANE_TEXTO_VERSAO_MAX, "%u.%02u", VERSAO / 100, VERSAO % 100);
    if (fabricante)
        snprintf(fabricante, TELVANE_TEXTO_FABRICANTE_MAX, "Mirelo II");
    return 0;
}

EXPORTA uint8_t bSetNotification(TelvaneNotificacao callback)
{
    /* Does not wait for the tick, so a call to the previous callback may still be running on
       return. */
    atomic_store(&NotificacaoHost, callback);
    return 0;
}
