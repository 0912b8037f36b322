#pragma once
// The serial-port menu of the main window: every port that exists, each with its state (one that
// cannot be opened now says why in its tip), the port in use checked, opening the port chosen
// (the logger commands follow it), and ports that come and go while the program runs: the menu
// follows them, the port in use that went away is closed and opened again when it comes back.
// It owns the menu's actions, the port watch and the port lost; the main window gives it the
// session and the menu.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class SessaoRegistrador;
class VigiaPortas;

class ControladorPortas : public QObject {
    Q_OBJECT
public:
    // `menu`: the port menu it fills; `janela`: the parent of its messages.
    ControladorPortas(SessaoRegistrador &sessao, QMenu &menu, QWidget *janela);

    // The logger commands go on (a port open) or off; the enabling rules after the port in use
    // went or came back; a line for the status bar (empty: cleared).
    std::function<void(bool habilitados)> ComandosMudaram;
    std::function<void()> AtualizaMenus;
    std::function<void(const QString &mensagem)> MostraEstado;

    // At start: the menu of the ports there are, the watch started, and the port `porta` (the
    // settings file's, or `daLinhaComando`'s, which is offered even when not listed) opened
    // when it is listed. A port that does not open then only shows so in the menu.
    void Inicia(const QString &porta, const QString &daLinhaComando = {});
    // Opens the port of the menu at `indice` (nothing while a logger command runs); when it
    // does not open, `avisa` shows why.
    void Escolhe(int indice, bool avisa = true);
    // The port list read again after the watch saw a change (later, when a logger command runs).
    void Atualiza();
    // The port in use was not taken back (after the downloads of many loggers): its commands go.
    void PortaPerdida();
    // The logger commands on, as an open port leaves them, the port written to the settings file.
    void HabilitaComandos();

    bool ComandosHabilitados() const { return habilitados_; }
    const QList<QAction *> &Acoes() const { return acoes_; }
    // The port in use whose device went away (empty for none).
    const QString &PortaAusente() const { return portaPerdida_; }

private:
    // `mantemPorta`: a new listing keeps the port in use (or let go for a while) in its place.
    void MontaMenu(bool mantemPorta = false);
    void ConstroiAcoes();
    void MarcaPortaAberta();
    void IniciaVigia();
    void DesabilitaComandos();

    SessaoRegistrador &sessao_;
    QMenu &menu_;
    QWidget *janela_;
    QList<QAction *> acoes_;
    QHash<QString, QString> dicas_; // why a listed port does not open now, by its name
    VigiaPortas *vigia_ = nullptr;
    QTimer tAtualiza_;
    bool vigiaIniciada_ = false;
    bool atualizaPendente_ = false; // a change seen while a logger command ran
    bool habilitados_ = false;      // the logger commands, as the port left them
    QString portaPerdida_;
};
