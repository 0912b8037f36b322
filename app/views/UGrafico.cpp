#include "UGrafico.h"

#include "Auxiliares.h"
#include "Mensagem.h"
#include "Sinais.h"
#include "Cp1252Qt.h"
#include "DialogosArquivo.h"
#include "EixoTempo.h"
#include "EscalaGrafico.h"
#include "Textos.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Hourglass for the length of a scope, restored on every way out.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

QString SufixoGrafico()
{
    return Texto(7, 1);
}

QString NomeValido(QString nome)
{
    NomeArquivoValido(nome);
    return nome;
}

std::string CaminhoLocal(const QString &caminho)
{
    return QFile::encodeName(caminho).toStdString();
}

} // namespace

TFormGrafico::TFormGrafico(QWidget *parent) : JanelaDocumento(parent), documento_(new DocumentoColeta(this))
{
    connect(documento_, &DocumentoColeta::NomeAlterado, this,
            [this](const QString &nome) { setWindowTitle(nome + SufixoGrafico()); });
    setAttribute(Qt::WA_DeleteOnClose, false); // freed with deleteLater: never under a wait
    auto *conteudo = new QWidget(this);
    conteudo->setAutoFillBackground(true);
    QPalette paleta = conteudo->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    conteudo->setPalette(paleta);

    TheChart = new QCustomPlot(conteudo);
    TheChart->setObjectName(QStringLiteral("TheChart"));
    TheChart->setNoAntialiasingOnDrag(true);
    TheChart->setNotAntialiasedElements(QCP::aeAll);
    TheChart->setBackground(Qt::white);
    TheChart->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    TheChart->axisRect()->setRangeDragAxes({TheChart->xAxis, TheChart->yAxis, TheChart->yAxis2});
    TheChart->axisRect()->setRangeZoomAxes({TheChart->xAxis, TheChart->yAxis, TheChart->yAxis2});
    TheChart->plotLayout()->insertRow(0);
    TheChart->plotLayout()->addElement(
        0, 0, new QCPTextElement(TheChart, QString(), QFont(QStringLiteral("Liberation Sans"), 14)));
    TheChart->legend->setVisible(true);
    TheChart->legend->setBrush(QColor(0xC0, 0xC0, 0xC0));
    TheChart->legend->setFillOrder(QCPLegend::foColumnsFirst);
    TheChart->legend->setIconSize(40, 12);
    TheChart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignHCenter);
    QFont fonteEixos(QStringLiteral("DejaVu Sans"), 8);
    for (QCPAxis *eixo : {TheChart->xAxis, TheChart->yAxis, TheChart->yAxis2}) {
        eixo->setTickLabelFont(fonteEixos);
        eixo->setLabelFont(fonteEixos);
    }
    TheChart->yAxis2->setVisible(true);
    TheChart->yAxis2->setTickLabels(true);
    TheChart->xAxis2->setVisible(false);

    auto ticker = QSharedPointer<EixoTempo>::create();
    ticker->DefineEixo(TheChart->xAxis);
    eixoTempo_ = ticker.data();
    TheChart->xAxis->setTicker(ticker);
    TheChart->xAxis->setTickLabelRotation(0);

    Series1 = TheChart->addGraph(TheChart->xAxis2, TheChart->yAxis);
    Series1->setName(QStringLiteral("Linha"));
    Series1->setPen(QPen(Qt::white));
    Series1->removeFromLegend();
    Canal1 = TheChart->addGraph(TheChart->xAxis, TheChart->yAxis);
    Canal2 = TheChart->addGraph(TheChart->xAxis, TheChart->yAxis2);
    for (QCPGraph *serie : {Canal1, Canal2})
        serie->setAdaptiveSampling(true);

    auto caixa = [conteudo](const QString &texto, bool marcada) {
        auto *c = new QCheckBox(texto, conteudo);
        c->setChecked(marcada);
        return c;
    };
    ckbGrid = caixa(Texto(7, 2), true);
    ckbValorMedio = caixa(Texto(7, 10), false);
    ckbAlarmes1 = caixa(Texto(7, 13), false);
    ckbAlarmes2 = caixa(Texto(7, 13), false);
    ckbCanal1 = caixa(Texto(3, 11), true);
    ckbCanal2 = caixa(Texto(3, 12), true);
    ckbEscala = caixa(Texto(7, 7), false);
    ckbCursor = caixa(Texto(7, 8), true);
    lblAquisicao = new QLabel(Texto(7, 5), conteudo);
    lblData = new QLabel(Texto(7, 6), conteudo);
    ckbValorMedio->setEnabled(false); // the mean-value view plugs in here

    auto *topo = new QHBoxLayout;
    topo->addWidget(ckbGrid);
    topo->addWidget(ckbValorMedio);
    topo->addWidget(ckbAlarmes1);
    topo->addWidget(ckbAlarmes2);
    topo->addStretch();
    auto *pnlGrafico = new QHBoxLayout;
    pnlGrafico->addWidget(lblAquisicao);
    pnlGrafico->addWidget(lblData);
    pnlGrafico->addStretch();
    pnlGrafico->addWidget(ckbCanal1);
    pnlGrafico->addWidget(ckbCanal2);
    pnlGrafico->addWidget(ckbEscala);
    pnlGrafico->addWidget(ckbCursor);
    auto *coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(2, 2, 2, 2);
    coluna->setSpacing(2);
    coluna->addLayout(topo);
    coluna->addWidget(TheChart, 1);
    coluna->addLayout(pnlGrafico);
    setWidget(conteudo);
    resize(820, 419);

    connect(ckbCanal1, &QCheckBox::clicked, this, &TFormGrafico::ckbCanal1Click);
    connect(ckbCanal2, &QCheckBox::clicked, this, &TFormGrafico::ckbCanal2Click);
    connect(ckbGrid, &QCheckBox::clicked, this, &TFormGrafico::ckbGridClick);
    connect(ckbCursor, &QCheckBox::clicked, this, [this](bool marcada) { CruzVisivel = marcada; });
    auto limites = [this] {
        CursorEspera espera;
        DefineLimitesEixos();
        AtualizaLinhasAlarme();
        ReplotaDepois();
    };
    connect(ckbEscala, &QCheckBox::clicked, this, limites);
    connect(ckbAlarmes1, &QCheckBox::clicked, this, limites);
    connect(ckbAlarmes2, &QCheckBox::clicked, this, limites);
    connect(TheChart, &QCustomPlot::mousePress, this, [this] { CruzX = -1; });
    connect(TheChart, &QCustomPlot::mouseWheel, this, [this] { CruzX = -2; });
}

