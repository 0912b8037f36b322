/* Link engine, one step per tick before the serial step. */
#include "link/Maqcom.h"

#include <string.h>

#include "link/Serial.h"
#include "link/Timer.h"

enum {
    ESPERA_DESPERTAR_MS = 600,
    ESPERA_VELOCIDADE_MS = 500,
    SILENCIO_MS = 9900,
    RODADAS = 5,
    DESCOBERTAS_POR_RODADA = 6,
    MASCARA_9600 = 0x02,
    VELOCIDADES_OFERECIDAS = 0x3E,
    TAM_IMAGEM = 2 * TAM_PENDENTE
};

typedef enum { SUCESSO, REPETE, DESISTE } Desfecho;

uint16_t ComputeCheck(const uint8_t *bytes, uint16_t comprimento, int enquadrado)
{
    uint16_t crc = 0xFFFF;
    for (uint16_t i = 0; i < comprimento; i++) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0x8408) : (uint16_t)(crc >> 1);
    }
    return enquadrado ? (uint16_t)~crc : crc;
}

int ConfereQuadro(const uint8_t *bytes, uint16_t comprimento, int enquadrado)
{
    /* A shorter frame is noise whatever its last two bytes say (two 0xFF
     * bytes would pass the plain check value of nothing). */
    if (comprimento < QUADRO_MINIMO || comprimento > TAM_RECEPCAO)
        return 0;
    uint16_t esperado = ComputeCheck(bytes, (uint16_t)(comprimento - 2), enquadrado);
    uint16_t recebido = (uint16_t)(bytes[comprimento - 2] | (bytes[comprimento - 1] << 8));
    return esperado == recebido;
}

int CheckReceived(const uint8_t *bytes, uint16_t comprimento)
{
    return ConfereQuadro(bytes, comprimento, Tv.modoEnquadrado);
}

uint16_t StuffMessage(const uint8_t *origem, uint16_t comprimento, uint8_t *destino)
{
    uint16_t n = 0;
    for (uint16_t i = 0; i < comprimento; i++) {
        uint8_t b = origem[i];
        if (b == 0xC0 || b == 0xC1 || b == 0x7D) {
            destino[n++] = 0x7D;
            destino[n++] = b ^ 0x20;
        } else {
            destino[n++] = b;
        }
    }
    return n;
}

/* The line image of a message for the framing mode in force now: check value
 * appended, stuffed in framed mode. */
static uint16_t MontaImagem(const uint8_t *mensagem, uint16_t comprimento, uint8_t imagem[TAM_IMAGEM])
{
    uint8_t comCheck[TAM_PENDENTE];
    memcpy(comCheck, mensagem, comprimento);
    uint16_t crc = ComputeCheck(mensagem, comprimento, Tv.modoEnquadrado);
    comCheck[comprimento] = (uint8_t)crc;
    comCheck[comprimento + 1] = (uint8_t)(crc >> 8);
    comprimento += 2;
    if (!Tv.modoEnquadrado) {
        memcpy(imagem, comCheck, comprimento);
        return comprimento;
    }
    return StuffMessage(comCheck, comprimento, imagem);
}

/* Logs, notifies and writes one message. */
static void EnviaQuadro(const uint8_t *mensagem, uint16_t comprimento)
{
    uint8_t imagem[TAM_IMAGEM];
    uint16_t n = MontaImagem(mensagem, comprimento, imagem);
    Notifica(TELVANE_QUADRO_ENVIADO, StoreFrameRecord(ANEL_ENVIADOS, imagem, n));
    Tv.quadrosEnviados++;
    WritePort(imagem, n);
}

static void PoeEndereco(uint8_t *destino, uint32_t endereco)
{
    destino[0] = (uint8_t)(endereco >> 24);
    destino[1] = (uint8_t)(endereco >> 16);
    destino[2] = (uint8_t)(endereco >> 8);
    destino[3] = (uint8_t)endereco;
}

/* The bytes of the last received frame, from its log record. */
static const uint8_t *QuadroRecebido(uint16_t *comprimento)
{
    const uint8_t *r = Tv.ultimoRecebido;
    if (r == NULL) {
        *comprimento = 0;
        return NULL;
    }
    *comprimento = (uint16_t)(((r[0] << 8) | r[1]) - 1);
    return r + 3;
}

