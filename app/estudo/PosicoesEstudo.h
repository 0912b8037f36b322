#pragma once
// A positions file: one logger a line, "file;name;x;y;level" (or with commas; x and y in
// metres, a decimal comma allowed with semicolons; level low, middle or high; a sixth column
// "reference" marks a reference logger). The logger is named by its file's name, with or
// without the extension. A first line whose first cell is "file" is a header.

#include "app/estudo/Estudo.h"

#include <QString>
#include <QStringList>

// Sets the positions of the study's acquisitions from the file. A line naming no acquisition
// of the study, or with a value it cannot read, is skipped with a sentence naming the file and
// the line in `avisos`. False (with the reason in `avisos`) only when the file cannot be read.
bool AplicaPosicoes(const QString &caminho, Estudo &estudo, QStringList &avisos);
