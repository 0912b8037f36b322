#pragma once
// "Comandos": any of the ten logger commands sent by hand, with its description and the
// typed parameters; the outcome goes to the parameters window, the frames to the frames window.

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class TDatalogger;
class TfrmParametros;

class TfrmComandos : public QWidget {
    Q_OBJECT
public:
    TfrmComandos(TDatalogger &registrador, TfrmParametros &parametros, QWidget *parent = nullptr);

    QComboBox *cbbComando = nullptr;
    QComboBox *cbbParametros = nullptr;
    QPlainTextEdit *mmDescricao = nullptr;
    QPushButton *btnEnviaComando = nullptr;
    QTimer tEsperaResposta;
    uint16_t ContadorRespostas = 0;
    // Set by the main window: a logger command of its own is running (nothing is sent then).
    std::function<bool()> Ocupado;

    void btnEnviaComandoClick();
    bool AguardandoResposta() const { return aguardando_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cbbComandoChange();
    void tEsperaRespostaTimer();

    TDatalogger &registrador_;
    TfrmParametros &parametros_;
    bool aguardando_ = false;
};
