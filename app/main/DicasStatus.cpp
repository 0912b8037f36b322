/*
 * Clears status bar tips through one event filter installed on menus and tool buttons, both found
 * recursively so submenus are included.
 */
#include "app/main/DicasStatus.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

DicasStatus::DicasStatus(QMainWindow *janela) : QObject(janela), barra_(janela->statusBar())
{
    for (QMenu *menu : janela->menuBar()->findChildren<QMenu *>())
        Observa(menu);
    for (QToolBar *barra : janela->findChildren<QToolBar *>())
        for (QToolButton *botao : barra->findChildren<QToolButton *>())
            Observa(botao);
}

void DicasStatus::Observa(QObject *objeto)
{
    objeto->installEventFilter(this);
}

bool DicasStatus::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        // Buttons share this filter, so the cast keeps a button being shown or hidden from
        // clearing the message.
        if (qobject_cast<QMenu *>(objeto))
            barra_->clearMessage();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
        if (qobject_cast<QToolButton *>(objeto))
            barra_->clearMessage();
        break;
    default:
        break;
    }
    // Returning false lets the event go on to its widget.
    return false;
}
