#include "UAbout.h"

#include "Textos.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

TFormAbout::TFormAbout(const QString &versao, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(Texto(14, 19));
    auto *icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto *nome = new QLabel(QStringLiteral("Mirelo II"), this);
    QFont fonte = nome->font();
    fonte.setPointSize(fonte.pointSize() + 6);
    fonte.setBold(true);
    nome->setFont(fonte);
    auto *lblVersao = new QLabel(Texto(4, 1) + versao, this);
    auto *descricao = new QLabel(Texto(14, 20), this);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *grade = new QGridLayout(this);
    grade->addWidget(icone, 0, 0, 3, 1, Qt::AlignTop);
    grade->addWidget(nome, 0, 1);
    grade->addWidget(lblVersao, 1, 1);
    grade->addWidget(descricao, 2, 1);
    grade->addWidget(botoes, 3, 0, 1, 2);
}
