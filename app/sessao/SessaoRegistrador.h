#pragma once
// The logger session of the program: the serial port, the one TDatalogger, the port names the
// port menu offers and the busy flag of the logger commands. Every logger command (download,
// stop, configuration, monitor, calibration, the downloads of many loggers) reserves the
// session first and lets it go when it ends; while one is running the others are refused.
// No widgets: the main window follows its signals for its enabling rules and port menu.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDatalogger;

// The logger command the session is busy with.
enum class ComandoRegistrador { Nenhum, Descarga, Parada, Configuracao, Monitor, Calibracao, ColetaTodos };

class SessaoRegistrador : public QObject {
    Q_OBJECT
public:
    explicit SessaoRegistrador(QObject *pai = nullptr);
    ~SessaoRegistrador() override;

    TDatalogger &Datalogger() { return *datalogger_; }
    const TDatalogger &Datalogger() const { return *datalogger_; }

    // --- Busy flag ---
    // Reserves the session for `comando`; false (and nothing changes) while another runs.
    bool IniciaComando(ComandoRegistrador comando);
    // Ends the command in progress (nothing when none runs).
    void TerminaComando();
    bool ComandoEmCurso() const { return comando_ != ComandoRegistrador::Nenhum; }
    ComandoRegistrador Comando() const { return comando_; }

    // --- Port ---
    // Opens `caminho`, closing the port open before; false when busy or when the link does not
    // start (the session is then left with no port).
    bool AbrePorta(const QString &caminho);
    // Ends the link when a port is open; `libera` also unloads the link library (at the end).
    void FechaPorta(bool libera = false);
    // No port any more: closed and forgotten, so nothing reopens it.
    void EsquecePorta();
    bool PortaEstaAberta() const { return estadoPorta_ == 0; }
    int EstadoPorta() const { return estadoPorta_; } // 0 open, -1 closed
    QString PortaAberta() const { return portaAberta_; }

    // Lets the open port go for a while (another process needs it) and takes it back: the
    // return is false when it was open and will not reopen (the session then has no port).
    void CedePorta();
    bool RetomaPorta();

    // --- Port names, in the order of the port menu ---
    void DefinePortas(const QStringList &nomes, const QStringList &legendas = {});
    // The ports listed anew (a port came or went): the port in use, or let go for a while, stays
    // where it stood while its device is there, even when the listing leaves it out (it is
    // held). `existe` says whether a device is there (default: the file exists).
    void AtualizaPortas(const QStringList &nomes, const QStringList &legendas,
                        const std::function<bool(const QString &)> &existe = {});
    // Adds a port the listing does not show; its index.
    int AcrescentaPorta(const QString &caminho, const QString &legenda = {});
    const QStringList &NomesPortas() const { return nomesPortas_; }
    // The caption of a port as the menu shows it (its path when it has none).
    QString LegendaPorta(const QString &caminho) const;

    // --- Service settings of the link ([COMUNICACAO] DEBUG and ARQUIVO) ---
    bool ModoDepuracao() const { return modoDepuracao_; }
    bool GravaQuadros() const { return gravaQuadros_; }
    void DefineModoDepuracao(bool ligado) { modoDepuracao_ = ligado; }
    void DefineGravaQuadros(bool ligado) { gravaQuadros_ = ligado; }

signals:
    void ComandoMudou(ComandoRegistrador comando);
    void PortaMudou(bool aberta, const QString &caminho);

private:
    void MudaEstadoPorta(int estado, const QString &caminho);

    std::unique_ptr<TDatalogger> datalogger_;
    ComandoRegistrador comando_ = ComandoRegistrador::Nenhum;
    int estadoPorta_ = -1;
    QString portaAberta_;
    QString portaCedida_; // the port let go by CedePorta, until RetomaPorta
    QStringList nomesPortas_;
    QStringList legendasPortas_;
    bool modoDepuracao_ = false;
    bool gravaQuadros_ = false;
};

// Holds the session for one command for as long as it lives; false when the session was busy.
class ReservaRegistrador {
public:
    ReservaRegistrador(SessaoRegistrador &sessao, ComandoRegistrador comando)
        : sessao_(sessao), obtida_(sessao.IniciaComando(comando))
    {}
    ~ReservaRegistrador()
    {
        if (obtida_)
            sessao_.TerminaComando();
    }
    ReservaRegistrador(const ReservaRegistrador &) = delete;
    ReservaRegistrador &operator=(const ReservaRegistrador &) = delete;
    explicit operator bool() const { return obtida_; }

private:
    SessaoRegistrador &sessao_;
    bool obtida_;
};
