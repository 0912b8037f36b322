/* Fuzz target of the link library's receive path: frame unwrapping and the end-marker search
 * on arbitrary bytes, the receive engine fed arbitrary bytes in arbitrary chunks and
 * silences, the link engine's acceptance of what it delivers, and a round trip of a valid
 * answer in both framing modes. Whatever comes in, nothing overruns, and no frame is ever
 * accepted whose length and check value are not right by a check of our own. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "link/Estado.h"
#include "link/Maqcom.h"
#include "link/Serial.h"

#define CHECK(c)                                                                                             \
    do {                                                                                                     \
        if (!(c))                                                                                            \
            abort();                                                                                         \
    } while (0)

int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho);

/* The check value computed apart from the library, most significant bit first on the
 * mirrored polynomial, so a fault in one is not repeated in the other. */
static uint16_t CheckProprio(const uint8_t *b, size_t n, int enquadrado)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < n; i++) {
        uint8_t byte = b[i];
        for (int bit = 0; bit < 8; bit++) {
            int sai = (crc ^ (byte >> bit)) & 1;
            crc >>= 1;
            if (sai)
                crc ^= 0x8408;
        }
    }
    return enquadrado ? (uint16_t)~crc : crc;
}

static int AnswerIsGood(const uint8_t *b, size_t n, int enquadrado)
{
    return n >= 7 && n <= 1000 && CheckProprio(b, n - 2, enquadrado) == (uint16_t)(b[n - 2] | b[n - 1] << 8);
}

/* The line the engine reads: one end of a socket pair, the fuzzer writes the other. */
static int Linha[2] = {-1, -1};

static void AbreLinha(void)
{
    if (Linha[0] >= 0)
        return;
    CHECK(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, Linha) == 0);
}

static void EsvaziaLinha(void)
{
    uint8_t lixo[4096];
    while (read(Linha[0], lixo, sizeof lixo) > 0) {
    }
}

static void ReiniciaMotor(int enquadrado)
{
    EsvaziaLinha();
    Tv.fd = Linha[0];
    Tv.modoEnquadrado = (uint8_t)enquadrado;
    Tv.periodoTick = 10;
    Tv.motor = MOTOR_SERIAL | MOTOR_ENLACE;
    Tv.contadoresLinha = 0;
    Tv.estadoSerial = SERIAL_AGUARDANDO;
    Tv.contagem = 0;
    Tv.varridos = 0;
    Tv.respostaEsperada = 1;
    Tv.tempoResposta = Tv.tempoRespostaAtual = 25;
    Tv.contagemResposta = 25;
    Tv.contagemGap = TEMPO_GAP_TICKS;
    Tv.quadroPronto = 0;
    Tv.resultadoRecepcao = RECEPCAO_AGUARDANDO;
    Tv.ultimoRecebido = NULL;
    Tv.totalNotificacoes = 0;
}

static void Escreve(const uint8_t *b, size_t n)
{
    while (n > 0) {
        ssize_t e = write(Linha[1], b, n);
        CHECK(e > 0);
        b += e;
        n -= (size_t)e;
    }
}

/* The last frame the engine delivered, from its log record. */
static const uint8_t *Entregue(uint16_t *n)
{
    const uint8_t *r = Tv.ultimoRecebido;
    *n = (uint16_t)(((r[0] << 8) | r[1]) - 1);
    return r + 3;
}

/* The link engine takes the delivered frame as the answer to its message, with no retry left
 * (so it never writes): it may accept only a frame that is right by our own check. */
static void LinkTakesIt(void)
{
    uint16_t n;
    const uint8_t *q = Entregue(&n);
    CHECK(n <= TAM_RECEPCAO);
    Tv.estadoEnlace = ENLACE_AGUARDA_RESPOSTA;
    Tv.estadoTransacao = TELVANE_OCUPADO;
    Tv.tentativas = Tv.tentativasTempo = Tv.tentativasErro = 0;
    Tv.controle = 0;
    LinkStep();
    CHECK(Tv.quadroPronto == 0);
    if (Tv.estadoTransacao == TELVANE_RESPOSTA) {
        CHECK(Tv.resultadoRecepcao == RECEPCAO_OK);
        CHECK(Tv.comprimentoResposta == n && memcmp(Tv.resposta, q, n) == 0);
        CHECK(AnswerIsGood(Tv.resposta, Tv.comprimentoResposta, Tv.modoEnquadrado));
    } else {
        CHECK(Tv.estadoTransacao != TELVANE_OCUPADO);
        CHECK(Tv.resultadoRecepcao != RECEPCAO_OK || !AnswerIsGood(q, n, Tv.modoEnquadrado));
    }
    Tv.estadoEnlace = ENLACE_INATIVO;
    Tv.totalNotificacoes = 0;
}

