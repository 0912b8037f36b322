#pragma once
// The junction window: the channels of several acquisitions on one time axis, the first unit
// against the left axis and the second against the right one, with the cross cursor and a
// read-out per channel, a check box per channel, grid, zoom, copy, print and its own file.

#include "app/views/CruzCursor.h"
#include "app/junction/GraficoJuncao.h"
#include "app/views/JanelaDocumento.h"
#include "app/views/base/ZoomGrafico.h"
#include "app/views/ZoomJanela.h"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class QCheckBox;
class QCPGraph;
class QCPPainter;
class QCPItemText;
class QCustomPlot;
class QLabel;
class QPrinter;
class EixoTempo;

// The check boxes and the date label around the junction chart.
struct ControlesJuncao {
    std::array<QCheckBox *, 8> Canais;
    QCheckBox *Grid, *Cursor;
    QLabel *Data;
};

class TFormJuncao : public JanelaDocumento {
    Q_OBJECT
public:
    explicit TFormJuncao(QWidget *parent = nullptr);

    TipoJanela Tipo() const override { return TipoJanela::Juncao; }
    void Ativado() override;

    // Builds the chart from a junction; `doArquivo` says it was read from a file (saved).
    void MontaGrafico(const Juncao &juncao, bool doArquivo);

    // Writes the junction file; shows "Erro na gravação do arquivo" on failure. Salvo follows.
    bool GravaArquivo(const QString &caminho);
    // The save command: the save dialog proposing `proposto`, the question before replacing a
    // file, the writing. True when the file was written.
    bool SalvaComDialogo(const QString &proposto);
    bool Salvo() const { return Salvo_; }
    // The file the junction was read from or last written to; empty for one never saved.
    const QString &Arquivo() const { return arquivo_; }
    void DefineArquivo(const QString &caminho) { arquivo_ = caminho; }

    void ZoomIn();
    void ZoomOut();
    void UndoZoom();

    // The document commands.
    bool Salva() override { return SalvaComDialogo(windowTitle()); }
    void Copia() override { CopyToClipboard(); }
    void AplicaPassoZoom(PassoZoomDocumento passo) override;
    // Shows the junction (and the main window) maximised and prints its chart on one page.
    void Imprime(ImpressaoDocumentos &impressao) override;
    // A rectangle dragged with the mouse, in chart pixels: down-right zooms, any other way
    // goes back to 100%.
    void ZoomArrasto(const QPoint &inicio, const QPoint &fim);
    EstadoZoom Zoom() const;
    PassosZoom Passos() const { return {PassoZoomX, PassoZoomEsquerdo, PassoZoomDireito}; }

    void CopyToClipboard();
    // Prints the chart on one landscape page with a line style per series (for black and white
    // printers); the printer's orientation and the series' pens come back afterwards.
    void PrintGrafico(QPrinter &impressora);
    // The chart with those line styles in `area` of a page being painted.
    bool DesenhaGraficoEm(QCPPainter &pintor, const QRect &area);

    // The cross cursor and the read-out for the pointer at `pos` (chart pixels).
    void MoveCursor(const QPoint &pos);
    int CruzXAtual() const { return cruz_->X; }

    const Juncao &Dados() const { return juncao_; }
    int ProximaSerie() const { return ProximaSerie_; }
    QCustomPlot *Chart() const { return ChartJuncao; }
    // The lines of series 1 … 8, at 0 … 7 (those past the junction's channels hidden).
    const std::array<QCPGraph *, 8> &SeriesCanais() const { return Series; }
    ControlesJuncao Controles() const { return {ckbCanais, ckbGrid, ckbCursor, lblData}; }
    // The mark items drawn (one per marked reading of a drawn series).
    const std::vector<QCPItemText *> &ItensMarca() const { return marcas_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ckbCanalClick(int serie);
    void DefineLimites();
    void DefineZoom(const EstadoZoom &estado);
    int CanaisZoom() const;
    void DesenhaMarcas();
    QString TituloSerie(int serie) const;

    QCustomPlot *ChartJuncao = nullptr;
    QCPGraph *Linha = nullptr; // series 0, the time ruler
    std::array<QCPGraph *, 8> Series{};
    std::array<QCheckBox *, 8> ckbCanais{};
    QCheckBox *ckbGrid = nullptr, *ckbCursor = nullptr;
    QLabel *lblData = nullptr;
    Juncao juncao_;
    MontagemJuncao montagem_;
    bool Salvo_ = false;
    QString arquivo_;
    int ProximaSerie_ = 1;
    double PassoZoomX = 0, PassoZoomEsquerdo = 0, PassoZoomDireito = 0;
    bool fechado_ = false;
    std::unique_ptr<ZoomJanela> zoom_;
    EixoTempo *eixoTempo_ = nullptr;
    std::unique_ptr<CruzCursor> cruz_;
    std::vector<QCPItemText *> marcas_;
};
