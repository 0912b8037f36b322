/*
 * Shows the audit trail in a non-modal window where it can be searched, checked and exported. A
 * search turns the fields into a filter, reads the matching records from the archive and hands
 * them to the model, which the table shows through a sorting proxy. The connection opens at the
 * first search or check and is kept for later ones; a failed read drops it, so the next attempt
 * connects again. The filter of the last successful search is kept with its rows, and an export
 * uses that filter and the table's order, whatever the fields hold by then.
 */
#include "app/auditoria/ui/JanelaTrilha.h"

#include "app/data/MapaAjuda.h"
#include "app/data/ui/Ajuda.h"
#include "app/auditoria/ModeloTrilha.h"
#include "app/auditoria/relatorio/ExportacaoTrilha.h"
#include "app/data/ui/CursorEspera.h"
#include "app/data/ui/Mensagem.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The actions the program records, offered in the action filter; any start of a name may be typed.
const char *const kAcoes[] = {
    "",      "document.", "document.mark", "document.comment", "document.formula", "download",
    "store", "save",      "import",        "export",           "report",           "config.write"};

// Gives an instant in the form the records use: 19:35 in a zone at −03:00 becomes 22:35:00.000Z on
// the same date. The final Z is plain text in the pattern, so the conversion to UTC must come
// first. With this fixed width, the order of the texts is the order in time.
QString InstanteUtc(const QDateTime &local)
{
    return local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

} // namespace

