#pragma once
// Windows-1252 <-> QString, for the files that travel to and from the Windows program.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString Cp1252ParaQString(QByteArrayView cp1252);

// Characters with no Windows-1252 form become '?'.
QByteArray QStringParaCp1252(const QString &texto);
