#pragma once
// Automatic storage from the main window: the options dialog, "Coletar de todos", the download
// of a logger when its port appears ("Coletar ao conectar") and the filing of a downloaded
// document. It owns the window of the downloads of many loggers, the port watch and the alerts;
// the main window gives it the session and wires it to its actions.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class AlertasDescarga;
class QWidget;
class SessaoRegistrador;
class TFormGrafico;
class TfrmColetaTodos;
class VigiaPortas;
struct COLETA;

class ControladorArmazenamento : public QObject {
    Q_OBJECT
public:
    // `janela`: the parent of the dialogs, of the messages and of the downloads' window.
    ControladorArmazenamento(SessaoRegistrador &sessao, QWidget *janela);

    // What the downloads leave: a stored file to open, a document of a download not stored;
    // after the downloads, the port in use not taken back (still inside the command), then the
    // end of the command; a line for the status bar.
    std::function<void(const QString &caminho)> AbreArquivo;
    std::function<void(const QString &titulo, const COLETA &coleta)> NovoDocumento;
    std::function<void()> PortaPerdida;
    std::function<void()> ColetaConcluida;
    std::function<void(const QString &mensagem)> MostraEstado;

    void Opcoes();
    // "Coletar de todos": every listed port, the one this program holds too.
    void ColetarTodos();
    // False when the session was busy and nothing started.
    bool ColetaTodosPortas(const QStringList &portas, const QStringList &legendas);
    // With automatic storage on, the document is filed and shown as saved under its stored
    // name; on failure it stays open, unsaved, after the message.
    void ArmazenaDescarga(TFormGrafico *grafico);
    // "Coletar ao conectar": the choice kept in the settings file, the port watch started or
    // stopped.
    void ColetaAoConectar(bool ligado);
    TfrmColetaTodos *ColetaTodos() const;
    // The mirelo-cli the downloads of many loggers run (tests point it at the built one).
    void DefineProgramaCli(const QString &programa) { programaCli_ = programa; }

private:
    void AbreDocumentoColetado(const QString &arquivo, bool armazenado, bool remover);

    SessaoRegistrador &sessao_;
    QWidget *janela_;
    QString programaCli_;
    QPointer<TfrmColetaTodos> coletaTodos_;
    VigiaPortas *vigiaPortas_ = nullptr;
    AlertasDescarga *alertas_ = nullptr; // the alerts of "Coletar ao conectar"
    QSet<QString> portasAoConectar_;     // ports being downloaded because they appeared
};
