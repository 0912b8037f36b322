#pragma once
// The about box: program name, version and description.

#include <QDialog>

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    TFormAbout(const QString &versao, QWidget *parent = nullptr);
};
