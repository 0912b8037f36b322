#pragma once
// What became of each logger, told to someone who is not watching the screen: a desktop
// notification on the session bus, and a program of the site's own (mail, chat...) run for each
// event with the event as one JSON object on its standard input. The program and its arguments
// come from the command line or the settings file only; what a logger says (its title) travels
// inside the JSON, never as an argument. No shell is involved. A program that fails or hangs is
// reported (and killed after its time limit); it never holds up the downloads.

#include "app/armazenamento/DescargaParalela.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;
class QTimer;

// "stored", "failed", or "excursions" (stored, with readings beyond an alarm).
QString TipoEvento(const ResultadoRegistrador &resultado);
// The event as the alert program reads it (one line, UTF-8).
QByteArray EventoParaJson(const ResultadoRegistrador &resultado);
// "hh:mm:ss" (hours may exceed 24).
QString TextoDuracao(double segundos);

struct ConfiguracaoAlertas {
    QString programa;       // empty: no alert program
    QStringList argumentos; // given to it as they are, one each
    int tempoLimiteS = 30;  // it is killed after that
    bool notificacoes = true;
};

// [ALERTAS] COMANDO, ARGUMENTO1, ARGUMENTO2..., TEMPO_LIMITE, NOTIFICACOES of the settings file.
ConfiguracaoAlertas LeConfiguracaoAlertas();

// The summary and body of the desktop notification of an event.
struct TextoNotificacao {
    QString resumo, corpo;
    bool urgente = false;
};
TextoNotificacao NotificacaoDoResultado(const ResultadoRegistrador &resultado);

class AlertasDescarga : public QObject {
    Q_OBJECT
public:
    explicit AlertasDescarga(ConfiguracaoAlertas configuracao, QObject *pai = nullptr);
    // Programs still running are given what is left of their time, then killed.
    ~AlertasDescarga() override;

    // Tells of one finished download.
    void Alerta(const ResultadoRegistrador &resultado);
    int EmCurso() const { return int(processos_.size()); }

    // Whether a session bus is there to notify on; without one nothing is sent (a service, ssh).
    static bool HaBarramentoSessao();

signals:
    // The alert program failed, hung or could not start: the message says which and how.
    void FalhaComando(const QString &mensagem);
    void ComandoTerminou();

private:
    void Notifica(const ResultadoRegistrador &resultado);
    void Executa(const ResultadoRegistrador &resultado);
    void Termina(QProcess *processo, const QString &falha);

    ConfiguracaoAlertas configuracao_;
    QHash<QProcess *, QTimer *> processos_;
};
