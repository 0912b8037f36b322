/*
 * Paints a fixed-size start-up picture with the program's name and version, centred on a visible
 * window or else on the primary screen, and hides it by timer.
 */
#include "app/main/Usplash.h"

#include "app/textos/Textos.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

TFormSplash::TFormSplash(const QString &versao, const QString &dataCompilacao, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    rotulo_ =
        Texto(T4::Versao) + versao + QStringLiteral(" ") + QStringLiteral(" - ") + dataCompilacao.toUpper();
    setFixedSize(420, 240);
}

void TFormSplash::Apresenta(QWidget *sobre)
{
    const QRect area = sobre && sobre->isVisible() ? sobre->frameGeometry()
                                                   : QGuiApplication::primaryScreen()->availableGeometry();
    // The size was fixed in the constructor, so rect() already has its final centre before the
    // window is first shown.
    move(area.center() - rect().center());
    show();
    raise();
    // The window is only hidden, not deleted; its owner still has to destroy it. With this as
    // context, the timer call is dropped if the window goes first.
    QTimer::singleShot(3000, this, &QWidget::hide);
}

void TFormSplash::paintEvent(QPaintEvent *)
{
    // The picture: a plain gradient with the program's name; any image will do.
    QPainter p(this);
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, QColor(0, 70, 140));
    fundo.setColorAt(1, QColor(0, 140, 200));
    p.fillRect(rect(), fundo);
    p.setPen(Qt::white);
    QFont titulo(QStringLiteral("Liberation Sans"), 34, QFont::Bold);
    p.setFont(titulo);
    // Cutting 60 pixels off the bottom centres the name at 90 instead of 120, leaving room for the
    // version line.
    p.drawText(rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, QStringLiteral("Mirelo II"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 11));
    p.drawText(rect().adjusted(10, 0, -10, -20), Qt::AlignHCenter | Qt::AlignBottom, rotulo_);
}
