#pragma once
// The audit trail window: the records of the configured archive filtered by date, user, logger
// serial, acquisition and action, sortable by any column, exported to CSV or PDF as mirelo-cli
// exports them, and the chain verified on request.

#include "app/arquivodados/EnderecoBanco.h"
#include "app/auditoria/TrilhaAuditoria.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class ModeloTrilha;

class TFormTrilhaAuditoria : public QDialog {
    Q_OBJECT
public:
    // The archive the settings file names unless `endereco` is given.
    explicit TFormTrilhaAuditoria(QWidget *pai = nullptr, const QString &endereco = {});
    ~TFormTrilhaAuditoria() override;

    // The controls, for tests and scripts of the window.
    QCheckBox *ckbDe, *ckbAte;
    QDateTimeEdit *dtpDe, *dtpAte; // the workstation's local time
    QLineEdit *edtUsuario, *edtSerie, *edtColeta;
    QComboBox *cbxAcao;
    QPushButton *btnProcurar, *btnExportarCsv, *btnExportarPdf, *btnVerificar, *btnFechar;
    QTableView *stgTrilha;
    QLabel *lblResultado;

    // The filter the controls say (the dates in UTC, as the records keep them).
    FiltroAuditoria Filtro() const;
    const ModeloTrilha &Modelo() const { return *modelo_; }
    const QSortFilterProxyModel &Ordem() const { return *ordem_; }

    // Lists the records; false (after the message) when the archive cannot be read.
    bool btnProcurarClick();
    // Writes the records as shown (in their order) to `caminho`, a PDF when it ends in .pdf;
    // asks for the file when empty. False when not written (said).
    bool Exporta(bool pdf, const QString &caminho = {});
    // Verifies the whole chain and says the result; false when the archive cannot be read.
    bool btnVerificarClick();

private:
    bool Conecta();
    void AtualizaBotoes();

    QString endereco_;
    std::unique_ptr<BancoArquivo> banco_;
    FiltroAuditoria listado_;
    ModeloTrilha *modelo_;
    QSortFilterProxyModel *ordem_;
};
