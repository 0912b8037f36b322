#pragma once
// The main window's frame until the full one takes its place: title "Mirelo II" and the main
// menu captions of the interface language.

#include <QMainWindow>

class JanelaBasica : public QMainWindow
{
    Q_OBJECT
public:
    explicit JanelaBasica(QWidget *pai = nullptr);
};
