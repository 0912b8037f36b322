/*
 * Finds icons by name, in the desktop theme first and then among pictures compiled into the
 * program. Built-in pictures are single-colour shapes, repainted in the palette's text colours
 * when the icon is made. A proxy style settles whether dialog buttons show icons by asking the
 * same theme. Paths to the named pictures come from one helper, which also registers the resource
 * before its first use.
 */
#include "app/data/ui/Icones.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>

// The resource lives in this static library: initialising it here keeps it linked in.
static void IniciaRecursoIcones()
{
    // The macro has to be used outside any namespace, which is why this function stands apart from
    // the helpers below.
    Q_INIT_RESOURCE(mirelo_icones);
}

namespace {

QString Recurso(const QString &nome, int tamanho)
{
    // The static makes the registration run once, on the first path asked for.
    static const bool iniciado = (IniciaRecursoIcones(), true);
    Q_UNUSED(iniciado);
    return QStringLiteral(":/icones/%1-%2.png").arg(nome).arg(tamanho);
}

// A symbolic picture (one colour with alpha) in `cor`, keeping its alpha.
QPixmap Tingido(const QString &caminho, const QColor &cor)
{
    QImage imagem(caminho);
    if (imagem.isNull())
        return {};
    imagem = imagem.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter pintor(&imagem);
    // SourceIn paints the colour only as strongly as the picture's alpha: a half transparent edge
    // pixel stays half transparent, and the background stays empty.
    pintor.setCompositionMode(QPainter::CompositionMode_SourceIn);
    pintor.fillRect(imagem.rect(), cor);
    pintor.end();
    return QPixmap::fromImage(imagem);
}

QIcon Embutido(const QString &nome)
{
    // The colours are read now and baked into the pixmaps; an icon already made does not follow a
    // later change of palette.
    const QPalette paleta = QApplication::palette();
    QIcon icone;
    for (int tamanho : {24, 48}) {
        const QPixmap ativo =
            Tingido(Recurso(nome, tamanho), paleta.color(QPalette::Active, QPalette::WindowText));
        // A missing size is left out; with both missing the icon stays null.
        if (ativo.isNull())
            continue;
        icone.addPixmap(ativo);
        // A disabled command looks disabled: the palette's disabled text colour, faded.
        QColor apagado = paleta.color(QPalette::Disabled, QPalette::WindowText);
        apagado.setAlphaF(0.45);
        icone.addPixmap(Tingido(Recurso(nome, tamanho), apagado), QIcon::Disabled);
    }
    return icone;
}

class EstiloPrograma : public QProxyStyle {
public:
    int styleHint(StyleHint dica, const QStyleOption *opcao, const QWidget *widget,
                  QStyleHintReturn *retorno) const override
    {
        if (dica == SH_DialogButtonBox_ButtonsHaveIcons && !QIcon::hasThemeIcon(QStringLiteral("dialog-ok")))
            return 0;
        return QProxyStyle::styleHint(dica, opcao, widget, retorno);
    }
};

} // namespace

void AjustaEstiloDialogos()
{
    // The application takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new EstiloPrograma);
}

bool IconeEmbutido(const QString &nome)
{
    // Only the 24 pixel picture is looked for, so a name that has just the 48 one counts as
    // absent.
    return QFile::exists(Recurso(nome, 24));
}

QIcon IconeTema(const QStringList &nomes)
{
    // The theme is tried for all the names before the built-in set: given two names, a second one
    // the theme has wins over a first one that is only built in.
    for (const QString &nome : nomes)
        if (QIcon::hasThemeIcon(nome))
            return QIcon::fromTheme(nome);
    for (const QString &nome : nomes)
        if (IconeEmbutido(nome))
            return Embutido(nome);
    return {};
}

QIcon IconePrograma()
{
    // Called only for its side effect, since the paths below do not go through it.
    Recurso(QString(), 0); // the resource initialised
    QIcon embutido;
    for (int tamanho : {16, 22, 24, 32, 48, 64, 128, 256})
        embutido.addFile(QStringLiteral(":/icones/programa/%1.png").arg(tamanho), QSize(tamanho, tamanho));
    return QIcon::fromTheme(QStringLiteral("org.mirelo.MireloII"), embutido);
}