TFormGrafico::~TFormGrafico()
{
    // Closing has already left the registry; a window destroyed with its frame leaves it here.
    ReorganizaVetorGrafico();
    if (GraficoAtivo == this)
        GraficoAtivo = TopoVetorGrafico > 0 ? VetorGrafico[TopoVetorGrafico - 1] : nullptr;
}

void TFormGrafico::InicializaGrafico(const COLETA &coleta)
{
    MapaPontos.clear();
    if (!documento_->Recebe(coleta)) {
        Mensagem(TipoMensagem::Aviso, Texto(7, 9), QMessageBox::Ok, this);
        erroMontagem_ = true;
    }
}

void TFormGrafico::ConfiguraSerie(QCPGraph *serie, QCPAxis *eixo, int canal, QCheckBox *caixa,
                                  QCheckBox *alarmes)
{
    const std::string &tag = canal == 1 ? Coleta().TagCanal1 : Coleta().TagCanal2;
    const std::string &unidade = canal == 1 ? Coleta().UnidadeCanal1 : Coleta().UnidadeCanal2;
    const int decimais = canal == 1 ? Coleta().DecimaisCanal1 : Coleta().DecimaisCanal2;
    QString titulo = Cp1252ParaQString(QByteArray::fromStdString(tag));
    if (titulo.isEmpty())
        titulo = Texto(3, canal == 1 ? 11 : 12);
    const QColor cor = CoresCanais[canal - 1];
    serie->setPen(QPen(cor));
    serie->setName(titulo);
    serie->setVisible(true);
    caixa->setChecked(true);
    caixa->setVisible(true);
    caixa->setText(titulo + QStringLiteral(": "));
    QPalette paleta = caixa->palette();
    paleta.setColor(QPalette::WindowText, cor);
    caixa->setPalette(paleta);
    alarmes->setText(Texto(7, 13) + titulo);
    alarmes->setPalette(paleta);
    eixo->setLabel(titulo + QLatin1Char(' ') + Cp1252ParaQString(QByteArray::fromStdString(unidade)));
    eixo->setNumberFormat(QStringLiteral("f"));
    eixo->setNumberPrecision(decimais);
    eixo->setVisible(true);
    eixo->setTickLabels(true);
}

