/*
 * Runs the window of a mapping study: it edits the study, calculates it and shows the result as
 * tables, pictures and verdicts. Edits go into estudo_; Calcula then reads the criteria fields,
 * rebuilds resultado_ from estudo_ and coletas_, and MostraResultado puts it on screen. The
 * pictures keep no data and paint from estudo_ and resultado_ whenever they are redrawn. coletas_
 * runs parallel to estudo_.Aquisicoes, so whatever adds or removes an entry in one must do the
 * same in the other. While preenchendo_ is set, the code is filling the widgets itself and the
 * edit handlers return at once.
 */
#include "app/estudo/ui/JanelaEstudo.h"

#include "app/data/ui/Mensagem.h"
#include "app/estudo/ArquivoEstudo.h"
#include "app/estudo/GraficoEstudo.h"
#include "app/estudo/RelatorioEstudo.h"
#include "app/output/relatorio/PaginasRelatorio.h"
#include "app/textos/Textos.h"
#include "app/views/DialogosArquivo.h"
#include "app/views/base/TextosLeitura.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

// A widget that paints one of the study's pictures at the screen's resolution.
class Pintura : public QWidget {
public:
    using Desenho = std::function<void(QPainter &, const QRectF &, double)>;
    // The drawing is a callback that receives the painter, the area and the scale, so one class
    // serves both the plan and the charts. A callback that draws nothing leaves a blank white
    // widget, because the background is filled from the palette before paintEvent runs.
    Pintura(Desenho desenho, QWidget *pai) : QWidget(pai), desenho_(std::move(desenho))
    {
        setMinimumSize(200, 160);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pixels per millimetre: at 96 dpi, 96 / 25.4 gives about 3.78, so the margin of 2 mm
        // taken off each side below is about 7.6 pixels.
        const double k = logicalDpiX() / 25.4;
        desenho_(p, QRectF(rect()).adjusted(k * 2, k * 2, -k * 2, -k * 2), k);
    }

private:
    Desenho desenho_;
};

