#include "JanelaAjuda.h"

#include "Mensagem.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<JanelaAjuda> aberta;

bool Portugues(const QUrl &pagina)
{
    return pagina.path().contains(QLatin1String("/pt/"));
}

QToolButton *Botao(QWidget *pai, QStyle::StandardPixmap icone, const QString &texto, const char *nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setIcon(pai->style()->standardIcon(icone));
    b->setText(texto);
    b->setToolTip(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

} // namespace

JanelaAjuda::JanelaAjuda(const QUrl &conteudo, QWidget *pai) : QWidget(pai, Qt::Window), conteudo_(conteudo)
{
    setObjectName(QStringLiteral("JanelaAjuda"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even when the help is still open.
    setAttribute(Qt::WA_QuitOnClose, false);
    const bool pt = Portugues(conteudo);
    btnVoltar = Botao(this, QStyle::SP_ArrowBack, pt ? QStringLiteral("Voltar") : QStringLiteral("Back"),
                      "btnVoltar");
    btnAvancar = Botao(this, QStyle::SP_ArrowForward,
                       pt ? QStringLiteral("Avançar") : QStringLiteral("Forward"), "btnAvancar");
    btnConteudo = Botao(this, QStyle::SP_DirHomeIcon,
                        pt ? QStringLiteral("Conteúdo") : QStringLiteral("Contents"), "btnConteudo");
    btnNavegador =
        Botao(this, QStyle::SP_DesktopIcon,
              pt ? QStringLiteral("Abrir no navegador") : QStringLiteral("Open in browser"), "btnNavegador");
    texto = new QTextBrowser(this);
    texto->setObjectName(QStringLiteral("texto"));
    // Links are followed here so that pages stay in this window and other addresses go out.
    texto->setOpenLinks(false);

    auto *barra = new QHBoxLayout;
    for (QToolButton *b : {btnVoltar, btnAvancar, btnConteudo})
        barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(btnNavegador);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(barra);
    raiz->addWidget(texto);
    resize(960, 680);

    btnVoltar->setEnabled(false);
    btnAvancar->setEnabled(false);
    connect(btnVoltar, &QToolButton::clicked, texto, &QTextBrowser::backward);
    connect(btnAvancar, &QToolButton::clicked, texto, &QTextBrowser::forward);
    connect(btnConteudo, &QToolButton::clicked, this, [this] { texto->setSource(conteudo_); });
    connect(btnNavegador, &QToolButton::clicked, this, &JanelaAjuda::AbreNoNavegador);
    connect(texto, &QTextBrowser::backwardAvailable, btnVoltar, &QWidget::setEnabled);
    connect(texto, &QTextBrowser::forwardAvailable, btnAvancar, &QWidget::setEnabled);
    connect(texto, &QTextBrowser::anchorClicked, this, &JanelaAjuda::SegueLink);
    connect(texto, &QTextBrowser::sourceChanged, this, [this] {
        const QString titulo = texto->documentTitle();
        setWindowTitle(titulo.isEmpty() ? QStringLiteral("Mirelo II") : titulo);
    });
}

JanelaAjuda *JanelaAjuda::Mostra(const QUrl &pagina, const QUrl &conteudo, QWidget *pai)
{
    // A window outside the modal dialog would be shown but take no input.
    QWidget *dono = QApplication::activeModalWidget();
    if (!dono && pai)
        dono = pai->window();
    if (aberta && (aberta->parentWidget() != dono || aberta->conteudo_ != conteudo)) {
        aberta->hide();
        aberta->deleteLater();
        aberta = nullptr;
    }
    if (!aberta)
        aberta = new JanelaAjuda(conteudo, dono);
    aberta->texto->setSource(pagina);
    aberta->show();
    aberta->raise();
    aberta->activateWindow();
    return aberta;
}

JanelaAjuda *JanelaAjuda::Aberta()
{
    return aberta;
}

QUrl JanelaAjuda::Pagina() const
{
    return texto->source();
}

bool JanelaAjuda::AbreNoNavegador()
{
    if (QDesktopServices::openUrl(Pagina()))
        return true;
    Mensagem(TipoMensagem::Aviso,
             (Portugues(conteudo_)
                  ? QStringLiteral("Não foi possível abrir a página de ajuda %1 no navegador.")
                  : QStringLiteral("The help page %1 could not be opened in the browser."))
                 .arg(Pagina().toLocalFile()),
             QMessageBox::Ok, this);
    return false;
}

void JanelaAjuda::SegueLink(const QUrl &url)
{
    const QUrl destino = texto->source().resolved(url);
    if (destino.isLocalFile())
        texto->setSource(destino);
    else
        QDesktopServices::openUrl(destino);
}
