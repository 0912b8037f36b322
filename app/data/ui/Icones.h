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