// Reads a number typed with either a decimal comma or a point: "2,5" and "2.5" both give 2.5. With
// a thousands separator, "1.234,5" becomes "1.234.5" and is refused. Empty and unreadable text
// both come back as no value, so callers treat a mistyped number as a blank field.
std::optional<double> Numero(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

QString TextoNumero(const std::optional<double> &v)
{
    // Whole numbers are shown without decimals and others with two: 8 asks for 0 decimals, 2.5 for
    // 2. The tolerance lets a value that is whole but for rounding error count as whole.
    return v ? FormataValor(*v, std::fabs(*v - std::round(*v)) < 1e-9 ? 0 : 2) : QString();
}

QString TextoNivel(NivelPosicao n)
{
    return n == NivelPosicao::Baixo   ? Texto(T34::Baixo)
           : n == NivelPosicao::Medio ? Texto(T34::Medio)
           : n == NivelPosicao::Alto  ? Texto(T34::Alto)
                                      : QString();
}

// Tries the words the interface shows first, ignoring case and outer spaces, so that what
// TextoNivel wrote in a cell reads back as the same level. Other words go to NivelDaPalavra, and
// the result can still be empty.
std::optional<NivelPosicao> NivelDoTexto(const QString &texto)
{
    for (NivelPosicao n : {NivelPosicao::Baixo, NivelPosicao::Medio, NivelPosicao::Alto})
        if (texto.trimmed().compare(TextoNivel(n), Qt::CaseInsensitive) == 0)
            return n;
    return NivelDaPalavra(texto);
}

// The verdict as markup for a rich text label: green when approved, red when failed, grey for
// whatever else. The text is escaped here, so callers must insert the result as it is and not
// escape it again.
QString HtmlVeredito(Veredito v)
{
    const char *cor = v == Veredito::Aprovado ? "#147828" : v == Veredito::Reprovado ? "#b41e1e" : "#6e6e6e";
    return QStringLiteral("<b style=\"color:%1\">%2</b>")
        .arg(QLatin1String(cor), TextoVeredito(v).toHtmlEscaped());
}

// Cells are read-only unless asked otherwise, since a table item is editable by default. The item
// belongs to nobody until setItem hands it to a table.
QTableWidgetItem *Celula(const QString &texto, bool editavel = false)
{
    auto *item = new QTableWidgetItem(texto);
    if (!editavel)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The order must match the header labels set in the constructor. NColunasRegistrador has to stay
// last, because its value is the number of columns.
enum ColunaRegistrador { CNome, CArquivo, CX, CY, CNivel, CReferencia, NColunasRegistrador };

} // namespace

TFormEstudo::TFormEstudo(QWidget *pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TFormEstudo"));
    setWindowTitle(Texto(T34::EstudoMapeamento));
    resize(1280, 720);

    auto *raiz = new QVBoxLayout(this);
    auto *botoes = new QHBoxLayout;
    btnAcrescentar = new QPushButton(Texto(T34::AcrescentarAquisicoes), this);
    btnRemover = new QPushButton(Texto(T34::Remover), this);
    btnAbrir = new QPushButton(Texto(T34::AbrirEstudo), this);
    btnSalvar = new QPushButton(Texto(T34::SalvarEstudo), this);
    btnCalcular = new QPushButton(Texto(T34::Calcular), this);
    btnRelatorio = new QPushButton(Texto(T34::Relatorio), this);
    for (QPushButton *b : {btnAcrescentar, btnRemover, btnAbrir, btnSalvar, btnCalcular, btnRelatorio})
        botoes->addWidget(b);
    botoes->addStretch();
    raiz->addLayout(botoes);

    // Criteria on one line: range, spread, recovery, the marks' word.
    auto *criterios = new QHBoxLayout;
    // Makes a labelled criterion field and adds it to the line that criterios points to at the
    // time of the call. Leaving the field or pressing Enter recalculates the study; single
    // keystrokes do not.
    auto campo = [&](const QString &rotulo, int largura) {
        auto *e = new QLineEdit(this);
        e->setMaximumWidth(largura);
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(e);
        criterios->addWidget(l);
        criterios->addWidget(e);
        connect(e, &QLineEdit::editingFinished, this, &TFormEstudo::Calcula);
        return e;
    };
    edtFaixaInferior = campo(Texto(T34::FaixaAceitacao) + QLatin1Char(':'), 70);
    edtFaixaSuperior = campo(QStringLiteral("–"), 70);
    edtDispersao = campo(Texto(T34::Dispersao) + QLatin1Char(':'), 70);
    edtRecuperacao = campo(Texto(T34::Recuperacao) + QLatin1Char(':'), 90);
    criterios->addStretch();
    raiz->addLayout(criterios);
    // The events on a line of their own: the marks' word and one typed by hand.
    criterios = new QHBoxLayout;
    // campo holds criterios by reference, so after the pointer was changed above this field lands
    // on the second line, with no change to the helper.
    edtPalavra = campo(Texto(T34::PalavraMarcas) + QLatin1Char(':'), 120);
    // Not made with campo, because leaving this field must not add anything: an event is added
    // only on Enter. The text is cleared only when it was accepted, so a refused one stays there
    // to be corrected.
    edtEvento = new QLineEdit(this);
    edtEvento->setPlaceholderText(QStringLiteral("2024-03-01T10:00+10m:") + Texto(T34::Evento));
    edtEvento->setMinimumWidth(230);
    auto *rotuloEvento = new QLabel(Texto(T34::Evento) + QLatin1Char(':'), this);
    rotuloEvento->setBuddy(edtEvento);
    criterios->addWidget(rotuloEvento);
    criterios->addWidget(edtEvento);
    connect(edtEvento, &QLineEdit::returnPressed, this, [this] {
        if (AcrescentaEvento(edtEvento->text()))
            edtEvento->clear();
    });
    criterios->addStretch();
    raiz->addLayout(criterios);

    auto *divisao = new QSplitter(Qt::Horizontal, this);
    auto *esquerda = new QSplitter(Qt::Vertical, divisao);
    esquerda->setMinimumWidth(470);
    stgRegistradores = new QTableWidget(0, NColunasRegistrador, esquerda);
    stgRegistradores->setHorizontalHeaderLabels({Texto(T34::Registrador), Texto(T34::Arquivo),
                                                 QStringLiteral("x (m)"), QStringLiteral("y (m)"),
                                                 Texto(T34::Nivel), Texto(T34::ReferenciaTitulo)});
    stgRegistradores->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    stgRegistradores->horizontalHeader()->setStretchLastSection(true);
    stgRegistradores->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    stgRegistradores->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(stgRegistradores, &QTableWidget::itemChanged, this, &TFormEstudo::RegistradorEditado);
    auto *caixaPlanta = new QWidget(esquerda);
    auto *layoutPlanta = new QVBoxLayout(caixaPlanta);
    layoutPlanta->setContentsMargins(0, 0, 0, 0);
    cbxCorPlanta = new QComboBox(caixaPlanta);
    cbxCorPlanta->addItems({Texto(T34::CorMedia), Texto(T34::CorMaxima)});
    // Connected after the items are added on purpose: adding the first item to an empty combo box
    // changes its current index, and the handler uses planta_, which is only created below.
    connect(cbxCorPlanta, &QComboBox::currentIndexChanged, this, [this] { planta_->update(); });
    layoutPlanta->addWidget(cbxCorPlanta, 0, Qt::AlignLeft);
    // Reads the result and the colour choice at paint time, so update() is enough to refresh the
    // plan. Index 1 is the colouring by maximum, from the order of the items above; GeraRelatorio
    // relies on the same index.
    planta_ = new Pintura(
        [this](QPainter &p, const QRectF &r, double k) {
            if (resultado_.Ok)
                DesenhaPlanta(p, r, k, estudo_, resultado_, cbxCorPlanta->currentIndex() == 1);
        },
        caixaPlanta);
    layoutPlanta->addWidget(planta_, 1);

    pgcVistas = new QTabWidget(divisao);
    grafico_ = new QWidget(pgcVistas);
    auto *layoutGrafico = new QVBoxLayout(grafico_);
    // Channels are numbered from 1 while the arrays start at 0, hence canal - 1 throughout. Both
    // pictures are made once; one whose channel is absent from the result stays white.
    for (int canal : {1, 2})
        layoutGrafico->addWidget(new Pintura(
            [this, canal](QPainter &p, const QRectF &r, double k) {
                if (resultado_.Ok && resultado_.Canais[canal - 1].Presente)
                    DesenhaSobreposicao(p, r, k, estudo_, resultado_, canal);
            },
            grafico_));
    pgcVistas->addTab(grafico_, Texto(T34::Grafico));
    auto *resultados = new QWidget(pgcVistas);
    auto *layoutResultados = new QVBoxLayout(resultados);
    stgResultados = new QTableWidget(0, 10, resultados);
    stgResultados->setHorizontalHeaderLabels({Texto(T34::Registrador), Texto(T22::Canal), Texto(T22::Minimo),
                                              Texto(T22::Maximo), Texto(T22::Media), Texto(T34::Desvio),
                                              Texto(T34::Tcm), Texto(T34::ForaFaixa), Texto(T34::Exc),
                                              Texto(T34::Lacunas)});
    stgResultados->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    stgResultados->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    layoutResultados->addWidget(stgResultados, 3);
    lblPontos = new QLabel(resultados);
    lblPontos->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblPontos->setWordWrap(true);
    layoutResultados->addWidget(lblPontos);
    stgEventos = new QTableWidget(0, 5, resultados);
    stgEventos->setHorizontalHeaderLabels({QStringLiteral("#"), Texto(T34::Instante), Texto(T22::Duracao),
                                           Texto(T34::Evento), Texto(T34::TempoRecuperacao)});
    stgEventos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    stgEventos->horizontalHeader()->setStretchLastSection(true);
    layoutResultados->addWidget(stgEventos, 1);
    pgcVistas->addTab(resultados, Texto(T34::Resultados));
    divisao->setStretchFactor(0, 2);
    divisao->setStretchFactor(1, 3);
    divisao->setSizes({560, 800});
    esquerda->setSizes({330, 330});
    raiz->addWidget(divisao, 1);

    lblVeredito = new QLabel(this);
    lblVeredito->setTextFormat(Qt::RichText);
    raiz->addWidget(lblVeredito);
    lblAvisos = new QLabel(this);
    lblAvisos->setWordWrap(true);
    lblAvisos->setTextInteractionFlags(Qt::TextSelectableByMouse);
    raiz->addWidget(lblAvisos);

    connect(btnAcrescentar, &QPushButton::clicked, this, [this] {
        const QStringList arquivos = QFileDialog::getOpenFileNames(this, Texto(T34::AcrescentarAquisicoes),
                                                                   {}, FiltroQt(Texto(T14::FiltroMrl)));
        if (!arquivos.isEmpty())
            AcrescentaArquivos(arquivos);
    });
    connect(btnRemover, &QPushButton::clicked, this, &TFormEstudo::RemoveSelecionados);
    connect(btnAbrir, &QPushButton::clicked, this, [this] {
        int filtro = 0;
        const QString caminho = EscolheArquivoAbrir(
            this, Texto(T34::AbrirEstudo),
            QString(Texto(T34::EstudoMapeamentoMre)).replace(" (", "|").remove(')'), &filtro);
        if (!caminho.isEmpty())
            AbreEstudo(caminho);
    });
    // A lambda, because clicked carries a bool and SalvaEstudo takes a path. Called without one,
    // it asks the user where to save.
    connect(btnSalvar, &QPushButton::clicked, this, [this] { SalvaEstudo(); });
    connect(btnCalcular, &QPushButton::clicked, this, &TFormEstudo::Calcula);
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { GeraRelatorio(); });
    // Shows the empty study and result once, so the tables, labels and report button start in the
    // state the same methods give them later.
    MostraEstudo();
    MostraResultado();
}

