/*
 * Searches the archive of acquisitions and lets the user open, sign or export what was found. A
 * search turns the fields into a filter, reads the first page and hands the model a callback that
 * reads the later ones with the same filter. The table shows the model through a sorting proxy, so
 * a row on screen must be mapped back before it indexes the model's entries. The database is
 * opened on first need and dropped after a failed query, so that the next use connects again.
 */
#include "app/arquivodados/ui/JanelaArquivoDados.h"

#include "app/data/MapaAjuda.h"
#include "app/data/ui/Ajuda.h"
#include "app/data/ui/CursorEspera.h"
#include "app/data/DataHora.h"
#include "app/data/GravacaoSegura.h"
#include "app/arquivodados/ImportacaoArquivo.h"
#include "app/arquivodados/ListaArquivo.h"
#include "app/assinatura/DialogoAssinatura.h"
#include "app/auditoria/ExibicaoAssinaturas.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Plural.h"
#include "app/textos/Textos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

// Builds and wires the widgets only; the archive is not touched until Conecta is first called.
TFormArquivoDados::TFormArquivoDados(std::function<void(const QString &)> abre, QWidget *pai,
                                     const QString &endereco)
    : QDialog(pai), abre_(std::move(abre)), endereco_(endereco)
{
    setObjectName(QStringLiteral("FormArquivoDados"));
    DefineContextoAjuda(this, ContextoAjudaArquivoColetas);
    setWindowTitle(Texto(T21::ArquivoColetasTitulo));
    setModal(false);
    // Closing only hides the window, so its list, fields and connection are still there when it is
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    edtSerie = new QLineEdit(this);
    // The upper bound is the largest 32-bit int, so a serial number accepted here fits the toInt
    // in Filtro.
    edtSerie->setValidator(new QIntValidator(0, 2147483647, edtSerie));
    edtSerie->setMaximumWidth(110);
    edtTitulo = new QLineEdit(this);
    ckbDe = new QCheckBox(Texto(T21::De), this);
    ckbAte = new QCheckBox(Texto(T21::Ate), this);
    const QDateTime agora = DiasParaDataHora(AgoraEmDias());
    dtpDe = new QDateTimeEdit(agora.addMonths(-1), this);
    dtpAte = new QDateTimeEdit(agora, this);
    for (QDateTimeEdit *d : {dtpDe, dtpAte}) {
        d->setTimeSpec(Qt::UTC);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + 48);
        d->setCalendarPopup(true);
        d->setEnabled(false);
    }
    // Together with the 59 seconds Filtro adds, the proposed end covers its whole day, to
    // 23:59:59.
    dtpAte->setTime(QTime(23, 59));
    connect(ckbDe, &QCheckBox::toggled, dtpDe, &QWidget::setEnabled);
    connect(ckbAte, &QCheckBox::toggled, dtpAte, &QWidget::setEnabled);
    ckbExcursoes = new QCheckBox(Texto(T21::SomenteExcursoesAlarme), this);
    ckbSemAprovacao = new QCheckBox(Texto(T43::SemAprovacao), this);
    ckbSemAprovacao->setObjectName(QStringLiteral("ckbSemAprovacao"));
    btnProcurar = new QPushButton(Texto(T21::Procurar), this);
    btnProcurar->setDefault(true);
    btnAbrir = new QPushButton(Texto(T21::Abrir), this);
    btnAssinar = new QPushButton(Texto(T43::Assinar), this);
    btnAssinar->setObjectName(QStringLiteral("btnAssinar"));
    btnExportar = new QPushButton(Texto(T21::ExportarLista), this);
    btnFechar = new QPushButton(Texto(T21::Fechar), this);

    modelo_ = new ModeloListaArquivo(this);
    ordem_ = new QSortFilterProxyModel(this);
    ordem_->setSourceModel(modelo_);
    // Sorting by the display text would put "10" before "9"; this role gives numbers and instants
    // as numbers.
    ordem_->setSortRole(ModeloListaArquivo::PapelOrdem);
    stgLista = new QTableView(this);
    stgLista->setModel(ordem_);
    stgLista->setSortingEnabled(true);
    stgLista->sortByColumn(ColunaPrimeira, Qt::DescendingOrder);
    stgLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    stgLista->setSelectionMode(QAbstractItemView::SingleSelection);
    stgLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgLista->setAlternatingRowColors(true);
    stgLista->verticalHeader()->setVisible(false);
    stgLista->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    stgLista->horizontalHeader()->setStretchLastSection(true);
    stgLista->resizeColumnsToContents();
    lblResultado = new QLabel(this);

    auto *filtros = new QGridLayout;
    filtros->addWidget(new QLabel(Texto(T21::NumeroSerie), this), 0, 0);
    filtros->addWidget(edtSerie, 0, 1);
    filtros->addWidget(new QLabel(Texto(T21::TituloContem), this), 0, 2);
    filtros->addWidget(edtTitulo, 0, 3, 1, 3);
    filtros->addWidget(ckbDe, 1, 0);
    filtros->addWidget(dtpDe, 1, 1);
    filtros->addWidget(ckbAte, 1, 2);
    filtros->addWidget(dtpAte, 1, 3);
    auto *marcas = new QVBoxLayout;
    marcas->addWidget(ckbExcursoes);
    marcas->addWidget(ckbSemAprovacao);
    filtros->addLayout(marcas, 0, 4, 2, 1);
    filtros->addWidget(btnProcurar, 1, 5);
    filtros->setColumnStretch(3, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblResultado, 1);
    rodape->addWidget(btnAbrir);
    rodape->addWidget(btnAssinar);
    rodape->addWidget(btnExportar);
    rodape->addWidget(btnFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(filtros);
    raiz->addWidget(stgLista, 1);
    raiz->addLayout(rodape);
    resize(1100, 560);
    // Keyboard order follows the layout: filters left to right, then the list and its buttons.
    QWidget *ordem[] = {edtSerie, edtTitulo,    ckbDe,           dtpDe,       ckbAte,
                        dtpAte,   ckbExcursoes, ckbSemAprovacao, btnProcurar, stgLista,
                        btnAbrir, btnAssinar,   btnExportar,     btnFechar};
    // Each call links one widget to the next, so a widget added to the window needs its place in
    // the array as well.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(btnProcurar, &QPushButton::clicked, this, &TFormArquivoDados::btnProcurarClick);
    connect(edtSerie, &QLineEdit::returnPressed, this, &TFormArquivoDados::btnProcurarClick);
    connect(edtTitulo, &QLineEdit::returnPressed, this, &TFormArquivoDados::btnProcurarClick);
    connect(btnAbrir, &QPushButton::clicked, this, &TFormArquivoDados::btnAbrirClick);
    connect(btnAssinar, &QPushButton::clicked, this, &TFormArquivoDados::btnAssinarClick);
    // A lambda, because clicked carries a bool that cannot become the destination path; called
    // this way, the method uses its default argument.
    connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(stgLista, &QTableView::doubleClicked, this, &TFormArquivoDados::btnAbrirClick);
    // Connected after setModel, which gives the view a new selection model; one connected earlier
    // would no longer be the view's.
    connect(stgLista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormArquivoDados::AtualizaBotoes);
    // Pages fetched while scrolling add rows without passing through btnProcurarClick, so the
    // count follows the model's signal.
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, &TFormArquivoDados::MostraQuantidade);
    AtualizaBotoes();
}

