#pragma once
// Acting on a modal dialog once it is shown: the test arms this, then runs the command that
// opens the dialog and blocks in its event loop.

#include <QApplication>
#include <QTimer>

#include <functional>

namespace teste {

template <typename Dialogo>
void QuandoModal(std::function<void(Dialogo &)> acao)
{
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, t, [t, acao] {
        if (auto *d = qobject_cast<Dialogo *>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            acao(*d);
        }
    });
    t->start();
}

} // namespace teste