static uint8_t MascaraSuportada(uint8_t mascara)
{
    return (mascara & VELOCIDADES_OFERECIDAS) ? mascara : MASCARA_9600;
}

uint8_t LinkInit(void)
{
    memset(Tv.rajadaDespertar, 0xFF, sizeof Tv.rajadaDespertar);
    if (Tv.host == 0) {
        Tv.erro |= TELVANE_ERRO_JANELA;
        ClosePort();
        return 2;
    }
    Tv.estadoEnlace = ENLACE_OCIOSO;
    Tv.modoEnquadrado = 1;
    Tv.estadoTransacao = TELVANE_TRANSACAO_NENHUMA;
    Tv.tentativasTempo = Tv.tentativas;
    Tv.tentativasErro = Tv.tentativas;
    /* The port was just opened at 9600 and no logger is awake on it yet:
     * the first message starts with a full wake-up. */
    Tv.mascaraVelocidade = MASCARA_9600;
    Tv.ultimaAtividade = AgoraMs() - SILENCIO_MS;
    Tv.fimRespostaMs = AgoraMs() - PAUSA_MAXIMA_MS;
    Tv.respostaAtrasada = 0; /* the port was just opened: its input is empty */
    Tv.primeiroEnvio = 0;
    if (Tv.opcoes & MOTOR_ENLACE)
        Tv.motor |= MOTOR_ENLACE;
    return 0;
}

static Desfecho TrataResposta(void)
{
    uint16_t n;
    const uint8_t *quadro;
    switch (Tv.resultadoRecepcao) {
    case RECEPCAO_OK:
        quadro = QuadroRecebido(&n);
        if (quadro && CheckReceived(quadro, n)) {
            Tv.tentativasTempo = Tv.tentativas;
            Tv.tentativasErro = Tv.tentativas;
            return SUCESSO;
        }
        /* a bad check value counts as an error */
        __attribute__((fallthrough));
    case RECEPCAO_ERRO_LINHA:
        Tv.tentativasTempo = Tv.tentativas;
        if (Tv.tentativasErro == 0) {
            Tv.estadoTransacao = TELVANE_RESPOSTA_ERRO;
            return DESISTE;
        }
        Tv.tentativasErro--;
        return REPETE;
    case RECEPCAO_SEM_RESPOSTA:
        /* Late, not lost, perhaps: it would arrive while a later message waits. */
        Tv.respostaAtrasada = 1;
        if (Tv.tentativasTempo == 0) {
            Tv.tentativasTempo = Tv.tentativas;
            Tv.estadoTransacao = TELVANE_SEM_RESPOSTA;
            return DESISTE;
        }
        Tv.tentativasTempo--;
        return REPETE;
    default: /* the serial engine stopped on an I/O error: no retry can help */
        Tv.estadoTransacao = TELVANE_RESPOSTA_ERRO;
        return DESISTE;
    }
}

/* The half-duplex line belongs to the logger until the turnaround after its
 * last answer has passed. */
static int VezDeEnviar(uint32_t agora)
{
    /* Whole ms are counted: one more makes sure the full pause has passed. */
    return Tv.pausaMinimaMs == 0 || agora - Tv.fimRespostaMs > Tv.pausaMinimaMs;
}

/* How long an answer may still come after its message. */
static uint32_t AtrasoMaximoMs(void)
{
    uint32_t quatroTempos = 4u * Tv.tempoResposta * Tv.periodoTick;
    return quatroTempos > ATRASO_MAXIMO_MS ? quatroTempos : (uint32_t)ATRASO_MAXIMO_MS;
}

/* After an unanswered message, a new one waits until no answer to the old ones
 * can come any more (what does come meanwhile is dropped when it is sent):
 * an answer carries nothing that tells which message it answers. Retries of
 * the same message do not wait, an answer to any of its sends is its own. */
