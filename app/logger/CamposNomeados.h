#pragma once
// The configuration fields by name, in declaration order, for listings and JSON: numbers
// as integers (a pulse channel's meter-factor word unsigned), flags as booleans, texts
// decoded from Windows-1252 and trimmed.

#include "app/logger/CamposConfiguracao.h"

#include <QString>
#include <QVariant>

#include <string_view>
#include <utility>
#include <vector>

std::vector<std::pair<QString, QVariant>> CamposNomeados(const CamposConfiguracao &c);

// A text from the logger as the program shows it: every byte up to the blank (NUL
// included) removed at both ends, then decoded from Windows-1252.
QString TextoRegistrador(std::string_view bruto);