TFormArquivoDados::~TFormArquivoDados() = default;

FiltroBusca TFormArquivoDados::Filtro() const
{
    FiltroBusca f;
    bool ok = false;
    // An empty field fails the conversion and leaves the serial number out of the filter, while a
    // typed 0 is searched for as 0.
    const int serie = edtSerie->text().trimmed().toInt(&ok);
    if (ok)
        f.NumeroSerie = serie;
    f.Titulo = edtTitulo->text().trimmed();
    if (ckbDe->isChecked())
        f.De = DataHoraParaDias(dtpDe->dateTime());
    // The field shows whole minutes, so the end is moved to the last second of its minute: 14:30
    // also takes in 14:30:45.
    if (ckbAte->isChecked())
        f.Ate = DataHoraParaDias(dtpAte->dateTime().addSecs(59));
    f.ComExcursoes = ckbExcursoes->isChecked();
    f.SemAprovacao = ckbSemAprovacao->isChecked();
    return f;
}

// Reuses the open connection or makes a new one, and tells the user itself when that fails, so
// callers just return.
bool TFormArquivoDados::Conecta()
{
    if (banco_ && banco_->Aberto())
        return true;
    banco_ = std::make_unique<BancoArquivo>();
    if (!banco_->Abre(EnderecoOuConfigurado(endereco_))) {
        // The text is copied out first, because reset destroys the object that holds it.
        const QString erro = banco_->Erro();
        banco_.reset();
        Mensagem(TipoMensagem::Aviso, erro, QMessageBox::Ok, this);
        return false;
    }
    // The flag outlives banco_, so a reconnection does not repeat the read-only warning.
    if (banco_->SomenteLeitura() && !avisouSomenteLeitura_) {
        avisouSomenteLeitura_ = true;
        Mensagem(TipoMensagem::Aviso, banco_->Aviso(), QMessageBox::Ok, this);
    }
    return true;
}

