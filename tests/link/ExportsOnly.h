/* The exports-only host as a function the test driver calls. */
#ifndef EXPORTS_ONLY_H
#define EXPORTS_ONLY_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Returns the final bReceiveMessage result (3: answer copied), or -1 when the
 * library could not be loaded or started; why tells what happened. */
int ExchangeThroughExports(const char *library, const char *port, uint8_t *answer, uint16_t *answerLength,
                           char *why, size_t whySize);

#ifdef __cplusplus
}
#endif

#endif
