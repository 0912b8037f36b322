/*
 * Gives GoogleTest PrintTo overloads, found through the argument's type, so failed comparisons
 * show QString and QStringList values as quoted text.
 */
#pragma once
// Readable Qt values in test failure messages.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList &lista, std::ostream *saida)
{
    *saida << '{';
    for (const QString &t : lista)
        *saida << " \"" << t.toStdString() << '"';
    *saida << " }";
}
