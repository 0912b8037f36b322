#pragma once
// The program's help window: the shipped HTML pages in a text browser, with back, forward, the
// contents page and a button that hands the page to the desktop's browser. It needs no browser
// installed, and it takes input while a modal dialog is open (it is that dialog's child then).

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

class JanelaAjuda : public QWidget {
    Q_OBJECT
public:
    // Shows `pagina` in the one help window, made anew when the modal dialog above the
    // application changed since it was opened; raised when it is already open.
    static JanelaAjuda *Mostra(const QUrl &pagina, const QUrl &conteudo, QWidget *pai);
    // The open help window, or null.
    static JanelaAjuda *Aberta();

    QUrl Pagina() const;
    // Pictures wider than the text area are shown at its width (kept in proportion); narrower
    // ones at their own size. Runs on every page and every resize.
    void AjustaImagens();
    // Hands the page shown to the desktop's browser; a desktop that cannot gives a warning.
    bool AbreNoNavegador();

    QTextBrowser *texto = nullptr;
    QToolButton *btnVoltar = nullptr, *btnAvancar = nullptr, *btnConteudo = nullptr, *btnNavegador = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    JanelaAjuda(const QUrl &conteudo, QWidget *pai);
    void SegueLink(const QUrl &url);

    QUrl conteudo_;
};
