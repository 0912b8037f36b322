#include "Icones.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

// The resource lives in this static library: initialising it here keeps it linked in.
static void IniciaRecursoIcones()
{
    Q_INIT_RESOURCE(mirelo_icones);
}

namespace {

QString Recurso(const QString &nome, int tamanho)
{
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
    pintor.setCompositionMode(QPainter::CompositionMode_SourceIn);
    pintor.fillRect(imagem.rect(), cor);
    pintor.end();
    return QPixmap::fromImage(imagem);
}

QIcon Embutido(const QString &nome)
{
    const QColor cor = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    QIcon icone;
    for (int tamanho : {24, 48}) {
        const QPixmap p = Tingido(Recurso(nome, tamanho), cor);
        if (!p.isNull())
            icone.addPixmap(p);
    }
    return icone;
}

} // namespace

bool IconeEmbutido(const QString &nome)
{
    return QFile::exists(Recurso(nome, 24));
}

QIcon IconeTema(const QStringList &nomes)
{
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
    Recurso(QString(), 0); // the resource initialised
    QIcon embutido;
    for (int tamanho : {16, 22, 24, 32, 48, 64, 128, 256})
        embutido.addFile(QStringLiteral(":/icones/programa/%1.png").arg(tamanho), QSize(tamanho, tamanho));
    return QIcon::fromTheme(QStringLiteral("org.mirelo.MireloII"), embutido);
}
