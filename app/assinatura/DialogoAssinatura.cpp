/*
 * Shows the signature dialog and carries one signing from the prepared form to its result.
 * AssinaArquivo prepares a FormularioAssinatura, then runs the dialog modally over it; the dialog
 * keeps only a reference and fills its labels and its list of meanings from the form once, when
 * built. On OK, btnOkClick hands the meaning, the reason and the password to the form, which says
 * what is missing and whether the signature was made. A refusal keeps the dialog open for another
 * try, and accept() is reached only once Assinada() is true.
 */
#include "app/assinatura/DialogoAssinatura.h"

#include "app/data/MapaAjuda.h"
#include "app/data/ui/Ajuda.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormAssinatura::TFormAssinatura(FormularioAssinatura &formulario, QWidget *pai)
    : QDialog(pai), formulario_(formulario)
{
    setObjectName(QStringLiteral("FormAssinatura"));
    DefineContextoAjuda(this, ContextoAjudaAssinatura);
    // The text is shared with a command whose '&' marks a keyboard shortcut; a window title would
    // show that character as it is.
    QString titulo = Texto(T43::Assinar);
    setWindowTitle(titulo.remove(QLatin1Char('&')));
    setModal(true);

    lblArquivo = new QLabel(QFileInfo(formulario.Caminho()).fileName(), this);
    lblArquivo->setToolTip(formulario.Caminho());
    lblArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cbbSignificado = new QComboBox(this);
    // Each item carries its meaning as a number, so btnOkClick reads the choice back from the data
    // and does not depend on the translated text.
    for (SignificadoAssinatura s : formulario.Significados())
        cbbSignificado->addItem(TextoSignificado(s), int(s));
    edtMotivo = new QLineEdit(this);
    edtMotivo->setMaxLength(500);
    lblAssinante = new QLabel(formulario.Signatario(), this);
    edtSenha = new QLineEdit(this);
    edtSenha->setEchoMode(QLineEdit::Password);
    // Nothing the field held may leave it: no copy, no drag, no undo history.
    edtSenha->setContextMenuPolicy(Qt::NoContextMenu);
    edtSenha->setDragEnabled(false);
    botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *campos = new QFormLayout;
    campos->addRow(Texto(T43::Arquivo), lblArquivo);
    campos->addRow(Texto(T43::Significado), cbbSignificado);
    lblMotivo = new QLabel(
        Texto(T43::Motivo) + (formulario.MotivoObrigatorio() ? QStringLiteral(" *") : QString()), this);
    campos->addRow(lblMotivo, edtMotivo);
    campos->addRow(Texto(T43::Assinante), lblAssinante);
    campos->addRow(Texto(T43::Senha), edtSenha);
    auto *aviso = new QLabel(Texto(T43::AssinaturaEletronicaSenhaConfirma), this);
    aviso->setWordWrap(true);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(campos);
    raiz->addWidget(aviso);
    raiz->addWidget(botoes);
    setMinimumWidth(460);

    // OK goes to btnOkClick and not straight to accept(), otherwise the dialog would close on a
    // refused attempt too.
    connect(botoes, &QDialogButtonBox::accepted, this, &TFormAssinatura::btnOkClick);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    edtSenha->setFocus();
}

bool TFormAssinatura::btnOkClick()
{
    QByteArray senha = edtSenha->text().toUtf8();
    // The field forgets the password at once, whatever comes next.
    edtSenha->clear();
    const QString motivo = edtMotivo->text();
    if (const QString falta = formulario_.Falta(motivo, senha); !falta.isEmpty()) {
        // Wiped before the message is shown, so the password does not stay in this buffer while
        // the user reads. A missing reason therefore means typing the password again, though the
        // focus goes to the reason first.
        ApagaSegredo(senha);
        Mensagem(TipoMensagem::Aviso, falta, QMessageBox::Ok, this);
        (motivo.trimmed().isEmpty() && formulario_.MotivoObrigatorio() ? edtMotivo : edtSenha)->setFocus();
        return false;
    }
    const auto significado = SignificadoAssinatura(cbbSignificado->currentData().toInt());
    formulario_.Assina(significado, motivo, senha);
    if (!formulario_.Assinada()) {
        Mensagem(TipoMensagem::Aviso, formulario_.Mensagem(), QMessageBox::Ok, this);
        edtSenha->setFocus();
        return false;
    }
    Mensagem(TipoMensagem::Informacao, formulario_.Mensagem(), QMessageBox::Ok, this);
    accept();
    return true;
}

bool AssinaArquivo(const QString &caminho, QWidget *pai, const QString &endereco)
{
    // The dialog refers to this object, so it is declared first and destroyed last.
    FormularioAssinatura formulario(caminho, endereco);
    if (!formulario.Prepara()) {
        Mensagem(TipoMensagem::Aviso, formulario.Mensagem(), QMessageBox::Ok, pai);
        return false;
    }
    TFormAssinatura dialogo(formulario, pai);
    return dialogo.exec() == QDialog::Accepted && formulario.Assinada();
}
