/* State shared by the units of the link library: one port, one logger per
 * loaded library. Everything here is guarded by Trava; the tick takes it for a
 * whole step and the exports for their short hand-overs. */
#ifndef TELVANE_ESTADO_H
#define TELVANE_ESTADO_H

#include <pthread.h>
#include <stdint.h>
#include <termios.h>

#include "link/Telvane.h"

#define INTERNO __attribute__((visibility("hidden")))

enum {
    TAM_RECEPCAO = 1000,
    TAM_TRANSMISSAO = 1008,
    TAM_PENDENTE = 1002,
    TAM_REGISTRO = TELVANE_REGISTRO_MAX,
    REGISTROS_POR_ANEL = 50,
    TAM_RAJADA = 1000,
    TEMPO_GAP_TICKS = 3,
    TEMPO_DESCOBERTA_TICKS = 10,
    /* Address, command and check value: nothing shorter is an answer. */
    QUADRO_MINIMO = 7,
    /* Pause between the end of an answer and the next message on the
     * half-duplex line, unless the host sets another (bSetTurnaround). */
    PAUSA_PADRAO_MS = 5,
    PAUSA_MAXIMA_MS = 1000,
    /* The latest a logger's answer is taken to come after its message: after
     * a time-out nothing new is sent before the last message is that old. */
    ATRASO_MAXIMO_MS = 1000
};

/* Engine flags. */
enum { MOTOR_SERIAL = 1, MOTOR_ENLACE = 2, MOTOR_TIMER = 4, MOTOR_PRONTA = 8 };
/* Control flags. */
enum { CONTROLE_FIM_PEDIDO = 1, CONTROLE_ENCERRADO = 2, CONTROLE_ENVIO_PEDIDO = 8 };

/* EstadoSerial */
enum { SERIAL_PARADO = 0, SERIAL_ESCREVENDO = 1, SERIAL_AGUARDANDO = 2, SERIAL_RECEBENDO = 3 };

/* ResultadoRecepcao; FALHA_ES is ours: the engine was stopped by an I/O error
 * while a transaction waited, so no answer can come. */
enum {
    RECEPCAO_AGUARDANDO = 1,
    RECEPCAO_SEM_RESPOSTA = 2,
    RECEPCAO_OK = 3,
    RECEPCAO_ERRO_LINHA = 4,
    RECEPCAO_FALHA_ES = 5
};

/* EstadoEnlace */
enum {
    ENLACE_INATIVO = 0,
    ENLACE_AGUARDA_DESPERTAR,
    ENLACE_ENVIA_DESCOBERTA,
    ENLACE_AGUARDA_DESCOBERTA,
    ENLACE_ENVIA_CONEXAO,
    ENLACE_AGUARDA_CONEXAO,
    ENLACE_AJUSTA_VELOCIDADE,
    ENLACE_AGUARDA_VELOCIDADE,
    ENLACE_OCIOSO,
    ENLACE_ENVIA_MENSAGEM,
    ENLACE_AGUARDA_RESPOSTA
};

enum { ANEL_ENVIADOS = 0, ANEL_RECEBIDOS = 1 };

typedef struct {
    uint8_t registros[REGISTROS_POR_ANEL][TAM_REGISTRO];
    uint8_t proximo;
} AnelQuadros;

/* A notification waiting to be delivered once the tick has released the lock. */
typedef struct {
    uint32_t mensagem;
    const uint8_t *registro;
} Notificacao;

typedef struct {
    pthread_mutex_t trava;

    /* Link configuration (bInitNetwork). */
    uintptr_t host;
    char porta[256];
    uint8_t tentativas;
    uint8_t tempoResposta; /* ticks, configured */
    uint8_t periodoTick;   /* ms */
    uint8_t opcoes;

    uint8_t motor;
    uint8_t controle;
    uint32_t erro;

    /* Serial layer. */
    int fd;
    int erroAbertura;       /* errno of the last open that failed, 0 after one that did not */
    char arquivoTrava[300]; /* the UUCP lock file this open made, removed at close; "" when none */
    struct termios termiosOriginal;
    int contadoresLinha;     /* 1 when the driver reports line error counters */
    int baixaLatenciaLigada; /* 1 when we set the driver's low-latency flag and must clear it at close */
    uint32_t bitsPorSegundo;
    uint32_t errosLinhaBase[4];
    uint8_t modoEnquadrado;
    uint8_t tamanhoPreambulo;
    uint8_t estadoSerial;
    uint8_t recepcao[TAM_RECEPCAO];
    uint16_t contagem;
    uint16_t varridos; /* received bytes already searched for an end marker */
    uint8_t tempoRespostaAtual;
    uint8_t contagemResposta;
    uint8_t contagemGap;
    uint8_t respostaEsperada;
    uint32_t ultimoByteMs;  /* arrival of the last byte received */
    uint32_t fimRespostaMs; /* arrival of the last byte of the last frame received */
    uint16_t pausaMinimaMs; /* turnaround: least time from an answer to the next write */
    uint8_t transmissao[TAM_TRANSMISSAO];
    uint16_t transmissaoTotal;
    uint16_t transmissaoEnviados;
    uint8_t transmissaoConcluida;
    uint8_t quadroPronto;
    uint8_t resultadoRecepcao;
    const uint8_t *ultimoRecebido;
    AnelQuadros aneis[2];

    /* Timer. */
    uint32_t contadorTicks;

    /* Link engine. */
    uint8_t estadoEnlace;
    uint32_t enderecoRegistrador;
    uint8_t mascaraVelocidade;
    uint32_t ultimaAtividade;
    uint32_t referencia;
    uint8_t contadorDescoberta;
    uint8_t rodadasDespertar;
    uint8_t rajadaDespertar[TAM_RAJADA];
    uint8_t mensagemPendente[TAM_PENDENTE]; /* unstuffed, without check value */
    uint16_t comprimentoPendente;
    uint8_t opcaoMensagem;
    uint8_t tentativasTempo;
    uint8_t tentativasErro;
    uint8_t estadoTransacao;
    /* A connect or host message went unanswered within the time-out: its
     * answer may still come, and must not be taken for the next message's. */
    uint8_t respostaAtrasada;
    uint8_t primeiroEnvio;  /* the pending message has not been sent yet */
    uint32_t ultimoEnvioMs; /* last connect or host message written */
    /* Frames written and good frames received: with one answer to each
     * message at most, none is still to come when they are equal. */
    uint32_t quadrosEnviados;
    uint32_t quadrosBons;
    uint32_t respostasPerdidas;     /* bGetLostAnswers; kept while loaded */
    uint8_t resposta[TAM_RECEPCAO]; /* the answer of the last good exchange */
    uint16_t comprimentoResposta;
    /* Signalled whenever a step leaves the transaction not busy (bWaitMessage). */
    pthread_cond_t fimTransacao;

    /* Notifications of the current step, delivered after the lock is released. */
    Notificacao notificacoes[16];
    uint8_t totalNotificacoes;
} EstadoTelvane;

INTERNO extern EstadoTelvane Tv;

/* The host's frame notification; read by the tick, set by bSetNotification. */
INTERNO extern _Atomic(TelvaneNotificacao) NotificacaoHost;

/* Millisecond counter from CLOCK_MONOTONIC. */
INTERNO uint32_t AgoraMs(void);

#endif
