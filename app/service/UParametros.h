#pragma once
// "Parâmetros/Eventos": the outcome of each command sent by hand from the command window.

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QToolButton;

class TfrmParametros : public QWidget {
    Q_OBJECT
public:
    static constexpr int LimiteLinhasMemo = 499;

    explicit TfrmParametros(QWidget *parent = nullptr);

    QPlainTextEdit *mmListaParametrosLidos = nullptr;
    QToolButton *spbCongelaMensagens = nullptr;
    QLabel *lblContador = nullptr;

    // A line, unless the window is frozen; a memo past its limit starts again empty.
    void AdicionaLinha(const QString &linha);
    // An outcome line of the command window: added even while frozen.
    void AdicionaResposta(const QString &linha);
};
