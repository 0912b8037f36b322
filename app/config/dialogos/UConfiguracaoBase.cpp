/*
 * Builds and runs the dialog that reads a logger's configuration, lets the user edit it and sends
 * it back. The state lives in e_ and the widgets are a view of it: ColetaEdicao reads them into
 * e_, MostraEdicao writes e_ back, and mostrando_ keeps the first from running during the second.
 * Typing goes through AoEditar and mode clicks through Aplica; both end in AtualizaDerivados,
 * which enables controls and refreshes computed texts. FormCreate has to fill lido_ and e_ from
 * the logger before it starts the one-second clock and exec(). On OK the edit is validated,
 * confirmed and sent.
 */
#include "app/config/dialogos/UConfiguracaoBase.h"

#include "app/auditoria/MotivoAlteracao.h"

#include "app/data/ui/Ajuda.h"

#include "app/data/Auxiliares.h"
#include "app/logger/Datalogger.h"
#include "app/config/EnvioConfiguracao.h"
#include "app/data/ui/FiltroTeclaNumerica.h"
#include "app/data/ui/Mensagem.h"
#include "app/config/dialogos/PaginaCanais.h"
#include "app/data/Regional.h"
#include "app/data/ui/Sinais.h"
#include "app/textos/Textos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Day zero of the edit's dates, which are held as seconds counted from here: 1 January 2000 is day
// 36526, or 3155846400 seconds at 86400 a day. That is beyond a signed 32-bit integer, hence the
// int64_t below.
const QDate Dia0(1899, 12, 30);

QDate DataDe(int64_t instante)
{
    // The integer division drops the time of day, so an instant at 18:00 of day 36526 still gives
    // 1 January 2000.
    return Dia0.addDays(instante / SegundosPorDia);
}

int64_t InstanteDe(const QDate &d)
{
    // Gives the midnight of the date; the time of day travels in a separate field of the edit.
    // daysTo returns 64 bits, so the product does not overflow.
    return Dia0.daysTo(d) * SegundosPorDia;
}

QTime HoraDe(int segundos)
{
    // Accepts 0 to 86399; 86400 or a negative value gives an invalid QTime, not a wrapped one.
    return QTime::fromMSecsSinceStartOfDay(segundos * 1000);
}

int SegundosDe(const QTime &t)
{
    // Milliseconds are cut, not rounded: 23:59:59.900 gives 86399, which HoraDe turns back into
    // 23:59:59.
    return t.msecsSinceStartOfDay() / 1000;
}

