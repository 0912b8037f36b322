/* A host written against the library's exports alone: its own prototypes, no
 * header of the project. It loads the library by path, starts the link on a
 * port, sends one message with address 0 and waits for the answer, the way
 * the program does. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "tests/link/ExportsOnly.h"

typedef uint8_t (*InitNetwork)(uintptr_t, const char *, uint8_t, uint16_t, uint8_t, uint8_t);
typedef uint8_t (*EndNetwork)(void);
typedef uint8_t (*SendMessage)(uint8_t *, uint16_t, uint8_t);
typedef uint8_t (*ReceiveMessage)(uint8_t *, uint16_t *);
typedef uint8_t (*GetDllError)(uint32_t *);

static void Pause2ms(void)
{
    struct timespec t = {0, 2000000};
    nanosleep(&t, NULL);
}

int ExchangeThroughExports(const char *library, const char *port, uint8_t *answer, uint16_t *answerLength,
                           char *why, size_t whySize)
{
    void *h = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        snprintf(why, whySize, "dlopen: %s", dlerror());
        return -1;
    }
    InitNetwork init = (InitNetwork)dlsym(h, "bInitNetwork");
    EndNetwork end = (EndNetwork)dlsym(h, "bEndNetwork");
    SendMessage send = (SendMessage)dlsym(h, "bSendMessage");
    ReceiveMessage receive = (ReceiveMessage)dlsym(h, "bReceiveMessage");
    GetDllError error = (GetDllError)dlsym(h, "bGetDllError");
    if (!init || !end || !send || !receive || !error) {
        snprintf(why, whySize, "missing export");
        dlclose(h);
        return -1;
    }
    /* As the program starts it: 4 retries, 250 ms, default tick, everything on. */
    uint8_t r = init((uintptr_t)1, port, 4, 250, 0, 0);
    if (r != 0) {
        uint32_t bits = 0;
        error(&bits);
        snprintf(why, whySize, "bInitNetwork %u, error word 0x%X", r, bits);
        dlclose(h);
        return -1;
    }
    /* Read the first configuration word of whichever logger answers. */
    uint8_t message[64] = {0, 0, 0, 0, 'P', 0x00, 0x00, 0x01};
    r = send(message, 8, 0);
    if (r == 0) {
        /* The library always ends an exchange; the guard only catches a hang. */
        for (int i = 0; i < 15000 && (r = receive(answer, answerLength)) == 1; i++)
            Pause2ms();
    } else {
        r = (uint8_t)(100 + r);
    }
    snprintf(why, whySize, "exchange result %u", r);
    end();
    dlclose(h);
    return r;
}
