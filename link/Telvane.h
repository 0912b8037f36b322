/* Telvane: serial link library for the data loggers.
 *
 * The program binds these functions by name with dlsym; this header documents
 * their types. Every call returns one of the result codes below unless stated.
 *
 * Calling order: bInitNetwork once; then any number of exchanges, each one
 * bSendMessage followed by repeated bReceiveMessage until the result is no
 * longer TELVANE_OCUPADO; bEndNetwork at the end.
 */
#ifndef TELVANE_H
#define TELVANE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. */
enum {
    TELVANE_OK = 0,           /* done */
    TELVANE_PARAMETRO = 1,    /* a parameter out of range (null pointer, bad length) */
    TELVANE_SEM_RECURSOS = 2, /* bInitNetwork: resources could not be obtained */
    TELVANE_NAO_LIBEROU = 3,  /* bEndNetwork: resources could not be released */
    TELVANE_NAO_PRONTA = 4,   /* the library is not ready */
    TELVANE_INCOMPLETA = 5,   /* the routine could not be completed */
    TELVANE_NAO_CONFERE = 6   /* the record does not match the routine */
};

/* bReceiveMessage results besides TELVANE_NAO_PRONTA / TELVANE_PARAMETRO:
 * the transaction state. */
enum {
    TELVANE_TRANSACAO_NENHUMA = 0, /* nothing sent since the link started */
    TELVANE_OCUPADO = 1,           /* busy */
    TELVANE_SEM_RESPOSTA = 2,      /* no answer, or no logger found */
    TELVANE_RESPOSTA = 3,          /* answer received and checked */
    TELVANE_RESPOSTA_ERRO = 4      /* answer received with an error (bad check value, line or I/O error) */
};

/* Bits of the error word read by bGetDllError. */
enum {
    TELVANE_ERRO_ABRIR = 1u << 1,      /* port could not be opened */
    TELVANE_ERRO_CONFIGURAR = 1u << 3, /* port could not be configured */
    TELVANE_ERRO_EVENTO = 1u << 4,     /* write-completion event (never set on this platform) */
    TELVANE_ERRO_ELEVAR = 1u << 5,     /* RTS or DTR could not be raised */
    TELVANE_ERRO_BAIXAR = 1u << 6,     /* RTS or DTR could not be lowered at close */
    TELVANE_ERRO_ES = 1u << 7,         /* serial input/output error, or a line error */
    TELVANE_ERRO_JANELA = 1u << 8,     /* no host handle */
    TELVANE_ERRO_TIMER = 1u << 9,      /* the tick could not be started */
    TELVANE_ERRO_OCUPADO = 1u << 10    /* a write or message while the previous one was pending */
};

/* Disable-mask bits of bInitNetwork (the library runs the inverse). */
enum {
    TELVANE_SEM_SERIAL = 1u << 0, /* serial engine off */
    TELVANE_SEM_ENLACE = 1u << 1, /* link engine off */
    TELVANE_SEM_TIMER = 1u << 2,  /* no tick thread: the host calls Run every tick period */
    TELVANE_SEM_PRONTA = 1u << 3  /* library not ready */
};

/* Notification message numbers passed to the callback. */
enum {
    TELVANE_QUADRO_ENVIADO = 3024, /* 0x0BD0: a frame was sent */
    TELVANE_QUADRO_RECEBIDO = 3025 /* 0x0BD1: a frame was received */
};

/* Sizes the caller's buffers must have. */
enum {
    /* bSendMessage: longest message without check value; stuffed with its
     * check value it still fits the 1002-byte line image */
    TELVANE_MENSAGEM_MAX = 499,
    TELVANE_QUADRO_MAX = 1000,        /* bReceiveMessage: longest answer copied out */
    TELVANE_REGISTRO_MAX = 1009,      /* a frame-log record: 2 length + 1 kind + 1002 + 4 time */
    TELVANE_TEXTO_QUADRO_MAX = 3012,  /* bBufferToMessage: text buffer size ("1002 " + 3 per byte + NUL) */
    TELVANE_TEXTO_VERSAO_MAX = 16,    /* bGetDllVersion: version text buffer size */
    TELVANE_TEXTO_FABRICANTE_MAX = 64 /* bGetDllVersion: maker text buffer size */
};

/* Frame-log record (lParam of the notification), byte layout:
 *   2 bytes  n + 1, high byte first (n = frame bytes)
 *   1 byte   kind: 0 sent, 1 received
 *   n bytes  the frame: sent as handed to the line (stuffed, without preamble
 *            and markers); received after unframing (address, command, data,
 *            check value)
 *   4 bytes  millisecond counter at logging time, low byte first
 * Each ring keeps 50 records; a record is overwritten 50 frames of its kind
 * later, so a callback copies what it needs before returning. */

