#pragma once
// The arrangement of the documents' windows in the main window's workspace: cascade, side by
// side, icons along the bottom, all restored or minimised, the numbered list of windows of the
// "Janela" menu, and the layout after a maximised window closes (the others stay as they were
// arranged instead of the next one taking the whole workspace).

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

class OrganizacaoJanelas : public QObject {
    Q_OBJECT
public:
    explicit OrganizacaoJanelas(QMdiArea *area, QObject *pai = nullptr);

    void Cascata();
    // Visible windows side by side across the workspace: columns (`vertical`) or rows.
    void LadoALado(bool vertical);
    // Minimised windows in rows along the bottom of the workspace.
    void OrganizaIcones();
    void RestauraTodas();
    void MinimizaTodas();

    // The numbered list of shown or minimised windows at the end of `menu` (after a
    // separator), the active one checked; choosing one brings it to front. The list made
    // before is taken away first.
    void MontaLista(QMenu *menu);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // A maximised window has closed: the one the workspace maximised in its place goes back to
    // the size and place it had.
    void DepoisDeFecharMaximizada();

    QPointer<QMdiArea> area_;
    QObject *viewport_; // compared only: events come while the workspace is being destroyed
    QList<QAction *> lista_;
    bool fechandoMaximizada_ = false;
    QPointer<QMdiSubWindow> fechada_;
};
