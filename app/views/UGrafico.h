#pragma once
// The chart window: owner of one acquisition document (DocumentoColeta), which it hands to the
// windows that show the same document. It draws one line per channel against time, the alarm
// lines and the axis limits, and asks before it closes an unsaved document.

#include "DocumentoColeta.h"
#include "JanelaDocumento.h"
#include "RegistroGraficos.h"

#include <vector>

class QCheckBox;
class QCPAxis;
class QCPGraph;
class QCPItemStraightLine;
class QCustomPlot;
class QLabel;
class EixoTempo;

class TFormGrafico : public JanelaDocumento {
    Q_OBJECT
public:
    explicit TFormGrafico(QWidget *parent = nullptr);
    // Leaves the registry too when the window goes without closing (its frame was destroyed).
    ~TFormGrafico() override;

    TipoJanela Tipo() const override { return TipoJanela::Grafico; }

    // The document this window owns; the windows that show it are handed this pointer.
    DocumentoColeta *Documento() const { return documento_; }
    const COLETA &Coleta() const { return documento_->Coleta(); }
    const std::vector<DocumentoColeta::ValorRecebido> &ListaValoresRecebidos() const
    {
        return documento_->ListaValoresRecebidos();
    }
    bool Salvo() const { return documento_->Salvo(); }

    // Building the chart failed: the window closes without questions and leaves no registry slot.
    bool ErroMontagem() const { return erroMontagem_; }
    // The window is closing with the program: its companions free themselves instead of hiding.
    bool Fechando() const { return fechando_; }
    void MarcaFechando() { fechando_ = true; }
    // The window's slot in VetorGrafico.
    int IndiceVetor() const { return indiceVetor_; }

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

    // The document's name (the caption without " - Gráfico").
    QString NomeDocumento() const;
    // Names the document; the captions of the chart and its companions follow.
    void DefineNome(const QString &nome);

    // Writes the acquisition file; the saved state follows the outcome. Shows the failure message.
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

    DocumentoColeta *documento_ = nullptr;
    bool erroMontagem_ = false;
    bool fechando_ = false;
    int indiceVetor_ = 0;

    // Reading index of every point of the first series; −1 for the two extra points of a gap.
    std::vector<int32_t> MapaPontos;
    double MinimoComum = 0, MaximoComum = 0;
    int DecimaisComum = 0;
    // Zoom: the time range at first display and one twentieth of each axis range.
    double EixoXMinimoInicial = 0, EixoXMaximoInicial = 0;
    double PassoZoomX = 0, PassoZoomEsquerdo = 0, PassoZoomDireito = 0;
    // Cross cursor drawn last: CruzX −1 none, −2 the chart must be refreshed first.
    int CruzX = -1, CruzY = 0;
    bool CruzVisivel = true;

    EixoTempo *eixoTempo_ = nullptr;
    std::vector<QCPItemStraightLine *> linhasAlarme_;
    QString tituloEixoX_;
    bool fechado_ = false;
};
