#pragma once
// Borderless start-up picture with the version; hides itself after three seconds.

#include <QWidget>

class TFormSplash : public QWidget {
    Q_OBJECT
public:
    TFormSplash(const QString &versao, const QString &dataCompilacao, QWidget *parent = nullptr);

    // Shows the window centred on `sobre` (or the screen) and starts the hide timer.
    void Apresenta(QWidget *sobre);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString rotulo_;
};