static int32_t FaltaParaNovaMensagem(uint32_t agora)
{
    if (!Tv.primeiroEnvio)
        return 0;
    if (Tv.respostaAtrasada) {
        /* Every message answered once (the late ones too): nothing left to come. */
        int devendo = Tv.quadrosBons < Tv.quadrosEnviados;
        uint32_t passou = agora - Tv.ultimoEnvioMs, espera = AtrasoMaximoMs();
        if (devendo && passou < espera)
            return (int32_t)(espera - passou);
        if (Tv.estadoSerial == SERIAL_RECEBENDO)
            return 1; /* a frame still coming in: its end is near */
        Tv.respostaAtrasada = 0;
        /* Lost, or later than any logger answers: the host may guard itself. */
        Tv.respostasPerdidas += Tv.quadrosEnviados - Tv.quadrosBons;
    }
    /* Nothing outstanding from here on: what was sent before is settled. */
    Tv.quadrosBons = Tv.quadrosEnviados;
    return 0;
}

static void VoltaA9600(void)
{
    Tv.mascaraVelocidade = MASCARA_9600;
    SetPortSpeed(MASCARA_9600);
}

static void IniciaDespertar(uint32_t agora)
{
    /* Sleeping loggers listen at 9600 only. */
    if (Tv.mascaraVelocidade != MASCARA_9600)
        VoltaA9600();
    Tv.rodadasDespertar = RODADAS;
    WritePort(Tv.rajadaDespertar, TAM_RAJADA);
    Tv.referencia = agora; /* the pause counts from the end of the burst */
    Tv.estadoEnlace = ENLACE_AGUARDA_DESPERTAR;
}

static int AnswerReady(void)
{
    if (!Tv.quadroPronto)
        return 0;
    Tv.quadroPronto = 0;
    return 1;
}

static void AguardaDespertar(uint32_t agora)
{
    if (Tv.quadroPronto && Tv.resultadoRecepcao == RECEPCAO_FALHA_ES) {
        Tv.quadroPronto = 0;
        Tv.estadoTransacao = TELVANE_RESPOSTA_ERRO;
        Tv.estadoEnlace = ENLACE_OCIOSO;
        return;
    }
    if (!Tv.transmissaoConcluida) {
        Tv.referencia = agora;
        return;
    }
    if (agora - Tv.referencia >= ESPERA_DESPERTAR_MS) {
        Tv.contadorDescoberta = 0;
        Tv.tempoRespostaAtual = TEMPO_DESCOBERTA_TICKS;
        Tv.estadoEnlace = ENLACE_ENVIA_DESCOBERTA;
    }
}

static void EnviaDescoberta(void)
{
    uint8_t mensagem[8] = {0xFF, 0xFF, 0xFF, 0xFF, 'D', 0, Tv.contadorDescoberta, 0};
    Tv.contadorDescoberta++;
    EnviaQuadro(mensagem, sizeof mensagem);
    Tv.estadoEnlace = ENLACE_AGUARDA_DESCOBERTA;
}

static void AguardaDescoberta(uint32_t agora)
{
    if (!AnswerReady())
        return;
    uint16_t n;
    const uint8_t *quadro = QuadroRecebido(&n);
    if (Tv.resultadoRecepcao == RECEPCAO_FALHA_ES) {
        Tv.tempoRespostaAtual = Tv.tempoResposta;
        Tv.estadoTransacao = TELVANE_RESPOSTA_ERRO;
        Tv.estadoEnlace = ENLACE_OCIOSO;
        return;
    }
    if (Tv.resultadoRecepcao == RECEPCAO_OK && quadro && n >= 6 && CheckReceived(quadro, n)) {
        Tv.enderecoRegistrador =
            (uint32_t)quadro[0] << 24 | (uint32_t)quadro[1] << 16 | (uint32_t)quadro[2] << 8 | quadro[3];
        /* The pending message is kept unstuffed and without check value, so
         * re-addressing it is safe in either framing mode. */
        if (Tv.comprimentoPendente >= 4)
            PoeEndereco(Tv.mensagemPendente, Tv.enderecoRegistrador);
        Tv.tempoRespostaAtual = Tv.tempoResposta;
        Tv.ultimaAtividade = agora;
        Tv.estadoEnlace = ENLACE_ENVIA_CONEXAO;
        return;
    }
    if (Tv.contadorDescoberta < DESCOBERTAS_POR_RODADA) {
        Tv.estadoEnlace = ENLACE_ENVIA_DESCOBERTA;
        return;
    }
    if (--Tv.rodadasDespertar == 0) {
        Tv.tempoRespostaAtual = Tv.tempoResposta;
        Tv.estadoTransacao = TELVANE_SEM_RESPOSTA;
        Tv.estadoEnlace = ENLACE_OCIOSO;
        return;
    }
    Tv.modoEnquadrado = !Tv.modoEnquadrado;
    WritePort(Tv.rajadaDespertar, TAM_RAJADA);
    Tv.referencia = agora;
    Tv.estadoEnlace = ENLACE_AGUARDA_DESPERTAR;
}

