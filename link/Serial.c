/* Serial layer over POSIX termios: the port, the framed write, the receive
 * engine run once per tick, and the frame log. */
#define _GNU_SOURCE
#include "link/Serial.h"

#include "link/Maqcom.h"

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

enum { MARCA_INICIO = 0xC0, MARCA_FIM = 0xC1, ESCAPE = 0x7D, PREAMBULO = 0xFF };

static void FalhaES(void)
{
    Tv.erro |= TELVANE_ERRO_ES;
    Tv.estadoSerial = SERIAL_PARADO;
}

int CaminhoDaPorta(const char *nome, char *caminho, size_t tamanho)
{
    if (nome == NULL || nome[0] == '\0')
        nome = "COM2";
    int escrito;
    if (nome[0] == '/') {
        escrito = snprintf(caminho, tamanho, "%s", nome);
    } else if (strncasecmp(nome, "COM", 3) == 0 && nome[3] >= '1' && nome[3] <= '9'
               && strspn(nome + 3, "0123456789") == strlen(nome + 3) && strlen(nome + 3) <= 4) {
        escrito = snprintf(caminho, tamanho, "/dev/ttyS%d", atoi(nome + 3) - 1);
    } else {
        escrito = snprintf(caminho, tamanho, "/dev/%s", nome);
    }
    return escrito > 0 && (size_t)escrito < tamanho;
}

/* A pty or an adapter without modem lines refuses the modem-line ioctls with
 * ENOTTY or EINVAL: there is nothing to raise, which is no failure. */
static int LinhasModem(unsigned long pedido)
{
    int rts = TIOCM_RTS, dtr = TIOCM_DTR;
    if (ioctl(Tv.fd, pedido, &rts) != 0 && errno != ENOTTY && errno != EINVAL)
        return -1;
    if (ioctl(Tv.fd, pedido, &dtr) != 0 && errno != ENOTTY && errno != EINVAL)
        return -1;
    return 0;
}

/* After a hang-up (device unplugged, pty master closed) nothing is left to
 * restore or lower; closing must still succeed. */
static int DispositivoSumiu(void)
{
    return errno == EIO || errno == ENODEV || errno == ENXIO;
}

static void LeContadoresLinha(uint32_t contadores[4], int *suportado)
{
    struct serial_icounter_struct c;
    if (ioctl(Tv.fd, TIOCGICOUNT, &c) != 0) {
        *suportado = 0;
        return;
    }
    *suportado = 1;
    contadores[0] = (uint32_t)c.overrun;
    contadores[1] = (uint32_t)c.parity;
    contadores[2] = (uint32_t)c.frame;
    contadores[3] = (uint32_t)c.buf_overrun;
}

/* Silence that ends a frame without a good end marker: never shorter than
 * the three-tick gap rule gives at its quickest (two whole periods), which
 * also outlasts the latency timer of USB adapters that hand bytes on in
 * bursts (16 ms by default). */
/* A framed answer has begun (a start marker came) but no good end marker yet. */
static int QuadroAberto(void)
{
    return Tv.modoEnquadrado && memchr(Tv.recepcao, MARCA_INICIO, Tv.contagem) != NULL;
}

/* An answer that has begun will end at its end marker: a pause in it is the
 * sender held up (a loaded machine, an adapter), and cutting it there would
 * cost a retry, so it gets longer. */
static uint32_t SilencioMs(void)
{
    uint32_t periodo = Tv.periodoTick ? Tv.periodoTick : 10u;
    /* Whole ms are counted: one more makes sure the full silence has passed. */
    return (QuadroAberto() ? 5u : 2u) * periodo + 1u;
}

/* Asks the driver to pass received bytes on at once rather than hold them for
 * its latency timer. Ptys and many drivers refuse it, harmlessly. */
static void PedeBaixaLatencia(void)
{
    struct serial_struct s;
    Tv.baixaLatenciaLigada = 0;
    if (ioctl(Tv.fd, TIOCGSERIAL, &s) != 0 || (s.flags & ASYNC_LOW_LATENCY))
        return;
    s.flags |= ASYNC_LOW_LATENCY;
    if (ioctl(Tv.fd, TIOCSSERIAL, &s) == 0)
        Tv.baixaLatenciaLigada = 1;
}

