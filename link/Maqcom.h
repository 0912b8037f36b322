/* Link engine: check value, stuffing, wake-up, discovery, speed negotiation,
 * one host message at a time with retries. Called with Tv.trava held. */
#ifndef TELVANE_MAQCOM_H
#define TELVANE_MAQCOM_H

#include <stdint.h>

#include "link/Estado.h"

/* CRC-16 (reflected 0x8408, initial 0xFFFF); inverted in framed mode. */
INTERNO uint16_t ComputeCheck(const uint8_t *bytes, uint16_t comprimento, int enquadrado);
/* Frame accepted: at least address, command and check value, and the value
 * over all bytes but the last two equals them, low first. */
INTERNO int ConfereQuadro(const uint8_t *bytes, uint16_t comprimento, int enquadrado);
/* ConfereQuadro in the framing mode in force. */
INTERNO int CheckReceived(const uint8_t *bytes, uint16_t comprimento);
/* Stuffs comprimento bytes of origem into destino; returns the new length. */
INTERNO uint16_t StuffMessage(const uint8_t *origem, uint16_t comprimento, uint8_t *destino);

/* 0, or 2 with a null host handle. */
INTERNO uint8_t LinkInit(void);
INTERNO void LinkStep(void);
/* Milliseconds until the engine has something to do that no byte or tick
 * brings (a turnaround or a wait running out), or -1. */
INTERNO int32_t LinkPrazoMs(uint32_t agora);

#endif