TFormEstudo::~TFormEstudo() = default;

// Loads each new file through a temporary study holding just that one, so the data already in
// coletas_ is not read again. The table and the calculation are refreshed once, after the last
// file. The same file given twice is added twice.
void TFormEstudo::AcrescentaArquivos(const QStringList &arquivos)
{
    for (const QString &a : arquivos) {
        AquisicaoEstudo aq;
        aq.Caminho = QFileInfo(a).absoluteFilePath();
        aq.Sha256 = Sha256Arquivo(aq.Caminho);
        estudo_.Aquisicoes.push_back(aq);
        Estudo um;
        um.Aquisicoes.push_back(aq);
        auto lida = CarregaColetas(um, avisosCarga_);
        // front() needs CarregaColetas to return an entry for the single acquisition passed in;
        // pushing exactly one keeps coletas_ in step with estudo_.Aquisicoes.
        coletas_.push_back(std::move(lida.front()));
    }
    MostraEstudo();
    Calcula();
}

bool TFormEstudo::AbreEstudo(const QString &caminho)
{
    // Read into a local study first, so a file that cannot be read leaves the open study, its data
    // and its path as they were.
    Estudo e;
    QString erro;
    if (!LeArquivoEstudo(caminho, e, erro)) {
        Mensagem(TipoMensagem::Erro, erro, QMessageBox::Ok, this);
        return false;
    }
    estudo_ = std::move(e);
    arquivoEstudo_ = caminho;
    avisosCarga_.clear();
    coletas_ = CarregaColetas(estudo_, avisosCarga_);
    setWindowTitle(Texto(T34::EstudoMapeamento) + QStringLiteral(" - ") + QFileInfo(caminho).fileName());
    // The fields must show the new criteria before Calcula runs below, because Calcula copies the
    // fields back into estudo_ and would otherwise put the previous study's criteria over the
    // loaded ones. The flag is not counted: MostraEstudo clears it at its end, so calling it
    // inside this block would lift the guard early.
    preenchendo_ = true;
    const auto &f = estudo_.Faixa[0];
    edtFaixaInferior->setText(f ? TextoNumero(f->Inferior) : QString());
    edtFaixaSuperior->setText(f ? TextoNumero(f->Superior) : QString());
    edtDispersao->setText(TextoNumero(estudo_.DispersaoMaxima[0]));
    edtRecuperacao->setText(estudo_.RecuperacaoMaxima ? PaginasRelatorio::Duracao(*estudo_.RecuperacaoMaxima)
                                                      : QString());
    edtPalavra->setText(estudo_.PalavraMarcas);
    preenchendo_ = false;
    MostraEstudo();
    Calcula();
    return true;
}