static void DevolveLatencia(void)
{
    struct serial_struct s;
    if (!Tv.baixaLatenciaLigada)
        return;
    Tv.baixaLatenciaLigada = 0;
    if (ioctl(Tv.fd, TIOCGSERIAL, &s) == 0) {
        s.flags &= ~ASYNC_LOW_LATENCY;
        ioctl(Tv.fd, TIOCSSERIAL, &s);
    }
}

static void ArmaReceptor(void)
{
    Tv.contagem = 0;
    Tv.varridos = 0;
    Tv.respostaEsperada = 1;
    Tv.contagemResposta = Tv.tempoRespostaAtual;
    Tv.contagemGap = TEMPO_GAP_TICKS;
    Tv.estadoSerial = SERIAL_AGUARDANDO;
}

static void ReiniciaReceptor(void)
{
    Tv.contagem = 0;
    Tv.varridos = 0;
    Tv.respostaEsperada = 0;
    Tv.contagemResposta = Tv.tempoRespostaAtual;
    Tv.contagemGap = TEMPO_GAP_TICKS;
    Tv.estadoSerial = SERIAL_AGUARDANDO;
}

static void LiberaTravaUucp(void);

/* Closes a port that failed a step after opening. Its exclusive mode is
 * given back only when this open set it: a port found held by another
 * program keeps its owner's. The system's reason stays in erroAbertura. */
static uint8_t FalhaAbertura(uint8_t causa, int erroSistema, int exclusivoNosso)
{
    Tv.erroAbertura = erroSistema;
    LiberaTravaUucp();
    if (exclusivoNosso)
        ioctl(Tv.fd, TIOCNXCL);
    close(Tv.fd);
    Tv.fd = -1;
    return causa;
}

/* Descriptors open on the device, in every process the process table lets
 * us see (root sees all), this open's own included. */
static int DescritoresAbertos(const char *caminho)
{
    char alvo[PATH_MAX];
    if (realpath(caminho, alvo) == NULL)
        return 0;
    DIR *proc = opendir("/proc");
    if (proc == NULL)
        return 0;
    int total = 0;
    struct dirent *p;
    while ((p = readdir(proc)) != NULL) {
        if (p->d_name[0] < '0' || p->d_name[0] > '9')
            continue;
        char pasta[64];
        snprintf(pasta, sizeof pasta, "/proc/%s/fd", p->d_name);
        DIR *fds = opendir(pasta);
        if (fds == NULL)
            continue;
        struct dirent *f;
        while ((f = readdir(fds)) != NULL) {
            char link[128], destino[PATH_MAX];
            snprintf(link, sizeof link, "%s/%s", pasta, f->d_name);
            ssize_t n = readlink(link, destino, sizeof destino - 1);
            if (n > 0) {
                destino[n] = '\0';
                total += strcmp(destino, alvo) == 0;
            }
        }
        closedir(fds);
    }
    closedir(proc);
    return total;
}

/* Another process holds the port: its lock (what other serial programs and a
 * second copy of this library take), or its exclusive mode, which root opens
 * past. A pty keeps the exclusive mode after its holder is gone while its
 * master stays open, so that mode counts only while someone else still has
 * the device open. The lock is ours from here until the port is closed. */