/* Unwrapping and the end-marker search as plain functions. */
static void Decodificacao(const uint8_t *d, size_t n, int enquadrado)
{
    uint8_t fora[TAM_RECEPCAO], dentro[TAM_RECEPCAO];
    uint16_t m = (uint16_t)(n > TAM_RECEPCAO ? TAM_RECEPCAO : n);
    uint16_t k = Desenquadra(d, m, fora);
    CHECK(k <= m);
    memcpy(dentro, d, m);
    CHECK(Desenquadra(dentro, m, dentro) == k && memcmp(dentro, fora, k) == 0);

    uint16_t inicio = 0;
    uint16_t fim = FimDeQuadro(d, m, 0, &inicio);
    if (fim > 0) {
        CHECK(inicio < fim && fim <= m && d[inicio] == 0xC0 && d[fim - 1] == 0xC1);
        CHECK(memchr(d + inicio + 1, 0xC0, (size_t)(fim - inicio - 1)) == NULL);
        uint16_t q = Desenquadra(d + inicio, (uint16_t)(fim - inicio), fora);
        CHECK(AnswerIsGood(fora, q, 1));
    }
    if (ConfereQuadro(d, m, enquadrado))
        CHECK(AnswerIsGood(d, m, enquadrado));
}

/* The engine fed the input in chunks: each control byte gives the chunk's length (low six
 * bits, plus one) and what follows it (high two bits: nothing, a short pause, a silence long
 * enough to end any frame, a tick). */
static void Recepcao(const uint8_t *d, size_t n, int enquadrado)
{
    ReiniciaMotor(enquadrado);
    uint32_t agora = 1000000;
    size_t i = 0;
    while (i < n) {
        uint8_t c = d[i++];
        size_t len = (size_t)(c & 0x3F) + 1;
        if (len > n - i)
            len = n - i;
        Escreve(d + i, len);
        i += len;
        SerialStep(0, agora);
        int tick = 0;
        switch (c >> 6) {
        case 1:
            agora += 3;
            break;
        case 2:
            agora += 60;
            break;
        case 3:
            agora += 10;
            tick = 1;
            break;
        }
        SerialStep(tick, agora);
        CHECK(Tv.contagem <= TAM_RECEPCAO);
        if (Tv.quadroPronto) {
            if (Tv.resultadoRecepcao == RECEPCAO_SEM_RESPOSTA)
                Tv.quadroPronto = 0;
            else
                LinkTakesIt();
        }
        if (Tv.estadoSerial == SERIAL_PARADO)
            break;
    }
    Tv.fd = -1;
}

/* A valid answer made from the input goes through whole, however the line splits it: framed,
 * at its end marker with no silence at all; plain, only after the silence. */
static void IdaEVolta(const uint8_t *d, size_t n, int enquadrado, uint8_t preambulo)
{
    size_t tamanho = n > 400 ? 400 : n;
    if (tamanho < 5)
        return;
    uint8_t resposta[402], linha[2 * 402 + 8];
    memcpy(resposta, d, tamanho);
    uint16_t crc = CheckProprio(resposta, tamanho, enquadrado);
    resposta[tamanho] = (uint8_t)crc;
    resposta[tamanho + 1] = (uint8_t)(crc >> 8);
    size_t total = tamanho + 2, l = 0;
    if (enquadrado) {
        for (uint8_t p = 0; p < preambulo; p++)
            linha[l++] = 0xFF;
        linha[l++] = 0xC0;
        for (size_t i = 0; i < total; i++) {
            uint8_t b = resposta[i];
            if (b == 0xC0 || b == 0xC1 || b == 0x7D) {
                linha[l++] = 0x7D;
                linha[l++] = b ^ 0x20;
            } else {
                linha[l++] = b;
            }
        }
        linha[l++] = 0xC1;
    } else {
        memcpy(linha, resposta, total);
        l = total;
    }

    ReiniciaMotor(enquadrado);
    uint32_t agora = 2000000;
    for (size_t i = 0, j = 0; i < l; j++) {
        size_t pedaco = (size_t)(d[j % n] % 37) + 1;
        if (pedaco > l - i)
            pedaco = l - i;
        Escreve(linha + i, pedaco);
        i += pedaco;
        SerialStep(0, agora);
        CHECK(!Tv.quadroPronto || (enquadrado && i == l));
    }
    if (!enquadrado) {
        CHECK(!Tv.quadroPronto);
        agora += 25;
        SerialStep(0, agora);
    }
    CHECK(Tv.quadroPronto && Tv.resultadoRecepcao == RECEPCAO_OK);
    uint16_t m;
    const uint8_t *q = Entregue(&m);
    CHECK(m == total && memcmp(q, resposta, total) == 0);
    LinkTakesIt();
    Tv.fd = -1;
}

int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    AbreLinha();
    const int enquadrado = dados[0] & 1;
    const uint8_t preambulo = (uint8_t)((dados[0] >> 1) & 7);
    dados++;
    tamanho--;
    if (tamanho > 4000)
        tamanho = 4000;
    Decodificacao(dados, tamanho, enquadrado);
    Recepcao(dados, tamanho, enquadrado);
    IdaEVolta(dados, tamanho, enquadrado, preambulo);
    return 0;
}