void TFormGrafico::MontaSerie(QCPGraph *serie, int canal, bool primeira)
{
    const ListaLeituras &leituras = documento_->Leituras();
    const double minimo = canal == 1 ? Coleta().MinimoCanal1 : Coleta().MinimoCanal2;
    const double maximo = canal == 1 ? Coleta().MaximoCanal1 : Coleta().MaximoCanal2;
    const int decimais = canal == 1 ? Coleta().DecimaisCanal1 : Coleta().DecimaisCanal2;
    const double fundo = minimo - MargemEscala(decimais, maximo);
    const double lacuna = 2.0 * Coleta().Intervalo;

    QVector<QCPGraphData> pontos;
    pontos.reserve(int(leituras.size()) + 16);
    std::vector<double> xs;
    if (primeira) {
        MapaPontos.clear();
        MapaPontos.reserve(leituras.size() + 16);
        xs.reserve(leituras.size() + 16);
    }
    for (size_t i = 0; i < leituras.size(); ++i) {
        const Nodo_leitura &nodo = leituras[i];
        const double valor = canal == 1 ? nodo.ValorCanal1 : nodo.ValorCanal2;
        if (i > 0 && (nodo.DataHora - leituras[i - 1].DataHora) * 86400.0 > lacuna) {
            // The line drops below the channel's scale across a hole in the readings.
            pontos.push_back({leituras[i - 1].DataHora, fundo});
            pontos.push_back({nodo.DataHora, fundo});
            if (primeira) {
                MapaPontos.push_back(-1);
                MapaPontos.push_back(-1);
                xs.push_back(leituras[i - 1].DataHora);
                xs.push_back(nodo.DataHora);
            }
        }
        pontos.push_back({nodo.DataHora, valor});
        if (primeira) {
            MapaPontos.push_back(int32_t(i));
            xs.push_back(nodo.DataHora);
        }
    }
    serie->data()->set(pontos, true);
    if (primeira) {
        // The first reading's label is the long form; a gap's second point carries the label of
        // the reading after it, so the ticker labels by reading index.
        std::vector<int> indices(MapaPontos.begin(), MapaPontos.end());
        for (size_t k = 1; k < indices.size(); ++k)
            if (indices[k] < 0 && k + 1 < indices.size() && indices[k - 1] < 0)
                indices[k] = indices[k + 1];
        eixoTempo_->DefinePontos(std::move(xs), std::move(indices),
                                 LarguraRotuloTempo(Coleta().UltimaAquisicao, Coleta().PrimeiraAquisicao),
                                 true);
    }
    if (!leituras.empty())
        tituloEixoX_ = Texto(7, 3) + TextoDataHora(leituras.front().DataHora);
    tituloEixoX_ += QStringLiteral("   ") + Texto(7, 4) + TextoDataHora(Coleta().UltimaAquisicao);
}

