/*
 * Keeps a secondary window tied to a document and to the chart window that owns it. Mostra and
 * OcultaJanela take turns, passing the position through posicaoSalva_ and the state through
 * oculta_. A close request only hides the window while the owner lives; the owner's Fechado signal
 * leads through Libera to a real close. Both pointers are QPointers, so each use checks that the
 * object is still there.
 */
#include "app/views/JanelaCompanheira.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

JanelaCompanheira::JanelaCompanheira(DocumentoColeta *documento, JanelaDocumento *dono,
                                     const QString &tituloPainel)
    : documento_(documento), dono_(dono), tituloPainel_(tituloPainel)
{
    // closeEvent frees the window itself, with deleteLater, once a close is for good.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Banner and page in the palette's roles, so every document window shares one scheme and
    // follows a dark palette too.
    corpo_ = new QWidget(this);
    corpo_->setAutoFillBackground(true);
    corpo_->setBackgroundRole(QPalette::Base);
    painel_ = new QLabel(QLatin1Char(' ') + tituloPainel, corpo_);
    painel_->setFixedHeight(33);
    painel_->setAutoFillBackground(true);
    painel_->setBackgroundRole(QPalette::Highlight);
    painel_->setForegroundRole(QPalette::HighlightedText);
    QFont negrito = painel_->font();
    negrito.setBold(true);
    painel_->setFont(negrito);
    auto *coluna = new QVBoxLayout(corpo_);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(painel_);
    setWidget(corpo_);
    Nomeia();
    if (documento)
        connect(documento, &DocumentoColeta::NomeAlterado, this, &JanelaCompanheira::Nomeia);
    if (dono) {
        connect(dono, &JanelaDocumento::Fechado, this, &JanelaCompanheira::Libera);
        // An owner destroyed without closing (its workspace went) takes the companion with it.
        connect(dono, &QObject::destroyed, [companheira = QPointer(this)] { delete companheira.data(); });
    }
}

void JanelaCompanheira::Nomeia()
{
    if (documento_)
        setWindowTitle(documento_->Nome() + QStringLiteral(" - ") + tituloPainel_);
}

void JanelaCompanheira::DefineConteudo(QWidget *conteudo)
{
    // The cast relies on the constructor having given corpo_ a QVBoxLayout. Stretch 1 hands the
    // content all the height the fixed panel leaves.
    conteudo->setParent(corpo_);
    static_cast<QVBoxLayout *>(corpo_->layout())->addWidget(conteudo, 1);
}

// With a content of 400 × 300, a panel of 33 and a frame of 8 × 30, the result is 408 × 363. A
// negative frame difference counts as zero.
QSize JanelaCompanheira::TamanhoJanela(const QSize &conteudo) const
{
    // The sub-window's hint is its widget's plus the frame and the title bar.
    const QSize moldura = sizeHint() - corpo_->sizeHint();
    return conteudo + QSize(0, painel_->height()) + moldura.expandedTo(QSize(0, 0));
}

void JanelaCompanheira::Mostra()
{
    // Before the first hiding there is no saved position, and the window stays where it is.
    if (oculta_ && !posicaoSalva_.isNull())
        move(posicaoSalva_);
    oculta_ = false;
    const bool primeira = !jaMostrada_;
    jaMostrada_ = true;
    showNormal();
    if (!primeira)
        return;
    // Measured once shown: the style has then given every widget its frames and fonts.
    if (const QSize conteudo = TamanhoConteudo(); conteudo.isValid())
        resize(mdiArea() ? TamanhoJanela(conteudo).boundedTo(mdiArea()->viewport()->size())
                         : TamanhoJanela(conteudo));
    // After the resize, because the clamping uses the window's final size.
    CabeNaArea();
}

void JanelaCompanheira::MostraAtiva()
{
    Mostra();
    if (QMdiArea *area = mdiArea())
        area->setActiveSubWindow(this);
}

// In an area 1000 wide, a window 400 wide at x = 700 moves to 600. One larger than the area goes
// to 0, which keeps its top left corner in view.
void JanelaCompanheira::CabeNaArea()
{
    if (!mdiArea())
        return;
    const QSize area = mdiArea()->viewport()->size();
    const QRect janela = geometry();
    const int x = std::max(0, std::min(janela.x(), area.width() - janela.width()));
    const int y = std::max(0, std::min(janela.y(), area.height() - janela.height()));
    if (QPoint(x, y) != janela.topLeft())
        move(x, y);
}

void JanelaCompanheira::OcultaJanela()
{
    // A second call while hidden must not replace the saved position.
    if (!oculta_)
        posicaoSalva_ = pos();
    oculta_ = true;
    hide();
}

bool JanelaCompanheira::Salva()
{
    return dono_ && dono_->Salva();
}

void JanelaCompanheira::Copia()
{
    if (dono_)
        dono_->Copia();
}

void JanelaCompanheira::AplicaPassoZoom(PassoZoomDocumento passo)
{
    if (dono_)
        dono_->AplicaPassoZoom(passo);
}

void JanelaCompanheira::Libera()
{
    // Set before close(), which runs closeEvent at once: the owner still exists then, and without
    // the flag the window would only hide.
    liberando_ = true;
    close();
}

void JanelaCompanheira::closeEvent(QCloseEvent *event)
{
    if (!dono_ || liberando_) {
        QMdiSubWindow::closeEvent(event);
        // Deferred, since the window is still handling its own event.
        deleteLater();
        return;
    }
    event->ignore();
    OcultaJanela();
}

TFormGrafico *JanelaCompanheira::GraficoDono() const
{
    return dono_ ? dono_->GraficoDono() : nullptr;
}
