#pragma once
// The arrangement of the documents' windows in the main window's workspace: cascade, side by
// side, icons along the bottom, all restored or minimised, the numbered list of windows of the
// "Janela" menu, and the layout after a maximised window closes (the others stay as they were
// arranged instead of the next one taking the whole workspace).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The size below which a document window stops being readable (a chart window's own size), cut
// to the workspace.
QSize TamanhoUtil(const QSize &area);

// The places of `n` windows cascaded over `area`, each `passo` pixels right of and below the
// last: all of one size, as large as the area leaves after the steps but never below
// TamanhoUtil; when the steps would run past the area, they start again at its top left.
std::vector<QRect> LugaresCascata(const QRect &area, int n, int passo);

// The places of `n` windows side by side over `area`: in columns (`vertical`) or rows, as many as
// keep each readable, the rest in further bands of columns (rows) across the area.
std::vector<QRect> LugaresLadoALado(const QRect &area, int n, bool vertical);

// The place of a new window of `tamanho` that follows `abertas` windows already shown: the
// cascade's next step, inside the area at a readable size (the window's own when it fits).
QRect LugarNovaJanela(const QRect &area, const QSize &tamanho, int abertas, int passo);

class OrganizacaoJanelas : public QObject {
    Q_OBJECT
public:
    explicit OrganizacaoJanelas(QMdiArea *area, QObject *pai = nullptr);

    void Cascata();
    // A new document window, before it is first shown: inside the workspace at the cascade's
    // next step.
    void Posiciona(QMdiSubWindow *janela);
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
    int PassoCascata(const QMdiSubWindow *janela) const;
    // A maximised window has closed: the one the workspace maximised in its place goes back to
    // the size and place it had.
    void DepoisDeFecharMaximizada();

    QPointer<QMdiArea> area_;
    QObject *viewport_; // compared only: events come while the workspace is being destroyed
    QList<QAction *> lista_;
    bool fechandoMaximizada_ = false;
    QPointer<QMdiSubWindow> fechada_;
};
