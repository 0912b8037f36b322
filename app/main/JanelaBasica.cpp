/*
 * Builds a simple main window whose menu bar takes its captions from text group 1. The constructor
 * calls Menu once for each top-level menu. Captions are read at that moment, so the interface
 * language must be applied before the window is created.
 */
#include "JanelaBasica.h"

#include "Textos.h"

#include <QMenuBar>

#include <initializer_list>

namespace {

// A menu of group 1 captions; only "Sair" acts for now.
QMenu *Menu(QMenuBar *barra, int titulo, std::initializer_list<int> itens, QMainWindow *janela)
{
    QMenu *menu = barra->addMenu(Texto(1, titulo));
    for (const int item : itens) {
        QAction *acao = menu->addAction(Texto(1, item));
        // The test is on the caption number, so 7 would close the window from whichever menu
        // listed it.
        if (item == 7)
            QObject::connect(acao, &QAction::triggered, janela, &QMainWindow::close);
        else
            acao->setEnabled(false);
    }
    return menu;
}

} // namespace

JanelaBasica::JanelaBasica(QWidget *pai) : QMainWindow(pai)
{
    setWindowTitle(QStringLiteral("Mirelo II"));
    resize(1024, 700);
    QMenuBar *barra = menuBar();
    // The first number is the menu's title; the list gives its items in display order.
    Menu(barra, 1, {2, 3, 4, 5, 6, 7}, this);            // Arquivo
    Menu(barra, 8, {9}, this);                           // Editar
    Menu(barra, 10, {11, 12, 13, 14, 18, 19, 20}, this); // Visualizar
    Menu(barra, 21, {22, 23, 24, 25, 27}, this);         // Registrador
    Menu(barra, 29, {30, 31, 32, 33, 34, 35, 36}, this); // Janela
    Menu(barra, 37, {38, 39}, this);                     // Ajuda
}
