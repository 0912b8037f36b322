#pragma once
// "Frames": every frame that goes over the link, one line each, and the frame log kept for
// "Frames.txt". Lives for the whole run, hidden until the debug button shows it.

#include "app/service/Quadros.h"

#include <QByteArray>
#include <QWidget>

class QPlainTextEdit;
class QToolButton;
class TDatalogger;

class TfrmFramesRecebidos : public QWidget {
    Q_OBJECT
public:
    static constexpr int LimiteLinhasMemo = 1000;

    explicit TfrmFramesRecebidos(QWidget *parent = nullptr);

    QPlainTextEdit *mmFramesRecebidos = nullptr;
    QToolButton *spbCongelaMensagens = nullptr;
    ListaQuadros Quadros;
    // Frames also go to the log while the program is in debug mode or logging frames.
    bool RegistraQuadros = false;

    // A frame notification of the link library: its record turned into a line, unless frozen.
    void MensagemAplicacao(const TDatalogger &registrador, const QByteArray &registro);
    // The line as it would be shown (frozen: nothing happens).
    void AdicionaLinha(const QString &linha);
};

// Caption of a freeze button: "Mostra Mensagens" while down, "Congela Mensagens" while up.
void AtualizaBotaoCongela(QToolButton *botao);
QToolButton *CriaBotaoCongela(QWidget *pai);
