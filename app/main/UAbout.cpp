/*
 * Builds the about dialog: a column of labels beside the program icon, with the build, the licence
 * and the settings file among them, and OK and Help buttons below. The texts come from the text
 * table when the dialog is constructed, so a dialog already built keeps its language.
 */
#include "app/main/UAbout.h"

#include "app/data/ui/Ajuda.h"
#include "app/data/base/ArquivoIni.h"
#include "app/data/ui/Icones.h"
#include "app/textos/Textos.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#ifndef MIRELO_COMMIT
// QStringLiteral needs a string literal, so both macros must exist even when the build does not
// define them.
#define MIRELO_COMMIT ""
#endif
#ifndef MIRELO_TIPO_COMPILACAO
#define MIRELO_TIPO_COMPILACAO ""
#endif

namespace {

QLabel *Rotulo(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setWordWrap(true);
    // Lets the user select and copy the text, and follow links by mouse or keyboard.
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return l;
}

// The build as the source tree knew it when configured: commit and build type.
QString Compilacao()
{
    QString texto = QStringLiteral(MIRELO_COMMIT);
    const QString tipo = QStringLiteral(MIRELO_TIPO_COMPILACAO);
    // Commit "abc123" with type "Release" gives "abc123 (Release)"; the type alone gives
    // "(Release)" with no leading space; if both are empty the label shows a dash.
    if (!tipo.isEmpty())
        texto +=
            (texto.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') + tipo + QLatin1Char(')');
    return texto.isEmpty() ? QStringLiteral("-") : texto;
}

} // namespace

TFormAbout::TFormAbout(const QString &versao, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(Texto(T14::Sobre));
    setObjectName(QStringLiteral("FormAbout"));
    auto *icone = new QLabel(this);
    icone->setPixmap(IconePrograma().pixmap(64, 64));
    auto *nome = new QLabel(QStringLiteral("Mirelo II"), this);
    QFont fonte = nome->font();
    fonte.setPointSize(fonte.pointSize() + 6);
    fonte.setBold(true);
    nome->setFont(fonte);
    auto *lblVersao = new QLabel(Texto(T4::Versao) + versao, this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    auto *compilacao = Rotulo(Texto(T19::Compilacao).arg(Compilacao()), this);
    compilacao->setObjectName(QStringLiteral("lblCompilacao"));
    auto *descricao = Rotulo(Texto(T14::SoftwareConfiguracaoRegistrador), this);
    auto *licenca = Rotulo(Texto(T19::LicencaGnuGplVersao).arg(QString::fromLatin1(qVersion())), this);
    licenca->setObjectName(QStringLiteral("lblLicenca"));

    // The settings file, its folder a link the file manager opens.
    const QFileInfo ini(QFile::decodeName(QByteArray::fromStdString(CaminhoArquivoIni())));
    // The link goes to the folder while its visible text is the full file path. The two-argument
    // arg below replaces both markers in one pass, so a "%2" inside the folder's URL is not taken
    // for a marker.
    const QString pasta = QUrl::fromLocalFile(ini.absolutePath()).toString();
    auto *configuracao =
        Rotulo(Texto(T19::ArquivoConfiguracoes)
                   .arg(QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(pasta, QDir::toNativeSeparators(ini.absoluteFilePath()).toHtmlEscaped())),
               this);
    configuracao->setObjectName(QStringLiteral("lblConfiguracao"));
    // Without this the label would emit linkActivated, which nothing here handles, instead of
    // opening the folder.
    configuracao->setOpenExternalLinks(true);
    auto *ajuda = Rotulo(Texto(T19::ManualProgramaMenuAjuda), this);

    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
    botoes->button(QDialogButtonBox::Help)->setText(Texto(T2::BotaoAjuda));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::helpRequested, this, [this] { AbreAjuda(100, this); });

    auto *grade = new QGridLayout(this);
    grade->setHorizontalSpacing(16);
    // The icon spans seven rows, one for each widget in the list below; change both together.
    // After the loop linha is 7, the row of the buttons.
    grade->addWidget(icone, 0, 0, 7, 1, Qt::AlignTop);
    int linha = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{nome, lblVersao, compilacao, descricao, licenca,
                                                       configuracao, ajuda})
        grade->addWidget(w, linha++, 1);
    grade->addWidget(botoes, linha, 0, 1, 2);
    grade->setColumnStretch(1, 1);
    setMinimumWidth(480);
}
