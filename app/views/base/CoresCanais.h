#pragma once
// Line colours of the channels, the same on screen, in prints and in reports.

#include <QColor>

// Channel 1 and 2 of a chart, then the further channels of a junction.
extern const QColor CoresCanais[8];
