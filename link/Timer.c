/* The tick: a thread on absolute CLOCK_MONOTONIC deadlines that runs one step
 * of the link and serial engines per period, and the exports Run and
 * bReadTick. */
#define _GNU_SOURCE
#include "Timer.h"

#include <errno.h>
#include <stdatomic.h>
#include <time.h>

#include "Maqcom.h"
#include "Serial.h"

static pthread_t ThreadTick;
static int ThreadCriada; /* guarded by TravaCiclo */
static pthread_mutex_t TravaCiclo = PTHREAD_MUTEX_INITIALIZER;
static atomic_int PararTick;
static uint8_t PeriodoThread;

uint32_t AgoraMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)((uint64_t)t.tv_sec * 1000u + (uint64_t)t.tv_nsec / 1000000u);
}

__attribute__((visibility("default"))) void Run(void)
{
    Notificacao pendentes[sizeof Tv.notificacoes / sizeof Tv.notificacoes[0]];
    pthread_mutex_lock(&Tv.trava);
    Tv.contadorTicks++;
    if (Tv.motor & MOTOR_ENLACE)
        LinkStep();
    if (Tv.motor & MOTOR_SERIAL)
        SerialStep();
    uint8_t total = Tv.totalNotificacoes;
    for (uint8_t i = 0; i < total; i++)
        pendentes[i] = Tv.notificacoes[i];
    Tv.totalNotificacoes = 0;
    uintptr_t host = Tv.host;
    pthread_mutex_unlock(&Tv.trava);

    /* Outside the lock, so the host may call the exports from its callback. */
    TelvaneNotificacao callback = atomic_load(&NotificacaoHost);
    for (uint8_t i = 0; callback && i < total; i++)
        callback(host, pendentes[i].mensagem, 0, (intptr_t)pendentes[i].registro);
}

__attribute__((visibility("default"))) uint8_t bReadTick(uint16_t *tick)
{
    if (tick == NULL)
        return 1;
    pthread_mutex_lock(&Tv.trava);
    *tick = (uint16_t)Tv.contadorTicks;
    pthread_mutex_unlock(&Tv.trava);
    return 0;
}

static void SomaMs(struct timespec *t, unsigned ms)
{
    t->tv_nsec += (long)(ms % 1000u) * 1000000L;
    t->tv_sec += ms / 1000u;
    if (t->tv_nsec >= 1000000000L) {
        t->tv_nsec -= 1000000000L;
        t->tv_sec++;
    }
}

static void *CorpoTick(void *arg)
{
    (void)arg;
    const unsigned periodo = PeriodoThread;
    struct timespec prazo;
    clock_gettime(CLOCK_MONOTONIC, &prazo);
    uint32_t ultimo = AgoraMs();
    while (!atomic_load(&PararTick)) {
        SomaMs(&prazo, periodo);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &prazo, NULL) == EINTR) {
        }
        if (atomic_load(&PararTick))
            break;
        /* The guard keeps a late wake-up from running two ticks back to back. */
        uint32_t agora = AgoraMs();
        if (agora - ultimo >= periodo - 2) {
            ultimo = agora;
            Run();
        }
        /* Fallen far behind (machine suspended): start afresh from now. */
        struct timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        if (t.tv_sec > prazo.tv_sec + 1)
            prazo = t;
    }
    return NULL;
}

uint8_t StartTimer(void)
{
    if (Tv.opcoes & MOTOR_TIMER) {
        Tv.motor |= MOTOR_TIMER;
        PeriodoThread = Tv.periodoTick;
        atomic_store(&PararTick, 0);
        int falhou = pthread_create(&ThreadTick, NULL, CorpoTick, NULL) != 0;
        ThreadCriada = !falhou;
        if (falhou)
            return 9;
    }
    Tv.contadorTicks = 0;
    Tv.erro = 0;
    Tv.controle = 0;
    return 0;
}

void StopTimer(void)
{
    atomic_store(&PararTick, 1);
}

void TravaCicloDeVida(void)
{
    pthread_mutex_lock(&TravaCiclo);
}

void LiberaCicloDeVida(void)
{
    pthread_mutex_unlock(&TravaCiclo);
}

void JoinTimer(void)
{
    atomic_store(&PararTick, 1);
    /* A callback calling in from the tick thread cannot join itself. */
    if (ThreadCriada && !pthread_equal(ThreadTick, pthread_self())) {
        pthread_join(ThreadTick, NULL);
        ThreadCriada = 0;
    }
}
