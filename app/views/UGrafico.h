#pragma once
// The chart window: owner of one acquisition document. It keeps its copy of the record, draws
// one line per channel against time, the alarm lines and the axis limits, knows whether the
// document is saved and asks before it closes unsaved.

#include "Coleta.h"
#include "RegistroGraficos.h"

#include <QMdiSubWindow>

#include <vector>

class QCheckBox;
class QCPAxis;
class QCPGraph;
class QCPItemStraightLine;
class QCustomPlot;
class QLabel;
class EixoTempo;

class TFormGrafico : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TFormGrafico(QWidget *parent = nullptr);
    ~TFormGrafico() override;

    COLETA Coleta;
    bool Salvo = false;
    bool ErroMontagem = false;
    bool Fechando = false;
    int IndiceVetor = 0;

    // Reading index of every point of the first series; −1 for the two extra points of a gap.
    std::vector<int32_t> MapaPontos;
    // The values as first received (the mean-value view changes and restores them).
    struct ValorRecebido {
        double ValorCanal1, ValorCanal2, DataHora;
    };
    std::vector<ValorRecebido> ListaValoresRecebidos;

    double MinimoComum = 0, MaximoComum = 0;
    int DecimaisComum = 0;
    double EixoXMinimoInicial = 0, EixoXMaximoInicial = 0;
    double PassoZoomX = 0, PassoZoomEsquerdo = 0, PassoZoomDireito = 0;
    int CruzX = -1, CruzY = 0;
    bool CruzVisivel = true;

    QCustomPlot *TheChart = nullptr;
    QCPGraph *Series1 = nullptr; // auxiliary line on the top axis
    QCPGraph *Canal1 = nullptr;  // first channel drawn (channel 2 when channel 1 is off)
    QCPGraph *Canal2 = nullptr;  // second channel, two-channel documents only
    QCheckBox *ckbGrid, *ckbValorMedio, *ckbAlarmes1, *ckbAlarmes2;
    QCheckBox *ckbCanal1, *ckbCanal2, *ckbEscala, *ckbCursor;
    QLabel *lblAquisicao, *lblData;

    // Steps of building a document, in the order the main window calls them.
    void InicializaGrafico(const COLETA &coleta);
    void MostraGrafico();
    void ArquivoSalvo(bool salvo);
    void AbreChildren();

    // The document's name: the caption without " - Gráfico".
    QString NomeDocumento() const;
    // Caption of the chart and its companions from a document name.
    void DefineNome(const QString &nome);

    // Writes the acquisition file; `Salvo` follows the outcome. Shows the failure message.
    bool GravaArquivo(const QString &caminho);
    // The save command: proposes a name, runs the save dialog, writes, renames the captions.
    // True when the file was written.
    bool SalvaComDialogo();
    void AtualizaComentario(const QString &texto);
    void CopyToClipboard();
    void ZoomIn();
    void ZoomOut();
    void UndoZoom();
    void DefineLimitesEixos();
    void DefineMaxMin();
    void ReorganizaVetorGrafico();

    // The window (or one of its companions) became the active one.
    void Ativado();

    // Number of points of the first series (gaps add two each).
    int PontosSerie1() const;

signals:
    // The window has closed and left the registry.
    void Fechado();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void MontaSerie(QCPGraph *serie, int canal, bool primeira);
    void ConfiguraSerie(QCPGraph *serie, QCPAxis *eixo, int canal, QCheckBox *caixa, QCheckBox *alarmes);
    void AtualizaLinhasAlarme();
    void ckbCanal1Click();
    void ckbCanal2Click();
    void ckbGridClick();
    void ReplotaDepois();

    EixoTempo *eixoTempo_ = nullptr;
    std::vector<QCPItemStraightLine *> linhasAlarme_;
    QString tituloEixoX_;
    bool fechado_ = false;
};