TFormTrilhaAuditoria::TFormTrilhaAuditoria(QWidget *pai, const QString &endereco)
    : QDialog(pai), endereco_(endereco)
{
    setObjectName(QStringLiteral("FormTrilhaAuditoria"));
    DefineContextoAjuda(this, ContextoAjudaTrilha);
    setWindowTitle(Texto(T42::TrilhaAuditoria));
    setModal(false);

    ckbDe = new QCheckBox(Texto(T42::De), this);
    ckbAte = new QCheckBox(Texto(T42::Ate), this);
    const QDateTime agora = QDateTime::currentDateTime();
    // The range offered runs from midnight one month ago to the last minute of today: opened on
    // 15/03/2027, it shows 15/02/2027 00:00 to 15/03/2027 23:59. It has no effect until its boxes
    // are ticked, which also enables the fields.
    dtpDe = new QDateTimeEdit(QDateTime(agora.date().addMonths(-1), QTime(0, 0)), this);
    dtpAte = new QDateTimeEdit(QDateTime(agora.date(), QTime(23, 59)), this);
    for (QDateTimeEdit *d : {dtpDe, dtpAte}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + 48);
        d->setCalendarPopup(true);
        d->setEnabled(false);
    }
    connect(ckbDe, &QCheckBox::toggled, dtpDe, &QWidget::setEnabled);
    connect(ckbAte, &QCheckBox::toggled, dtpAte, &QWidget::setEnabled);
    edtUsuario = new QLineEdit(this);
    edtSerie = new QLineEdit(this);
    // The upper bound is the largest 32-bit int, so a number accepted here also converts in
    // Filtro.
    edtSerie->setValidator(new QIntValidator(0, 2147483647, edtSerie));
    edtSerie->setMaximumWidth(110);
    edtColeta = new QLineEdit(this);
    cbxAcao = new QComboBox(this);
    cbxAcao->setEditable(true);
    // The first, empty entry becomes the current one, so a new window starts without a condition
    // on the action.
    for (const char *a : kAcoes)
        cbxAcao->addItem(QString::fromLatin1(a));
    cbxAcao->setMinimumWidth(cbxAcao->fontMetrics().horizontalAdvance(QStringLiteral("document.formula"))
                             + 48);
    btnProcurar = new QPushButton(Texto(T42::Procurar), this);
    btnProcurar->setDefault(true);
    btnExportarCsv = new QPushButton(Texto(T42::ExportarCsv), this);
    btnExportarPdf = new QPushButton(Texto(T42::ExportarPdf), this);
    btnVerificar = new QPushButton(Texto(T42::VerificarCadeia), this);
    btnFechar = new QPushButton(Texto(T42::Fechar), this);

    modelo_ = new ModeloTrilha(this);
    // Sorting happens in this proxy, and the model keeps the records in the order they were read.
    // A row number of the table is therefore not a row number of the model and must go through
    // mapToSource.
    ordem_ = new QSortFilterProxyModel(this);
    ordem_->setSourceModel(modelo_);
    // Sorts by the values the model gives for this role instead of the texts displayed, which are
    // the proxy's default.
    ordem_->setSortRole(ModeloTrilha::PapelOrdem);
    stgTrilha = new QTableView(this);
    stgTrilha->setModel(ordem_);
    stgTrilha->setSortingEnabled(true);
    // Starts in the order of the ids; a click on a column heading changes it.
    stgTrilha->sortByColumn(ColunaTrilhaId, Qt::AscendingOrder);
    stgTrilha->setSelectionBehavior(QAbstractItemView::SelectRows);
    stgTrilha->setSelectionMode(QAbstractItemView::SingleSelection);
    stgTrilha->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgTrilha->setAlternatingRowColors(true);
    stgTrilha->setWordWrap(false);
    stgTrilha->verticalHeader()->setVisible(false);
    stgTrilha->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    stgTrilha->horizontalHeader()->setStretchLastSection(true);
    lblResultado = new QLabel(this);

    // Two rows of filters: when and who, then what and on which logger or acquisition.
    auto *quando = new QHBoxLayout;
    quando->addWidget(ckbDe);
    quando->addWidget(dtpDe);
    quando->addSpacing(8);
    quando->addWidget(ckbAte);
    quando->addWidget(dtpAte);
    quando->addSpacing(16);
    quando->addWidget(new QLabel(Texto(T42::Usuario), this));
    quando->addWidget(edtUsuario, 1);
    quando->addSpacing(16);
    quando->addWidget(new QLabel(Texto(T42::NumeroSerie), this));
    quando->addWidget(edtSerie);
    auto *oQue = new QHBoxLayout;
    oQue->addWidget(new QLabel(Texto(T42::ColetaArquivoOuSha), this));
    oQue->addWidget(edtColeta, 2);
    oQue->addSpacing(16);
    oQue->addWidget(new QLabel(Texto(T42::Acao), this));
    oQue->addWidget(cbxAcao, 1);
    oQue->addSpacing(16);
    oQue->addWidget(btnProcurar);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblResultado, 1);
    rodape->addWidget(btnVerificar);
    rodape->addWidget(btnExportarCsv);
    rodape->addWidget(btnExportarPdf);
    rodape->addWidget(btnFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(quando);
    raiz->addLayout(oQue);
    raiz->addWidget(stgTrilha, 1);
    raiz->addLayout(rodape);
    resize(1280, 620);
    QWidget *ordem[] = {ckbDe,        dtpDe,          ckbAte,         dtpAte,      edtUsuario,
                        edtSerie,     edtColeta,      cbxAcao,        btnProcurar, stgTrilha,
                        btnVerificar, btnExportarCsv, btnExportarPdf, btnFechar};
    // Links each control to the one before it in the list, so the Tab key follows the layout
    // rather than the order in which the controls were created. A new control needs its place in
    // that list.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(btnProcurar, &QPushButton::clicked, this, &TFormTrilhaAuditoria::btnProcurarClick);
    for (QLineEdit *e : {edtUsuario, edtSerie, edtColeta})
        connect(e, &QLineEdit::returnPressed, this, &TFormTrilhaAuditoria::btnProcurarClick);
    connect(btnExportarCsv, &QPushButton::clicked, this, [this] { Exporta(false); });
    connect(btnExportarPdf, &QPushButton::clicked, this, [this] { Exporta(true); });
    connect(btnVerificar, &QPushButton::clicked, this, &TFormTrilhaAuditoria::btnVerificarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    // Comes last because it uses the model and both export buttons. The model is still empty, so
    // the exports start disabled.
    AtualizaBotoes();
}

TFormTrilhaAuditoria::~TFormTrilhaAuditoria() = default;

// Reads the fields as they are now; a box left unticked leaves its end of the period open. The To
// field shows whole minutes, so 23:59 becomes 23:59:59.999 and records from within that minute are
// found.
FiltroAuditoria TFormTrilhaAuditoria::Filtro() const
{
    FiltroAuditoria f;
    if (ckbDe->isChecked())
        f.De = InstanteUtc(dtpDe->dateTime());
    // The minute shown is included whole.
    if (ckbAte->isChecked())
        f.Ate = InstanteUtc(dtpAte->dateTime().addSecs(59).addMSecs(999));
    f.Usuario = edtUsuario->text().trimmed();
    bool ok = false;
    const int serie = edtSerie->text().trimmed().toInt(&ok);
    // An empty field does not convert, which leaves the serial out of the filter. The flag is what
    // tells this apart from a typed 0, which is a condition like other numbers.
    if (ok)
        f.NumeroSerie = serie;
    f.Arquivo = edtColeta->text().trimmed();
    f.Acao = cbxAcao->currentText().trimmed();
    return f;
}

// Makes sure banco_ is open before it is used: an open connection is kept, otherwise a new one is
// tried. On failure it tells the user itself and leaves banco_ empty, so callers just return.
bool TFormTrilhaAuditoria::Conecta()
{
    if (banco_ && banco_->Aberto())
        return true;
    banco_ = std::make_unique<BancoArquivo>();
    if (!banco_->Abre(EnderecoOuConfigurado(endereco_))) {
        // The message is copied before the reset, which destroys the object that holds it.
        const QString erro = banco_->Erro();
        banco_.reset();
        Mensagem(TipoMensagem::Aviso, erro, QMessageBox::Ok, this);
        return false;
    }
    return true;
}

bool TFormTrilhaAuditoria::btnProcurarClick()
{
    if (!Conecta())
        return false;
    const FiltroAuditoria filtro = Filtro();
    std::optional<std::vector<RegistroAuditoria>> registros;
    QString erro;
    {
        // The block ends the wait cursor before a message box can appear. The error text is copied
        // out because trilha ends with the block too.
        CursorEspera espera;
        TrilhaAuditoria trilha(*banco_);
        registros = trilha.Lista(filtro);
        erro = trilha.Erro();
    }
    // No value means the read failed; a search that matches nothing gives an empty list and goes
    // on below. After a failure the table and listado_ stay as they were, still matching each
    // other.
    if (!registros) {
        // The connection may have dropped: the next search connects again.
        banco_.reset();
        Mensagem(TipoMensagem::Aviso, erro, QMessageBox::Ok, this);
        return false;
    }
    // Set together with the rows, so the heading of an export describes what the table shows even
    // if the fields were edited since.
    listado_ = filtro;
    modelo_->Define(std::move(*registros));
    stgTrilha->resizeColumnsToContents();
    // Long paths and values are cut in the cell (the tip has them whole); a hash shows its start.
    for (int c = 0; c < ColunasTrilha; ++c)
        stgTrilha->setColumnWidth(c,
                                  std::min(stgTrilha->columnWidth(c), c == ColunaTrilhaSha256 ? 120 : 240));
    lblResultado->setText(Texto(T42::Registros).arg(modelo_->rowCount()));
    AtualizaBotoes();
    return true;
}

// Writes the rows on show to a file. A destino given by the caller skips the dialog and is used as
// it stands, so its own ending decides the format: ExportaTrilha goes by the name, not by pdf.
// Returns false without a message when the dialog is cancelled.
bool TFormTrilhaAuditoria::Exporta(bool pdf, const QString &destino)
{
    QString caminho = destino;
    if (caminho.isEmpty()) {
        const QString titulo =
            QString(Texto(pdf ? T42::ExportarPdf : T42::ExportarCsv)).remove(QStringLiteral("..."));
        // An answer set in Respostas takes the place of the file dialog, so the export can run
        // without anyone at the screen.
        caminho = Respostas().DialogoSalvar
                      ? Respostas().DialogoSalvar(titulo, QString())
                      : QFileDialog::getSaveFileName(
                          this, titulo, QString(),
                          Texto(pdf ? T42::TrilhaAuditoriaPdfPdf : T42::TrilhaAuditoriaCsvCsv));
        if (caminho.isEmpty())
            return false;
        const QString extensao = pdf ? QStringLiteral(".pdf") : QStringLiteral(".csv");
        if (!caminho.endsWith(extensao, Qt::CaseInsensitive))
            caminho += extensao;
    }
    // The records in the order the table shows them.
    std::vector<RegistroAuditoria> naOrdem;
    naOrdem.reserve(size_t(ordem_->rowCount()));
    // Goes down the rows of the proxy and fetches the matching record of the model. With ids 1, 2,
    // 3 sorted downwards, row 0 maps to model row 2 and the file starts with id 3. The last record
    // copied is also the one whose hash goes to the foot of the PDF.
    for (int r = 0; r < ordem_->rowCount(); ++r)
        naOrdem.push_back(modelo_->Registros()[size_t(ordem_->mapToSource(ordem_->index(r, 0)).row())]);
    ResultadoRelatorio r;
    {
        CursorEspera espera;
        // The heading takes listado_, not Filtro(). The empty last value is an invalid moment,
        // which DesenhaTrilha replaces with the current time.
        r = ExportaTrilha(
            caminho, naOrdem,
            {DescricaoFiltro(listado_), EnderecoNoRodape(EnderecoOuConfigurado(endereco_)), {}});
    }
    if (!r.Ok) {
        Mensagem(TipoMensagem::Aviso, r.Mensagem, QMessageBox::Ok, this);
        return false;
    }
    return true;
}

// Checks the chain without regard to the filter fields or the rows on show, as Verifica takes no
// filter. Returns true when the check could be made, even if it found the chain broken; false
// means there was no result.
bool TFormTrilhaAuditoria::btnVerificarClick()
{
    if (!Conecta())
        return false;
    std::optional<VerificacaoTrilha> v;
    QString erro;
    {
        CursorEspera espera;
        TrilhaAuditoria trilha(*banco_);
        v = trilha.Verifica();
        erro = trilha.Erro();
    }
    // No value means the check itself failed, which is not a finding about the trail. It is
    // therefore a warning, while a broken chain is shown as an error further down.
    if (!v) {
        banco_.reset();
        Mensagem(TipoMensagem::Aviso, erro, QMessageBox::Ok, this);
        return false;
    }
    if (v->Integra)
        Mensagem(TipoMensagem::Informacao, Texto(T42::TrilhaAuditoriaEstaIntegra).arg(v->Registros),
                 QMessageBox::Ok, this);
    else
        Mensagem(TipoMensagem::Erro, v->Motivo, QMessageBox::Ok, this);
    return true;
}

// Exports need rows on show, so this must run again whenever the model's content changes, as it
// does after a search.
void TFormTrilhaAuditoria::AtualizaBotoes()
{
    btnExportarCsv->setEnabled(modelo_->rowCount() > 0);
    btnExportarPdf->setEnabled(modelo_->rowCount() > 0);
}
