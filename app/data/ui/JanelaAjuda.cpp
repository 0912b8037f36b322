/*
 * Shows the help pages in a single window with its own history, contents and browser buttons. A
 * request reuses the open window when its owner and contents page still match, and otherwise
 * replaces it. Every new page, whether from a request, a link or the history, arrives through the
 * text browser's sourceChanged signal, which sets the title and fits the pictures; a resize of the
 * viewport fits them again. Links to local files stay in the window, while others go to the
 * desktop.
 */
#include "app/data/ui/JanelaAjuda.h"

#include "app/data/ui/Mensagem.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QPointer>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The one help window. It deletes itself when closed or goes with its parent, and this pointer
// then turns null on its own.
QPointer<JanelaAjuda> aberta;

bool Portugues(const QUrl &pagina)
{
    // The language of the buttons and messages comes from the page's address: a path with "/pt/"
    // is Portuguese, anything else English.
    return pagina.path().contains(QLatin1String("/pt/"));
}

// A picture's own size, whatever form the document keeps it in.
QSize TamanhoImagem(const QVariant &recurso)
{
    // The resource may be a decoded image or the raw bytes of the file. Anything else gives an
    // invalid size, which counts as empty and makes the caller skip the picture.
    if (recurso.canConvert<QImage>())
        return recurso.value<QImage>().size();
    if (recurso.typeId() == QMetaType::QByteArray)
        return QImage::fromData(recurso.toByteArray()).size();
    return {};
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

    // The history is empty at first; from here on the browser's two availability signals switch
    // these buttons.
    btnVoltar->setEnabled(false);
    btnAvancar->setEnabled(false);
    connect(btnVoltar, &QToolButton::clicked, texto, &QTextBrowser::backward);
    connect(btnAvancar, &QToolButton::clicked, texto, &QTextBrowser::forward);
    connect(btnConteudo, &QToolButton::clicked, this, [this] { texto->setSource(conteudo_); });
    connect(btnNavegador, &QToolButton::clicked, this, &JanelaAjuda::AbreNoNavegador);
    connect(texto, &QTextBrowser::backwardAvailable, btnVoltar, &QWidget::setEnabled);
    connect(texto, &QTextBrowser::forwardAvailable, btnAvancar, &QWidget::setEnabled);
    connect(texto, &QTextBrowser::anchorClicked, this, &JanelaAjuda::SegueLink);
    // The title and the pictures belong to the document just loaded, so both are redone for each
    // page.
    connect(texto, &QTextBrowser::sourceChanged, this, [this] {
        const QString titulo = texto->documentTitle();
        setWindowTitle(titulo.isEmpty() ? QStringLiteral("Mirelo II") : titulo);
        AjustaImagens();
    });
    // The filter is on the viewport, not on the browser, because the pictures are fitted to its
    // width, which also changes when a scroll bar comes or goes.
    texto->viewport()->installEventFilter(this);
    // Escape closes the help, as it closes a dialog.
    auto *fechar = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works with the focus on any widget of this window and leaves the key alone in the
    // program's other windows.
    fechar->setContext(Qt::WidgetWithChildrenShortcut);
    connect(fechar, &QShortcut::activated, this, &QWidget::close);
}

bool JanelaAjuda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == texto->viewport() && evento->type() == QEvent::Resize)
        AjustaImagens();
    // The resize is only observed; the event still goes on to the browser, which lays out its
    // text.
    return QWidget::eventFilter(objeto, evento);
}

void JanelaAjuda::AjustaImagens()
{
    QTextDocument *documento = texto->document();
    // The document's margin on both sides and 8 more pixels are left free: a viewport of 700 with
    // a margin of 4 leaves 684.
    const double largura = texto->viewport()->width() - 2 * documento->documentMargin() - 8;
    // A viewport this narrow has no room for a picture, and a zero or negative scale would come
    // out below.
    if (largura <= 0)
        return;
    struct Imagem {
        int inicio, fim;
        QTextImageFormat formato;
    };
    // The changes are collected first and applied after the walk, because setting a format
    // rebuilds fragments under the iterators. The stored positions stay right, since a format
    // changes no text length.
    std::vector<Imagem> imagens;
    for (QTextBlock bloco = documento->begin(); bloco.isValid(); bloco = bloco.next()) {
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            QTextImageFormat formato = fragmento.charFormat().toImageFormat();
            // Fragments of plain text give an invalid image format and are passed over.
            if (!formato.isValid())
                continue;
            const QSize natural =
                TamanhoImagem(documento->resource(QTextDocument::ImageResource, QUrl(formato.name())));
            // A picture that could not be loaded has no size; skipping it also avoids dividing by
            // a zero width.
            if (natural.isEmpty())
                continue;
            // Always worked out from the natural size, so pictures grow back when the window
            // widens, but never beyond it. With 684 free, a picture of 1368 by 400 gets 0.5 and
            // becomes 684 by 200; one 300 wide keeps its size.
            const double escala = std::min(1.0, largura / natural.width());
            formato.setWidth(natural.width() * escala);
            formato.setHeight(natural.height() * escala);
            imagens.push_back({fragmento.position(), fragmento.position() + fragmento.length(), formato});
        }
    }
    for (const Imagem &imagem : imagens) {
        QTextCursor cursor(documento);
        cursor.setPosition(imagem.inicio);
        cursor.setPosition(imagem.fim, QTextCursor::KeepAnchor);
        cursor.setCharFormat(imagem.formato);
    }
}

JanelaAjuda *JanelaAjuda::Mostra(const QUrl &pagina, const QUrl &conteudo, QWidget *pai)
{
    // A window outside the modal dialog would be shown but take no input.
    QWidget *dono = QApplication::activeModalWidget();
    if (!dono && pai)
        dono = pai->window();
    // The parent and the contents page are fixed when the window is built, so a change in either,
    // such as a modal dialog now open or another help language, needs a new window.
    if (aberta && (aberta->parentWidget() != dono || aberta->conteudo_ != conteudo)) {
        // deleteLater waits for the event loop, so the old window is hidden at once and the
        // pointer cleared by hand; otherwise the test below would still find it.
        aberta->hide();
        aberta->deleteLater();
        aberta = nullptr;
    }
    if (!aberta)
        aberta = new JanelaAjuda(conteudo, dono);
    // Loading comes before showing, for a new window as well as a reused one; if showing changes
    // the viewport's size, the resize fits the pictures again.
    aberta->texto->setSource(pagina);
    aberta->show();
    // A window already open may lie behind others, and show alone would not bring it forward.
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
    // Opens the page now on view, not the one the window was first opened with.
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
    // A relative link is read against the current page: "b.html" on a page in /help/pt/ leads to
    // /help/pt/b.html, and "#x" to a place on the same page. A full address comes through
    // unchanged.
    const QUrl destino = texto->source().resolved(url);
    if (destino.isLocalFile())
        texto->setSource(destino);
    else
        QDesktopServices::openUrl(destino);
}