static void EnviaConexao(void)
{
    uint8_t mensagem[8] = {0, 0, 0, 0, 'C', 0, VELOCIDADES_OFERECIDAS, 0};
    PoeEndereco(mensagem, Tv.enderecoRegistrador);
    EnviaQuadro(mensagem, sizeof mensagem);
    Tv.ultimoEnvioMs = AgoraMs();
    Tv.estadoEnlace = ENLACE_AGUARDA_CONEXAO;
}

static void AguardaConexao(uint32_t agora)
{
    if (!AnswerReady())
        return;
    switch (TrataResposta()) {
    case SUCESSO: {
        uint16_t n;
        const uint8_t *quadro = QuadroRecebido(&n);
        /* The chosen speed is the first data byte; none, or none we offered,
         * leaves the line at 9600. */
        Tv.mascaraVelocidade = MascaraSuportada(n >= 8 ? quadro[5] : MASCARA_9600);
        Tv.ultimaAtividade = agora;
        Tv.estadoEnlace = ENLACE_AJUSTA_VELOCIDADE;
        break;
    }
    case REPETE:
        Tv.estadoEnlace = ENLACE_ENVIA_CONEXAO;
        break;
    case DESISTE:
        /* The transaction has failed: the pending message is not sent at a
         * speed the logger may no longer be on, and the next one starts with
         * a full wake-up. */
        Tv.ultimaAtividade = agora - SILENCIO_MS;
        Tv.estadoEnlace = ENLACE_OCIOSO;
        break;
    }
}

static void AguardaVelocidade(uint32_t agora)
{
    if (agora - Tv.referencia < ESPERA_VELOCIDADE_MS)
        return;
    Tv.estadoEnlace = (agora - Tv.ultimaAtividade >= SILENCIO_MS) ? ENLACE_OCIOSO : ENLACE_ENVIA_MENSAGEM;
}

static void Ocioso(uint32_t agora)
{
    if (Tv.controle & CONTROLE_FIM_PEDIDO) {
        Tv.estadoEnlace = ENLACE_INATIVO;
        if (ClosePort() == 0) {
            StopTimer();
            /* Nothing is accepted until the link is started again. */
            Tv.motor &= (uint8_t)~MOTOR_PRONTA;
            Tv.controle |= CONTROLE_ENCERRADO;
        }
        return;
    }
    if (Tv.controle & CONTROLE_ENVIO_PEDIDO) {
        if (Tv.mascaraVelocidade != MASCARA_9600 && Tv.opcaoMensagem == 1) {
            /* Rebuild: back to 9600 and pretend a long silence; the send
             * request stays set and is taken after the full wake-up. */
            Tv.opcaoMensagem = 0;
            Tv.ultimaAtividade = agora - SILENCIO_MS;
            VoltaA9600();
            Tv.referencia = agora;
            Tv.estadoEnlace = ENLACE_AGUARDA_VELOCIDADE;
            return;
        }
        Tv.controle &= (uint8_t)~CONTROLE_ENVIO_PEDIDO;
        Tv.primeiroEnvio = 1;
        Tv.estadoEnlace = ENLACE_ENVIA_MENSAGEM;
        return;
    }
    if (Tv.mascaraVelocidade != MASCARA_9600 && agora - Tv.ultimaAtividade >= SILENCIO_MS) {
        VoltaA9600();
        Tv.referencia = agora;
        Tv.estadoEnlace = ENLACE_AGUARDA_VELOCIDADE;
    }
}

