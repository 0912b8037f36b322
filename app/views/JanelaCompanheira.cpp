#include "JanelaCompanheira.h"

#include "UGrafico.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

JanelaCompanheira::JanelaCompanheira(DocumentoColeta *documento, TFormGrafico *dono,
                                     const QString &tituloPainel)
    : documento_(documento), grafico_(dono)
{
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
}

int JanelaCompanheira::IndiceVetor() const
{
    return grafico_ ? grafico_->IndiceVetor() : -1;
}

void JanelaCompanheira::DefineConteudo(QWidget *conteudo)
{
    conteudo->setParent(corpo_);
    static_cast<QVBoxLayout *>(corpo_->layout())->addWidget(conteudo, 1);
}

QSize JanelaCompanheira::TamanhoJanela(const QSize &conteudo) const
{
    // The sub-window's hint is its widget's plus the frame and the title bar.
    const QSize moldura = sizeHint() - corpo_->sizeHint();
    return conteudo + QSize(0, painel_->height()) + moldura.expandedTo(QSize(0, 0));
}

void JanelaCompanheira::Mostra()
{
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
    CabeNaArea();
}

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
    if (!oculta_)
        posicaoSalva_ = pos();
    oculta_ = true;
    hide();
}

bool JanelaCompanheira::Salva()
{
    return grafico_ && grafico_->Salva();
}

void JanelaCompanheira::Copia()
{
    if (grafico_)
        grafico_->Copia();
}

void JanelaCompanheira::AplicaPassoZoom(PassoZoomDocumento passo)
{
    if (grafico_)
        grafico_->AplicaPassoZoom(passo);
}

void JanelaCompanheira::closeEvent(QCloseEvent *event)
{
    if (!grafico_ || grafico_->Fechando()) {
        QMdiSubWindow::closeEvent(event);
        deleteLater();
        return;
    }
    event->ignore();
    OcultaJanela();
}

TFormGrafico *JanelaCompanheira::GraficoDono() const
{
    return grafico_;
}
