/*
 * Shows a message and a bar that the caller drives through the public members. The caller starts
 * tProgresso; every half second it compares the bar with its maximum and closes the window when
 * full. Showing the window resets the bar, and closing or hiding it stops the timer.
 */
#include "app/main/UProgres.h"

#include "app/textos/Textos.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmProgress::TFrmProgress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint)
{
    setWindowTitle(Texto(T11::Progresso));
    lblMensagem = new QLabel(this);
    barProgresso = new QProgressBar(this);
    barProgresso->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMensagem);
    layout->addWidget(barProgresso);
    setMinimumWidth(320);
    tProgresso.setInterval(500);
    connect(&tProgresso, &QTimer::timeout, this, &TFrmProgress::tProgressoTimer);
}

void TFrmProgress::showEvent(QShowEvent *event)
{
    barProgresso->setValue(barProgresso->minimum());
    QDialog::showEvent(event);
}

void TFrmProgress::closeEvent(QCloseEvent *event)
{
    tProgresso.stop();
    QDialog::closeEvent(event);
}

void TFrmProgress::hideEvent(QHideEvent *event)
{
    // hide() sends no close event, so the timer has to be stopped here too.
    tProgresso.stop();
    QDialog::hideEvent(event);
}

void TFrmProgress::tProgressoTimer()
{
    if (barProgresso->value() >= barProgresso->maximum())
        close();
}
