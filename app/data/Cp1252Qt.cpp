/*
 * Converts text one character at a time in both directions, through the lookups of Cp1252.h.
 */
#include "app/data/Cp1252Qt.h"

#include "app/data/base/Cp1252.h"

QString Cp1252ParaQString(QByteArrayView cp1252)
{
    QString r;
    r.reserve(cp1252.size());
    for (const char c : cp1252)
        r += QChar(static_cast<char16_t>(Cp1252ParaUnicode(static_cast<unsigned char>(c))));
    return r;
}

QByteArray QStringParaCp1252(const QString &texto)
{
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i; // outside the basic plane: nothing in Windows-1252
        // After a pair `c` still holds the high half, so the two units give a single '?'; an
        // unpaired half gives one as well.
        if (c.isSurrogate()) {
            r += '?';
            continue;
        }
        r += static_cast<char>(UnicodeParaCp1252(c.unicode()));
    }
    return r;
}
