#pragma once
// The archive window: finds acquisitions by serial number, title, dates, alarm excursions and
// the lack of an approval, lists them sortable with their signatures, opens one, signs one
// ("Assinar…") and exports the list.

#include "app/arquivodados/BancoArquivo.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <memory>

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class ModeloListaArquivo;

class TFormArquivoDados : public QDialog {
    Q_OBJECT
public:
    // `abre` opens an acquisition file as a document (the main window's opener). The archive
    // is the one the settings file names unless `endereco` is given.
    explicit TFormArquivoDados(std::function<void(const QString &)> abre, QWidget *pai = nullptr,
                               const QString &endereco = {});
    ~TFormArquivoDados() override;

    // The controls, for tests and scripts of the window.
    QLineEdit *edtSerie;
    QLineEdit *edtTitulo;
    QCheckBox *ckbDe, *ckbAte;
    QDateTimeEdit *dtpDe, *dtpAte;
    QCheckBox *ckbExcursoes, *ckbSemAprovacao;
    QPushButton *btnProcurar, *btnAbrir, *btnAssinar, *btnExportar, *btnFechar;
    QTableView *stgLista;
    QLabel *lblResultado;

    // Entries fetched at a time; the list fetches the next ones as it scrolls to its end.
    int TamanhoPagina = 500;

    FiltroBusca Filtro() const;
    const ModeloListaArquivo &Modelo() const { return *modelo_; }

    // Runs the search; false (after the message) when the archive cannot be read.
    bool btnProcurarClick();
    void btnAbrirClick();
    // The signature dialog for the selected entry's file; the list is read again once signed.
    // True when signed.
    bool btnAssinarClick();
    // Writes the list shown to `caminho` (asks for one when empty).
    bool btnExportarClick(const QString &caminho = {});

private:
    bool Conecta();
    void AtualizaBotoes();
    void MostraQuantidade();
    // A page of the search from `deslocamento`: its entries and whether more follow. Empty
    // (after the message) when the archive cannot be read.
    std::optional<std::pair<std::vector<EntradaArquivo>, bool>> Pagina(const FiltroBusca &f,
                                                                       int deslocamento);

    std::function<void(const QString &)> abre_;
    QString endereco_;
    std::unique_ptr<BancoArquivo> banco_;
    ModeloListaArquivo *modelo_;
    QSortFilterProxyModel *ordem_;
    bool avisouSomenteLeitura_ = false;
};
