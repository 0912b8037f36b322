#pragma once
// The language menu ("Idioma" in the help menu): the five languages, each by its own name, the
// one the settings file chooses checked; a choice goes to [GERAL] IDIOMA and takes effect at the
// next start (every window reads its texts when it is created).

#include <QObject>

class QAction;
class QMenu;
class QWidget;

class ControladorIdioma : public QObject {
    Q_OBJECT
public:
    // Adds the submenu at the end of `menu`; `janela`: the parent of its messages.
    ControladorIdioma(QMenu &menu, QWidget *janela);

    QMenu *Menu() const { return idiomas_; }
    // The action of language `idioma` (0-4).
    QAction *Acao(int idioma) const;
    // Chooses language `idioma`: written to the settings file with the message that it is used
    // at the next start; a settings file that cannot be written keeps its language, and so
    // does the menu, after the error message. Nothing for the language chosen already.
    void Escolhe(int idioma);

    // The language the settings file chooses, as the language library answers it (any number
    // it does not know is English).
    static int Escolhido();

private:
    QMenu *idiomas_;
    QWidget *janela_;
};
