#include "app/main/OrganizacaoJanelas.h"

#include <QAction>
#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

OrganizacaoJanelas::OrganizacaoJanelas(QMdiArea *area, QObject *pai)
    : QObject(pai), area_(area), viewport_(area->viewport())
{
    // Subwindows are children of the viewport: each is watched from the moment it is added.
    viewport_->installEventFilter(this);
    // The workspace hands the maximised state on to the window it activates next.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *janela) {
        if (fechandoMaximizada_ && janela && janela != fechada_ && janela->isMaximized())
            janela->showNormal();
    });
}

bool OrganizacaoJanelas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == viewport_) {
        // A window built in place is not yet a subwindow when added: it is when polished.
        if (evento->type() == QEvent::ChildAdded || evento->type() == QEvent::ChildPolished)
            if (auto *janela = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(evento)->child()))
                janela->installEventFilter(this);
        return false;
    }
    if (evento->type() == QEvent::Close && area_) {
        auto *janela = qobject_cast<QMdiSubWindow *>(objeto);
        // The close may still be refused (a document asking to save); look once it is over.
        if (janela && janela->isMaximized()) {
            fechandoMaximizada_ = true;
            fechada_ = janela;
            QTimer::singleShot(0, this, [this] { DepoisDeFecharMaximizada(); });
        }
    }
    return false;
}

void OrganizacaoJanelas::DepoisDeFecharMaximizada()
{
    fechandoMaximizada_ = false;
    if (!area_ || (fechada_ && fechada_->isVisible()))
        return; // the close was refused: the window stays as it is
    for (QMdiSubWindow *janela : area_->subWindowList())
        if (janela != fechada_ && janela->isMaximized())
            janela->showNormal();
}

void OrganizacaoJanelas::Cascata()
{
    area_->cascadeSubWindows();
}

void OrganizacaoJanelas::LadoALado(bool vertical)
{
    QList<QMdiSubWindow *> janelas;
    for (QMdiSubWindow *janela : area_->subWindowList())
        if (janela->isVisible() && !janela->isMinimized())
            janelas << janela;
    if (janelas.isEmpty())
        return;
    const QRect area = area_->viewport()->rect();
    const int n = static_cast<int>(janelas.size());
    for (int i = 0; i < n; ++i) {
        janelas.at(i)->showNormal();
        if (vertical) {
            const int x0 = area.width() * i / n, x1 = area.width() * (i + 1) / n;
            janelas.at(i)->setGeometry(x0, 0, x1 - x0, area.height());
        } else {
            const int y0 = area.height() * i / n, y1 = area.height() * (i + 1) / n;
            janelas.at(i)->setGeometry(0, y0, area.width(), y1 - y0);
        }
    }
}

void OrganizacaoJanelas::OrganizaIcones()
{
    const QRect area = area_->viewport()->rect();
    int x = 0, y = area.bottom();
    for (QMdiSubWindow *janela : area_->subWindowList()) {
        if (!janela->isMinimized())
            continue;
        const QSize tamanho = janela->size();
        if (x > 0 && x + tamanho.width() > area.width()) {
            x = 0;
            y -= tamanho.height();
        }
        janela->move(x, y - tamanho.height() + 1);
        x += tamanho.width();
    }
}

void OrganizacaoJanelas::RestauraTodas()
{
    for (QMdiSubWindow *janela : area_->subWindowList())
        if (janela->isVisible() || janela->isMinimized())
            janela->showNormal();
}

void OrganizacaoJanelas::MinimizaTodas()
{
    for (QMdiSubWindow *janela : area_->subWindowList())
        if (janela->isVisible())
            janela->showMinimized();
}

void OrganizacaoJanelas::MontaLista(QMenu *menu)
{
    for (QAction *acao : lista_)
        menu->removeAction(acao), acao->deleteLater();
    lista_.clear();
    const QList<QMdiSubWindow *> janelas = area_->subWindowList();
    if (janelas.isEmpty())
        return;
    lista_ << menu->addSeparator();
    int n = 1;
    for (QMdiSubWindow *janela : janelas) {
        if (!janela->isVisible() && !janela->isMinimized())
            continue;
        QAction *acao = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(janela->windowTitle()));
        acao->setCheckable(true);
        acao->setChecked(janela == area_->activeSubWindow());
        QPointer<QMdiSubWindow> alvo(janela);
        connect(acao, &QAction::triggered, this, [this, alvo] {
            if (alvo) {
                if (alvo->isMinimized())
                    alvo->showNormal();
                area_->setActiveSubWindow(alvo);
            }
        });
        lista_ << acao;
    }
}