void TFormGrafico::MostraGrafico()
{
    CursorEspera espera;
    erroMontagem_ = false;

    const int modelo = Coleta().Modelo;
    ckbValorMedio->setVisible(modelo == 1 || modelo == 2 || modelo == 4);
    ckbAlarmes1->setVisible(false);
    ckbAlarmes2->setVisible(false);
    const bool alarmes1 = Coleta().AlarmeInferior1 || Coleta().AlarmeSuperior1;
    const bool alarmes2 = Coleta().AlarmeInferior2 || Coleta().AlarmeSuperior2;
    if (Coleta().CanaisAtivos == 3) {
        ckbEscala->setEnabled(true);
        ckbAlarmes1->setVisible(alarmes1);
        ckbAlarmes2->setVisible(alarmes2);
    } else {
        ckbEscala->setEnabled(false);
        if (Coleta().CanaisAtivos == 2)
            ckbAlarmes2->setVisible(alarmes2);
        else
            ckbAlarmes1->setVisible(alarmes1);
    }

    documento_->OrdenaMinMax();

    if (Coleta().NumeroCanaisFormula == 1) {
        TheChart->xAxis2->setVisible(true);
        TheChart->xAxis2->setTickLabels(false);
        TheChart->xAxis2->setLabel(
            Cp1252ParaQString(QByteArray::fromStdString(Coleta().TagFormula1)) + QStringLiteral(": ")
            + QString::asprintf("%8.*f ", int(Coleta().DecimaisFormula1), Coleta().ResultadoFormula1)
            + Cp1252ParaQString(QByteArray::fromStdString(Coleta().UnidadeFormula1)));
    }

    if (Coleta().NumeroCanais == 1 && Canal2) {
        TheChart->removeGraph(Canal2);
        Canal2 = nullptr;
    }

    tituloEixoX_.clear();
    ckbCanal1->setVisible(false);
    ckbCanal2->setVisible(false);
    if (Coleta().CanaisAtivos == 2) {
        ConfiguraSerie(Canal1, TheChart->yAxis, 2, ckbCanal2, ckbAlarmes2);
        MontaSerie(Canal1, 2, true);
    } else {
        ConfiguraSerie(Canal1, TheChart->yAxis, 1, ckbCanal1, ckbAlarmes1);
        MontaSerie(Canal1, 1, true);
    }
    if (Canal2) {
        ConfiguraSerie(Canal2, TheChart->yAxis2, 2, ckbCanal2, ckbAlarmes2);
        MontaSerie(Canal2, 2, false);
    } else {
        TheChart->yAxis2->setLabel(QString());
        TheChart->yAxis2->setTickLabels(false);
    }
    TheChart->xAxis->setLabel(tituloEixoX_);

    CruzX = -1;
    CruzVisivel = ckbCursor->isChecked();
    if (auto *titulo = qobject_cast<QCPTextElement *>(TheChart->plotLayout()->element(0, 0)))
        titulo->setText(Cp1252ParaQString(QByteArray::fromStdString(Coleta().Titulo)));

    // Time axis over the readings; value axes by the rules below.
    if (Coleta().Leituras && !Coleta().Leituras->empty()) {
        double inicio = Coleta().Leituras->front().DataHora, fim = Coleta().Leituras->back().DataHora;
        if (fim <= inicio)
            fim = inicio + std::max(Coleta().Intervalo, 1.0) / 86400.0,
            inicio -= std::max(Coleta().Intervalo, 1.0) / 86400.0;
        TheChart->xAxis->setRange(inicio, fim);
    }
    DefineLimitesEixos();
    AtualizaLinhasAlarme();

    EixoXMinimoInicial = TheChart->xAxis->range().lower;
    EixoXMaximoInicial = TheChart->xAxis->range().upper;
    PassoZoomX = std::fabs(EixoXMaximoInicial - EixoXMinimoInicial) / 20.0;
    PassoZoomEsquerdo = std::fabs(TheChart->yAxis->range().size()) / 20.0;
    PassoZoomDireito = std::fabs(TheChart->yAxis2->range().size()) / 20.0;
    TheChart->setVisible(true);
    TheChart->replot();
}

