#pragma once
// "Monitor On-Line": the logger's live readings once a second, the last ten of each channel
// drawn against the time of day with the values as text underneath. Creating the window
// reads the logger's configuration and clock; when that fails `FalhaAbertura` is set (the
// message already shown) and the window is not to be shown.

#include "app/service/MonitorOnLine.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QCheckBox;
class QCustomPlot;
class QCPGraph;
class QLabel;
class SessaoFormulas;
class TDatalogger;

class TFrmMonitor : public QDialog {
    Q_OBJECT
public:
    // `formulas`: the next downloads' formula the monitor offers (read while it opens).
    TFrmMonitor(TDatalogger &registrador, const SessaoFormulas &formulas, QWidget *parent = nullptr);
    ~TFrmMonitor() override;

    bool FalhaAbertura = false;
    MonitorOnLine Monitor;

    QCustomPlot *TheChart = nullptr;
    QCPGraph *Canal1 = nullptr;
    QCPGraph *Canal2 = nullptr;
    QLabel *lblData = nullptr;
    QLabel *lblCanal1 = nullptr;
    QLabel *lblCanal2 = nullptr;
    QCheckBox *ckbEscala = nullptr;
    // Beyond the monitor's own duty: open the readings seen as a new acquisition on closing.
    QCheckBox *ckbGuardar = nullptr;
    QTimer tMonitor;

    // The computer's clock as a day count (tests replace it).
    std::function<double()> Agora;

    // One tick of the timer: read, convert, draw. Public so tests drive it without waiting.
    void tMonitorTimer();
    void ckbEscalaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const SessaoFormulas &formulas);
    void MontaGrafico();
    void AjustaEixos();

    TDatalogger &registrador_;
};
