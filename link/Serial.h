/* Serial layer: the port, the framed write and the receive engine. All called
 * with Tv.trava held. */
#ifndef TELVANE_SERIAL_H
#define TELVANE_SERIAL_H

#include <stddef.h>
#include <stdint.h>

#include "link/Estado.h"

/* Device path for a port name; returns 0 when it does not fit. */
INTERNO int CaminhoDaPorta(const char *nome, char *caminho, size_t tamanho);

/* 0, or the cause code 1, 3 or 5 (the caller turns it into an error bit). */
INTERNO uint8_t OpenPort(void);
/* 0, 2 or 6. */
INTERNO uint8_t ClosePort(void);
/* Bytes handed to the line, or 0 on failure. */
INTERNO uint16_t WritePort(const uint8_t *bytes, uint16_t comprimento);
/* 0, 3 or 5. */
INTERNO uint8_t SetPortSpeed(uint8_t mascara);
/* One step of the receive engine. Only a tick (tick != 0) counts down the
 * tick-based time-outs; a step between ticks reads what has arrived and acts
 * on time measured in ms (agora, the millisecond counter). */
INTERNO void SerialStep(int tick, uint32_t agora);
/* The port's descriptor while the engine reads it (so a waiting tick thread
 * may poll it), else -1. */
INTERNO int SerialPortaAEsperar(void);
/* Milliseconds until the engine must look again whether or not bytes come
 * (silence that ends a frame, a write draining), or -1. */
INTERNO int32_t SerialPrazoMs(uint32_t agora);

/* Framed mode unwrapping of n received bytes: those between the first start
 * marker and the last byte (taken for the end marker), unstuffed, go to
 * saida (which may be b); without such a frame the n bytes are copied as they
 * are. Returns the length written, never more than n. */
INTERNO uint16_t Desenquadra(const uint8_t *b, uint16_t n, uint8_t *saida);
/* Where a framed answer ends in n received bytes: the end of the first frame
 * that ends with an end marker at or after `desde`, starts at the nearest
 * start marker before it (its offset goes to *inicio) and unwraps to an
 * answer of good length and check value; 0 when there is none yet. */
INTERNO uint16_t FimDeQuadro(const uint8_t *b, uint16_t n, uint16_t desde, uint16_t *inicio);
INTERNO const uint8_t *StoreFrameRecord(int anel, const uint8_t *bytes, uint16_t comprimento);

/* Queues a frame notification for delivery after the tick. */
INTERNO void Notifica(uint32_t mensagem, const uint8_t *registro);

#endif