namespace {

LimitesCanal LimitesDe(const COLETA &c, int canal, bool alarmesVisiveis)
{
    LimitesCanal l;
    if (canal == 1) {
        l = {c.MinimoCanal1,          c.MaximoCanal1,         c.DecimaisCanal1,       bool(c.AlarmeInferior1),
             bool(c.AlarmeSuperior1), c.ValorAlarmeInferior1, c.ValorAlarmeSuperior1, alarmesVisiveis};
    } else {
        l = {c.MinimoCanal2,          c.MaximoCanal2,         c.DecimaisCanal2,       bool(c.AlarmeInferior2),
             bool(c.AlarmeSuperior2), c.ValorAlarmeInferior2, c.ValorAlarmeSuperior2, alarmesVisiveis};
    }
    return l;
}

void AplicaFaixa(QCPAxis *eixo, const FaixaEixo &faixa)
{
    eixo->setRange(faixa.Minimo, faixa.Maximo);
    eixo->ticker()->setTickCount(
        std::max(2, int(std::lround((faixa.Maximo - faixa.Minimo) / std::max(faixa.Passo, 1e-300)))));
}

} // namespace

void TFormGrafico::DefineMaxMin()
{
    MinimoComum = Coleta().MinimoCanal1;
    MaximoComum = Coleta().MaximoCanal1;
    DecimaisComum = Coleta().DecimaisCanal1;
    if (Coleta().MinimoCanal1 > Coleta().MinimoCanal2)
        MinimoComum = Coleta().MinimoCanal2;
    if (Coleta().MaximoCanal1 < Coleta().MaximoCanal2) {
        MaximoComum = Coleta().MaximoCanal2;
        DecimaisComum = Coleta().DecimaisCanal2;
    }
}

void TFormGrafico::DefineLimitesEixos()
{
    if (Coleta().CanaisAtivos == 3 && ckbEscala->isChecked())
        DefineMaxMin();
    const LimitesEixos limites =
        CalculaLimitesEixos(Coleta().CanaisAtivos, LimitesDe(Coleta(), 1, ckbAlarmes1->isChecked()),
                            LimitesDe(Coleta(), 2, ckbAlarmes2->isChecked()), ckbEscala->isChecked());
    if (!limites.Definidos)
        return;
    if (limites.Rejeitados) {
        // Automatic scaling of both value axes, as the chart does when it refuses limits.
        TheChart->yAxis->rescale();
        TheChart->yAxis2->rescale();
        return;
    }
    if (limites.Esquerdo)
        AplicaFaixa(TheChart->yAxis, *limites.Esquerdo);
    if (limites.Direito)
        AplicaFaixa(TheChart->yAxis2, *limites.Direito);
}

void TFormGrafico::AtualizaLinhasAlarme()
{
    for (QCPItemStraightLine *linha : linhasAlarme_)
        TheChart->removeItem(linha);
    linhasAlarme_.clear();
    auto linha = [this](QCPGraph *serie, double valor) {
        auto *item = new QCPItemStraightLine(TheChart);
        item->setClipToAxisRect(true);
        item->setPen(QPen(serie->pen().color(), 1, Qt::DashDotLine));
        for (QCPItemPosition *p : {item->point1, item->point2})
            p->setAxes(TheChart->xAxis, serie->valueAxis());
        item->point1->setCoords(0, valor);
        item->point2->setCoords(1, valor);
        linhasAlarme_.push_back(item);
    };
    auto canal = [&](QCPGraph *serie, int n, QCheckBox *caixa) {
        if (!serie || !caixa->isChecked())
            return;
        if (n == 1 ? Coleta().AlarmeInferior1 : Coleta().AlarmeInferior2)
            linha(serie, n == 1 ? Coleta().ValorAlarmeInferior1 : Coleta().ValorAlarmeInferior2);
        if (n == 1 ? Coleta().AlarmeSuperior1 : Coleta().AlarmeSuperior2)
            linha(serie, n == 1 ? Coleta().ValorAlarmeSuperior1 : Coleta().ValorAlarmeSuperior2);
    };
    if (Coleta().CanaisAtivos == 2) {
        canal(Canal1, 2, ckbAlarmes2);
    } else {
        canal(Canal1, 1, ckbAlarmes1);
        if (Coleta().CanaisAtivos == 3)
            canal(Canal2, 2, ckbAlarmes2);
    }
}

