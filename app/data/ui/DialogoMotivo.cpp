/*
 * Asks for a typed reason in a modal dialog and returns it trimmed. The state of the OK button is
 * the single rule for a valid answer: each change of the text updates it, and both the button box
 * and a test's answer are checked against it. The free function runs the dialog and turns a cancel
 * into nullopt.
 */
#include "app/data/ui/DialogoMotivo.h"

#include "app/data/ui/Mensagem.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMotivo::TfrmMotivo(const QString &alteracao, QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmMotivo"));
    setWindowTitle(Texto(T42::MotivoAlteracao));
    lblAlteracao = new QLabel(Texto(T42::TrilhaAuditoriaRegistraEsta).arg(alteracao), this);
    lblAlteracao->setWordWrap(true);
    edtMotivo = new QPlainTextEdit(this);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    // Tab goes on to the buttons instead of being typed into the reason.
    edtMotivo->setTabChangesFocus(true);
    edtMotivo->setMinimumHeight(edtMotivo->fontMetrics().lineSpacing() * 4);
    botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(lblAlteracao);
    coluna->addWidget(edtMotivo, 1);
    coluna->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        // Accepting asks the button's state again, so an accepted signal that comes without a
        // click on OK cannot pass a blank reason.
        if (OkHabilitado())
            accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Blanks are no reason.
    auto atualiza = [this] { botoes->button(QDialogButtonBox::Ok)->setEnabled(!Motivo().isEmpty()); };
    connect(edtMotivo, &QPlainTextEdit::textChanged, this, atualiza);
    // No textChanged has come yet for the empty field, so OK is disabled by this first call.
    atualiza();
    resize(460, sizeHint().height());
    edtMotivo->setFocus();
}

QString TfrmMotivo::Motivo() const
{
    return edtMotivo->toPlainText().trimmed();
}

bool TfrmMotivo::OkHabilitado() const
{
    return botoes->button(QDialogButtonBox::Ok)->isEnabled();
}

bool TfrmMotivo::Executa()
{
    // The test's answer works on the dialog without exec, and its yes counts only if the text it
    // left enables OK.
    if (Respostas().Motivo)
        return Respostas().Motivo(*this) && OkHabilitado();
    if (InterceptaMensagens::Ligada())
        return false;
    return exec() == QDialog::Accepted;
}

std::optional<QString> PedeMotivo(const QString &alteracao, QWidget *pai)
{
    TfrmMotivo dialogo(alteracao, pai ? pai : QApplication::activeWindow());
    if (!dialogo.Executa() || dialogo.Motivo().isEmpty())
        return std::nullopt;
    return dialogo.Motivo();
}