// The object name is more than a label: DefineContextosGrupos finds the groups by it, and
// ValidaTudo finds the field to focus by it. Renaming a control here breaks those lookups without
// a compile error. The Qt parent owns the widget.
template <class W>
W *Cria(QWidget *pai, const char *nome)
{
    auto *w = new W(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

QRadioButton *Radio(QWidget *pai, const char *nome, const QString &texto)
{
    auto *r = Cria<QRadioButton>(pai, nome);
    r->setText(texto);
    r->setAutoExclusive(false); // "none selected" is a state the stop group can show
    return r;
}

// The user's short date and time, with a four-digit year whatever the locale's short format.
QString FormatoDataQuatroDigitos()
{
    QString formato = Regional().formatoDataCurta;
    // The test comes first because "yyyy" contains "yy" twice: without it "dd/MM/yyyy" would grow
    // to eight letters, while "dd/MM/yy" correctly becomes "dd/MM/yyyy".
    if (!formato.contains(QLatin1String("yyyy")))
        formato.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return formato;
}

// Help contexts of the form, by family.
int ContextoAjudaFamilia(Familia f)
{
    return PerfilDaFamilia(f).contextoAjuda;
}

} // namespace

// Serves both the clock rows and the sample text AjustaColunasInformacoes measures, so the column
// width follows the very format that is shown.
QString TextoDataHoraInformacoes(const QDateTime &instante)
{
    return QLocale().toString(instante,
                              FormatoDataQuatroDigitos() + QLatin1Char(' ') + Regional().formatoHora);
}

TFrmConfiguracao::TFrmConfiguracao(TDatalogger &dl, Familia familia, QWidget *pai) : QDialog(pai), dl_(dl)
{
    // Set before anything else: CriaControles and DefineContextosGrupos ask the profile of e_
    // which controls and help pages this family has.
    e_.familia = familia;
    setObjectName(QLatin1String(NomeClasseDialogo(familia)));
    setWindowTitle(Texto(T3::ParametrosConfiguracao));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    DefineContextoAjuda(this, ContextoAjudaFamilia(familia));
    // The controls must exist before DefineContextosGrupos, which looks the groups up by name. The
    // timer is only prepared here; FormCreate starts it after a successful read.
    CriaControles();
    DefineContextosGrupos();
    tDataHorario.setInterval(1000);
    connect(&tDataHorario, &QTimer::timeout, this, &TFrmConfiguracao::tDataHorarioTimer);
}

// Defined here, where PaginaCanais is a complete type, as the unique_ptr in canais_ needs in order
// to delete it.
TFrmConfiguracao::~TFrmConfiguracao() = default;

// F1 inside a group opens that group's page: title 201, general information 602 (Marlo AA) or
// 202, then the form's context + 3 for the acquisition group, + 4 start, + 5 stop and + 6, + 7
// for the channel groups.
void TFrmConfiguracao::DefineContextosGrupos()
{
    const int forma = ContextoAjudaFamilia(e_.familia);
    const std::pair<const char *, int> grupos[] = {
        {"grbTitulo", 201},
        {"grbInformacoesGerais", PerfilDe(e_).contextoInformacoes},
        {"grbAquisicoes", forma + 3},
        {"grbInicioAquisicoes", forma + 4},
        {"grbFimAquisicoes", forma + 5},
        {"grbCanal", forma + 6},
        {"grbCanal1", forma + 6},
        {"grbCanal2", forma + 7},
    };
    // The table may name groups that this family's form does not have; findChild then returns null
    // and the entry is skipped.
    for (const auto &[nome, contexto] : grupos)
        if (auto *grupo = findChild<QGroupBox *>(QLatin1String(nome)))
            DefineContextoAjuda(grupo, contexto);
}

void TFrmConfiguracao::CriaControles()
{
    auto *raiz = new QVBoxLayout(this);
    auto *grbTitulo = Cria<QGroupBox>(this, "grbTitulo");
    grbTitulo->setTitle(Texto(T3::Titulo));
    auto *lt = new QHBoxLayout(grbTitulo);
    lt->addWidget(new QLabel(Texto(T3::Titulo) + ':', grbTitulo));
    edtTitulo = Cria<QLineEdit>(grbTitulo, "edtTitulo");
    edtTitulo->setMaxLength(16);
    lt->addWidget(edtTitulo);
    raiz->addWidget(grbTitulo);

    auto *grbInformacoes = Cria<QGroupBox>(this, "grbInformacoesGerais");
    grbInformacoes->setTitle(Texto(T3::InformacoesGerais));
    auto *li = new QVBoxLayout(grbInformacoes);
    stgInformacoesGerais = Cria<QTableWidget>(grbInformacoes, "stgInformacoesGerais");
    stgInformacoesGerais->setRowCount(4);
    stgInformacoesGerais->setColumnCount(4);
    stgInformacoesGerais->horizontalHeader()->hide();
    stgInformacoesGerais->verticalHeader()->hide();
    stgInformacoesGerais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A line of one sixth of an inch plus two pixels: at 96 dpi, 16 + 2 = 18 pixels, so the four
    // rows take 72 plus the frame. The grid's height is fixed to that below, since its scroll bars
    // are off.
    const int altura = int(screen()->logicalDotsPerInchY() / 6) + 2;
    for (int l = 0; l < 4; ++l) {
        stgInformacoesGerais->setRowHeight(l, altura);
        // Every cell gets its item now, so the later item(l, c)->setText calls and the width
        // measurement can use the pointer without testing it.
        for (int c = 0; c < 4; ++c)
            stgInformacoesGerais->setItem(l, c, new QTableWidgetItem);
    }
    const T3::Nome rotulos0[] = {T3::Modelo, T3::NumeroSerie, T3::DataHorarioRegistrador,
                                 T3::DataHorarioAtual};
    for (int l = 0; l < 4; ++l)
        stgInformacoesGerais->item(l, 0)->setText(Texto(rotulos0[l]));
    stgInformacoesGerais->item(0, 2)->setText(Texto(T3::VersaoFirmware));
    stgInformacoesGerais->item(1, 2)->setText(Texto(T3::CapacidadeMemoria));
    stgInformacoesGerais->item(2, 2)->setText(Texto(T3::NumeroAquisicoes));
    stgInformacoesGerais->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stgInformacoesGerais->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stgInformacoesGerais->horizontalHeader()->setStretchLastSection(true);
    stgInformacoesGerais->setFixedHeight(altura * 4 + 2 * stgInformacoesGerais->frameWidth());
    // First sizing, with the labels alone; RecebeConfiguracoes repeats it once the model, serial
    // number and firmware version are in their cells.
    AjustaColunasInformacoes();
    li->addWidget(stgInformacoesGerais);
    raiz->addWidget(grbInformacoes);

    pgcConfiguracao = Cria<QTabWidget>(this, "pgcConfiguracao");
    tshAquisicoes = CriaPaginaAquisicoes();
    pgcConfiguracao->addTab(tshAquisicoes, Texto(T3::AquisicoesRotulo));
    tshCanais = Cria<QWidget>(pgcConfiguracao, "tshCanais");
    pgcConfiguracao->addTab(tshCanais, Texto(T3::Canais));
    // The channel page is handed the address of lido_, so a new reading has to be assigned into
    // that same member. Its two callbacks bring channel changes into the same Aplica and AoEditar
    // that the acquisition page uses.
    canais_ = std::make_unique<PaginaCanais>(
        e_.familia, tshCanais, &lido_, [this](const PaginaCanais::Mudanca &m) { Aplica(m); },
        [this] { AoEditar(); });
    raiz->addWidget(pgcConfiguracao);

    // The platform's button order and look; Formula is an extra action of this dialog.
    auto *botoes = new QDialogButtonBox(this);
    botoes->setObjectName(QStringLiteral("btnBotoes"));
    btnOk = botoes->addButton(QDialogButtonBox::Ok);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setText(QStringLiteral("&OK"));
    btnOk->setDefault(true);
    btnCancel = botoes->addButton(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setText(Texto(T2::Cancela));
    btnAjuda = botoes->addButton(QDialogButtonBox::Help);
    btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
    btnAjuda->setText(Texto(T2::BotaoAjuda));
    btnFormula = Cria<QPushButton>(this, "btnFormula");
    btnFormula->setText(QLatin1Char('&') + Texto(T6::Formula));
    botoes->addButton(btnFormula, QDialogButtonBox::ActionRole);
    DefineContextoAjuda(btnFormula, 750);
    // Push buttons in a dialog are auto-default, so a focused Cancel or Help would take Enter for
    // itself. With that off for these two, Enter on them goes to OK.
    for (QPushButton *b : {btnOk, btnCancel, btnAjuda})
        b->setAutoDefault(b == btnOk);
    raiz->addWidget(botoes);
    connect(btnOk, &QPushButton::clicked, this, &TFrmConfiguracao::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // AoFormula is tested at the click, so it may be assigned after construction;
    // AtualizaDerivados keeps the button disabled while it is empty.
    connect(btnFormula, &QPushButton::clicked, this, [this] {
        if (AoFormula)
            AoFormula(this);
    });
    connect(btnAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(ContextoAjuda(this), this); });
}

// Columns 0 and 2 as wide as their longest label, 1 and 3 as wide as the longest value they
// can show (a date and time of the locale's format, a capacity, a count), so nothing is cut
// in any language and the grid takes no more room than it needs.
void TFrmConfiguracao::AjustaColunasInformacoes()
{
    // Each column is as wide as the widest of its four cell texts and, where they apply, the
    // candidates below, plus the margin. Cells must already hold their items.
    QTableWidget *g = stgInformacoesGerais;
    const QFontMetrics fm(g->font());
    const int margem = 2 * g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 12;
    const QString exemplo = TextoDataHoraInformacoes(QDateTime(QDate(2028, 12, 28), QTime(23, 58, 58)));
    const QStringList valores{exemplo, QStringLiteral("65533 ") + Texto(T3::Aquisicoes),
                              QStringLiteral("65533 ") + Texto(T3::RegistroS), Texto(T16::MarloRhtLcd),
                              Texto(T16::Indefinido)};
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        int largura = 0;
        for (int l = 0; l < 4; ++l)
            largura = std::max(largura, fm.horizontalAdvance(g->item(l, c)->text()));
        // The label in row 2 of this column is swapped by the timer between two texts, so the one
        // not in the cell at the moment is measured too.
        if (c == 2)
            largura = std::max(largura, fm.horizontalAdvance(Texto(T10::MemoriaOcupada)));
        // Columns 1 and 3 hold values, most of them still blank at the first sizing, so sample
        // values stand for them here.
        if (c % 2 == 1)
            for (const QString &v : valores)
                largura = std::max(largura, fm.horizontalAdvance(v));
        g->setColumnWidth(c, largura + margem);
        total += largura + margem;
    }
    // With the horizontal scroll bar off, a narrower grid would hide its last column; the minimum
    // width makes the dialog give it the full sum.
    g->setMinimumWidth(total + 2 * g->frameWidth());
}

QWidget *TFrmConfiguracao::CriaPaginaAquisicoes()
{
    auto *p = Cria<QWidget>(pgcConfiguracao, "tshAquisicoes");
    auto *g = new QGridLayout(p);
    auto *grbAquisicoes = Cria<QGroupBox>(p, "grbAquisicoes");
    auto *ga = new QGridLayout(grbAquisicoes);
    medIntervalo = Cria<QLineEdit>(grbAquisicoes, "medIntervalo");
    // Hours, minutes and seconds with the computer's time separator; the edit state keeps ':'.
    const QString separador = QLatin1Char('\\') + Regional().SeparadorHora();
    // The backslash makes the separator a literal in the mask, as some characters have a meaning
    // of their own there. With ':' the mask reads 99\:99\:99, two digits in each part.
    medIntervalo->setInputMask(QStringLiteral("99") + separador + QStringLiteral("99") + separador
                               + QStringLiteral("99"));
    ga->addWidget(new QLabel(Texto(T3::Intervalo), grbAquisicoes), 0, 0);
    ga->addWidget(medIntervalo, 0, 1);
    ckbRepeticaoDiaria = Cria<QCheckBox>(grbAquisicoes, "ckbRepeticaoDiaria");
    ckbRepeticaoDiaria->setText(Texto(T3::RepeticoesDiarias));
    ga->addWidget(ckbRepeticaoDiaria, 1, 0, 1, 2);
    dtpHorarioInicialDiario = Cria<QTimeEdit>(grbAquisicoes, "dtpHorarioInicialDiario");
    dtpHorarioFinalDiario = Cria<QTimeEdit>(grbAquisicoes, "dtpHorarioFinalDiario");
    for (QTimeEdit *t : {dtpHorarioInicialDiario, dtpHorarioFinalDiario})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    ga->addWidget(Cria<QLabel>(grbAquisicoes, "lblHorarioInicialDiario"), 2, 0);
    ga->addWidget(dtpHorarioInicialDiario, 2, 1);
    ga->addWidget(Cria<QLabel>(grbAquisicoes, "lblHorarioFinalDiario"), 3, 0);
    ga->addWidget(dtpHorarioFinalDiario, 3, 1);
    // The search starts at the dialog and reaches these labels although the page is not yet a tab,
    // because the page was created as a child of pgcConfiguracao.
    findChild<QLabel *>("lblHorarioInicialDiario")->setText(Texto(T3::HorarioInicial));
    findChild<QLabel *>("lblHorarioFinalDiario")->setText(Texto(T3::HorarioFinal));
    ga->addWidget(new QLabel(Texto(T3::TempoEstimado), grbAquisicoes), 4, 0);
    lblTempoEstimado = Cria<QLabel>(grbAquisicoes, "lblTempoEstimado");
    ga->addWidget(lblTempoEstimado, 4, 1);
    // The combo box exists only in families with this output; ColetaEdicao and MostraEdicao
    // therefore test the pointer before using it.
    if (PerfilDe(e_).TemSinalExterno()) {
        cbbSinalExterno = Cria<QComboBox>(grbAquisicoes, "cbbSinalExterno");
        // 21 entries from 0.0 to 10.0 in steps of 0.5. The edit stores the index, not the value:
        // entry 5 reads 2.5. Changing the step or the order changes what a stored index means.
        for (int i = 0; i <= 20; ++i)
            cbbSinalExterno->addItem(FormataNumero(i * 0.5, 1));
        ga->addWidget(Cria<QLabel>(grbAquisicoes, "lblSinalExterno"), 5, 0);
        findChild<QLabel *>("lblSinalExterno")->setText(Texto(T3::AcionarBateriaExterna));
        ga->addWidget(cbbSinalExterno, 5, 1);
        ga->addWidget(new QLabel(Texto(T8::S), grbAquisicoes), 5, 2);
        // activated fires for the user's choice only, so setCurrentIndex in MostraEdicao does not
        // come back here.
        connect(cbbSinalExterno, &QComboBox::activated, this, [this] { AoEditar(); });
    }
    ga->setRowStretch(ga->rowCount(), 1); // the rows packed at the top
    // The three groups side by side: the page is as tall as its tallest group, close to the
    // channel page's height, so neither page is mostly empty.
    g->addWidget(grbAquisicoes, 0, 0);

    grbInicioAquisicoes = Cria<QGroupBox>(p, "grbInicioAquisicoes");
    grbInicioAquisicoes->setTitle(Texto(T3::InicioAquisicoes));
    auto *gi = new QGridLayout(grbInicioAquisicoes);
    rdbBotaoRemoto = Radio(grbInicioAquisicoes, "rdbBotaoRemoto", Texto(T3::StartViaPalm));
    rdbImediato = Radio(grbInicioAquisicoes, "rdbImediato", Texto(T3::Imediato));
    rdbBotaoStart = Radio(grbInicioAquisicoes, "rdbBotaoStart", Texto(T3::ViaBotaoStart));
    rdbSetPoint = Radio(grbInicioAquisicoes, "rdbSetPoint", Texto(T3::Setpoint));
    rdbEntradaDigital = Radio(grbInicioAquisicoes, "rdbEntradaDigital", Texto(T3::EntradaDigital));
    rdbDataInicial = Radio(grbInicioAquisicoes, "rdbDataInicial", Texto(T3::Data));
    dtpDataInicial = Cria<QDateEdit>(grbInicioAquisicoes, "dtpDataInicial");
    dtpHorarioInicial = Cria<QTimeEdit>(grbInicioAquisicoes, "dtpHorarioInicial");
    dtpHorarioInicial->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    lblHorarioInicial = Cria<QLabel>(grbInicioAquisicoes, "lblHorarioInicial");
    lblHorarioInicial->setText(Texto(T3::Horario));
    int linha = 0;
    for (QRadioButton *r : {rdbBotaoRemoto, rdbImediato, rdbBotaoStart, rdbSetPoint, rdbEntradaDigital})
        gi->addWidget(r, linha++, 0, 1, 3);
    gi->addWidget(rdbDataInicial, linha, 0);
    gi->addWidget(dtpDataInicial, linha++, 1);
    gi->addWidget(lblHorarioInicial, linha, 0);
    gi->addWidget(dtpHorarioInicial, linha, 1);
    rdbSetPoint->setVisible(MembroSetpoint(e_.familia));
    rdbEntradaDigital->setVisible(PerfilDe(e_).OfereceInicio(InicioEntradaDigital));
    // One test rules two buttons: a family that does not offer InicioRemoto shows neither
    // rdbBotaoRemoto nor rdbBotaoStart.
    const bool semRemoto = !PerfilDe(e_).OfereceInicio(InicioRemoto);
    rdbBotaoRemoto->setVisible(!semRemoto);
    rdbBotaoStart->setVisible(!semRemoto);
    gi->setRowStretch(gi->rowCount(), 1); // packed at the top: a hidden button leaves no gap
    g->addWidget(grbInicioAquisicoes, 0, 1);

    grbFimAquisicoes = Cria<QGroupBox>(p, "grbFimAquisicoes");
    grbFimAquisicoes->setTitle(Texto(T3::FinalAquisicoes));
    auto *gf = new QGridLayout(grbFimAquisicoes);
    rdbMemoriaCheia = Radio(grbFimAquisicoes, "rdbMemoriaCheia", Texto(T3::MemoriaCheia));
    rdbMemoriaCircular = Radio(grbFimAquisicoes, "rdbMemoriaCircular", Texto(T3::NaoPararMemoriaCircular));
    rdbNrAquisicoes = Radio(grbFimAquisicoes, "rdbNrAquisicoes", Texto(T3::Apos));
    medNrAquisicoes = Cria<QLineEdit>(grbFimAquisicoes, "medNrAquisicoes");
    medNrAquisicoes->setMaxLength(5);
    new FiltroTeclaNumerica(medNrAquisicoes, 0, false);
    lblAquisicoes = Cria<QLabel>(grbFimAquisicoes, "lblAquisicoes");
    lblAquisicoes->setText(Texto(T3::Aquisicoes));
    rdbDataFinal = Radio(grbFimAquisicoes, "rdbDataFinal", Texto(T3::Data));
    dtpDataFinal = Cria<QDateEdit>(grbFimAquisicoes, "dtpDataFinal");
    dtpHorarioFinal = Cria<QTimeEdit>(grbFimAquisicoes, "dtpHorarioFinal");
    dtpHorarioFinal->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    lblHorarioFinal = Cria<QLabel>(grbFimAquisicoes, "lblHorarioFinal");
    lblHorarioFinal->setText(Texto(T3::Horario));
    gf->addWidget(rdbMemoriaCheia, 0, 0, 1, 3);
    gf->addWidget(rdbMemoriaCircular, 1, 0, 1, 3);
    gf->addWidget(rdbNrAquisicoes, 2, 0);
    gf->addWidget(medNrAquisicoes, 2, 1);
    gf->addWidget(lblAquisicoes, 2, 2);
    gf->addWidget(rdbDataFinal, 3, 0);
    gf->addWidget(dtpDataFinal, 3, 1);
    gf->addWidget(lblHorarioFinal, 4, 0);
    gf->addWidget(dtpHorarioFinal, 4, 1);
    gf->setRowStretch(gf->rowCount(), 1);
    g->addWidget(grbFimAquisicoes, 0, 2);
    // The groups reach the page's foot: a page shorter than the channel page shows no blank
    // strip under them.
    g->setRowStretch(0, 1);

    // Handlers.
    const std::pair<QRadioButton *, int> inicios[] = {
        {rdbBotaoRemoto, InicioRemoto}, {rdbImediato, InicioImediato},
        {rdbBotaoStart, InicioBotao},   {rdbSetPoint, InicioSetpoint},
        {rdbDataInicial, InicioData},   {rdbEntradaDigital, InicioEntradaDigital}};
    // The buttons are not auto-exclusive (the stop group can show none selected), so a click
    // on the selected one unchecks it: showing the edit again checks it back.
    for (auto [r, modo] : inicios)
        connect(r, &QRadioButton::clicked, this, [this, modo] {
            // The mode is captured by value, as the loop variable is gone when the click comes,
            // and the current instant is taken at the click, not when the page is built.
            Aplica([modo](EdicaoConfiguracao &e) { ClicaInicio(e, modo, InstanteAgora()); });
        });
    const std::pair<QRadioButton *, int> fins[] = {{rdbMemoriaCheia, FimMemoriaCheia},
                                                   {rdbMemoriaCircular, FimMemoriaCircular},
                                                   {rdbNrAquisicoes, FimNrAquisicoes},
                                                   {rdbDataFinal, FimData}};
    for (auto [r, modo] : fins)
        connect(r, &QRadioButton::clicked, this, [this, modo] {
            // Unlike the start handler, this one also passes the record as read from the logger;
            // lido_ is a member, so its address stays good as long as the dialog lives.
            Aplica([this, modo](EdicaoConfiguracao &e) { ClicaFim(e, modo, &lido_, InstanteAgora()); });
        });
    connect(ckbRepeticaoDiaria, &QCheckBox::clicked, this, [this](bool marcado) {
        // Aplica collects the widgets first, so e.repeticaoDiaria already equals marcado when
        // DefineRepeticaoDiaria runs; the former state can't be learnt from it there.
        Aplica([marcado](EdicaoConfiguracao &e) { DefineRepeticaoDiaria(e, marcado, InstanteAgora()); });
    });
    // textEdited fires for typing and not for setText, so MostraEdicao and LimpaCampos do not
    // trigger it. The title has no such handler: its text reaches e_ at the next change elsewhere
    // or at OK.
    connect(medIntervalo, &QLineEdit::textEdited, this, [this] { AoEditar(); });
    connect(medNrAquisicoes, &QLineEdit::textEdited, this, [this] { AoEditar(); });
    for (QDateEdit *d : {dtpDataInicial, dtpDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatoDataQuatroDigitos());
    }
    // dateTimeChanged also fires when the program sets a value, which is why MostraEdicao blocks
    // the signals of these six editors while it fills them.
    for (QDateTimeEdit *d : std::initializer_list<QDateTimeEdit *>{
             dtpDataInicial, dtpHorarioInicial, dtpDataFinal, dtpHorarioFinal, dtpHorarioInicialDiario,
             dtpHorarioFinalDiario})
        connect(d, &QDateTimeEdit::dateTimeChanged, this, [this] { AoEditar(); });
    return p;
}

// Copies the widgets into e_, except the start and end modes: the radio buttons are not read, as
// the modes change only through ClicaInicio and ClicaFim. During MostraEdicao it does nothing,
// because widgets not yet filled would overwrite the new state with old values.
void TFrmConfiguracao::ColetaEdicao()
{
    if (mostrando_)
        return;
    e_.titulo = edtTitulo->text();
    // The edit keeps ':' whatever the computer's separator, so "00.10.00" on screen is stored as
    // "00:10:00"; MostraEdicao does the reverse.
    e_.intervalo = medIntervalo->text().replace(Regional().SeparadorHora(), QLatin1Char(':'));
    e_.repeticaoDiaria = ckbRepeticaoDiaria->isChecked();
    e_.horarioInicialDiario = SegundosDe(dtpHorarioInicialDiario->time());
    e_.horarioFinalDiario = SegundosDe(dtpHorarioFinalDiario->time());
    // Date and time of day are stored apart: the date as the instant of its midnight, the time as
    // seconds of the day.
    e_.dataInicial = InstanteDe(dtpDataInicial->date());
    e_.horarioInicial = SegundosDe(dtpHorarioInicial->time());
    e_.dataFinal = InstanteDe(dtpDataFinal->date());
    e_.horarioFinal = SegundosDe(dtpHorarioFinal->time());
    // Kept as text, so an empty or unfinished number survives while the user types.
    e_.nrAquisicoes = medNrAquisicoes->text();
    if (cbbSinalExterno)
        e_.sinalExterno = cbbSinalExterno->currentIndex();
    canais_->Coleta(e_);
}

// Writes the whole of e_ to the widgets. Changes made by a handler or by validation become visible
// here, and widget contents not yet collected are lost, so callers collect first.
void TFrmConfiguracao::MostraEdicao()
{
    mostrando_ = true;
    // The blockers last until the function returns, so the date and time editors stay silent
    // through AtualizaDerivados as well.
    const QSignalBlocker b1(dtpDataInicial), b2(dtpHorarioInicial), b3(dtpDataFinal), b4(dtpHorarioFinal),
        b5(dtpHorarioInicialDiario), b6(dtpHorarioFinalDiario);
    // Text is set only when it differs: setText would move the cursor to the end and clear the
    // undo history. The same holds for the interval and the count.
    if (edtTitulo->text() != e_.titulo)
        edtTitulo->setText(e_.titulo);
    const QString intervalo = QString(e_.intervalo).replace(QLatin1Char(':'), Regional().SeparadorHora());
    if (medIntervalo->text() != intervalo)
        medIntervalo->setText(intervalo);
    ckbRepeticaoDiaria->setChecked(e_.repeticaoDiaria);
    dtpHorarioInicialDiario->setTime(HoraDe(e_.horarioInicialDiario));
    dtpHorarioFinalDiario->setTime(HoraDe(e_.horarioFinalDiario));
    dtpDataInicial->setDate(DataDe(e_.dataInicial));
    dtpHorarioInicial->setTime(HoraDe(e_.horarioInicial));
    dtpDataFinal->setDate(DataDe(e_.dataFinal));
    dtpHorarioFinal->setTime(HoraDe(e_.horarioFinal));
    if (medNrAquisicoes->text() != e_.nrAquisicoes)
        medNrAquisicoes->setText(e_.nrAquisicoes);
    if (cbbSinalExterno)
        cbbSinalExterno->setCurrentIndex(e_.sinalExterno);
    // With auto-exclusion off, these comparisons are what keeps one button per group checked. If
    // modoFim matches none of its four values, the whole end group shows unchecked.
    rdbBotaoRemoto->setChecked(e_.modoInicio == InicioRemoto);
    rdbImediato->setChecked(e_.modoInicio == InicioImediato);
    rdbBotaoStart->setChecked(e_.modoInicio == InicioBotao);
    rdbSetPoint->setChecked(e_.modoInicio == InicioSetpoint);
    rdbDataInicial->setChecked(e_.modoInicio == InicioData);
    rdbEntradaDigital->setChecked(e_.modoInicio == InicioEntradaDigital);
    rdbMemoriaCheia->setChecked(e_.modoFim == FimMemoriaCheia);
    rdbMemoriaCircular->setChecked(e_.modoFim == FimMemoriaCircular);
    rdbNrAquisicoes->setChecked(e_.modoFim == FimNrAquisicoes);
    rdbDataFinal->setChecked(e_.modoFim == FimData);
    canais_->Mostra(e_);
    // Cleared before AtualizaDerivados, which otherwise would leave out the enabling of the
    // channel page.
    mostrando_ = false;
    AtualizaDerivados();
}

void TFrmConfiguracao::AtualizaDerivados()
{
    // One Habilitacao result, computed from e_, rules both groups, so e_ must be up to date before
    // this method is called.
    const HabilitacaoModos h = Habilitacao(e_);
    rdbImediato->setEnabled(h.imediato);
    rdbBotaoRemoto->setEnabled(h.remoto);
    rdbBotaoStart->setEnabled(h.botao);
    rdbDataInicial->setEnabled(h.data);
    dtpDataInicial->setEnabled(h.dataCampo);
    dtpHorarioInicial->setEnabled(h.horario);
    lblHorarioInicial->setEnabled(h.horario);
    rdbSetPoint->setEnabled(h.setpoint);
    rdbEntradaDigital->setEnabled(h.digital);
    rdbMemoriaCheia->setEnabled(h.memoriaCheia);
    rdbMemoriaCircular->setEnabled(h.memoriaCircular);
    rdbNrAquisicoes->setEnabled(h.nrAquisicoes);
    medNrAquisicoes->setEnabled(h.nrCampo);
    lblAquisicoes->setEnabled(h.nrCampo);
    rdbDataFinal->setEnabled(h.dataFinal);
    dtpDataFinal->setEnabled(h.dataFinalCampo);
    dtpHorarioFinal->setEnabled(h.horarioFinal);
    lblHorarioFinal->setEnabled(h.horarioFinal);
    ckbRepeticaoDiaria->setEnabled(h.repeticaoDiaria);
    // Visibility and enabling answer different questions: a family whose profile has no daily
    // repetition hides these controls, while one that has it shows them and enables the times only
    // when the box is checked.
    const bool repeticao = PerfilDe(e_).RepeticaoDiaria();
    ckbRepeticaoDiaria->setVisible(repeticao);
    for (QWidget *w : std::initializer_list<QWidget *>{dtpHorarioInicialDiario, dtpHorarioFinalDiario,
                                                       findChild<QLabel *>("lblHorarioInicialDiario"),
                                                       findChild<QLabel *>("lblHorarioFinalDiario")}) {
        w->setEnabled(e_.repeticaoDiaria);
        w->setVisible(repeticao);
    }
    lblTempoEstimado->setText(sCalculaTempoEstimado());
    stgInformacoesGerais->item(1, 3)->setText(TextoCapacidade(e_));
    // The enabled channels as bits, so two enabled channels give 3 if they take the two lowest
    // bits; kept on the button as a property for the formula action to read.
    btnFormula->setProperty("tag", canais_->CanaisFormula(e_));
    btnFormula->setEnabled(bool(AoFormula));
    // Skipped while the widgets are being filled; MostraEdicao clears the flag before it calls
    // this method, so the page is still updated at the end of a fill.
    if (!mostrando_)
        canais_->Habilita(e_);
}

// The path for typing: it collects and refreshes what depends on e_ but does not call
// MostraEdicao, so the text under the cursor is not rewritten between keystrokes.
void TFrmConfiguracao::AoEditar()
{
    if (mostrando_)
        return;
    ColetaEdicao();
    canais_->Habilita(e_);
    AtualizaDerivados();
}

// The path for changes made by code. The order matters: collecting first saves pending typing,
// such as a new title, that MostraEdicao would otherwise replace with the old value from e_.
void TFrmConfiguracao::Aplica(const std::function<void(EdicaoConfiguracao &)> &mudanca)
{
    if (mostrando_)
        return;
    ColetaEdicao();
    mudanca(e_);
    MostraEdicao();
}

QString TFrmConfiguracao::sCalculaTempoEstimado() const
{
    // The :: reaches the free function, which the member of the same name hides.
    return ::sCalculaTempoEstimado(e_);
}

// Resets the widgets alone and leaves e_ as it is; a successful RecebeConfiguracoes then fills
// both.
void TFrmConfiguracao::LimpaCampos()
{
    edtTitulo->clear();
    medIntervalo->setText(QStringLiteral("00:00:00").replace(QLatin1Char(':'), Regional().SeparadorHora()));
    medNrAquisicoes->setText(QStringLiteral("0"));
}

// Returns false when the logger can't be read, and the dialog is then not opened. True means it
// was shown, whether the user ended it with OK or Cancel.
bool TFrmConfiguracao::FormCreate()
{
    LimpaCampos();
    if (!RecebeConfiguracoes())
        return false;
    // Started after the first read so a failed one leaves no timer running. The first tick comes a
    // second later; until then the two clock rows and the count are blank.
    tDataHorario.start();
    exec();
    return true;
}

bool TFrmConfiguracao::RecebeConfiguracoes()
{
    // Each override needs its own restore: both ways out of this method undo it, and the failing
    // one does so before the message so the box gets a normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!dl_.LeRelogio(dl_.EnderecoRegistrador)) {
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso, Texto(T10::ErroLeituraHorarioRegistrador), QMessageBox::Ok, this);
        return false;
    }
    SinalSucesso();
    // A copy of the record as read. The timer goes on reading into dl_, while validation and the
    // end-mode handler need the configuration as it was at this point.
    lido_ = dl_;
    // Cleared before MostraEdicao, because the channel page shows the limits' unit differently
    // once the user has changed the unit list.
    canais_->unidadeAlterada[0] = canais_->unidadeAlterada[1] = false;
    // The whole edit is replaced; the family is passed in from the old one, since it was chosen at
    // construction and is not taken from the record here.
    e_ = LeEdicao(e_.familia, lido_, dl_.TamanhoMemoria, dl_.PosicoesPorAquisicao, InstanteAgora());
    stgInformacoesGerais->item(0, 1)->setText(NomeModelo(lido_.Modelo));
    stgInformacoesGerais->item(1, 1)->setText(QString::number(lido_.NumeroSerie));
    stgInformacoesGerais->item(0, 3)->setText(FormataVersao(lido_.VersaoFirmware));
    AjustaColunasInformacoes();
    MostraEdicao();
    pgcConfiguracao->setCurrentWidget(tshAquisicoes);
    QApplication::restoreOverrideCursor();
    return true;
}

