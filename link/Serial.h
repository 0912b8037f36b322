/* Serial layer: the port, the framed write and the receive engine. All called
 * with Tv.trava held. */
#ifndef TELVANE_SERIAL_H
#define TELVANE_SERIAL_H

#include <stddef.h>
#include <stdint.h>

#include "Estado.h"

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
INTERNO void SerialStep(void);
INTERNO const uint8_t *StoreFrameRecord(int anel, const uint8_t *bytes, uint16_t comprimento);

/* Queues a frame notification for delivery after the tick. */
INTERNO void Notifica(uint32_t mensagem, const uint8_t *registro);

#endif
