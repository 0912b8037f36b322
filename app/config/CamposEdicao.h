#pragma once
// The fields of a configuration dialog by the record's names (as `info` prints them), with the
// values the dialog shows: engineering texts for offsets, scales, factors and limits, record
// codes for inputs and modes, ISO date-times for instants. Setting a field does what the
// dialog's control would do, its change handler included, and refuses what the control
// could not hold (a mode whose button is disabled, a read-only input, an unknown name).

#include "app/config/EdicaoConfiguracao.h"

#include <QList>
#include <QPair>
#include <QVariant>

#include <optional>
#include <vector>

std::vector<std::pair<QString, QVariant>> CamposEdicao(const EdicaoConfiguracao &e);

// Sets the fields in the order the controls depend on each other (daily repetition, start and
// stop modes, inputs, then the rest); the first error is returned and the edit is then
// unusable. Nothing when every field was set.
std::optional<QString> DefineCamposEdicao(EdicaoConfiguracao &e, const CamposConfiguracao &lido,
                                          const QList<QPair<QString, QString>> &campos, int64_t agora);