void TFrmConfiguracao::tDataHorarioTimer()
{
    const uint32_t end = dl_.EnderecoRegistrador;
    // A failed clock read signals the failure and leaves the last texts in the grid; the timer
    // keeps running, so the next tick tries again.
    if (!dl_.LeRelogio(end)) {
        SinalFalha();
        return;
    }
    // Without the count nothing is shown, not even the clock just read, so the rows do not mix two
    // ticks.
    if (!dl_.LeNumeroAquisicoes(end))
        return;
    // The logger's clock counts seconds from midnight of 1 January 2000, not from Dia0: 86400 is 2
    // January 2000, 00:00.
    stgInformacoesGerais->item(2, 1)->setText(
        TextoDataHoraInformacoes(QDateTime(QDate(2000, 1, 1), QTime(0, 0)).addSecs(dl_.RelogioRegistrador)));
    stgInformacoesGerais->item(3, 1)->setText(TextoDataHoraInformacoes(QDateTime::currentDateTime()));
    // True when the start mode is the button or the family's own event. The digital input is
    // tested first, so a family offering both it and the setpoint is judged by the digital input
    // alone.
    bool evento = false;
    if (PerfilDe(e_).OfereceInicio(InicioEntradaDigital))
        evento = e_.modoInicio == InicioBotao || e_.modoInicio == InicioEntradaDigital;
    else if (MembroSetpoint(e_.familia))
        evento = e_.modoInicio == InicioBotao || e_.modoInicio == InicioSetpoint;
    // Without a daily repetition in any firmware the count is always shown.
    const bool numero = (!e_.repeticaoDiaria && !evento) || !PerfilDe(e_).RepeticaoDiaria();
    if (numero) {
        stgInformacoesGerais->item(2, 2)->setText(Texto(T3::NumeroAquisicoes));
        // One acquisition writes a position per channel: 300 positions with 2 channels are 150
        // acquisitions. The max guards the division while the channel count is 0.
        stgInformacoesGerais->item(2, 3)->setText(
            QString::number(dl_.PosicoesGravadas / std::max<int>(1, dl_.NumeroCanais)) + ' '
            + Texto(T3::Aquisicoes));
    } else {
        // Here the raw positions are shown, undivided: the same 300 positions read as 300 records,
        // under the other label.
        stgInformacoesGerais->item(2, 2)->setText(Texto(T10::MemoriaOcupada));
        stgInformacoesGerais->item(2, 3)->setText(QString::number(dl_.PosicoesGravadas) + ' '
                                                  + Texto(T3::RegistroS));
    }
}