int TFormGrafico::PontosSerie1() const
{
    return Canal1 ? Canal1->dataCount() : 0;
}

void TFormGrafico::ReplotaDepois()
{
    TheChart->replot(QCustomPlot::rpQueuedReplot);
}

void TFormGrafico::ckbCanal1Click()
{
    Canal1->setVisible(ckbCanal1->isChecked() || Coleta().CanaisAtivos == 2);
    ckbCanal1->setText(Canal1->name() + QStringLiteral(": "));
    ReplotaDepois();
}

void TFormGrafico::ckbCanal2Click()
{
    if (Coleta().CanaisAtivos == 3 && Canal2) {
        Canal2->setVisible(ckbCanal2->isChecked());
        ckbCanal2->setText(Canal2->name() + QStringLiteral(": "));
    }
    ReplotaDepois();
}

void TFormGrafico::ckbGridClick()
{
    TheChart->yAxis->grid()->setVisible(ckbGrid->isChecked());
    TheChart->yAxis2->grid()->setVisible(ckbGrid->isChecked());
    ReplotaDepois();
}

void TFormGrafico::ArquivoSalvo(bool salvo)
{
    if (!erroMontagem_)
        documento_->DefineSalvo(salvo);
}

void TFormGrafico::AbreChildren()
{
    if (erroMontagem_)
        return;
    GraficoAtivo = this;
    indiceVetor_ = TopoVetorGrafico;
    VetorGrafico[indiceVetor_] = this;
    if (TopoVetorGrafico < LimiteGraficos)
        ++TopoVetorGrafico;
}

QString TFormGrafico::NomeDocumento() const
{
    return documento_->Nome();
}

void TFormGrafico::DefineNome(const QString &nome)
{
    documento_->DefineNome(nome);
    setWindowTitle(nome + SufixoGrafico());
}

void TFormGrafico::AtualizaComentario(const QString &texto)
{
    documento_->DefineComentario(QStringParaCp1252(texto).toStdString());
}

