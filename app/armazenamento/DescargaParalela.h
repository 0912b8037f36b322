#pragma once
// Several loggers downloaded at once. The link library holds one port per process, so each
// port is downloaded by a process of its own: "mirelo-cli download --port P --worker ...",
// which reports its progress and its result as lines on its standard output. mirelo-cli
// (download with several ports, watch) and the main window ("Coletar de todos") share this.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

// What a worker reports about its logger.
struct ResultadoRegistrador {
    QString porta;
    bool respondeu = false;  // the logger answered its identification
    bool armazenado = false; // the download is complete and filed (or written to --output)
    int numeroSerie = 0;
    int modelo = -1;
    int leituras = 0;
    QString arquivo;           // the stored file; or the temporary file that saved the readings
    bool temporario = false;   // `arquivo` is that temporary file
    QString mensagem;          // why it failed, or the export failures
    QString titulo;            // the logger's title, once its configuration was read
    int excursoes = 0;         // alarm excursions in the readings
    double maiorExcursaoS = 0; // how long the longest lasted, in seconds
};

QByteArray ResultadoParaJson(const ResultadoRegistrador &resultado);
ResultadoRegistrador ResultadoDeJson(const QByteArray &json);

// One line for the person reading the tool's output: port, serial, readings, file or message.
QString LinhaResultado(const ResultadoRegistrador &resultado);

// Lines of the worker protocol.
inline constexpr const char *PrefixoProgresso = "progress "; // "progress READ TOTAL"
inline constexpr const char *PrefixoResultado = "result ";   // "result {json}"

struct PedidoDescarga {
    QString pasta;           // store below this folder; empty = write each to `saidas`
    QString modeloNome;      // empty = the settings file's
    QStringList exportacoes; // keys; used only when `exportacoesDadas`
    bool exportacoesDadas = false;
    QHash<QString, QString> saidas; // port -> acquisition file, when not storing
    QString banco;                  // the archive named on the command line; empty = the setting
    QString motivo;                 // the reason the audit trail records (--reason), when given
};

class DescargaParalela : public QObject {
    Q_OBJECT
public:
    // `programa`: the mirelo-cli to run (default: the one in the program's folder).
    explicit DescargaParalela(QObject *pai = nullptr, QString programa = {});
    ~DescargaParalela() override;

    // Starts one worker per port (ports already running are left alone).
    void Inicia(const QStringList &portas, const PedidoDescarga &pedido);
    int EmCurso() const { return int(processos_.size()); }
    bool Ocupada(const QString &porta) const { return processos_.contains(porta); }

    // Stops every worker at once, without waiting for its download; the ports they held, in
    // order. No Terminou is sent for them.
    QStringList Interrompe();

signals:
    void Progresso(const QString &porta, int lidos, int total);
    void Terminou(const ResultadoRegistrador &resultado);
    void TodasTerminaram();

private:
    void LeSaida(const QString &porta);
    void Encerrado(const QString &porta, int codigo, bool caiu);

    QString programa_;
    QHash<QString, QProcess *> processos_;
    QHash<QString, ResultadoRegistrador> resultados_;
    QHash<QString, QByteArray> restos_;
};
