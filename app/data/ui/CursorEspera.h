#pragma once
// The wait cursor for the length of a scope: shown on construction, restored on destruction,
// so an early return or an exception never leaves it behind.

#include <QApplication>

struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};
