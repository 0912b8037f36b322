#pragma once
#include <QString>

// Grabs the document windows into `pasta` (see CapturaDocumentos.cpp); 0 when every picture was
// written.
int CapturaDocumentos(const QString &pasta);
