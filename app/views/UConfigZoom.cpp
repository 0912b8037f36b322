/*
 * Lets the user type the time span and value limits of a chart's view and hands back a checked
 * set. The constructor builds the fields, MostraValores fills them from valores_ at each show, and
 * the arrow buttons change them through Passo. OK runs ValidaTudo, which leaves the decision to
 * regras_ and closes the dialog only when the input passes. The accepted values go to resultado_,
 * while valores_ stays as it was given. Channel 2 takes part only with more than one channel and
 * separate scales.
 */
#include "app/views/UConfigZoom.h"

#include "app/data/ui/Ajuda.h"
#include "app/data/Auxiliares.h"
#include "app/data/DataHora.h"
#include "app/data/ui/FiltroTeclaNumerica.h"
#include "app/data/ui/Mensagem.h"
#include "app/textos/Textos.h"
#include "app/views/base/TextosLeitura.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QTextCharFormat>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

bool LeNumero(const QString &texto, double &valor)
{
    QString t = RemoveEspacos(texto);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok && std::isfinite(valor);
}

} // namespace

// `regras` is moved into regras_ in the initialiser list, so the body must use the member and not
// the parameter.
TFrmFaixaZoom::TFrmFaixaZoom(bool escalaUnica, const ValoresFaixaZoom &valores, RegrasFaixaZoom regras,
                             QWidget *parent)
    : QDialog(parent), escalaUnica_(escalaUnica), valores_(valores), regras_(std::move(regras))
{
    setWindowTitle(Texto(T5::FaixaZoom));
    resize(360, 262);
    auto *tempo = new QGroupBox(Texto(T5::Tempo), this);
    auto *gradeTempo = new QGridLayout(tempo);
    dtpDataInicial = new QDateEdit(tempo);
    dtpDataFinal = new QDateEdit(tempo);
    dtpHoraInicial = new QTimeEdit(tempo);
    dtpHoraFinal = new QTimeEdit(tempo);
    // The calendars offer the days of the readings (and of the view, when it shows more); the
    // days between without a reading are greyed.
    const QDate primeiro = DiasParaDataHora(regras_.PrimeiroDia()).date();
    const QDate ultimo = DiasParaDataHora(regras_.UltimoDia()).date();
    QTextCharFormat semLeituras;
    semLeituras.setForeground(QColor(Qt::gray));
    for (QDateEdit *d : {dtpDataInicial, dtpDataFinal}) {
        d->setCalendarPopup(true);
        d->setDateRange(primeiro, ultimo);
        // The loop asks the rules about each day and runs for both calendars. Beyond 3660 days,
        // about ten years, it is skipped and no day is greyed, though the date limits still apply.
        if (primeiro.daysTo(ultimo) <= 3660)
            for (QDate dia = primeiro; dia <= ultimo; dia = dia.addDays(1))
                if (!regras_.DiaComLeitura(DataHoraParaDias(QDateTime(dia, QTime(0, 0), Qt::UTC))))
                    d->calendarWidget()->setDateTextFormat(dia, semLeituras);
    }
    for (QTimeEdit *h : {dtpHoraInicial, dtpHoraFinal})
        h->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    gradeTempo->addWidget(new QLabel(Texto(T5::De), tempo), 0, 0);
    gradeTempo->addWidget(dtpDataInicial, 0, 1);
    gradeTempo->addWidget(new QLabel(Texto(T5::As), tempo), 0, 2);
    gradeTempo->addWidget(dtpHoraInicial, 0, 3);
    gradeTempo->addWidget(new QLabel(Texto(T5::Ate), tempo), 1, 0);
    gradeTempo->addWidget(dtpDataFinal, 1, 1);
    gradeTempo->addWidget(new QLabel(Texto(T5::As), tempo), 1, 2);
    gradeTempo->addWidget(dtpHoraFinal, 1, 3);

    // Builds one channel's box and stores the new edits through the references, so edtDe1 and its
    // like are set only once this has run. `numero` and `campo` are captured by value, since the
    // buttons are clicked long after the call has returned.
    auto grupo = [this](const QString &titulo, QLineEdit *&de, QLineEdit *&ate, int numero) {
        auto *caixa = new QGroupBox(titulo, this);
        auto *grade = new QGridLayout(caixa);
        int coluna = 0;
        for (int campo = 0; campo < 2; ++campo) {
            // A reference to the member pointer: the assignment below fills the dialog's own field
            // and not a local copy.
            QLineEdit *&edit = campo == 0 ? de : ate;
            edit = new QLineEdit(caixa);
            // Follows the screen's resolution: at 96 dots per inch it gives 96 / 6 + 8 = 24
            // pixels.
            edit->setFixedHeight(logicalDpiY() / 6 + 8);
            // Six characters for what the user types; the values the dialog shows are never cut.
            (new FiltroTeclaNumerica(edit, 2, true))->DefineComprimentoMaximo(6);
            auto *sobe = new QToolButton(caixa);
            sobe->setArrowType(Qt::UpArrow);
            auto *desce = new QToolButton(caixa);
            desce->setArrowType(Qt::DownArrow);
            connect(sobe, &QToolButton::clicked, this, [this, numero, campo] { Passo(numero, campo, true); });
            connect(desce, &QToolButton::clicked, this,
                    [this, numero, campo] { Passo(numero, campo, false); });
            grade->addWidget(new QLabel(Texto(campo == 0 ? T5::De : T5::Ate), caixa), 0, coluna++);
            grade->addWidget(edit, 0, coluna++);
            grade->addWidget(sobe, 0, coluna++);
            grade->addWidget(desce, 0, coluna++);
        }
        return caixa;
    };
    auto *grbCanal1 = grupo(Texto(T3::Canal1), edtDe1, edtAte1, 1);
    grbCanal2 = grupo(Texto(T3::Canal2), edtDe2, edtAte2, 2);
    // Disabled until MostraValores knows the channel count and the scale mode.
    grbCanal2->setEnabled(false);

    auto *botoes = new QDialogButtonBox(this);
    QPushButton *ok = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    botoes->addButton(Texto(T2::Cancela), QDialogButtonBox::RejectRole);
    btnAjuda = botoes->addButton(Texto(T2::BotaoAjuda), QDialogButtonBox::HelpRole);
    DefineContextoAjuda(this, ContextoAjuda);
    connect(btnAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(ContextoAjuda, this); });
    // The button box does not close the dialog by itself; after a failed check it stays open with
    // the typed text intact.
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        if (ValidaTudo())
            accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, [this] {
        resultado_.reset();
        reject();
    });
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(tempo);
    coluna->addWidget(grbCanal1);
    coluna->addWidget(grbCanal2);
    coluna->addWidget(botoes);
}

