/*
 * Reads the logger once in the constructor, then repeats read, convert and draw on a one-second
 * timer while the window is visible. `FormCreate` must succeed before the window is shown, since
 * it prepares `Monitor`, which supplies the series, limits and value labels drawn here.
 * `showEvent` builds the chart from it and starts the timer; each good tick feeds the readings to
 * `Monitor`, copies its series into the graphs and refits the axes.
 */
#include "app/service/UMonitor.h"

#include "app/data/Auxiliares.h"
#include "app/data/Cp1252Qt.h"
#include "app/data/DataHora.h"
#include "app/logger/Datalogger.h"
#include "app/formula/FormulaIni.h"
#include "app/service/LeiturasInstantaneas.h"
#include "app/data/ui/Mensagem.h"
#include "app/views/base/CoresCanais.h"
#include "app/formula/RegrasFormula.h"
#include "app/data/ui/Sinais.h"
#include "app/textos/Textos.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Bottom axis labels: x is the time of day as a fraction of a day.
class TickerHoraDoDia : public QCPAxisTicker {
protected:
    QString getTickLabel(double tick, const QLocale &, QChar, int) override
    {
        // Rounding to milliseconds first keeps a fraction that falls a hair short of a whole
        // second from showing the second before. The double modulo drops whole days and copes with
        // negative ticks: 1.25 gives 108000 s, then 21600, "06:00:00"; -0.25 gives -21600, then
        // 64800, "18:00:00".
        const qint64 ms = qint64(std::llround(tick * 86400000.0));
        const qint64 s = ((ms / 1000) % 86400 + 86400) % 86400;
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600, 2, 10, QLatin1Char('0'))
            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    }
};

// Without valid limits the axis is fitted to the data of its visible graphs; hidden ones do not
// count.
void AplicaLimites(QCPAxis *eixo, const LimitesEixo &l)
{
    if (l.Valido)
        eixo->setRange(l.Minimo, l.Maximo);
    else
        eixo->rescale(true);
}

} // namespace

TFrmMonitor::TFrmMonitor(TDatalogger &registrador, const SessaoFormulas &formulas, QWidget *parent)
    : QDialog(parent), Agora(AgoraEmDias), registrador_(registrador)
{
    setObjectName(QStringLiteral("FrmMonitor"));
    setWindowTitle(Texto(T10::MonitorOnLine));
    resize(640, 420);

    TheChart = new QCustomPlot(this);
    TheChart->setObjectName(QStringLiteral("TheChart"));
    TheChart->setInteractions(QCP::Interactions()); // no zoom or panning
    TheChart->setLocale(QLocale());                 // axis numbers with the user's decimal separator
    // The new row pushes the axis rectangle down to row 1. `MontaGrafico` looks for the title in
    // cell (0, 0), so it has to stay there.
    TheChart->plotLayout()->insertRow(0);
    TheChart->plotLayout()->addElement(0, 0,
                                       new QCPTextElement(TheChart, QStringLiteral("Título do Monitor")));
    TheChart->legend->setVisible(true);
    TheChart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignHCenter);
    TheChart->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new TickerHoraDoDia));
    TheChart->yAxis2->setVisible(true);
    Canal1 = TheChart->addGraph(TheChart->xAxis, TheChart->yAxis);
    // Shares the time axis but is scaled by the right-hand axis, which is why `AjustaEixos` may
    // have two sets of limits to apply.
    Canal2 = TheChart->addGraph(TheChart->xAxis, TheChart->yAxis2);

    lblData = new QLabel(this);
    lblData->setObjectName(QStringLiteral("lblData"));
    lblCanal1 = new QLabel(this);
    lblCanal1->setObjectName(QStringLiteral("lblCanal1"));
    lblCanal2 = new QLabel(this);
    lblCanal2->setObjectName(QStringLiteral("lblCanal2"));
    ckbEscala = new QCheckBox(Texto(T7::EscalaUnica), this);
    ckbEscala->setObjectName(QStringLiteral("ckbEscala"));
    connect(ckbEscala, &QCheckBox::clicked, this, &TFrmMonitor::ckbEscalaClick);
    ckbGuardar = new QCheckBox(Texto(T19::AbrirLeiturasComoAquisicao), this);
    ckbGuardar->setObjectName(QStringLiteral("ckbGuardar"));

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblData);
    rodape->addWidget(lblCanal1);
    rodape->addWidget(lblCanal2);
    rodape->addStretch();
    rodape->addWidget(ckbEscala);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TheChart, 1);
    layout->addLayout(rodape);
    layout->addWidget(ckbGuardar);

    QPalette p1 = lblCanal1->palette();
    p1.setColor(QPalette::WindowText, CoresCanais[0]);
    lblCanal1->setPalette(p1);
    QPalette p2 = lblCanal2->palette();
    p2.setColor(QPalette::WindowText, CoresCanais[1]);
    lblCanal2->setPalette(p2);

    tMonitor.setInterval(1000);
    connect(&tMonitor, &QTimer::timeout, this, &TFrmMonitor::tMonitorTimer);

    // Last, because it talks to the logger and may open message boxes over this window. A failure
    // does not stop the construction, so the caller has to look at `FalhaAbertura` afterwards.
    FormCreate(formulas);
}

