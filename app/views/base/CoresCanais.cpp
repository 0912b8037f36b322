/*
 * Holds the single definition of the eight line colours, channel 1 first.
 */
#include "app/views/base/CoresCanais.h"

const QColor CoresCanais[8] = {
    QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(0, 220, 100), QColor(255, 128, 0),
    QColor(0, 220, 220), QColor(128, 0, 128), QColor(255, 0, 255), QColor(0, 128, 0),
};
