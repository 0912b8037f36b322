#pragma once
// The question the program puts before a change the audit trail records, when the settings ask
// for a reason: what is about to change, a field for the reason, OK only once a reason is typed,
// Cancel leaves the change undone. Tests answer it through Respostas().Motivo; with the message
// boxes intercepted and no answer set, it is cancelled, so no test ever waits on it.

#include <QDialog>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

class TfrmMotivo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMotivo(const QString &alteracao, QWidget *pai = nullptr);

    QLabel *lblAlteracao;
    QPlainTextEdit *edtMotivo;
    QDialogButtonBox *botoes;

    QString Motivo() const;
    bool OkHabilitado() const;
    // Shown modally (or answered by a test): true when OK was pressed.
    bool Executa();
};

// Asks for the reason of `alteracao`: the text typed, nullopt when cancelled.
std::optional<QString> PedeMotivo(const QString &alteracao, QWidget *pai = nullptr);
