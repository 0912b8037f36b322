#include "app/main/OrganizacaoJanelas.h"

#include <QAction>
#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {
// A chart window's own size.
constexpr int LarguraUtil = 820;
constexpr int AlturaUtil = 419;
// The narrowest column (lowest row) windows side by side still read in.
constexpr int LarguraLadoALado = 320;
constexpr int AlturaLadoALado = 200;
} // namespace

QSize TamanhoUtil(const QSize &area)
{
    return QSize(std::min(LarguraUtil, area.width()), std::min(AlturaUtil, area.height()));
}

std::vector<QRect> LugaresCascata(const QRect &area, int n, int passo)
{
    std::vector<QRect> lugares;
    if (n <= 0 || area.isEmpty())
        return lugares;
    passo = std::max(passo, 1);
    const QSize util = TamanhoUtil(area.size());
    const QSize tamanho(std::max(util.width(), area.width() - (n - 1) * passo),
                        std::max(util.height(), area.height() - (n - 1) * passo));
    // How many steps fit before a window would leave the area.
    const int degraus =
        1 + std::min((area.width() - tamanho.width()) / passo, (area.height() - tamanho.height()) / passo);
    for (int k = 0; k < n; ++k) {
        const int d = (k % degraus) * passo;
        lugares.emplace_back(area.topLeft() + QPoint(d, d), tamanho);
    }
    return lugares;
}

std::vector<QRect> LugaresLadoALado(const QRect &area, int n, bool vertical)
{
    std::vector<QRect> lugares;
    if (n <= 0 || area.isEmpty())
        return lugares;
    // Side by side while each keeps a readable width (height for rows); then in a grid, one
    // band of them under (beside) the other.
    const int faixas = vertical ? std::clamp(area.width() / LarguraLadoALado, 1, n)
                                : std::clamp(area.height() / AlturaLadoALado, 1, n);
    const int camadas = (n + faixas - 1) / faixas;
    for (int c = 0; c < camadas; ++c) {
        const int nestaCamada = std::min(faixas, n - c * faixas);
        for (int f = 0; f < nestaCamada; ++f) {
            // `f` along the band, `c` across the bands.
            const int total = vertical ? area.width() : area.height();
            const int outro = vertical ? area.height() : area.width();
            const int a0 = total * f / nestaCamada, a1 = total * (f + 1) / nestaCamada;
            const int b0 = outro * c / camadas, b1 = outro * (c + 1) / camadas;
            lugares.push_back(vertical ? QRect(area.left() + a0, area.top() + b0, a1 - a0, b1 - b0)
                                       : QRect(area.left() + b0, area.top() + a0, b1 - b0, a1 - a0));
        }
    }
    return lugares;
}

QRect LugarNovaJanela(const QRect &area, const QSize &tamanho, int abertas, int passo)
{
    passo = std::max(passo, 1);
    const QSize t = tamanho.expandedTo(TamanhoUtil(area.size())).boundedTo(area.size());
    const int degraus =
        1 + std::max(0, std::min((area.width() - t.width()) / passo, (area.height() - t.height()) / passo));
    const int d = (std::max(abertas, 0) % degraus) * passo;
    return QRect(area.topLeft() + QPoint(d, d), t);
}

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

int OrganizacaoJanelas::PassoCascata(const QMdiSubWindow *janela) const
{
    // One title bar and its frame: every window's caption stays in sight.
    const QStyle *estilo = janela ? janela->style() : area_->style();
    return estilo->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, janela)
           + 2 * estilo->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, janela);
}

void OrganizacaoJanelas::Cascata()
{
    // The windows keep their order from back to front, the active one last, on top.
    QList<QMdiSubWindow *> janelas;
    for (QMdiSubWindow *janela : area_->subWindowList(QMdiArea::StackingOrder))
        if (janela->isVisible() && !janela->isMinimized())
            janelas << janela;
    if (janelas.isEmpty())
        return;
    const std::vector<QRect> lugares =
        LugaresCascata(area_->viewport()->rect(), int(janelas.size()), PassoCascata(janelas.front()));
    for (qsizetype i = 0; i < janelas.size(); ++i) {
        if (janelas.at(i)->isMaximized())
            janelas.at(i)->showNormal();
        janelas.at(i)->setGeometry(lugares[size_t(i)]);
        janelas.at(i)->raise();
    }
}

void OrganizacaoJanelas::Posiciona(QMdiSubWindow *janela)
{
    if (area_->viewport()->width() < 100 || area_->viewport()->height() < 100)
        return; // no workspace yet (a window not shown): the workspace places it itself
    int abertas = 0;
    for (QMdiSubWindow *outra : area_->subWindowList())
        abertas += outra != janela && outra->isVisible() && !outra->isMinimized();
    janela->setGeometry(
        LugarNovaJanela(area_->viewport()->rect(), janela->size(), abertas, PassoCascata(janela)));
}

void OrganizacaoJanelas::LadoALado(bool vertical)
{
    QList<QMdiSubWindow *> janelas;
    for (QMdiSubWindow *janela : area_->subWindowList())
        if (janela->isVisible() && !janela->isMinimized())
            janelas << janela;
    if (janelas.isEmpty())
        return;
    const std::vector<QRect> lugares =
        LugaresLadoALado(area_->viewport()->rect(), int(janelas.size()), vertical);
    for (qsizetype i = 0; i < janelas.size(); ++i) {
        janelas.at(i)->showNormal();
        janelas.at(i)->setGeometry(lugares[size_t(i)]);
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
