/* The tick: a thread of the library's own, or the host calling Run. */
#ifndef TELVANE_TIMER_H
#define TELVANE_TIMER_H

#include <stdint.h>

#include "link/Estado.h"

/* Starting and ending the link (and unloading) are serialised by one lock,
 * always taken before Tv.trava and never by the tick. */
INTERNO void TravaCicloDeVida(void);
INTERNO void LiberaCicloDeVida(void);

/* Called with both locks held. 0, or 9 when the tick thread could not start. */
INTERNO uint8_t StartTimer(void);
/* Called with Tv.trava held: the tick thread acts now instead of at its next
 * tick (a message was handed over, the end was asked for). */
INTERNO void AcordaTick(void);
/* Called from the tick with Tv.trava held: the thread ends after this tick. */
INTERNO void StopTimer(void);
/* Called with the life-cycle lock but without Tv.trava: stops the tick thread if one runs and joins it. */
INTERNO void JoinTimer(void);

#endif
