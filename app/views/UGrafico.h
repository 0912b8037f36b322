#pragma once
// The chart window: given one acquisition document (DocumentoColeta) by the open documents'
// owner, it writes the document's visible time range (FaixaVisivel), which the windows that show
// the same document follow, and takes the document's commands for them. It draws one line
// per channel against time, the alarm lines and the axis limits, and asks before it closes an
// unsaved document.

#include "app/views/CruzCursor.h"
#include "app/data/DocumentoColeta.h"
#include "app/formula/AplicacaoFormula.h"
#include "app/views/JanelaDocumento.h"
#include "formula/RegistroFormula.h"
#include "app/documentos/FaixaVisivel.h"
#include "app/views/RegistroDocumentos.h"
#include "app/views/RegistroGraficos.h"
#include "app/views/base/ZoomGrafico.h"
#include "app/views/ZoomJanela.h"

#include <QColor>
#include <QFont>

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include <vector>

class QCheckBox;
class QCPAxis;
class QCPGraph;
class QCPItemStraightLine;
class QCPItemText;
class QMouseEvent;
class QCustomPlot;
class QLabel;
class EixoTempo;
class TFrmFaixaZoom;

// The check boxes and labels around the chart.
struct ControlesGrafico {
    QCheckBox *Grid, *ValorMedio, *Alarmes1, *Alarmes2, *Canal1, *Canal2, *Escala, *Cursor;
    QLabel *Aquisicao, *Data;
};

class TFormGrafico : public JanelaDocumento {
    Q_OBJECT
public:
    // `documento`: the document the window shows, which must outlive it (the registry's
    // CriaGrafico gives one of the open documents' owner). `documentos`: the registry the window
    // will take a slot in (the formula dialog and the formula's source document come from it);
    // none for a window on its own.
    explicit TFormGrafico(DocumentoColeta &documento, RegistroDocumentos *documentos = nullptr,
                          QWidget *parent = nullptr);

    TipoJanela Tipo() const override { return TipoJanela::Grafico; }
    TFormGrafico *GraficoDono() const override { return const_cast<TFormGrafico *>(this); }

    // The document this window shows; the windows beside it are handed this pointer.
    DocumentoColeta *Documento() const { return documento_; }
    // The time range the chart shows, for the windows that follow it.
    FaixaVisivel &Faixa() const { return *faixa_; }
    const COLETA &Coleta() const { return documento_->Coleta(); }
    const std::vector<DocumentoColeta::ValorRecebido> &ListaValoresRecebidos() const
    {
        return documento_->ListaValoresRecebidos();
    }
    bool Salvo() const { return documento_->Salvo(); }

    // Building the chart failed: the window closes without questions and leaves no registry slot.
    bool ErroMontagem() const { return erroMontagem_; }
    // The window's slot in the registry; −1 outside it.
    int IndiceVetor() const;

    QCustomPlot *Chart() const { return TheChart; }
    // The first channel drawn (channel 2 when channel 1 is off) and the second channel
    // (two-channel documents only, else null).
    QCPGraph *SerieCanal1() const { return Canal1; }
    QCPGraph *SerieCanal2() const { return Canal2; }
    ControlesGrafico Controles() const
    {
        return {ckbGrid,   ckbValorMedio, ckbAlarmes1, ckbAlarmes2,  ckbCanal1,
                ckbCanal2, ckbEscala,     ckbCursor,   lblAquisicao, lblData};
    }

    // Steps of building a document, in the order the main window calls them.
    void InicializaGrafico(const COLETA &coleta);
    void MostraGrafico();
    void ArquivoSalvo(bool salvo);

    // The document's name (the caption without " - Gráfico").
    QString NomeDocumento() const;
    // Names the document; the captions of the windows that show it follow.
    void DefineNome(const QString &nome);

    // Writes the acquisition file; the saved state follows the outcome. Shows the failure message.
    bool GravaArquivo(const QString &caminho);
    // The save command: proposes a name, runs the save dialog, writes, renames the captions.
    // True when the file was written.
    bool SalvaComDialogo();
    void CopyToClipboard();
    void ZoomIn();
    void ZoomOut();
    // Back to the view at first display ("100%").
    void UndoZoom();

    // The document commands.
    bool Salva() override { return SalvaComDialogo(); }
    void Copia() override { CopyToClipboard(); }
    void AplicaPassoZoom(PassoZoomDocumento passo) override;
    // Shows the chart maximised and prints it on one page.
    void Imprime(ImpressaoDocumentos &impressao) override;
    // Paints the chart over the whole printable area of `impressora`, channel 2 dashed when
    // two channels are drawn (solid again afterwards).
    bool DesenhaImpressao(QPrinter &impressora);
    // The same in `area` of a page being painted.
    bool DesenhaGraficoEm(QCPPainter &pintor, const QRect &area);
    // The zoom range dialog, and the zoom it asks for.
    void ConfigFaixaZoom();
    // Zooms to a rectangle dragged in pixels: top-left to bottom-right zooms, any other
    // direction goes back to 100%.
    void ZoomArrasto(const QPoint &inicio, const QPoint &fim);
    EstadoZoom Zoom() const;
    void DefineZoom(const EstadoZoom &estado);
    const HistoricoZoom &Historico() const { return zoom_->Historico(); }
    PassosZoom Passos() const { return {PassoZoomX, PassoZoomEsquerdo, PassoZoomDireito}; }