bool TFormEstudo::SalvaEstudo(QString caminho)
{
    // Takes in whatever stands in the criteria fields now, even if the field being edited has not
    // yet lost the focus.
    LeCriterios();
    // Only a path chosen in the dialog goes through the overwrite question; a path given by the
    // caller is written directly. Cancelling returns false with no message.
    if (caminho.isEmpty()) {
        caminho =
            EscolheArquivoSalvar(this, Texto(T34::SalvarEstudo),
                                 QString(Texto(T34::EstudoMapeamentoMre)).replace(" (", "|").remove(')'),
                                 arquivoEstudo_.isEmpty() ? QStringLiteral("estudo.mre") : arquivoEstudo_,
                                 QStringLiteral(".mre"), arquivoEstudo_);
        if (caminho.isEmpty() || !PodeSobrescrever(this, caminho))
            return false;
    }
    QString erro;
    if (!GravaArquivoEstudo(estudo_, caminho, erro)) {
        Mensagem(TipoMensagem::Erro, erro, QMessageBox::Ok, this);
        return false;
    }
    // Changed only after a successful write, so a failed save keeps the earlier path for the
    // title, the next save dialog and the report.
    arquivoEstudo_ = caminho;
    setWindowTitle(Texto(T34::EstudoMapeamento) + QStringLiteral(" - ") + QFileInfo(caminho).fileName());
    return true;
}

