#pragma once
// The export dialog: what to export of the active document (its general information, its
// table or both) and the file, whose extension chooses the format. Created for one export and
// released after.

#include "app/output/Exportacao.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class DocumentoColeta;

class TfrmExportacao : public QDialog {
    Q_OBJECT
public:
    // `documento`: what is exported (the OK closes without writing when there is none).
    explicit TfrmExportacao(const DocumentoColeta *documento = nullptr, QWidget *pai = nullptr);

    QGroupBox *grbExportacao = nullptr;
    QCheckBox *ckbInformacoesGerais = nullptr;
    QCheckBox *ckbTabelaAquisicoes = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancela = nullptr;
    QPushButton *btnAjuda = nullptr;

    static constexpr int ContextoAjuda = 900;

    // The export of the active document: the save dialog, the warning for formats without the
    // information, the file; the dialog then closes whether the file was written or not.
    void btnOKClick();

    // The file written and its format's name ("CSV"), once the export succeeded; else empty.
    const QString &Exportado() const { return exportado_; }
    const QString &FormatoExportado() const { return formatoExportado_; }

private:
    void ckbClick();
    const DocumentoColeta *documento_;
    QString exportado_, formatoExportado_;
};

struct ExportacaoFeita {
    QString arquivo; // absolute; empty when nothing was written
    QString formato; // "CSV", "PDF"...
};

// The export command: the dialog for `documento` (the active one), shown modally; what it wrote.
ExportacaoFeita ExecutaExportacao(const DocumentoColeta *documento, QWidget *pai);