// Serves both the first search, at offset 0, and the model's callback for later pages. An empty
// result means failure, already reported here or in Conecta; a search that finds nothing returns
// an empty vector instead.
std::optional<std::pair<std::vector<EntradaArquivo>, bool>> TFormArquivoDados::Pagina(
    const FiltroBusca &filtro, int deslocamento)
{
    if (!Conecta())
        return std::nullopt;
    CursorEspera espera;
    // One more than a page tells whether another follows.
    FiltroBusca f = filtro;
    // With a page of 100 the limit is 101. A page size of zero or less is taken as 1, so the limit
    // is at least 2.
    f.Limite = std::max(1, TamanhoPagina) + 1;
    f.Deslocamento = deslocamento;
    auto entradas = banco_->Procura(f);
    if (!entradas) {
        // The connection may have dropped: the next search connects again.
        const QString erro = banco_->Erro();
        banco_.reset();
        // The wait cursor is lifted while the message is up and then put back, so the cursor stack
        // is as `espera` left it when that goes out of scope.
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso, erro, QMessageBox::Ok, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return std::nullopt;
    }
    // With a limit of 101, getting 101 rows means more follow, and the extra one is dropped
    // because the next page will start with it; 100 rows or fewer mean the end.
    const bool mais = int(entradas->size()) > f.Limite - 1;
    if (mais)
        entradas->pop_back();
    // The list stands without its signatures when they cannot be read: said once a search.
    if (QString erro; !CompletaAssinaturas(*banco_, *entradas, &erro) && deslocamento == 0) {
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso, Texto(T43::NaoFoiPossivelConsultar).arg(erro), QMessageBox::Ok, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return std::make_pair(std::move(*entradas), mais);
}

bool TFormArquivoDados::btnProcurarClick()
{
    const FiltroBusca filtro = Filtro();
    auto pagina = Pagina(filtro, 0);
    // A failed search leaves the previous list and its callback in place.
    if (!pagina)
        return false;
    // The filter is captured by value: fields edited after the search do not change what the later
    // pages of this list ask for.
    modelo_->Define(std::move(pagina->first), pagina->second,
                    [this, filtro](int deslocamento) { return Pagina(filtro, deslocamento); });
    stgLista->resizeColumnsToContents();
    // No column starts wider than 320 pixels, so one long title or path does not push the others
    // out of view.
    for (int c = 0; c < ColunasLista; ++c)
        stgLista->setColumnWidth(c, std::min(stgLista->columnWidth(c), 320));
    MostraQuantidade();
    if (modelo_->rowCount() > 0)
        stgLista->selectRow(0);
    // Called directly as well, since the export button depends on the number of rows and an empty
    // result may bring no selection change.
    AtualizaBotoes();
    return true;
}

// A first page of 100 with more to come reads "100+", and the plus goes once the last page is in.
// The singular or plural wording follows the rows loaded so far.
void TFormArquivoDados::MostraQuantidade()
{
    // While more are to come, the count says so.
    lblResultado->setText(
        TextoContagem(modelo_->rowCount(), T37::ColetaEncontrada, T21::ColetasEncontradas)
            .arg(QString::number(modelo_->rowCount()) + (modelo_->Mais() ? QStringLiteral("+") : QString())));
}

// Opens the original file if it is intact, otherwise the archive's kept copy. With no copy to turn
// to, a missing file ends in a message and a changed one is opened only if the user agrees.
void TFormArquivoDados::btnAbrirClick()
{
    const QModelIndexList linhas = stgLista->selectionModel()->selectedRows();
    if (linhas.isEmpty())
        return;
    const EntradaArquivo &e = modelo_->Entradas()[size_t(ordem_->mapToSource(linhas.first()).row())];
    const SituacaoArquivo s = SituacaoDoArquivo(e);
    if (s == SituacaoArquivo::Intacto) {
        // Calling an empty std::function throws, so a window built without an opener does nothing
        // here.
        if (abre_)
            abre_(e.Caminho);
        return;
    }
    // The file was moved, deleted or saved again: the archive's own copy of the bytes it had
    // (checked against their hash) is the record. Say so, and open that.
    if (e.Guardado && Conecta()) {
        QString erro;
        const QString copia = CopiaGuardada(*banco_, e, &erro);
        // An empty path means that no copy could be produced. The method stops here and does not
        // fall back to the changed file.
        if (copia.isEmpty()) {
            Mensagem(TipoMensagem::Aviso, erro, QMessageBox::Ok, this);
            return;
        }
        Mensagem(
            TipoMensagem::Informacao,
            Texto(s == SituacaoArquivo::Ausente ? T35::ArquivoNaoExisteMais : T35::ArquivoFoiAlteradoDepois)
                .arg(e.Caminho)
                .arg(e.Versao)
                .arg(copia),
            QMessageBox::Ok, this);
        if (abre_)
            abre_(copia);
        return;
    }
    // Reached when the entry has no kept copy or the archive could not be opened to get it.
    if (s == SituacaoArquivo::Ausente) {
        Mensagem(TipoMensagem::Aviso, Texto(T21::ArquivoNaoExisteMais).arg(e.Caminho), QMessageBox::Ok, this);
        return;
    }
    // Without a kept copy, a file changed since it was archived is no longer the record of
    // that download: say so.
    if (Mensagem(TipoMensagem::Confirmacao,
                 Texto(T21::ArquivoFoiAlteradoDepois).arg(e.Caminho) + QLatin1Char('\n')
                     + Texto(T21::AbrirMesmoAssim),
                 QMessageBox::Yes | QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    if (abre_)
        abre_(e.Caminho);
}

bool TFormArquivoDados::btnAssinarClick()
{
    const QModelIndexList linhas = stgLista->selectionModel()->selectedRows();
    if (linhas.isEmpty()) {
        Mensagem(TipoMensagem::Aviso, Texto(T43::SelecioneColetaListaAssina), QMessageBox::Ok, this);
        return false;
    }
    // The path is copied, not referenced, because the search below replaces the entries it comes
    // from.
    const QString caminho = modelo_->Entradas()[size_t(ordem_->mapToSource(linhas.first()).row())].Caminho;
    if (!AssinaArquivo(caminho, this, endereco_))
        return false;
    // The new signature in the list, on the entry it was.
    btnProcurarClick();
    // The rows are walked in view order, as selectRow expects. If the entry is not on the first
    // page, or no longer passes the filter once signed (with "without approval" ticked, for
    // instance), the first row stays selected as the search left it.
    for (int r = 0; r < ordem_->rowCount(); ++r)
        if (ordem_->index(r, ColunaArquivo).data().toString() == caminho) {
            stgLista->selectRow(r);
            break;
        }
    return true;
}

// With a path given, writes there without asking and leaves the name as it is; with an empty one,
// shows the dialog and adds ".csv" if it is lacking. False means cancelled or failed.
bool TFormArquivoDados::btnExportarClick(const QString &destino)
{
    QString caminho = destino;
    if (caminho.isEmpty()) {
        caminho = QFileDialog::getSaveFileName(this, Texto(T21::ExportarListaTitulo), QString(),
                                               Texto(T21::ListaColetasCsv));
        if (caminho.isEmpty())
            return false;
        if (!caminho.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
            caminho += QLatin1String(".csv");
    }
    // The whole result, not only the pages scrolled through.
    while (modelo_->Mais()) {
        // A fetch that adds no row ends the export, since the loop would otherwise never finish;
        // no partial list is written.
        const int antes = modelo_->rowCount();
        modelo_->fetchMore({});
        if (modelo_->rowCount() == antes)
            return false; // the archive failed (said) on the way
    }
    std::vector<EntradaArquivo> naOrdem;
    // Collected through the proxy, so the file has its rows in the order the table shows, not the
    // order the archive returned them.
    for (int r = 0; r < ordem_->rowCount(); ++r)
        naOrdem.push_back(modelo_->Entradas()[size_t(ordem_->mapToSource(ordem_->index(r, 0)).row())]);
    const QByteArray csv = ListaCsv(naOrdem);
    if (!GravaArquivoSeguro(QFile::encodeName(caminho).toStdString(),
                            std::string_view(csv.constData(), size_t(csv.size())))) {
        Mensagem(TipoMensagem::Aviso, Texto(T21::NaoFoiPossivelGravar).arg(caminho), QMessageBox::Ok, this);
        return false;
    }
    return true;
}

// Opening and signing act on the selected row, while exporting needs only a list that is not
// empty.
void TFormArquivoDados::AtualizaBotoes()
{
    btnAbrir->setEnabled(stgLista->selectionModel()->hasSelection());
    btnAssinar->setEnabled(stgLista->selectionModel()->hasSelection());
    btnExportar->setEnabled(modelo_->rowCount() > 0);
}