bool TFormEstudo::GeraRelatorio(QString caminho)
{
    // Recalculates first, so the report is drawn from the criteria and loggers as they stand on
    // screen. Without a usable result it stops before asking for a file name.
    Calcula();
    if (!resultado_.Ok) {
        // Load warnings come before those of the calculation, so a loading problem is the one
        // shown here. value(0) gives an empty string when the list is empty.
        Mensagem(TipoMensagem::Aviso, resultado_.Avisos.value(0), QMessageBox::Ok, this);
        return false;
    }
    if (caminho.isEmpty()) {
        const QString base = arquivoEstudo_.isEmpty() ? Texto(T34::EstudoMapeamento)
                                                      : QFileInfo(arquivoEstudo_).completeBaseName();
        caminho = EscolheArquivoSalvar(this, Texto(T22::SalvarRelatorio),
                                       QString(Texto(T34::RelatorioEstudoPdf)).replace(" (", "|").remove(')'),
                                       base + ".pdf", QStringLiteral(".pdf"), arquivoEstudo_);
        if (caminho.isEmpty() || !PodeSobrescrever(this, caminho))
            return false;
    }
    OpcoesRelatorioEstudo opcoes;
    opcoes.ArquivoEstudo = arquivoEstudo_;
    opcoes.CorPelaMaxima = cbxCorPlanta->currentIndex() == 1;
    const ResultadoRelatorio r = GeraRelatorioEstudo(estudo_, resultado_, caminho, opcoes);
    if (!r.Ok)
        Mensagem(TipoMensagem::Erro, r.Mensagem, QMessageBox::Ok, this);
    return r.Ok;
}

// Adds an event typed as in the field's placeholder; text that cannot be read changes nothing and
// is quoted in the message. The events table is filled from the result's recoveries, so the new
// event appears there through Calcula.
bool TFormEstudo::AcrescentaEvento(const QString &texto)
{
    EventoEstudo ev;
    if (!LeEventoTexto(texto, ev)) {
        Mensagem(TipoMensagem::Aviso, Texto(T34::EventoInvalidoEscrevaInstante).arg(texto), QMessageBox::Ok,
                 this);
        return false;
    }
    estudo_.Eventos.push_back(ev);
    Calcula();
    return true;
}

