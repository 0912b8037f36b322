#pragma once
// The acquisition table of a document: one row per reading with its number, time, date and
// the value of every channel and formula channel. A view over a model that makes cell texts on
// demand, so a full memory opens and scrolls at once. It follows the document's readings and
// formula column.

#include "app/views/JanelaCompanheira.h"
#include "app/views/base/TabelaColeta.h"

class QTableView;

class TFormDados : public JanelaCompanheira {
    Q_OBJECT
public:
    TFormDados(DocumentoColeta *documento, JanelaDocumento *dono);

    TipoJanela Tipo() const override { return TipoJanela::Tabela; }
    // Prints the table as a text report.
    void Imprime(ImpressaoDocumentos &impressao) override { impressao.Tabela(*this); }

    // One grid row (0 = header) of this table as fixed-width text, for printing.
    QString MontaLinha(int linha) const;
    // Copies the selected range (tab-separated) to the clipboard.
    void CopiaSelecao();

    QTableView *stgDados = nullptr;
    const ModeloTabelaColeta &Modelo() const { return modelo_; }
    int LinhaImpressao = 0;

    static constexpr int LarguraColuna = 90;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Every column, and every reading as far as the workspace lets it.
    QSize TamanhoConteudo() override;

private:
    // Fills the table from the document and sets the window's width to its columns.
    void Atualiza();
    // The columns at 90 pixels each and 40 for the frame and the scroll bar.
    int LarguraJanela() const;

    ModeloTabelaColeta modelo_;
};