static void EnviaMensagem(uint32_t agora)
{
    if (agora - Tv.ultimaAtividade >= SILENCIO_MS) {
        IniciaDespertar(agora);
        return;
    }
    if (FaltaParaNovaMensagem(agora) > 0)
        return;
    EnviaQuadro(Tv.mensagemPendente, Tv.comprimentoPendente);
    Tv.primeiroEnvio = 0;
    Tv.ultimoEnvioMs = agora;
    Tv.estadoEnlace = ENLACE_AGUARDA_RESPOSTA;
}

static void AguardaResposta(uint32_t agora)
{
    if (!AnswerReady())
        return;
    switch (TrataResposta()) {
    case SUCESSO: {
        uint16_t n;
        const uint8_t *quadro = QuadroRecebido(&n);
        /* Kept apart from the ring, so a later stray frame cannot replace it. */
        memcpy(Tv.resposta, quadro, n);
        Tv.comprimentoResposta = n;
        Tv.estadoTransacao = TELVANE_RESPOSTA;
        Tv.ultimaAtividade = agora;
        Tv.estadoEnlace = ENLACE_OCIOSO;
        break;
    }
    case REPETE:
        Tv.estadoEnlace = ENLACE_ENVIA_MENSAGEM;
        break;
    case DESISTE:
        Tv.estadoEnlace = ENLACE_OCIOSO;
        break;
    }
}

void LinkStep(void)
{
    uint32_t agora = AgoraMs();
    switch (Tv.estadoEnlace) {
    case ENLACE_INATIVO:
        break;
    case ENLACE_AGUARDA_DESPERTAR:
        AguardaDespertar(agora);
        break;
    case ENLACE_ENVIA_DESCOBERTA:
        if (VezDeEnviar(agora))
            EnviaDescoberta();
        break;
    case ENLACE_AGUARDA_DESCOBERTA:
        AguardaDescoberta(agora);
        break;
    case ENLACE_ENVIA_CONEXAO:
        if (VezDeEnviar(agora))
            EnviaConexao();
        break;
    case ENLACE_AGUARDA_CONEXAO:
        AguardaConexao(agora);
        break;
    case ENLACE_AJUSTA_VELOCIDADE:
        SetPortSpeed(Tv.mascaraVelocidade);
        Tv.referencia = agora;
        Tv.estadoEnlace = ENLACE_AGUARDA_VELOCIDADE;
        break;
    case ENLACE_AGUARDA_VELOCIDADE:
        AguardaVelocidade(agora);
        break;
    case ENLACE_OCIOSO:
        Ocioso(agora);
        break;
    case ENLACE_ENVIA_MENSAGEM:
        if (VezDeEnviar(agora))
            EnviaMensagem(agora);
        break;
    case ENLACE_AGUARDA_RESPOSTA:
        AguardaResposta(agora);
        break;
    }
}

static int32_t Falta(uint32_t agora, uint32_t desde, uint32_t espera)
{
    uint32_t passou = agora - desde;
    return passou >= espera ? 0 : (int32_t)(espera - passou);
}

int32_t LinkPrazoMs(uint32_t agora)
{
    if (!(Tv.motor & MOTOR_ENLACE))
        return -1;
    switch (Tv.estadoEnlace) {
    case ENLACE_ENVIA_MENSAGEM: {
        int32_t pausa = Tv.pausaMinimaMs == 0 ? 0 : Falta(agora, Tv.fimRespostaMs, Tv.pausaMinimaMs + 1u);
        int32_t atraso = FaltaParaNovaMensagem(agora);
        return atraso > pausa ? atraso : pausa;
    }
    case ENLACE_ENVIA_DESCOBERTA:
    case ENLACE_ENVIA_CONEXAO:
        return Tv.pausaMinimaMs == 0 ? 0 : Falta(agora, Tv.fimRespostaMs, Tv.pausaMinimaMs + 1u);
    case ENLACE_AGUARDA_DESPERTAR:
        return Tv.transmissaoConcluida ? Falta(agora, Tv.referencia, ESPERA_DESPERTAR_MS) : -1;
    case ENLACE_AGUARDA_VELOCIDADE:
        return Falta(agora, Tv.referencia, ESPERA_VELOCIDADE_MS);
    default:
        return -1;
    }
}