// The date and hour fields both receive the whole moment, day and fraction together. MostraValores
// depends on this, as it takes the date and the time of day from the Data fields alone.
ValoresFaixaZoom ValoresIniciaisZoom(int decimais1, int decimais2, int canais, double tempoMinimo,
                                     double tempoMaximo, double esquerdoMinimo, double esquerdoMaximo,
                                     double direitoMinimo, double direitoMaximo)
{
    ValoresFaixaZoom v;
    v.DecimaisZoom1 = decimais1;
    v.DecimaisZoom2 = decimais2;
    v.CanaisZoom = canais;
    v.DataInicialZoom = v.HoraInicialZoom = tempoMinimo;
    v.DataFinalZoom = v.HoraFinalZoom = tempoMaximo;
    v.MinimoZoom1 = esquerdoMinimo;
    v.MaximoZoom1 = esquerdoMaximo;
    v.MinimoZoom2 = direitoMinimo;
    v.MaximoZoom2 = direitoMaximo;
    return v;
}

void TFrmFaixaZoom::MostraValores()
{
    const ValoresFaixaZoom &v = valores_;
    // The pickers show whole seconds: an OK with nothing typed gives the view back as it was.
    auto segundo = [](double dias) { return DiasParaDataHora(std::round(dias * 86400.0) / 86400.0); };
    const QDateTime inicio = segundo(v.DataInicialZoom);
    const QDateTime fim = segundo(v.DataFinalZoom);
    dtpDataInicial->setDate(inicio.date());
    dtpHoraInicial->setTime(inicio.time());
    dtpDataFinal->setDate(fim.date());
    dtpHoraFinal->setTime(fim.time());
    edtDe1->setText(FormataValor(v.MinimoZoom1, v.DecimaisZoom1));
    edtAte1->setText(FormataValor(v.MaximoZoom1, v.DecimaisZoom1));
    // The same condition as comCanal2 in ValidaTudo; the two must agree, or a disabled group would
    // be validated or an enabled one ignored. When it is false, the channel 2 fields keep whatever
    // text they had.
    const bool canal2 = v.CanaisZoom > 1 && !escalaUnica_;
    grbCanal2->setEnabled(canal2);
    if (canal2) {
        edtDe2->setText(FormataValor(v.MinimoZoom2, v.DecimaisZoom2));
        edtAte2->setText(FormataValor(v.MaximoZoom2, v.DecimaisZoom2));
    }
}