// Returns true when the edit may be sent. Warnings are shown in either case and do not stop it; a
// failure shows its message and takes the user to the field.
bool TFrmConfiguracao::ValidaTudo()
{
    ColetaEdicao();
    // The free function takes the record as read for comparison and may correct fields of e_, so
    // the edit sent later is the corrected one.
    const ResultadoValidacao r = ::ValidaTudo(e_, lido_, InstanteAgora());
    MostraEdicao(); // the fields validation corrected
    for (const QString &aviso : r.avisos)
        Mensagem(TipoMensagem::Aviso, aviso, QMessageBox::Ok, this);
    if (r.ok())
        return true;
    Mensagem(TipoMensagem::Aviso, r.falha->mensagem, QMessageBox::Ok, this);
    // The page comes to the front before the focus is set, as a field on a hidden tab can't show
    // it.
    pgcConfiguracao->setCurrentWidget(r.falha->pagina == Pagina::Canais ? tshCanais : tshAquisicoes);
    // The failure names its field by object name, the one given by Cria; a name not found just
    // leaves the focus where it was.
    if (QWidget *campo = findChild<QWidget *>(r.falha->campo))
        campo->setFocus();
    return false;
}

void TFrmConfiguracao::btnOkClick()
{
    if (!ValidaTudo())
        return;
    // One question or the other is asked, not both, and anything but Yes leaves the logger
    // untouched and the dialog open.
    const bool fator = PerguntaFatorEscala(e_);
    const auto resposta = fator ? Mensagem(TipoMensagem::Confirmacao, Texto(T14::FatorEscalaNaoFoi),
                                           QMessageBox::Yes | QMessageBox::No, this)
                                : Mensagem(TipoMensagem::Aviso, Texto(T14::EnvioConfiguracaoVaiApagar),
                                           QMessageBox::Yes | QMessageBox::No, this);
    if (resposta != QMessageBox::Yes)
        return;
    // Without the reason the settings may ask for, the logger keeps its configuration and the
    // dialog its edits.
    const auto motivo = AntesDeAlterar(Texto(T2::ConfigurarAquisicoes));
    if (!motivo)
        return;
    // The tick reads through the same dl_, so it is stopped before the sending begins and can't
    // put its own reads between the steps.
    tDataHorario.stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Returns the stage reached; anything but Concluido is a failure, and MensagemEnvio turns that
    // same value into the text shown.
    const EtapaEnvio etapa = EnviaConfiguracao(dl_, e_);
    QApplication::restoreOverrideCursor();
    if (etapa != EtapaEnvio::Concluido) {
        // The dialog stays open with the edited values; OK again repeats the whole sequence.
        Mensagem(TipoMensagem::Aviso, MensagemEnvio(etapa), QMessageBox::Ok, this);
        return;
    }
    SinalSucesso();
    Mensagem(TipoMensagem::Informacao, MensagemEnvio(etapa), QMessageBox::Ok, this);
    accept();
}

void TFrmConfiguracao::done(int resultado)
{
    // Every way out (OK, Cancel, the close box, Escape) stops the clock; closing is always allowed.
    tDataHorario.stop();
    // The base call hides the dialog and ends the exec() in FormCreate; without it the dialog
    // would stay open.
    QDialog::done(resultado);
}
