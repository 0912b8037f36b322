#pragma once
// The status bar's tips go when what showed them goes: a tool button's hint when the pointer
// leaves it or it is pressed (its command may open a dialog, and the pointer is then never seen
// leaving), and whatever a menu showed when the menu opens or closes.

#include <QObject>

class QMainWindow;
class QStatusBar;

class DicasStatus : public QObject {
public:
    // Watches every menu of the window's menu bar and every tool button of its tool bars, now
    // and added later to those menus (the filter is on the menus themselves).
    explicit DicasStatus(QMainWindow *janela);

    // Watches one more widget (a menu or tool button created after the window).
    void Observa(QObject *objeto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QStatusBar *barra_;
};