/* Called on the library's tick thread after each logged frame, never with a
 * lock of the library held; it may call the exports except bInitNetwork and
 * bEndNetwork. host is the handle given to bInitNetwork, wParam is 0, lParam
 * points at the frame-log record. */
typedef void (*TelvaneNotificacao)(uintptr_t host, uint32_t mensagem, uintptr_t wParam, intptr_t lParam);

/* Starts the link on a port: a device path ("/dev/ttyUSB0"), a name under /dev
 * ("ttyUSB0"), or "COMn" for /dev/ttyS(n-1); an empty or null name is "COM2".
 * host must not be 0 (it stands for the host window). A tick period below
 * 10 ms is 10 ms. Returns 0 or 2 (causes in the error word). */
uint8_t bInitNetwork(uintptr_t host, const char *porta, uint8_t tentativas, uint16_t tempoRespostaMs,
                     uint8_t periodoTickMs, uint8_t mascaraDesativa);

/* Ends the link once the engine is idle; waits up to 1000 ms. Returns 0, or 3
 * when the engine did not reach idle in time (the link then still runs; call
 * again, or unload: unloading stops the tick thread and closes the port). */
uint8_t bEndNetwork(void);

/* Hands one message to the engine: 4-byte address (0 = the discovered logger),
 * command, data; length without check value, 5 to TELVANE_MENSAGEM_MAX.
 * The buffer is written in place with the address, the check value and, in
 * framed mode, the byte stuffing: it must hold 2 * (length + 2) bytes.
 * opcao 1 rebuilds the link (wake-up, discovery, speed) before sending.
 * After a time-out, a new message waits (up to 1000 ms, or four response
 * time-outs if longer, from the last message) until every earlier message
 * has had its answer, and what arrives meanwhile is dropped: an answer that
 * came late is never taken for the next message's.
 * Returns 0, 1 (null buffer or bad length), 4 (not ready), 5 (busy). */
uint8_t bSendMessage(uint8_t *mensagem, uint16_t comprimento, uint8_t opcao);

/* Polls the exchange. With result 3 the answer (address, command, data, check
 * value; at most TELVANE_QUADRO_MAX bytes) is copied into buffer and its
 * length stored through comprimento (if not null). */
uint8_t bReceiveMessage(uint8_t *buffer, uint16_t *comprimento);

/* Waits up to esperaMs for the exchange in progress to end, waking as soon as
 * it does. Returns what bReceiveMessage would (4 when not ready), without
 * copying the answer: call bReceiveMessage for that. */
uint8_t bWaitMessage(uint16_t esperaMs);

/* Least pause between the last byte of an answer and the next message the
 * library writes (the half-duplex line's turnaround), 0 to 1000 ms; larger
 * values are 1000. 5 ms until set. Kept while the library stays loaded.
 * Returns 0. */
uint8_t bSetTurnaround(uint16_t pausaMs);

/* Answers given up for: messages still unanswered when, after a time-out, the
 * wait before the next message ran out (see bSendMessage). Such an answer may
 * yet come at any time and carries nothing that tells it from the answer to a
 * later message of its kind and length. A running count since the library
 * was loaded. Returns 0, or 1 for a null pointer. */
uint8_t bGetLostAnswers(uint32_t *total);

/* Formats a frame-log record as "%3u " then "%02X " per byte; text must hold
 * TELVANE_TEXTO_QUADRO_MAX characters. Returns 0, 1 (null pointer) or 6 (not
 * a record: kind above 3 or a length beyond a frame). tipo may be null. */
uint8_t bBufferToMessage(const uint8_t *registro, uint8_t *tipo, char *texto, uint32_t *tempo);

/* Reads and clears the error word. */
uint8_t bGetDllError(uint32_t *erro);

/* Why the port of the last bInitNetwork could not be opened: the system's
 * error number (EACCES not permitted, EBUSY held by another program, ENOENT
 * no such device, ENOTTY not a terminal...), or 0 when it was opened. A port
 * is held when another process has it in exclusive mode or holds its flock
 * lock; while the link runs this library holds both. Returns 0, or 1 for a
 * null pointer. */
uint8_t bGetPortError(int32_t *erro);

/* Version word (major * 100 + minor), its text (TELVANE_TEXTO_VERSAO_MAX) and
 * the maker (TELVANE_TEXTO_FABRICANTE_MAX, may be null). */
uint8_t bGetDllVersion(uint16_t *versao, char *texto, char *fabricante);

/* One tick; the host calls it only when the tick thread is disabled. */
void Run(void);

/* Low 16 bits of the tick counter. Returns 0, or 1 for a null pointer. */
uint8_t bReadTick(uint16_t *tick);

/* Registers the frame notification (null: none). Replaces the window messages
 * 3024 and 3025. Returns 0. */
uint8_t bSetNotification(TelvaneNotificacao callback);

#ifdef __cplusplus
}
#endif

#endif
