#pragma once
// TDatalogger: the connected logger. It loads and drives the link library, sends the ten
// logger commands, holds the configuration fields (inherited from CamposConfiguracao) and
// downloads the data memory. Operations return success and never show messages; when the
// library cannot be loaded or bound, or the port cannot be opened, the text to show is left
// in `MensagemErro`.
//
// Everything runs on the thread that owns the object (the main thread). The wait after each
// send lets pending events run, so callers guard themselves against re-entry.

#include "app/logger/CamposConfiguracao.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDatalogger : public QObject, public CamposConfiguracao {
    Q_OBJECT

public:
    // Link notifications, as the Windows messages were numbered.
    static constexpr unsigned MensagemQuadroEnviado = 3024;
    static constexpr unsigned MensagemQuadroRecebido = 3025;
    static constexpr size_t TamanhoBuffer = 5000;
    static constexpr size_t TamanhoAmostras = 65536;

    explicit TDatalogger(QObject *pai = nullptr);
    ~TDatalogger() override;
    TDatalogger(const TDatalogger &) = delete;
    TDatalogger &operator=(const TDatalogger &) = delete;

    // --- Connection ---
    bool AbreComunicacao(const QString &porta);
    void FechaComunicacao(bool libera);
    void ForcaReconexao() { OpcaoProximaMensagem = 1; }
    uint8_t AguardaTransacao();
    bool BibliotecaCarregada() const { return !BibliotecaDescarregada; }

    // --- The ten commands: each returns the library's result for the send ---
    uint8_t bReadE2PROMStatus(uint32_t DevAdd, uint16_t MemAdd);
    uint8_t bReadExtE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords);
    uint8_t bReadRAM(uint32_t DevAdd, uint8_t LowAdd, uint8_t NrWords);
    uint8_t bWriteRAM(uint32_t DevAdd, uint8_t LowAdd, uint16_t Value);
    uint8_t bReadIntE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords);
    uint8_t bWriteIntE2PROM(uint32_t DevAdd, uint16_t MemAdd, uint8_t NrWords, const uint16_t *Val);
    uint8_t bWriteBitRAM(uint32_t DevAdd, uint8_t LowAdd, uint8_t BitPos, bool BitVal);
    uint8_t bDiscovery(uint32_t DevAdd, uint8_t SlotNum);
    uint8_t bConnect(uint32_t DevAdd, uint8_t BaudRate);
    uint8_t bPolling(uint32_t DevAdd);

    // --- Small operations ---
    bool LeRelogio(uint32_t DevAdd);
    bool AcertaRelogio(uint32_t DevAdd, uint32_t segundos);
    bool EncerraAquisicoes(uint32_t DevAdd);
    bool SolicitaParada(uint32_t DevAdd);
    bool AtivaConfiguracao(uint32_t DevAdd);
    bool GravaFormulas(uint32_t DevAdd);
    uint8_t CanaisPresentes() const { return ::CanaisPresentes(*this); }
    static double SegundosParaDataHora(uint32_t segundos);
    static uint32_t DataHoraParaSegundos(double dataHora);

    // --- Configuration record ---
    bool LeIdentificacao(uint32_t DevAdd);
    bool LeConfiguracao(uint32_t DevAdd);
    bool GravaConfiguracao(uint32_t DevAdd);

    // --- Data memory ---
    bool LeTamanhoMemoria(uint32_t DevAdd);
    bool LeNumeroAquisicoes(uint32_t DevAdd);
    bool ColetaMemoria(uint32_t DevAdd);

    // A frame-log record as text: kind (0 sent, 1 received), "%3u " and the bytes in hex,
    // and its time stamp in ms. False when the library is not bound or refuses the record.
    bool DescreveQuadro(const QByteArray &registro, uint8_t &tipo, QString &texto, uint32_t &tempo) const;

    // The answer of the last exchange: data from byte 5.
    const uint8_t *DadosResposta() const { return BufferRecepcao + 5; }
    uint16_t TamanhoResposta() const { return TamanhoRecepcao; }

    // --- Connection fields ---
    uint32_t EnderecoRegistrador = 0;
    uint8_t OpcaoProximaMensagem = 0;
    uint8_t BufferEnvio[TamanhoBuffer] = {};
    uint8_t BufferRecepcao[TamanhoBuffer] = {};
    uint16_t TamanhoRecepcao = 0;

    // Where the link library is loaded from; <program folder>/libTelvane.so unless changed
    // (tests point it at other builds).
    std::string CaminhoBiblioteca;
    // Text of the last loading, binding or port-opening failure, empty when there was none.
    QString MensagemErro;
    // Why the last AbreComunicacao could not open its port: the system's error (EACCES, EBUSY,
    // ENOENT...), -1 when the port failed for a reason the library did not tell, 0 when the port
    // opened or the failure was the library's own.
    int ErroPorta = 0;
    // The program's own limit on one exchange: the library always ends a transaction, but a
    // dead port must never hang the program.
    int LimiteTransacaoMs = 30000;
    // How many more times a block of the download is asked for after the link library gave
    // it up (no answer, or only bad ones, through all its tries): a noisy line loses a block
    // now and then; a logger that is gone fails every time.
    static constexpr int RepeticoesBloco = 3;

    // --- Data memory fields ---
    uint32_t TamanhoMemoria = 65536;
    uint8_t PosicoesPorAquisicao = 1;
    uint16_t PosicoesEscritas = 0;
    uint16_t PosicoesGravadas = 0;
    uint16_t PosicoesAposFim = 0;
    std::vector<uint16_t> Amostras;
    std::vector<uint16_t> AmostrasTrabalho;
    uint32_t BytesTotal = 0;
    uint32_t BytesLidos = 0;
    uint16_t BlocosTotal = 0;
    uint16_t BlocosLidos = 0;

    // One exchange (the service's reads and writes use it too): the send's result, then the
    // wait; true only for a checked answer that carries exactly `bytesDados` bytes of data (a
    // read), or any data when it is 0 (a write). A read made as the link gave up an earlier
    // answer is made twice and true only when both answers agree.
    bool Troca(uint8_t resultadoEnvio, size_t bytesDados = 0);
    // Answers the link gave up waiting for since it was loaded (0 when it cannot tell).
    uint32_t RespostasPerdidas() const;

