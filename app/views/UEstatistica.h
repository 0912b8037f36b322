#pragma once
// Statistics of a document, per channel, over the whole acquisition and over the time range
// the chart shows: extremes with instants, mean, standard deviation, time beyond the alarms
// and, for temperature channels, the mean kinetic temperature. A companion of the chart like
// the information page, whose rows (printed and exported) it leaves alone. While shown, it
// follows the document's readings and the visible range.

#include "app/data/EstatisticaColeta.h"
#include "app/documentos/FaixaVisivel.h"
#include "app/views/JanelaCompanheira.h"

class QTableWidget;
class QDoubleSpinBox;

// The view's texts in the interface language (0 Portuguese, 1 English, 2 Hungarian, 3 French,
// 4 Spanish); `numero` from 0.
QString TextoEstatistica(int numero);
// The interface language the texts follow (Portuguese unless the texts were translated).
int IdiomaEstatistica();

// The table's rows for one channel over the two ranges: label, whole acquisition, visible.
struct LinhaEstatistica {
    QString Rotulo, Total, Visivel;
};
std::vector<LinhaEstatistica> LinhasEstatistica(const COLETA &coleta, const EstatisticaColeta &total,
                                                const EstatisticaColeta &visivel);

class TFormEstatistica : public JanelaCompanheira {
    Q_OBJECT
public:
    // `faixa`: the visible time range the second column follows.
    TFormEstatistica(DocumentoColeta *documento, FaixaVisivel *faixa, JanelaDocumento *dono);
    TipoJanela Tipo() const override { return TipoJanela::Outra; }

    // Computes again over the document and the visible time range.
    void Atualiza();

    QTableWidget *stgEstatistica = nullptr;
    QDoubleSpinBox *edtEnergia = nullptr;
    const std::vector<LinhaEstatistica> &Linhas() const { return linhas_; }

protected:
    void showEvent(QShowEvent *evento) override;
    // Every row, and every column as wide as its widest text.
    QSize TamanhoConteudo() override;

private:
    // Computes again when shown; a hidden window waits for its next showing.
    void AtualizaSeVisivel();

    QPointer<FaixaVisivel> faixa_;
    std::vector<LinhaEstatistica> linhas_;
};
