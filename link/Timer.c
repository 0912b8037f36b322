/* The tick: a thread that runs one step of the link and serial engines per
 * period on absolute CLOCK_MONOTONIC deadlines, and between ticks waits on the
 * port and on a wake-up from the exports, so that bytes, messages and the
 * end of a wait are acted on when they happen rather than at the next tick.
 * Also the exports Run and bReadTick. */
#define _GNU_SOURCE
#include "link/Timer.h"

#include <errno.h>
#include <poll.h>
#include <stdatomic.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include "link/Maqcom.h"
#include "link/Serial.h"

/* Steps taken at most on one event: enough for an answer to be taken and the
 * next message written (serial, then link, then link again). */
enum { PASSOS_POR_EVENTO = 4 };

static pthread_t ThreadTick;
static int ThreadCriada; /* guarded by TravaCiclo */
static pthread_mutex_t TravaCiclo = PTHREAD_MUTEX_INITIALIZER;
static atomic_int PararTick;
static uint8_t PeriodoThread;
/* Wakes the tick thread; -1 without one. Guarded by Tv.trava. */
static int EventoTick = -1;

uint32_t AgoraMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)((uint64_t)t.tv_sec * 1000u + (uint64_t)t.tv_nsec / 1000000u);
}

/* Takes the notifications of the step just made; called with Tv.trava held. */
static uint8_t TiraNotificacoes(Notificacao *pendentes, uintptr_t *host)
{
    uint8_t total = Tv.totalNotificacoes;
    for (uint8_t i = 0; i < total; i++)
        pendentes[i] = Tv.notificacoes[i];
    Tv.totalNotificacoes = 0;
    *host = Tv.host;
    /* Whoever waits in bWaitMessage looks again. */
    if (Tv.estadoTransacao != TELVANE_OCUPADO)
        pthread_cond_broadcast(&Tv.fimTransacao);
    return total;
}

/* Outside the lock, so the host may call the exports from its callback. */
static void EntregaNotificacoes(const Notificacao *pendentes, uint8_t total, uintptr_t host)
{
    TelvaneNotificacao callback = atomic_load(&NotificacaoHost);
    for (uint8_t i = 0; callback && i < total; i++)
        callback(host, pendentes[i].mensagem, 0, (intptr_t)pendentes[i].registro);
}

__attribute__((visibility("default"))) void Run(void)
{
    Notificacao pendentes[sizeof Tv.notificacoes / sizeof Tv.notificacoes[0]];
    uintptr_t host;
    pthread_mutex_lock(&Tv.trava);
    Tv.contadorTicks++;
    uint32_t agora = AgoraMs();
    if (Tv.motor & MOTOR_ENLACE)
        LinkStep();
    if (Tv.motor & MOTOR_SERIAL)
        SerialStep(1, agora);
    uint8_t total = TiraNotificacoes(pendentes, &host);
    pthread_mutex_unlock(&Tv.trava);
    EntregaNotificacoes(pendentes, total, host);
}

/* Steps between ticks, after bytes, a message or a deadline: as many as it
 * takes to settle, none of them counted as a tick. */
