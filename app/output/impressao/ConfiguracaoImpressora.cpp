/*
 * Moves a printer choice between a QPrinter and the dialog's controls. The constructor shows what
 * EscolhaAtual reads, Escolha reads the controls back, and AplicaEscolha writes that to the
 * printer on OK; cancelling leaves the printer as it was. An empty printer name means PDF output
 * in all of these steps. The papers depend on the selected printer, so PreenchePapeis refills
 * their list whenever the selection changes.
 */
#include "app/output/impressao/ConfiguracaoImpressora.h"

#include "app/textos/Textos.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

EscolhaImpressora EscolhaAtual(const QPrinter &impressora)
{
    EscolhaImpressora e;
    // Any other output format leaves the name empty, which selects the PDF entry in the dialog.
    if (impressora.outputFormat() == QPrinter::NativeFormat)
        e.impressora = impressora.printerName();
    e.papel = impressora.pageLayout().pageSize().id();
    // A custom size cannot be rebuilt from its id alone, and PapeisDaImpressora does not list it,
    // so A4 takes its place.
    if (e.papel == QPageSize::Custom)
        e.papel = QPageSize::A4;
    e.orientacao = impressora.pageLayout().orientation();
    return e;
}

void AplicaEscolha(QPrinter &impressora, const EscolhaImpressora &escolha)
{
    if (escolha.impressora.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
    } else {
        impressora.setOutputFormat(QPrinter::NativeFormat);
        impressora.setPrinterName(escolha.impressora);
    }
    // Paper and orientation come after the output, because switching the format or the printer can
    // change the page layout.
    impressora.setPageSize(QPageSize(escolha.papel));
    impressora.setPageOrientation(escolha.orientacao);
}

std::vector<QPageSize::PageSizeId> PapeisDaImpressora(const QString &impressora)
{
    std::vector<QPageSize::PageSizeId> papeis;
    if (!impressora.isEmpty())
        for (const QPageSize &p : QPrinterInfo::printerInfo(impressora).supportedPageSizes())
            if (p.id() != QPageSize::Custom)
                papeis.push_back(p.id());
    // Serves PDF output, and also a printer that reports no size or only custom ones. The list is
    // therefore never empty, and PreenchePapeis can count on an entry 0.
    if (papeis.empty())
        papeis = {QPageSize::A4, QPageSize::Letter, QPageSize::Legal,    QPageSize::A3,
                  QPageSize::A5, QPageSize::B5,     QPageSize::Executive};
    return papeis;
}

TDlgConfiguraImpressora::TDlgConfiguraImpressora(QPrinter &impressora, QWidget *pai)
    : QDialog(pai), impressora_(impressora)
{
    setObjectName(QStringLiteral("DlgConfiguraImpressora"));
    // The "&" marks a shortcut letter in menu and button texts; a window title would show it.
    setWindowTitle(QString(Texto(T1::ConfigurarImpressora)).remove(QLatin1Char('&')));
    const EscolhaImpressora atual = EscolhaAtual(impressora);

    cbbImpressora = new QComboBox(this);
    cbbImpressora->setObjectName(QStringLiteral("cbbImpressora"));
    const QString padrao = QPrinterInfo::defaultPrinterName();
    for (const QString &nome : QPrinterInfo::availablePrinterNames())
        cbbImpressora->addItem(nome, nome);
    // The PDF entry carries an empty name as its data, so findData and Escolha treat it like a
    // printer. It is added last, which the fallback below relies on.
    cbbImpressora->addItem(Texto(T24::ArquivoPdf), QString());
    int indice = cbbImpressora->findData(atual.impressora);
    if (atual.impressora.isEmpty() && impressora.outputFormat() == QPrinter::NativeFormat)
        indice = cbbImpressora->findData(padrao); // a printer never chosen: the system's default
    // A printer no longer installed gives -1 and falls back to PDF: with two printers listed,
    // entry 3 - 1 = 2.
    cbbImpressora->setCurrentIndex(indice >= 0 ? indice : cbbImpressora->count() - 1);

    cbbPapel = new QComboBox(this);
    cbbPapel->setObjectName(QStringLiteral("cbbPapel"));
    // Needs the printer already selected, since the papers are those of the current entry.
    PreenchePapeis(atual.papel);
    // The current paper is read before PreenchePapeis clears the list, so it survives the change
    // when the new printer offers it.
    connect(cbbImpressora, &QComboBox::currentIndexChanged, this,
            [this] { PreenchePapeis(QPageSize::PageSizeId(cbbPapel->currentData().toInt())); });

    auto *grbOrientacao = new QGroupBox(Texto(T24::Orientacao), this);
    grbOrientacao->setObjectName(QStringLiteral("grbOrientacao"));
    rdbRetrato = new QRadioButton(Texto(T24::Retrato), grbOrientacao);
    rdbRetrato->setObjectName(QStringLiteral("rdbRetrato"));
    rdbPaisagem = new QRadioButton(Texto(T24::Paisagem), grbOrientacao);
    rdbPaisagem->setObjectName(QStringLiteral("rdbPaisagem"));
    (atual.orientacao == QPageLayout::Landscape ? rdbPaisagem : rdbRetrato)->setChecked(true);
    auto *lo = new QHBoxLayout(grbOrientacao);
    lo->addWidget(rdbRetrato);
    lo->addWidget(rdbPaisagem);
    lo->addStretch();

    auto *formulario = new QFormLayout;
    formulario->addRow(Texto(T24::Impressora), cbbImpressora);
    formulario->addRow(Texto(T24::Papel), cbbPapel);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Applied before accept(), so the printer is already set when exec() returns to the caller.
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        AplicaEscolha(impressora_, Escolha());
        accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(formulario);
    raiz->addWidget(grbOrientacao);
    raiz->addWidget(botoes);
}

void TDlgConfiguraImpressora::PreenchePapeis(QPageSize::PageSizeId preferido)
{
    cbbPapel->clear();
    for (QPageSize::PageSizeId id : PapeisDaImpressora(cbbImpressora->currentData().toString()))
        cbbPapel->addItem(QPageSize::name(id), int(id));
    // A size the printer lacks gives way to its first: coming from A3 to a list of Letter and
    // Legal selects Letter.
    const int indice = cbbPapel->findData(int(preferido));
    cbbPapel->setCurrentIndex(indice >= 0 ? indice : 0);
}

EscolhaImpressora TDlgConfiguraImpressora::Escolha() const
{
    EscolhaImpressora e;
    e.impressora = cbbImpressora->currentData().toString();
    // The id comes from the item's data, not from its visible name, which is only for display.
    e.papel = QPageSize::PageSizeId(cbbPapel->currentData().toInt());
    e.orientacao = rdbPaisagem->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return e;
}
