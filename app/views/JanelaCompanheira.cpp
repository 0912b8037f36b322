#include "JanelaCompanheira.h"

#include "RegistroGraficos.h"
#include "UGrafico.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

JanelaCompanheira::JanelaCompanheira(TFormGrafico *grafico, const QString &tituloPainel) : grafico_(grafico)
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

void JanelaCompanheira::Mostra()
{
    if (oculta_ && !posicaoSalva_.isNull())
        move(posicaoSalva_);
    oculta_ = false;
    showNormal();
}

void JanelaCompanheira::OcultaJanela()
{
    if (!oculta_)
        posicaoSalva_ = pos();
    oculta_ = true;
    hide();
}

void JanelaCompanheira::Ativado()
{
    const int indice = IndiceVetor();
    if (indice >= 0 && indice < TopoVetorGrafico && VetorGrafico[indice])
        GraficoAtivo = VetorGrafico[indice];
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
