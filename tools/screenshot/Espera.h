#pragma once
// What every picture of the screenshot tool needs: windows given time to lay out and paint, and
// one window saved with a line saying so.

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QWidget>

#include <cstdio>

inline void Espera()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

inline bool Grava(QWidget &janela, const QString &caminho)
{
    Espera();
    const bool ok = janela.grab().save(caminho);
    std::printf("%s: %s\n", qPrintable(caminho), ok ? "ok" : "falhou");
    return ok;
}