// Filling before the base class handles the event means that text left from an earlier showing
// does not come back.
void TFrmFaixaZoom::showEvent(QShowEvent *evento)
{
    MostraValores();
    QDialog::showEvent(evento);
}

// Moves one limit by a whole unit, whatever the number of decimals. It starts from the text in the
// fields, so a typed value counts even before OK, and does nothing when either field of the pair
// is not a number.
void TFrmFaixaZoom::Passo(int grupo, int campo, bool sobe)
{
    QLineEdit *de = grupo == 1 ? edtDe1 : edtDe2;
    QLineEdit *ate = grupo == 1 ? edtAte1 : edtAte2;
    const int decimais = grupo == 1 ? valores_.DecimaisZoom1 : valores_.DecimaisZoom2;
    double vDe = 0, vAte = 0;
    if (!LeNumero(de->text(), vDe) || !LeNumero(ate->text(), vAte))
        return;
    // The limits must stay strictly apart: with 9 and 10, raising the lower one would give 10,
    // which is not below 10, so the click is ignored.
    if (campo == 0) {
        const double novo = vDe + (sobe ? 1 : -1);
        if (novo < vAte)
            de->setText(FormataValor(novo, decimais));
    } else {
        const double novo = vAte + (sobe ? 1 : -1);
        if (novo > vDe)
            ate->setText(FormataValor(novo, decimais));
    }
}

// Reads the fields, has the rules check them and, if they pass, builds resultado_. It returns
// false with resultado_ empty otherwise, so an earlier answer cannot outlive a failed check.
bool TFrmFaixaZoom::ValidaTudo()
{
    // UTC has no daylight saving jumps, so each date and time the pickers can show is a valid
    // moment.
    const double inicio =
        DataHoraParaDias(QDateTime(dtpDataInicial->date(), dtpHoraInicial->time(), Qt::UTC));
    const double fim = DataHoraParaDias(QDateTime(dtpDataFinal->date(), dtpHoraFinal->time(), Qt::UTC));
    const bool comCanal2 = valores_.CanaisZoom >= 2 && !escalaUnica_;
    // The limits go as raw text, and the rules return them as numbers in canal1 and canal2. The
    // channel 2 texts are passed even when unused; comCanal2 says whether they count.
    const ValidacaoFaixaZoom v = regras_.Valida(inicio, fim, edtDe1->text(), edtAte1->text(), edtDe2->text(),
                                                edtAte2->text(), comCanal2);
    if (!v.Valida()) {
        resultado_.reset();
        Mensagem(TipoMensagem::Aviso, v.mensagem, QMessageBox::Ok, this);
        // The cast gives the conditional a common type, as QDateEdit and QLineEdit pointers do not
        // convert to each other.
        QWidget *foco = v.campo == ValidacaoFaixaZoom::DataInicial ? static_cast<QWidget *>(dtpDataInicial)
                        : v.campo == ValidacaoFaixaZoom::De1       ? edtDe1
                        : v.campo == ValidacaoFaixaZoom::Ate1      ? edtAte1
                        : v.campo == ValidacaoFaixaZoom::De2       ? edtDe2
                                                                   : edtAte2;
        foco->setFocus();
        return false;
    }
    // Starting from the given values carries over the decimals and the channel count, which this
    // dialog does not edit.
    ValoresFaixaZoom r = valores_;
    r.MinimoZoom1 = v.canal1.Min;
    r.MaximoZoom1 = v.canal1.Max;
    if (r.CanaisZoom > 1) {
        // With a single scale the right axis repeats the left: limits 10 and 30 for channel 1
        // become 10 and 30 for both. With one channel this is skipped and the right limits stay as
        // given.
        const Faixa f2 = escalaUnica_ ? v.canal1 : v.canal2;
        r.MinimoZoom2 = f2.Min;
        r.MaximoZoom2 = f2.Max;
    }
    // Splits each moment into whole day and fraction, unlike ValoresIniciaisZoom: 45000.75 becomes
    // 45000 and 0.75, and their sum is the moment. Using floor keeps the fraction from 0 up to 1
    // even for negative days: −0.25 gives −1 and 0.75.
    r.DataInicialZoom = std::floor(inicio);
    r.HoraInicialZoom = inicio - std::floor(inicio);
    r.DataFinalZoom = std::floor(fim);
    r.HoraFinalZoom = fim - std::floor(fim);
    resultado_ = r;
    return true;
}