void TFormEstudo::LeCriterios()
{
    // The range needs both limits, in order: "2" and "8" set it, while "8" and "2", or one blank
    // field, clear it. Equal limits are accepted. Only index 0, the first channel, is edited here;
    // the entry of the second stays as it was in the study.
    const auto lo = Numero(edtFaixaInferior->text()), hi = Numero(edtFaixaSuperior->text());
    if (lo && hi && *lo <= *hi)
        estudo_.Faixa[0] = FaixaAceitacao{*lo, *hi};
    else
        estudo_.Faixa[0].reset();
    estudo_.DispersaoMaxima[0] = Numero(edtDispersao->text());
    double segundos = 0;
    // A duration that cannot be read removes the recovery limit instead of keeping the last valid
    // one.
    if (LeDuracao(edtRecuperacao->text(), segundos))
        estudo_.RecuperacaoMaxima = segundos;
    else
        estudo_.RecuperacaoMaxima.reset();
    estudo_.PalavraMarcas = edtPalavra->text().trimmed();
}

// Every edit ends here. The result is rebuilt whole each time, never patched, and an empty study
// gets a default result instead of a calculation.
void TFormEstudo::Calcula()
{
    if (preenchendo_)
        return;
    LeCriterios();
    if (estudo_.Aquisicoes.empty())
        resultado_ = ResultadoEstudo{};
    else {
        resultado_ = CalculaEstudo(estudo_, coletas_);
        // The load warnings are kept apart and put in front again at each run, since resultado_
        // has just been replaced and files are not reloaded for a recalculation.
        resultado_.Avisos = avisosCarga_ + resultado_.Avisos;
    }
    MostraResultado();
}

void TFormEstudo::MostraEstudo()
{
    // Putting or changing an item emits itemChanged, just as a user's edit does. Without the flag,
    // RegistradorEditado would run for cells still being filled and call this method again.
    preenchendo_ = true;
    stgRegistradores->setRowCount(int(estudo_.Aquisicoes.size()));
    for (int i = 0; i < int(estudo_.Aquisicoes.size()); ++i) {
        const AquisicaoEstudo &a = estudo_.Aquisicoes[size_t(i)];
        auto *nome = Celula(NomeAquisicao(a), true);
        QPixmap cor(10, 10);
        // The colour follows the row index, so removing a logger shifts the colours of those after
        // it.
        cor.fill(CorLogger(i));
        nome->setIcon(QIcon(cor));
        stgRegistradores->setItem(i, CNome, nome);
        stgRegistradores->setItem(i, CArquivo, Celula(QFileInfo(a.Caminho).fileName()));
        stgRegistradores->item(i, CArquivo)->setToolTip(a.Caminho);
        stgRegistradores->setItem(i, CX, Celula(TextoNumero(a.Posicao.X), true));
        stgRegistradores->setItem(i, CY, Celula(TextoNumero(a.Posicao.Y), true));
        stgRegistradores->setItem(i, CNivel, Celula(TextoNivel(a.Posicao.Nivel), true));
        auto *referencia = Celula(QString());
        // Celula took away the editable flag, so the tick is the only thing the user can change in
        // this cell. Ticking also arrives through itemChanged.
        referencia->setFlags(referencia->flags() | Qt::ItemIsUserCheckable);
        referencia->setCheckState(a.Referencia ? Qt::Checked : Qt::Unchecked);
        stgRegistradores->setItem(i, CReferencia, referencia);
    }
    preenchendo_ = false;
}