    // The cross cursor and the read-out for the pointer at `pos` (chart pixels). Moves only the
    // cross's own layer; the data layer is not drawn again.
    void MoveCursor(const QPoint &pos);
    int CruzXAtual() const { return cruz_->X; }
    // Double-click at `pos`: edits the mark under it, or the mark of the point under it.
    void DuploClique(const QPoint &pos);
    // Edits the mark of point p of series 1 or 2 (MapaPontos index); false for a gap point.
    bool EditaMarca(int serie, int ponto);
    // Edits the mark of reading `leitura` on series 1 or 2; false when there is no such reading.
    bool EditaMarcaLeitura(int serie, size_t leitura);
    // The mark items drawn (one per marked reading of a drawn channel).
    const std::vector<QCPItemText *> &ItensMarca() const { return marcas_; }
    // Font, text colour and background of a channel's marks as drawn.
    QFont FonteMarcaCanal(int canal) const { return canal == 1 ? FonteMarcaCanal1 : FonteMarcaCanal2; }
    QColor CorFundoMarcaCanal(int canal) const
    {
        return canal == 1 ? CorFundoMarcaCanal1 : CorFundoMarcaCanal2;
    }
    // The point index of a series nearest to `pos`, within a few pixels; −1 for none.
    int PontoProximo(QCPGraph *serie, const QPoint &pos) const;
    int MapaPonto(int ponto) const
    {
        return ponto >= 0 && size_t(ponto) < MapaPontos.size() ? MapaPontos[size_t(ponto)] : -1;
    }

    // The formula attached to this window (none when IndiceFormula is 0).
    const RegistroFormula &ParametrosFormula() const { return parametrosFormula_; }
    // The readings inside the time axis.
    FaixaLeituras ObtemFaixaVisivel() const;
    // The formula command on this chart: the dialog (as the registry gives it) on the visible
    // readings; the formula a new document is to be made with, when one was chosen.
    RespostaFormula FormulaAssociada();
    // Makes this (new) window the formula chart of `origem`: applies `registro`, takes the
    // result as its document and gives a pasteurisation source its formula column. False, with
    // nothing built, when the formula cannot be applied to those readings.
    bool AplicaFormula(const COLETA &origem, const RegistroFormula &registro);
    // The formula's result over the visible readings on the top axis (after a zoom).
    void ApresentaCalculo();
    double ResultadoFormula() const { return resultadoFormula_; }
    QString LegendaEixoSuperior() const;

    // The window (or one of its companions) became the active one.
    void Ativado() override;

    // Number of points of the first series (gaps add two each).
    int PontosSerie1() const;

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
    void AtualizaMarcas();
    void AplicaAparenciaMarcas();
    int CanalDaSerie(int serie) const;
    void DefineLimitesEixos();
    void DefineMaxMin();
    // The name a save proposes for `nome`, never the file another open document came from.
    QString NomeProposto(const QString &nome) const;

    QCustomPlot *TheChart = nullptr;
    QCPGraph *Series1 = nullptr; // auxiliary line on the top axis
    QCPGraph *Canal1 = nullptr;
    QCPGraph *Canal2 = nullptr;
    QCheckBox *ckbGrid, *ckbValorMedio, *ckbAlarmes1, *ckbAlarmes2;
    QCheckBox *ckbCanal1, *ckbCanal2, *ckbEscala, *ckbCursor;
    QLabel *lblAquisicao, *lblData;
    RegistroFormula parametrosFormula_{};
    QPointer<RegistroDocumentos> documentos_;

    DocumentoColeta *documento_ = nullptr;
    FaixaVisivel *faixa_ = nullptr;
    bool erroMontagem_ = false;

    // Reading index of every point of the first series; −1 for the two extra points of a gap.
    std::vector<int32_t> MapaPontos;
    double MinimoComum = 0, MaximoComum = 0;
    int DecimaisComum = 0;
    // Zoom: the time range at first display and one twentieth of each axis range.
    double EixoXMinimoInicial = 0, EixoXMaximoInicial = 0;
    double PassoZoomX = 0, PassoZoomEsquerdo = 0, PassoZoomDireito = 0;

    EixoTempo *eixoTempo_ = nullptr;
    std::vector<QCPItemStraightLine *> linhasAlarme_;
    QString tituloEixoX_;
    std::unique_ptr<ZoomJanela> zoom_;
    std::unique_ptr<CruzCursor> cruz_;
    std::vector<QCPItemText *> marcas_;
    QFont FonteMarcaCanal1, FonteMarcaCanal2;
    QColor CorFonteMarca1 = Qt::black, CorFonteMarca2 = Qt::black;
    QColor CorFundoMarcaCanal1 = Qt::white, CorFundoMarcaCanal2 = Qt::white;
    bool fechado_ = false;
    // A formula chart's readings before the formula, for the result after a zoom.
    std::vector<NodoFormula> origemFormula_;
    // The formula this chart was made by (none for a download or a file).
    std::optional<RegistroFormula> formulaPropria_;
    double resultadoFormula_ = 0;
    void MostraResultadoFormula();
};
