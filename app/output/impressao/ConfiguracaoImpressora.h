#pragma once
// "Configurar Impressora": the printer every print starts from (a printer of the system or a
// PDF file), its paper and its orientation. The choice is plain values applied to the shared
// QPrinter; the dialog only shows them.

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <vector>

class QComboBox;
class QPrinter;
class QRadioButton;

struct EscolhaImpressora {
    QString impressora; // a printer of the system; empty = a PDF file
    QPageSize::PageSizeId papel = QPageSize::A4;
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
};

// What the printer is set to now.
EscolhaImpressora EscolhaAtual(const QPrinter &impressora);
// Sets the printer (or the PDF output), then the paper and the orientation.
void AplicaEscolha(QPrinter &impressora, const EscolhaImpressora &escolha);
// The paper sizes offered for a printer: the ones it reports, else the common ones.
std::vector<QPageSize::PageSizeId> PapeisDaImpressora(const QString &impressora);

class TDlgConfiguraImpressora : public QDialog {
    Q_OBJECT
public:
    TDlgConfiguraImpressora(QPrinter &impressora, QWidget *pai = nullptr);

    // The controls' current choice (OK applies it to the printer).
    EscolhaImpressora Escolha() const;

    QComboBox *cbbImpressora = nullptr;
    QComboBox *cbbPapel = nullptr;
    QRadioButton *rdbRetrato = nullptr;
    QRadioButton *rdbPaisagem = nullptr;

private:
    void PreenchePapeis(QPageSize::PageSizeId preferido);
    QPrinter &impressora_;
};
