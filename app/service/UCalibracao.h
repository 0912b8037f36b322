#pragma once
// "Calibração": the factory calibration words of the connected logger, the offset (and, for
// the analog models, the gain) of the input chosen on each channel, written back on OK; the
// factory calibration saved once per serial number and written back by "&Padrão".
//
// Creating the dialog reads the logger; `Abre()` tells whether it is to be shown (the reason
// was already given in a message when not).

#include "app/service/Calibracao.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TDatalogger;

class TfrmCalibracao : public QDialog {
    Q_OBJECT
public:
    // The input-type names per model, as the main window lists them (index = model code).
    TfrmCalibracao(TDatalogger &registrador, const QStringList (&listaEntradas)[17],
                   QWidget *parent = nullptr);
    ~TfrmCalibracao() override;

    // The progress window of the read, lent by the main window: shown with its text and
    // maximum, moved, closed.
    std::function<void(const QString &texto, int maximo)> MostraProgresso;
    std::function<void(int posicao)> AtualizaProgresso;
    std::function<void()> FechaProgresso;

    // Reads the logger and prepares the controls; false when the dialog is not to be shown.
    bool Abre();

    QTableWidget *stgInformacoesGerais = nullptr;
    QSpinBox *sedJuntaFria = nullptr;
    QLabel *lblJuntaFria = nullptr;
    QLineEdit *edtTag1 = nullptr, *edtTag2 = nullptr;
    QComboBox *cbbSensor1 = nullptr, *cbbSensor2 = nullptr;
    QSpinBox *sedGanho1 = nullptr, *sedGanho2 = nullptr;
    QSpinBox *sedOffset1 = nullptr, *sedOffset2 = nullptr;
    QLineEdit *edtOffset1 = nullptr, *edtOffset2 = nullptr;
    QPushButton *btnOk = nullptr, *btnCancela = nullptr, *btnCalibracaoFabrica = nullptr;
    QTimer tProgressoLeitura;
    QTimer tPing;

    QString ArquivoCalibracao;
    bool LeituraEmCurso = false;

    void cbbSensor1Change();
    void cbbSensor2Change();
    void btnOkClick();
    void btnCalibracaoFabricaClick();

private:
    bool LeLogger();
    void PreparaArquivo();
    void PreparaControles();
    void MostraCampos();
    bool LeControles();
    void AtualizaJuntaFria();
    // Shows the pair of the input chosen on a channel.
    void MostraPar(int canal);

    TDatalogger &registrador_;
    const QStringList (&listaEntradas_)[17];
    CopiaCalibracao copia_;
    qint64 inicioLeitura_ = 0;
};