bool TFormGrafico::GravaArquivo(const QString &caminho)
{
    CursorEspera espera;
    const bool gravado = documento_->Grava(CaminhoLocal(caminho));
    if (!gravado) {
        QApplication::restoreOverrideCursor();
        Mensagem(TipoMensagem::Erro, Texto(14, 18), QMessageBox::Ok, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return gravado;
}

namespace {

// "O arquivo %s já existe. Deseja sobreescrevê-lo?": false when the user keeps the old file.
bool PodeSobrescrever(QWidget *pai, const QString &caminho)
{
    if (!QFileInfo::exists(caminho))
        return true;
    QString texto = Texto(14, 56);
    texto.replace(QStringLiteral("%s"), QFileInfo(caminho).fileName());
    return Mensagem(TipoMensagem::Confirmacao, texto, QMessageBox::Yes | QMessageBox::No, pai)
           == QMessageBox::Yes;
}

} // namespace

bool TFormGrafico::SalvaComDialogo()
{
    QString proposto = NomeDocumento();
    const int ponto = proposto.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        proposto.truncate(ponto);
    proposto = NomeValido(proposto);
    const QString caminho =
        EscolheArquivoSalvar(this, Texto(14, 37), Texto(14, 36), proposto, QStringLiteral("mrl"));
    if (caminho.isEmpty())
        return false;
    // Replacing a file asks first, as closing does.
    if (!PodeSobrescrever(this, caminho))
        return false;
    const bool gravado = GravaArquivo(caminho);
    DefineNome(QFileInfo(caminho).fileName());
    return gravado;
}

void TFormGrafico::CopyToClipboard()
{
    CursorEspera espera;
    QApplication::clipboard()->setPixmap(TheChart->toPixmap());
}

void TFormGrafico::ZoomIn()
{
    CursorEspera espera;
    const QCPRange x = TheChart->xAxis->range();
    if (x.size() > 2 * PassoZoomX)
        TheChart->xAxis->setRange(x.lower + PassoZoomX, x.upper - PassoZoomX);
    const QCPRange e = TheChart->yAxis->range();
    if (e.size() > 2 * PassoZoomEsquerdo)
        TheChart->yAxis->setRange(e.lower + PassoZoomEsquerdo, e.upper - PassoZoomEsquerdo);
    const QCPRange d = TheChart->yAxis2->range();
    if (d.size() > 2 * PassoZoomDireito)
        TheChart->yAxis2->setRange(d.lower + PassoZoomDireito, d.upper - PassoZoomDireito);
    CruzX = -2;
    ReplotaDepois();
}

void TFormGrafico::ZoomOut()
{
    CursorEspera espera;
    const QCPRange x = TheChart->xAxis->range();
    TheChart->xAxis->setRange(x.lower - PassoZoomX, x.upper + PassoZoomX);
    const QCPRange e = TheChart->yAxis->range();
    TheChart->yAxis->setRange(e.lower - PassoZoomEsquerdo, e.upper + PassoZoomEsquerdo);
    const QCPRange d = TheChart->yAxis2->range();
    TheChart->yAxis2->setRange(d.lower - PassoZoomDireito, d.upper + PassoZoomDireito);
    CruzX = -2;
    ReplotaDepois();
}

void TFormGrafico::UndoZoom()
{
    CursorEspera espera;
    TheChart->xAxis->setRange(EixoXMinimoInicial, EixoXMaximoInicial);
    DefineLimitesEixos();
    CruzX = -2;
    ReplotaDepois();
}

void TFormGrafico::Ativado()
{
    GraficoAtivo = this;
    CruzX = -1;
    ReplotaDepois();
}

void TFormGrafico::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    ReplotaDepois();
}

void TFormGrafico::ReorganizaVetorGrafico()
{
    if (indiceVetor_ < 0 || indiceVetor_ >= TopoVetorGrafico || VetorGrafico[indiceVetor_] != this)
        return;
    for (int i = indiceVetor_; i + 1 < TopoVetorGrafico; ++i) {
        VetorGrafico[i] = VetorGrafico[i + 1];
        if (VetorGrafico[i])
            VetorGrafico[i]->indiceVetor_ = i;
    }
    if (TopoVetorGrafico > 0) {
        VetorGrafico[TopoVetorGrafico - 1] = nullptr;
        --TopoVetorGrafico;
    }
}

void TFormGrafico::closeEvent(QCloseEvent *event)
{
    if (fechado_) {
        event->accept();
        return;
    }
    if (!erroMontagem_ && !Salvo()) {
        const QString nome = NomeValido(NomeDocumento());
        const int resposta =
            Mensagem(TipoMensagem::Confirmacao, Texto(14, 43) + nome + QStringLiteral("\" ?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        if (resposta == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        if (resposta == QMessageBox::Yes) {
            // A save that was cancelled, refused or failed keeps the document open.
            const QString caminho =
                EscolheArquivoSalvar(this, Texto(14, 37), Texto(14, 36), nome, QStringLiteral("mrl"));
            if (caminho.isEmpty() || !PodeSobrescrever(this, caminho) || !GravaArquivo(caminho)) {
                event->ignore();
                return;
            }
        }
    }
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (!erroMontagem_) {
        fechando_ = true;
        ReorganizaVetorGrafico();
        if (GraficoAtivo == this)
            GraficoAtivo = TopoVetorGrafico > 0 ? VetorGrafico[TopoVetorGrafico - 1] : nullptr;
    }
    fechado_ = true; // a second close request finds nothing left to do
    hide();
    deleteLater();
    emit Fechado();
}
