/* A link library that lacks bSendMessage: the program must name the missing export. */
#include <stdint.h>

#define EXPORTA __attribute__((visibility("default")))

EXPORTA uint8_t bEndNetwork(void)
{
    return 0;
}
EXPORTA uint8_t bGetDllError(uint32_t *erro)
{
    if (erro)
        *erro = 0;
    return 0;
}
EXPORTA uint8_t bInitNetwork(uintptr_t h, const char *p, uint8_t t, uint16_t r, uint8_t k, uint8_t m)
{
    return 0;
}
EXPORTA uint8_t bReceiveMessage(uint8_t *b, uint16_t *n)
{
    return 4;
}
EXPORTA uint8_t bBufferToMessage(const uint8_t *r, uint8_t *t, char *x, uint32_t *s)
{
    return 1;
}
