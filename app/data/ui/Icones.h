#pragma once
// Icons by their freedesktop names (document-open, zoom-in, help-contents...): the desktop's
// icon theme first, so the program looks like the rest of the desktop; else the set built into
// the program, tinted with the palette's text colour so it reads on light and dark palettes.

#include <QIcon>
#include <QString>
#include <QStringList>

// The first of `nomes` the theme has; else the first the built-in set has; else a null icon.
QIcon IconeTema(const QStringList &nomes);

// Whether the built-in set has `nome` (tests and the tool bar's check).
bool IconeEmbutido(const QString &nome);

// The program's own icon: the installed one from the theme, else the built-in copy of the
// packaging's pictures.
QIcon IconePrograma();

// Installs the program's style over the platform's: the same look, except that on a desktop
// without an icon theme the dialog buttons (OK, Cancel, Help...) carry no icons, as GNOME's
// do, instead of Qt's stand-in coloured bullets. Call once, before the first window.
void AjustaEstiloDialogos();