static void PassoEvento(void)
{
    Notificacao pendentes[sizeof Tv.notificacoes / sizeof Tv.notificacoes[0]];
    uintptr_t host;
    pthread_mutex_lock(&Tv.trava);
    for (int i = 0; i < PASSOS_POR_EVENTO; i++) {
        uint8_t enlace = Tv.estadoEnlace, serial = Tv.estadoSerial, pronto = Tv.quadroPronto;
        uint16_t contagem = Tv.contagem;
        if (Tv.motor & MOTOR_SERIAL)
            SerialStep(0, AgoraMs());
        if (Tv.motor & MOTOR_ENLACE)
            LinkStep();
        if (enlace == Tv.estadoEnlace && serial == Tv.estadoSerial && pronto == Tv.quadroPronto
            && contagem == Tv.contagem)
            break;
    }
    uint8_t total = TiraNotificacoes(pendentes, &host);
    pthread_mutex_unlock(&Tv.trava);
    EntregaNotificacoes(pendentes, total, host);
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

void AcordaTick(void)
{
    if (EventoTick >= 0) {
        uint64_t um = 1;
        ssize_t escrito = write(EventoTick, &um, sizeof um);
        (void)escrito; /* a full counter already means "wake up" */
    }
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

static int Antes(const struct timespec *a, const struct timespec *b)
{
    return a->tv_sec < b->tv_sec || (a->tv_sec == b->tv_sec && a->tv_nsec < b->tv_nsec);
}

static struct timespec Diferenca(const struct timespec *ate, const struct timespec *agora)
{
    struct timespec d = {0, 0};
    if (!Antes(agora, ate))
        return d;
    d.tv_sec = ate->tv_sec - agora->tv_sec;
    d.tv_nsec = ate->tv_nsec - agora->tv_nsec;
    if (d.tv_nsec < 0) {
        d.tv_nsec += 1000000000L;
        d.tv_sec--;
    }
    return d;
}

static void *CorpoTick(void *arg)
{
    const int evento = (int)(intptr_t)arg;
    /* Named so a profiler or a CPU count can tell it apart. */
    pthread_setname_np(pthread_self(), "telvane-tick");
    const unsigned periodo = PeriodoThread;
    struct timespec prazo;
    clock_gettime(CLOCK_MONOTONIC, &prazo);
    SomaMs(&prazo, periodo);
    uint32_t ultimo = AgoraMs();
    while (!atomic_load(&PararTick)) {
        struct pollfd fds[2] = {{.fd = evento, .events = POLLIN}, {.fd = -1}};
        pthread_mutex_lock(&Tv.trava);
        uint32_t ms = AgoraMs();
        int porta = SerialPortaAEsperar();
        int32_t serial = SerialPrazoMs(ms), enlace = LinkPrazoMs(ms);
        pthread_mutex_unlock(&Tv.trava);

        /* Until the next tick, or sooner when an engine has a deadline. */
        struct timespec agora, ate = prazo;
        clock_gettime(CLOCK_MONOTONIC, &agora);
        int32_t espera = serial < 0 ? enlace : (enlace < 0 || serial < enlace) ? serial : enlace;
        if (espera >= 0) {
            struct timespec cedo = agora;
            SomaMs(&cedo, (unsigned)espera);
            if (Antes(&cedo, &ate))
                ate = cedo;
        }
        struct timespec intervalo = Diferenca(&ate, &agora);
        fds[1].fd = porta;
        fds[1].events = POLLIN;
        int r = ppoll(fds, porta >= 0 ? 2 : 1, &intervalo, NULL);
        if (atomic_load(&PararTick))
            break;
        if (r > 0 && (fds[0].revents & POLLIN)) {
            uint64_t v;
            ssize_t lido = read(evento, &v, sizeof v);
            (void)lido;
        }

        clock_gettime(CLOCK_MONOTONIC, &agora);
        if (!Antes(&agora, &prazo)) {
            /* The guard keeps a late wake-up from running two ticks back to back. */
            uint32_t t = AgoraMs();
            if (t - ultimo >= periodo - 2) {
                ultimo = t;
                Run();
            }
            SomaMs(&prazo, periodo);
            /* Fallen far behind (machine suspended): start afresh from now. */
            if (agora.tv_sec > prazo.tv_sec + 1) {
                prazo = agora;
                SomaMs(&prazo, periodo);
            }
        }
        if (atomic_load(&PararTick))
            break;
        PassoEvento();
    }
    return NULL;
}

uint8_t StartTimer(void)
{
    if (Tv.opcoes & MOTOR_TIMER) {
        Tv.motor |= MOTOR_TIMER;
        PeriodoThread = Tv.periodoTick;
        atomic_store(&PararTick, 0);
        if (EventoTick < 0)
            EventoTick = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (EventoTick < 0)
            return 9;
        int falhou = pthread_create(&ThreadTick, NULL, CorpoTick, (void *)(intptr_t)EventoTick) != 0;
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
        pthread_mutex_lock(&Tv.trava);
        AcordaTick();
        pthread_mutex_unlock(&Tv.trava);
        pthread_join(ThreadTick, NULL);
        ThreadCriada = 0;
        pthread_mutex_lock(&Tv.trava);
        close(EventoTick);
        EventoTick = -1;
        pthread_mutex_unlock(&Tv.trava);
    }
}