TFrmMonitor::~TFrmMonitor()
{
    tMonitor.stop();
}

void TFrmMonitor::FormCreate(const SessaoFormulas &formulas)
{
    FalhaAbertura = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const uint32_t endereco = registrador_.EnderecoRegistrador;
    bool lida = registrador_.LeConfiguracao(endereco);
    // One retry, after forcing a new connection; the clock read below gets no second try.
    if (!lida) {
        registrador_.ForcaReconexao();
        lida = registrador_.LeConfiguracao(endereco);
    }
    if (!lida) {
        // Undone before the message and on each way out: cursor overrides stack, and one left
        // behind would keep the wait cursor over the whole application.
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso, Texto(T14::ErroLeituraParametrosConfiguracao), QMessageBox::Ok, this);
        FalhaAbertura = true;
        return;
    }
    if (!registrador_.LeRelogio(endereco)) {
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Aviso, Texto(T10::ErroLeituraHorarioRegistrador), QMessageBox::Ok, this);
        FalhaAbertura = true;
        return;
    }
    SinalSucesso();
    QApplication::restoreOverrideCursor();

    // Reached only with configuration and clock both read; a failed opening leaves `Monitor`
    // unprepared.
    Monitor.Prepara(registrador_);
    // The formula, as at a download: the logger's own, else the next downloads' when the user
    // confirms it. A section that cannot be read leaves the logger's texts.
    const auto confirma = [this](const RegistroFormula &formula) {
        QString texto = Texto(T14::FormulaSeraAplicadaAquisicoes);
        // Replaces the first placeholder by position, so a `%s` within the formula's own name
        // stays as it is.
        texto.replace(texto.indexOf(QLatin1String("%s")), 2,
                      Cp1252ParaQString(QByteArray::fromStdString(TextoCampo(formula.NomeFormula))));
        return Mensagem(TipoMensagem::Confirmacao, texto, QMessageBox::Yes | QMessageBox::No, this)
               == QMessageBox::Yes;
    };
    if (const T14::Nome aviso = Monitor.EscolheFormula(
            formulas, confirma, [](int indice, RegistroFormula &r) { return LeFormulaIni(indice, r); }))
        Mensagem(TipoMensagem::Aviso, Texto(aviso), QMessageBox::Ok, this);
}

void TFrmMonitor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lblData->setText(QStringLiteral(" "));
    lblCanal1->setText(QStringLiteral(" "));
    lblCanal2->setText(QStringLiteral(" "));
    // Built again at each showing, which empties the graphs; points still held by `Monitor` come
    // back with the next successful tick.
    MontaGrafico();
    tMonitor.start();
}

void TFrmMonitor::closeEvent(QCloseEvent *event)
{
    tMonitor.stop();
    QDialog::closeEvent(event);
}

