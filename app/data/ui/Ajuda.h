#pragma once
// Help in the windows: a help context per widget, F1 for the nearest one, and the "Ajuda"
// buttons. Pages open in the program's help window (JanelaAjuda.h); the map from context to page
// is MapaAjuda.h.

class QWidget;

// Gives `widget` (a window, a group, a button) help context `contexto`; 0 removes it.
void DefineContextoAjuda(QWidget *widget, int contexto);

// The nearest non-zero help context: the widget's own, else its parents'; 0 when none has one.
int ContextoAjuda(const QWidget *widget);

// The interface language whose pages are shown ([GERAL] IDIOMA), set once at start.
void DefineIdiomaAjuda(int idioma);

// Opens the page of `contexto` in the help window. A missing page gives a warning box over `pai`
// and false.
bool AbreAjuda(int contexto, QWidget *pai = nullptr);

// F1 anywhere in the application opens the page of the nearest context of the widget that has
// the keyboard focus (else of the active window). Installing it again changes nothing.
void InstalaTeclaAjuda();