// Writes one edited cell into the acquisition of the same row, then redraws the table from the
// study. An entry that was not understood is thus replaced by what was stored: a bad coordinate
// turns blank. The rebuild puts new items in the cells, so item must not be used after
// MostraEstudo.
void TFormEstudo::RegistradorEditado(QTableWidgetItem *item)
{
    if (preenchendo_ || !item || item->row() >= int(estudo_.Aquisicoes.size()))
        return;
    AquisicaoEstudo &a = estudo_.Aquisicoes[size_t(item->row())];
    switch (item->column()) {
    case CNome:
        a.Posicao.Nome = item->text().trimmed();
        break;
    case CX:
        a.Posicao.X = Numero(item->text());
        break;
    case CY:
        a.Posicao.Y = Numero(item->text());
        break;
    case CNivel:
        // A word that gives no level keeps the present one, and the redraw puts its name back in
        // the cell.
        a.Posicao.Nivel = NivelDoTexto(item->text()).value_or(a.Posicao.Nivel);
        break;
    case CReferencia:
        a.Referencia = item->checkState() == Qt::Checked;
        break;
    default:
        return;
    }
    MostraEstudo();
    Calcula();
}

void TFormEstudo::RemoveSelecionados()
{
    QList<int> linhas;
    for (const QModelIndex &i : stgRegistradores->selectionModel()->selectedRows())
        linhas << i.row();
    // Erased from the highest row down, so the rows still to go keep their indexes. With rows 1
    // and 3 selected, erasing 1 first would move row 3 to 2, and the second erase would hit the
    // old row 4.
    std::sort(linhas.begin(), linhas.end(), std::greater<int>());
    for (int l : linhas) {
        estudo_.Aquisicoes.erase(estudo_.Aquisicoes.begin() + l);
        coletas_.erase(coletas_.begin() + l);
    }
    MostraEstudo();
    Calcula();
}