signals:
    // A frame went over the link (mensagem 3024 sent, 3025 received); `registro` is a copy of
    // the library's frame-log record. Emitted on the object's thread, queued from the tick.
    void QuadroRegistrado(unsigned mensagem, const QByteArray &registro);

private:
    bool CarregaBiblioteca();
    void DescarregaBiblioteca();
    uint8_t Envia(uint16_t comprimento);
    void Cabecalho(uint32_t DevAdd, char comando);
    // One block of the download: `envia` sends it; asked again up to RepeticoesBloco times
    // while the exchange fails. True for a checked answer (its length is the caller's to check).
    bool TrocaBloco(const std::function<uint8_t()> &envia);
    // The line's turnaround from the settings file.
    static uint16_t PausaMinimaMs();
    // Lets `ms` pass with the window messages processed, no message sent.
    void PausaLinha(int ms);
    uint16_t PalavraResposta(size_t indice) const;
    bool LePalavrasRAM(uint8_t endereco, uint8_t palavras);
    bool EscreveBitRAM(uint8_t endereco, uint8_t bit);
    static void AoRegistrarQuadro(uintptr_t host, uint32_t mensagem, uintptr_t wParam, intptr_t lParam);

    // Messages the library accepted: a wait whose events sent another one knows its own
    // exchange's answer is gone.
    uint32_t EnviosAceitos = 0;
    // The last message as assembled (a read is sent again from it) and the answers the link
    // had given up for when it was sent.
    std::vector<uint8_t> UltimaMensagem;
    uint32_t PerdidasAntesDoEnvio = 0;
    bool BibliotecaDescarregada = true;
    bool EnlaceIniciado = false;
    void *HandleBiblioteca = nullptr;
    struct Funcoes;
    Funcoes *f;
};
