#pragma once
// Progress window of long logger operations: stays on top, a message and a bar. Its own
// timer, enabled by the caller, closes it once the bar is full.

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;

class TFrmProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProgress(QWidget *parent = nullptr);

    QLabel *lblMensagem;
    QProgressBar *barProgresso;
    QTimer tProgresso;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void tProgressoTimer();
};