void TFormEstudo::MostraResultado()
{
    const ResultadoEstudo &r = resultado_;
    // Emptied before the test of Ok, so a result that failed leaves no rows from the one before
    // it.
    stgResultados->setRowCount(0);
    stgEventos->setRowCount(0);
    if (r.Ok) {
        for (const ResultadoLogger &lg : r.Loggers)
            for (int canal : {1, 2}) {
                const ResultadoCanal &rc = r.Canais[canal - 1];
                if (!rc.Presente)
                    continue;
                const int linha = stgResultados->rowCount();
                stgResultados->insertRow(linha);
                const EstatisticaCanal *ec = lg.FigurasCanal(canal);
                const bool faixa = estudo_.Faixa[canal - 1].has_value();
                QStringList textos{lg.Referencia ? Texto(T34::NomeReferencia).arg(lg.Nome) : lg.Nome,
                                   rc.NomeCanal};
                // A logger with no readings on this channel gets a row of just three cells: name,
                // channel and the words for left out. The out-of-range columns show a dash when
                // the channel has no range, which keeps "not checked" apart from zero.
                if (ec && ec->Leituras)
                    textos << TextoValorEstudo(rc, ec->Minimo) << TextoValorEstudo(rc, ec->Maximo)
                           << TextoValorEstudo(rc, ec->Media, 1)
                           << FormataValor(ec->DesvioPadrao, rc.Decimais + 1)
                           << (ec->TemperaturaCineticaMedia
                                   ? TextoValorEstudo(rc, *ec->TemperaturaCineticaMedia, 1)
                                   : QStringLiteral("—"))
                           << (faixa ? PaginasRelatorio::Duracao(lg.SegundosForaFaixa[canal - 1])
                                     : QStringLiteral("—"))
                           << (faixa ? QString::number(lg.ExcursoesFaixa[canal - 1]) : QStringLiteral("—"))
                           << QStringLiteral("%1 · %2")
                                  .arg(lg.Lacunas.size())
                                  .arg(PaginasRelatorio::Duracao(lg.SegundosLacunas));
                else
                    textos << Texto(T34::DeixadoFora);
                for (int k = 0; k < textos.size(); ++k)
                    stgResultados->setItem(linha, k, Celula(textos[k]));
                // Column 7 is the time out of range, by the order in which textos was filled
                // above. The reference logger is never marked in red.
                if (faixa && ec && lg.SegundosForaFaixa[canal - 1] > 0 && !lg.Referencia)
                    stgResultados->item(linha, 7)->setForeground(QColor(180, 30, 30));
            }
        for (size_t n = 0; n < r.Recuperacoes.size(); ++n) {
            const RecuperacaoEvento &rec = r.Recuperacoes[n];
            stgEventos->insertRow(int(n));
            const QStringList textos{QString::number(n + 1), PaginasRelatorio::Instante(rec.Evento.Instante),
                                     PaginasRelatorio::Duracao(rec.Evento.DuracaoSegundos),
                                     rec.Evento.Descricao,
                                     !rec.Avaliada   ? Texto(T34::NaoAvaliado)
                                     : rec.Recuperou ? PaginasRelatorio::Duracao(rec.Segundos)
                                                     : Texto(T34::NaoRecuperou)};
            for (int k = 0; k < textos.size(); ++k)
                stgEventos->setItem(int(n), k, Celula(textos[k]));
        }
    }
    QStringList pontos;
    for (int canal : {1, 2}) {
        const ResultadoCanal &rc = r.Canais[canal - 1];
        // A negative logger index means there is no extreme to name; the lambda below uses the
        // index on r.Loggers, so this must be tested first.
        if (!r.Ok || !rc.Presente || rc.Quente.Logger < 0)
            continue;
        auto nome = [&](const PontoExtremo &p) { return r.Loggers[size_t(p.Logger)].Nome; };
        // One arg() call takes at most nine strings, so %10 and %11 are filled by a second call.
        // %3 and %6 each appear twice and are filled together.
        pontos << QStringLiteral("%1 — %2 %3: %4 (%5), %6: %7 · %8 %3: %9 (%10), %6: %11")
                      .arg(rc.NomeCanal, rc.Temperatura ? Texto(T34::PontoQuente) : Texto(T34::MaisAlto),
                           Texto(T34::Extremo), nome(rc.Quente), TextoValorEstudo(rc, rc.Quente.Valor),
                           Texto(T34::Media), nome(rc.QuenteMedia),
                           rc.Temperatura ? Texto(T34::PontoFrio) : Texto(T34::MaisBaixo), nome(rc.Frio))
                      .arg(TextoValorEstudo(rc, rc.Frio.Valor), nome(rc.FrioMedia));
        if (rc.TemDispersao)
            pontos.back() += QStringLiteral(" · ") + Texto(T34::Dispersao) + QStringLiteral(": ")
                             + Texto(T34::Maxima)
                                   .arg(TextoValorEstudo(rc, rc.DispersaoMaxima),
                                        PaginasRelatorio::Instante(rc.InstanteDispersaoMaxima));
    }
    lblPontos->setText(pontos.join(QLatin1Char('\n')));
    int incluidos = 0;
    // Incluido counts as 0 or 1, so the sum is the number of loggers that took part.
    for (const ResultadoLogger &lg : r.Loggers)
        incluidos += lg.Incluido;
    // The label shows rich text, so the plain summary is escaped while the verdicts, already
    // markup from HtmlVeredito, go in untouched.
    lblVeredito->setText(
        r.Ok ? QStringLiteral("%1 &nbsp;&nbsp; %2: %3 &nbsp; %4: %5 &nbsp; %6: %7 &nbsp; <b>%8:</b> %9")
                   .arg(Texto(T34::RegistradoresInstantesCada)
                            .arg(incluidos)
                            .arg(r.Instantes)
                            .arg(PaginasRelatorio::Duracao(r.IntervaloSegundos))
                            .toHtmlEscaped(),
                        Texto(T34::DentroFaixa), HtmlVeredito(r.VereditoFaixa), Texto(T34::Dispersao),
                        HtmlVeredito(r.VereditoDispersao), Texto(T34::Recuperacao),
                        HtmlVeredito(r.VereditoRecuperacao), Texto(T34::Veredito))
                   .arg(HtmlVeredito(r.VereditoGeral))
             : QString());
    lblAvisos->setText(r.Avisos.join(QLatin1Char('\n')));
    btnRelatorio->setEnabled(r.Ok);
    planta_->update();
    // The charts have no member pointers; they are found as children of grafico_, so a picture
    // added under it is refreshed too.
    for (QWidget *w : grafico_->findChildren<QWidget *>())
        w->update();
}