void TFrmMonitor::MontaGrafico()
{
    const COLETA &c = Monitor.ColetaMonitor;
    if (auto *titulo = qobject_cast<QCPTextElement *>(TheChart->plotLayout()->element(0, 0)))
        titulo->setText(Cp1252ParaQString(QByteArray::fromStdString(c.Titulo)));
    const bool dois = Monitor.NumeroSeries() == 2;
    ckbEscala->setEnabled(c.CanaisAtivos == 3);
    Canal1->setPen(QPen(CoresCanais[0]));
    Canal2->setPen(QPen(CoresCanais[1]));
    Canal1->setName(Monitor.TituloSerie(0));
    TheChart->yAxis->setLabel(Monitor.TituloEixo(0));
    TheChart->yAxis->setNumberFormat(QStringLiteral("f"));
    TheChart->yAxis->setNumberPrecision(Monitor.DecimaisSerie(0));
    Canal2->setVisible(dois);
    // Taken out first and put back only for two series, so a chart with one series shows no entry
    // for the hidden graph.
    Canal2->removeFromLegend();
    TheChart->yAxis2->setVisible(dois);
    if (dois) {
        Canal2->addToLegend();
        Canal2->setName(Monitor.TituloSerie(1));
        TheChart->yAxis2->setLabel(Monitor.TituloEixo(1));
        TheChart->yAxis2->setNumberFormat(QStringLiteral("f"));
        TheChart->yAxis2->setNumberPrecision(Monitor.DecimaisSerie(1));
    }
    TheChart->xAxis->setLabel(Texto(T10::AquisicoesRealizadas));
    Canal1->data()->clear();
    Canal2->data()->clear();
    AjustaEixos();
    TheChart->replot(QCustomPlot::rpQueuedReplot);
}

void TFrmMonitor::AjustaEixos()
{
    const bool escalaUnica = ckbEscala->isChecked();
    AplicaLimites(TheChart->yAxis, Monitor.Limites(0, escalaUnica));
    if (Monitor.NumeroSeries() == 2)
        AplicaLimites(TheChart->yAxis2, Monitor.Limites(1, escalaUnica));
    if (!Monitor.Series[0].Vazia()) {
        const auto &pontos = Monitor.Series[0].Pontos();
        const double x0 = pontos.front().x, x1 = pontos.back().x;
        // One second of margin on each side. A single point would otherwise give a range of zero
        // width, which the axis does not accept; a point at noon spans 11:59:59 to 12:00:01. With
        // no points yet the range is left alone.
        const double folga = 1.0 / 86400.0;
        TheChart->xAxis->setRange(x0 - folga, x1 + folga);
    }
}

void TFrmMonitor::ckbEscalaClick()
{
    // Only the scale changes: the points already drawn are kept and no reading is made.
    AjustaEixos();
    TheChart->replot(QCustomPlot::rpQueuedReplot);
}

void TFrmMonitor::tMonitorTimer()
{
    // Stopped for the whole tick, because a message box runs its own event loop and a timeout
    // there would enter this method again. The next second therefore counts from the end of this
    // tick, not from its start.
    tMonitor.stop();
    LeiturasInstantaneas leituras;
    if (!LeLeiturasInstantaneas(registrador_, registrador_.EnderecoRegistrador, leituras)) {
        Mensagem(TipoMensagem::Aviso, Texto(T10::ErroAquisicaoDados), QMessageBox::Ok, this);
        FalhaAbertura = true;
        // A failed reading does not end the monitoring: the next tick tries again, unless the
        // window was closed while the message was up.
        if (isVisible())
            tMonitor.start();
        return;
    }
    TheChart->xAxis->setLabel(
        TituloAquisicoes(registrador_, registrador_.PosicoesGravadas, registrador_.MemoriaCircularCompleta));

    const double agora = Agora();
    lblData->setText(QLocale().toString(DiasParaDataHora(agora), QLocale::ShortFormat));
    Monitor.Tique(leituras, agora);

    auto desenha = [](QCPGraph *serie, const SerieMonitor &s) {
        QVector<double> x, y;
        for (const auto &p : s.Pontos())
            x << p.x, y << p.y;
        // The `true` says the points are already in ascending x and skips the sort, so `Pontos()`
        // must keep them in time order.
        serie->setData(x, y, true);
    };
    // The first series is drawn by `Canal1` whatever its channel, but its value goes to the label
    // of the channel it comes from: when only channel 2 is shown, that is `lblCanal2`.
    desenha(Canal1, Monitor.Series[0]);
    (Monitor.CanalSerie(0) == 1 ? lblCanal1 : lblCanal2)->setText(Monitor.RotuloValor(0));
    if (Monitor.NumeroSeries() == 2) {
        desenha(Canal2, Monitor.Series[1]);
        lblCanal2->setText(Monitor.RotuloValor(1));
    }
    AjustaEixos();
    TheChart->replot(QCustomPlot::rpQueuedReplot);
    if (isVisible())
        tMonitor.start();
}