static int TomaPorta(const char *caminho)
{
    if (flock(Tv.fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? EBUSY : errno;
    int exclusivo = 0;
    if (ioctl(Tv.fd, TIOCGEXCL, &exclusivo) == 0 && exclusivo && DescritoresAbertos(caminho) > 1)
        return EBUSY;
    if (ioctl(Tv.fd, TIOCEXCL) != 0)
        return errno; /* ENOTTY: not a terminal at all */
    return 0;
}

/* The UUCP lock convention, which Debian's minicom keeps: /run/lock/LCK..NAME
 * (NAME the device's path under /dev, '/' written '_') holding the owner's
 * process id as ten characters and a newline. A live owner's file refuses the
 * port; a dead owner's is removed. Where the folder cannot be written (another
 * distribution's 0755 lock folder) the flock lock alone serves. */
#define PASTA_TRAVAS "/run/lock"

static void NomeTrava(const char *dispositivo, char *arquivo, size_t tamanho)
{
    const char *nome =
        strncmp(dispositivo, "/dev/", 5) == 0 ? dispositivo + 5 : strrchr(dispositivo, '/') + 1;
    int n = snprintf(arquivo, tamanho, PASTA_TRAVAS "/LCK..%s", nome);
    for (char *c = arquivo + sizeof PASTA_TRAVAS "/LCK.." - 1; n > 0 && *c; ++c)
        if (*c == '/')
            *c = '_';
}

/* The process id a lock file names, 0 when it names none. */
static pid_t DonoTrava(const char *arquivo)
{
    char texto[32] = {0};
    int fd = open(arquivo, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return 0;
    ssize_t n = read(fd, texto, sizeof texto - 1);
    close(fd);
    if (n <= 0)
        return 0;
    long pid = strtol(texto, NULL, 10);
    return pid > 0 && pid < 0x7fffffff ? (pid_t)pid : 0;
}

static int DonoVivo(pid_t pid)
{
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

/* 0 when the port may be taken (and the lock file, where one could be made,
 * is ours), EBUSY when a live process holds its lock file. */
static int TomaTravaUucp(const char *caminho)
{
    char dispositivo[PATH_MAX];
    Tv.arquivoTrava[0] = '\0';
    if (realpath(caminho, dispositivo) == NULL || strchr(dispositivo, '/') == NULL)
        return 0;
    char arquivo[sizeof Tv.arquivoTrava];
    NomeTrava(dispositivo, arquivo, sizeof arquivo);
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        int fd = open(arquivo, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            char texto[16];
            int n = snprintf(texto, sizeof texto, "%10ld\n", (long)getpid());
            int escrito = (int)write(fd, texto, (size_t)n);
            close(fd);
            if (escrito == n)
                snprintf(Tv.arquivoTrava, sizeof Tv.arquivoTrava, "%s", arquivo);
            else
                unlink(arquivo);
            return 0;
        }
        if (errno != EEXIST)
            return 0; /* no lock folder we may write: nothing to agree on */
        pid_t dono = DonoTrava(arquivo);
        if (dono == getpid())
            return 0; /* ours already (another port object of this process is refused by flock) */
        if (DonoVivo(dono))
            return EBUSY;
        unlink(arquivo); /* its owner is gone */
    }
    return 0;
}

static void LiberaTravaUucp(void)
{
    if (Tv.arquivoTrava[0] != '\0' && DonoTrava(Tv.arquivoTrava) == getpid())
        unlink(Tv.arquivoTrava);
    Tv.arquivoTrava[0] = '\0';
}

uint8_t OpenPort(void)
{
    if (Tv.tempoResposta < 20)
        Tv.tempoResposta = 20;

    char caminho[300];
    Tv.erroAbertura = 0;
    if (!CaminhoDaPorta(Tv.porta, caminho, sizeof caminho)) {
        Tv.erroAbertura = ENAMETOOLONG;
        return 1;
    }
    /* Only a character device is a port: a file or a folder named by mistake
     * is never opened for writing. */
    struct stat st;
    if (stat(caminho, &st) == 0 && !S_ISCHR(st.st_mode)) {
        Tv.erroAbertura = S_ISDIR(st.st_mode) ? EISDIR : ENOTTY;
        return 1;
    }
    Tv.fd = open(caminho, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (Tv.fd < 0) {
        Tv.erroAbertura = errno;
        return 1;
    }
    int ocupada = TomaPorta(caminho);
    if (ocupada != 0)
        return FalhaAbertura(1, ocupada, 0);
    if (TomaTravaUucp(caminho) != 0)
        return FalhaAbertura(1, EBUSY, 1);

    if (tcgetattr(Tv.fd, &Tv.termiosOriginal) != 0)
        return FalhaAbertura(3, errno, 1);
    struct termios t = Tv.termiosOriginal;
    cfmakeraw(&t);
    t.c_cflag &= ~(tcflag_t)(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~(tcflag_t)(IXON | IXOFF | IXANY | INPCK);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetspeed(&t, B9600);
    if (tcsetattr(Tv.fd, TCSANOW, &t) != 0)
        return FalhaAbertura(3, errno, 1);
    Tv.tamanhoPreambulo = 0;
    Tv.bitsPorSegundo = 9600;
    PedeBaixaLatencia();

    LeContadoresLinha(Tv.errosLinhaBase, &Tv.contadoresLinha);
    Tv.tempoRespostaAtual = Tv.tempoResposta;
    Tv.resultadoRecepcao = 0;
    Tv.quadroPronto = 0;
    Tv.transmissaoConcluida = 0;
    ReiniciaReceptor();

    if (LinhasModem(TIOCMBIS) != 0) {
        int erroSistema = errno;
        tcsetattr(Tv.fd, TCSANOW, &Tv.termiosOriginal);
        return FalhaAbertura(5, erroSistema, 1);
    }
    if (Tv.opcoes & MOTOR_SERIAL)
        Tv.motor |= MOTOR_SERIAL;
    return 0;
}

uint8_t ClosePort(void)
{
    if (Tv.fd < 0)
        return 0;
    uint8_t resultado = 0;
    Tv.estadoSerial = SERIAL_PARADO;
    /* Anything still queued is abandoned: close would otherwise wait for it
     * to drain (up to the driver's closing wait). */
    tcflush(Tv.fd, TCOFLUSH);
    DevolveLatencia();
    if (tcsetattr(Tv.fd, TCSANOW, &Tv.termiosOriginal) != 0 && !DispositivoSumiu())
        resultado = 2;
    if (LinhasModem(TIOCMBIC) != 0 && !DispositivoSumiu()) {
        Tv.erro |= TELVANE_ERRO_BAIXAR;
        resultado = 6;
    }
    /* The exclusive mode outlives this descriptor while another one (a
     * simulator's) keeps the device open: give it back. */
    ioctl(Tv.fd, TIOCNXCL);
    if (close(Tv.fd) != 0 && errno != EIO)
        resultado = 2;
    Tv.fd = -1;
    LiberaTravaUucp();
    return resultado;
}

static speed_t VelocidadeDaMascara(uint8_t mascara, uint8_t *preambulo, uint32_t *bps)
{
    speed_t velocidade = B9600;
    *bps = 9600;
    if (mascara & 0x20) {
        velocidade = B115200;
        *bps = 115200;
    } else if (mascara & 0x10) {
        velocidade = B57600;
        *bps = 57600;
    } else if (mascara & 0x08) {
        velocidade = B38400;
        *bps = 38400;
    } else if (mascara & 0x04) {
        velocidade = B19200;
        *bps = 19200;
    }
    *preambulo = *bps >= 38400 ? 4 : 0;
    return velocidade;
}

uint8_t SetPortSpeed(uint8_t mascara)
{
    if (Tv.fd < 0)
        return 3;
    struct termios t;
    if (tcgetattr(Tv.fd, &t) != 0) {
        Tv.erro |= TELVANE_ERRO_CONFIGURAR;
        return 3;
    }
    uint8_t preambulo;
    uint32_t bps;
    cfsetspeed(&t, VelocidadeDaMascara(mascara, &preambulo, &bps));
    Tv.tamanhoPreambulo = preambulo;
    Tv.bitsPorSegundo = bps;
    if (tcsetattr(Tv.fd, TCSANOW, &t) != 0) {
        Tv.erro |= TELVANE_ERRO_CONFIGURAR;
        return 3;
    }
    if (LinhasModem(TIOCMBIS) != 0) {
        Tv.erro |= TELVANE_ERRO_ELEVAR;
        return 5;
    }
    return 0;
}

/* 1 when the driver's output queue is empty, 0 when not, -1 on error. */
static int SaidaVazia(void)
{
    int naFila = 0;
    if (ioctl(Tv.fd, TIOCOUTQ, &naFila) != 0)
        return -1;
    return naFila == 0;
}

/* Hands as much of the rest of the image to the driver as it takes now;
 * -1 on error. */
static int EscreveResto(void)
{
    while (Tv.transmissaoEnviados < Tv.transmissaoTotal) {
        ssize_t n = write(Tv.fd, Tv.transmissao + Tv.transmissaoEnviados,
                          (size_t)(Tv.transmissaoTotal - Tv.transmissaoEnviados));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
        }
        if (n == 0)
            return 0;
        Tv.transmissaoEnviados += (uint16_t)n;
    }
    return 0;
}

uint16_t WritePort(const uint8_t *bytes, uint16_t comprimento)
{
    if (Tv.estadoSerial == SERIAL_ESCREVENDO) {
        Tv.erro |= TELVANE_ERRO_OCUPADO;
        return 0;
    }
    uint16_t total = 0;
    if (Tv.modoEnquadrado) {
        if ((size_t)Tv.tamanhoPreambulo + comprimento + 2 > TAM_TRANSMISSAO)
            return 0;
        memset(Tv.transmissao, PREAMBULO, Tv.tamanhoPreambulo);
        total = Tv.tamanhoPreambulo;
        Tv.transmissao[total++] = MARCA_INICIO;
        memcpy(Tv.transmissao + total, bytes, comprimento);
        total += comprimento;
        Tv.transmissao[total++] = MARCA_FIM;
    } else {
        if (comprimento > TAM_TRANSMISSAO)
            return 0;
        memcpy(Tv.transmissao, bytes, comprimento);
        total = comprimento;
    }
    Tv.transmissaoTotal = total;
    Tv.transmissaoEnviados = 0;

    Tv.transmissaoConcluida = 0;
    Tv.quadroPronto = 0;
    Tv.resultadoRecepcao = RECEPCAO_AGUARDANDO;

    /* Stopped by an earlier I/O error: stays stopped until the port is
     * opened again; the waiting transaction is ended by SerialStep. */
    if (Tv.fd < 0 || Tv.estadoSerial == SERIAL_PARADO) {
        Tv.erro |= TELVANE_ERRO_ES;
        return 0;
    }
    if (tcflush(Tv.fd, TCIFLUSH) != 0) {
        FalhaES();
        return 0;
    }
    if (EscreveResto() != 0) {
        FalhaES();
        return 0;
    }
    if (Tv.transmissaoEnviados == Tv.transmissaoTotal) {
        int vazia = SaidaVazia();
        if (vazia < 0) {
            FalhaES();
            return 0;
        }
        if (vazia) {
            /* Done at once (a pty): no time on a line, so nothing echoed to
             * purge; a purge here could only throw away an early answer. */
            Tv.transmissaoConcluida = 1;
            ArmaReceptor();
            return total;
        }
    }
    Tv.estadoSerial = SERIAL_ESCREVENDO;
    return total;
}

/* Bytes read into the receive buffer, or -1 when the device failed or is gone
 * (a read of 0 bytes cannot tell that apart from silence, poll can). */
static int LePorta(void)
{
    struct pollfd p = {.fd = Tv.fd, .events = POLLIN};
    int r = poll(&p, 1, 0);
    if (r < 0)
        return errno == EINTR ? 0 : -1;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
        return -1;
    if (!(p.revents & POLLIN))
        return 0;
    size_t livre = TAM_RECEPCAO - Tv.contagem;
    if (livre == 0)
        return 0;
    ssize_t n = read(Tv.fd, Tv.recepcao + Tv.contagem, livre);
    if (n < 0)
        return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
    if (n == 0)
        return -1; /* readable but end of file: hung up */
    Tv.contagem += (uint16_t)n;
    return (int)n;
}

static int ErroDeLinha(void)
{
    if (!Tv.contadoresLinha)
        return 0;
    uint32_t agora[4];
    int suportado;
    LeContadoresLinha(agora, &suportado);
    if (!suportado)
        return 0;
    int erro = 0;
    for (int i = 0; i < 4; i++) {
        if (agora[i] != Tv.errosLinhaBase[i])
            erro = 1;
        Tv.errosLinhaBase[i] = agora[i];
    }
    return erro;
}

uint16_t Desenquadra(const uint8_t *b, uint16_t n, uint8_t *saida)
{
    uint16_t k = 0;
    while (k < n && b[k] != MARCA_INICIO)
        k++;
    if (k == n || k + 2 >= n) {
        if (saida != b)
            memmove(saida, b, n);
        return n;
    }
    /* Writing never overtakes reading, so saida may be b itself. */
    const uint16_t fim = (uint16_t)(n - 1);
    uint16_t o = 0;
    for (uint16_t i = (uint16_t)(k + 1); i < fim; i++) {
        if (b[i] == ESCAPE) {
            if (i + 1 >= fim)
                break;
            saida[o++] = b[++i] ^ 0x20;
        } else {
            saida[o++] = b[i];
        }
    }
    return o;
}

uint16_t FimDeQuadro(const uint8_t *b, uint16_t n, uint16_t desde, uint16_t *inicio)
{
    uint8_t quadro[TAM_RECEPCAO];
    if (n > TAM_RECEPCAO)
        n = TAM_RECEPCAO;
    for (uint16_t i = desde; i < n; i++) {
        if (b[i] != MARCA_FIM)
            continue;
        /* The nearest start marker: a good frame holds none inside. */
        uint16_t k = i;
        while (k > 0 && b[k - 1] != MARCA_INICIO)
            k--;
        if (k == 0)
            continue;
        uint16_t m = Desenquadra(b + k - 1, (uint16_t)(i + 2 - k), quadro);
        if (ConfereQuadro(quadro, m, 1)) {
            *inicio = (uint16_t)(k - 1);
            return (uint16_t)(i + 1);
        }
    }
    return 0;
}

/* Delivers received bytes [inicio, fim) as a frame; bytes before it are noise
 * ahead of its start marker, bytes after it (noise behind an end marker) stay
 * to start the next one. */
static void FinalizaQuadro(uint16_t inicio, uint16_t fim)
{
    if (ErroDeLinha()) {
        Tv.erro |= TELVANE_ERRO_ES;
        Tv.resultadoRecepcao = RECEPCAO_ERRO_LINHA;
    } else {
        Tv.resultadoRecepcao = RECEPCAO_OK;
    }
    uint16_t total = Tv.contagem > TAM_RECEPCAO ? TAM_RECEPCAO : Tv.contagem;
    if (fim > total)
        fim = total;
    if (inicio > fim)
        inicio = fim;
    uint16_t n = (uint16_t)(fim - inicio);
    if (Tv.modoEnquadrado)
        n = Desenquadra(Tv.recepcao + inicio, n, Tv.recepcao);
    else
        memmove(Tv.recepcao, Tv.recepcao + inicio, n);
    Tv.fimRespostaMs = Tv.ultimoByteMs;
    /* Counted whether awaited or not, so a late answer is known to be in. */
    if (ConfereQuadro(Tv.recepcao, n, Tv.modoEnquadrado) && Tv.quadrosBons < Tv.quadrosEnviados)
        Tv.quadrosBons++;
    Tv.ultimoRecebido = StoreFrameRecord(ANEL_RECEBIDOS, Tv.recepcao, n);
    Tv.quadroPronto = 1;
    Notifica(TELVANE_QUADRO_RECEBIDO, Tv.ultimoRecebido);
    ReiniciaReceptor();
    uint16_t resto = (uint16_t)(total - fim);
    if (resto > 0) {
        memmove(Tv.recepcao, Tv.recepcao + fim, resto);
        Tv.contagem = resto;
        Tv.estadoSerial = SERIAL_RECEBENDO;
    }
}

/* A framed answer is whole at its end marker once its check value is right:
 * no need to wait for silence. Not while the link has still to take the
 * frame before. */
static void ProcuraFimDeQuadro(void)
{
    if (!Tv.modoEnquadrado || Tv.quadroPronto || Tv.varridos >= Tv.contagem)
        return;
    uint16_t inicio = 0;
    uint16_t fim = FimDeQuadro(Tv.recepcao, Tv.contagem, Tv.varridos, &inicio);
    Tv.varridos = Tv.contagem;
    if (fim > 0)
        FinalizaQuadro(inicio, fim);
}

/* A full buffer in framed mode: nothing before the last start marker can
 * belong to a good frame still to end (a good frame holds no start marker),
 * so it makes room for the rest of that frame. */
static void AbreEspaco(void)
{
    if (!Tv.modoEnquadrado || Tv.contagem < TAM_RECEPCAO)
        return;
    uint16_t k = Tv.contagem;
    while (k > 0 && Tv.recepcao[k - 1] != MARCA_INICIO)
        k--;
    if (k <= 1)
        return;
    uint16_t descarte = (uint16_t)(k - 1);
    memmove(Tv.recepcao, Tv.recepcao + descarte, (size_t)(Tv.contagem - descarte));
    Tv.contagem = (uint16_t)(Tv.contagem - descarte);
    Tv.varridos = 0;
}

/* Bytes have just arrived. */
static void ChegaramBytes(uint32_t agora)
{
    Tv.ultimoByteMs = agora;
    Tv.contagemGap = TEMPO_GAP_TICKS;
    Tv.estadoSerial = SERIAL_RECEBENDO;
    ProcuraFimDeQuadro();
    AbreEspaco();
}

void SerialStep(int tick, uint32_t agora)
{
    switch (Tv.estadoSerial) {
    case SERIAL_PARADO:
        /* A transaction that waits on a stopped engine gets no answer ever:
         * end it now rather than leave it waiting. */
        if (Tv.fd >= 0 && Tv.resultadoRecepcao == RECEPCAO_AGUARDANDO) {
            Tv.respostaEsperada = 0;
            Tv.resultadoRecepcao = RECEPCAO_FALHA_ES;
            Tv.quadroPronto = 1;
        }
        break;
    case SERIAL_ESCREVENDO: {
        if (EscreveResto() != 0) {
            FalhaES();
            break;
        }
        if (Tv.transmissaoEnviados < Tv.transmissaoTotal)
            break;
        int vazia = SaidaVazia();
        if (vazia < 0) {
            FalhaES();
            break;
        }
        if (!vazia)
            break;
        /* The image has left: drop what came back meanwhile (an echo). */
        if (tcflush(Tv.fd, TCIFLUSH) != 0) {
            FalhaES();
            break;
        }
        Tv.transmissaoConcluida = 1;
        ArmaReceptor();
        break;
    }
    case SERIAL_AGUARDANDO: {
        int n = LePorta();
        if (n < 0) {
            FalhaES();
        } else if (n > 0) {
            ChegaramBytes(agora);
        } else if (tick && Tv.respostaEsperada && --Tv.contagemResposta == 0) {
            /* The response time-out counts ticks only. */
            Tv.respostaEsperada = 0;
            Tv.resultadoRecepcao = RECEPCAO_SEM_RESPOSTA;
            Tv.quadroPronto = 1;
        }
        break;
    }
    case SERIAL_RECEBENDO: {
        int n = LePorta();
        if (n < 0)
            FalhaES();
        else if (n > 0)
            ChegaramBytes(agora);
        else if (((tick && --Tv.contagemGap == 0) && !QuadroAberto())
                 || agora - Tv.ultimoByteMs >= SilencioMs())
            FinalizaQuadro(0, Tv.contagem);
        else
            ProcuraFimDeQuadro(); /* bytes left behind the previous frame */
        break;
    }
    }
}

int SerialPortaAEsperar(void)
{
    if (!(Tv.motor & MOTOR_SERIAL) || Tv.fd < 0 || Tv.contagem >= TAM_RECEPCAO)
        return -1;
    return (Tv.estadoSerial == SERIAL_AGUARDANDO || Tv.estadoSerial == SERIAL_RECEBENDO) ? Tv.fd : -1;
}

int32_t SerialPrazoMs(uint32_t agora)
{
    if (!(Tv.motor & MOTOR_SERIAL) || Tv.fd < 0)
        return -1;
    if (Tv.estadoSerial == SERIAL_RECEBENDO) {
        uint32_t passou = agora - Tv.ultimoByteMs;
        return passou >= SilencioMs() ? 0 : (int32_t)(SilencioMs() - passou);
    }
    if (Tv.estadoSerial == SERIAL_ESCREVENDO) {
        /* Look again about when the driver's queue should have left. */
        int naFila = 0;
        if (ioctl(Tv.fd, TIOCOUTQ, &naFila) != 0 || naFila <= 0 || Tv.bitsPorSegundo == 0)
            return 1;
        return (int32_t)((uint64_t)naFila * 10000u / Tv.bitsPorSegundo) + 1;
    }
    return -1;
}

const uint8_t *StoreFrameRecord(int anel, const uint8_t *bytes, uint16_t comprimento)
{
    AnelQuadros *a = &Tv.aneis[anel];
    uint8_t *r = a->registros[a->proximo];
    if (comprimento > TAM_REGISTRO - 7)
        comprimento = TAM_REGISTRO - 7;
    uint16_t campo = (uint16_t)(comprimento + 1);
    r[0] = (uint8_t)(campo >> 8);
    r[1] = (uint8_t)campo;
    r[2] = (uint8_t)anel;
    memcpy(r + 3, bytes, comprimento);
    uint32_t t = AgoraMs();
    for (int i = 0; i < 4; i++)
        r[3 + comprimento + i] = (uint8_t)(t >> (8 * i));
    a->proximo = (uint8_t)((a->proximo + 1) % REGISTROS_POR_ANEL);
    return r;
}

void Notifica(uint32_t mensagem, const uint8_t *registro)
{
    if (Tv.totalNotificacoes < sizeof Tv.notificacoes / sizeof Tv.notificacoes[0])
        Tv.notificacoes[Tv.totalNotificacoes++] = (Notificacao){mensagem, registro};
}
