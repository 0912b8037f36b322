#pragma once
// The signature dialog ("Assinar…"): the file, the meaning from the list, the reason, the signer
// and their password. What it asks and checks is FormularioAssinatura's; every answer goes
// through the one message box.

#include "app/auditoria/FormularioAssinatura.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TFormAssinatura : public QDialog {
    Q_OBJECT
public:
    // The form must have been prepared (FormularioAssinatura::Prepara).
    TFormAssinatura(FormularioAssinatura &formulario, QWidget *pai = nullptr);

    QLabel *lblArquivo, *lblAssinante, *lblMotivo;
    QComboBox *cbbSignificado;
    QLineEdit *edtMotivo, *edtSenha;
    QDialogButtonBox *botoes;

    // OK: what is missing is said with the focus on its field; otherwise the signature is asked
    // for and its result said. Closes once signed; a refused attempt leaves the dialog open with
    // the password field empty. True when signed.
    bool btnOkClick();

private:
    FormularioAssinatura &formulario_;
};

// The whole command: reaches the archive (a message when it cannot), shows the dialog over
// `pai`. True when the file was signed.
bool AssinaArquivo(const QString &caminho, QWidget *pai = nullptr, const QString &endereco = {});
